// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LineHighlight.h"

#include "common/Palette.h"

#include <QTextDocument>

// Colours each place where the query occurs in one log row's document. Setting a query rebuilds
// the finder and asks Qt to go over the text again; Qt then calls highlightBlock for each block,
// which reads only the finder and the stored format.
LineHighlight::LineHighlight(QObject *parent) : QSyntaxHighlighter(parent) {}

void LineHighlight::setTextDocument(QQuickTextDocument *document)
{
    if (document == m_textDocument)
        return;
    m_textDocument = document;
    setDocument(document ? document->textDocument() : nullptr);
    emit textDocumentChanged();
}

void LineHighlight::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    m_finder.reset();
    if (!m_query.isEmpty())
        m_finder.emplace(m_query, Qt::CaseInsensitive);
    // Needed for an empty query too: highlightBlock then sets nothing, which is how the old marks
    // disappear.
    if (document())
        rehighlight();
    emit queryChanged();
}

QTextCharFormat LineHighlight::matchFormat()
{
    QTextCharFormat format;
    format.setBackground(Ink::matchFill());
    format.setForeground(Ink::matchText());
    return format;
}

void LineHighlight::highlightBlock(const QString &text)
{
    if (!m_finder)
        return;
    const int length = int(m_finder->length());
    for (const qsizetype start : m_finder->matchesIn(text))
        setFormat(int(start), length, m_format);
}

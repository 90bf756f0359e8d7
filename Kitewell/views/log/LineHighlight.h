// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "log/TextFinder.h"

#include <QPointer>
#include <QQuickTextDocument>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Marks where a search text stands in a log row's text. It works on the row's own document, so
// the line stays plain text (nothing to escape) and the marks are set while the text goes in,
// before the line is laid out: a new line is still laid out once. Without a document (no search)
// it costs nothing.
class LineHighlight : public QSyntaxHighlighter
{
    Q_OBJECT
    QML_ELEMENT
    // The row's TextEdit.textDocument; null while there is nothing to search for.
    Q_PROPERTY(QQuickTextDocument *textDocument READ textDocument WRITE setTextDocument NOTIFY
                   textDocumentChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)

public:
    explicit LineHighlight(QObject *parent = nullptr);

    QQuickTextDocument *textDocument() const { return m_textDocument; }
    void setTextDocument(QQuickTextDocument *document);
    QString query() const { return m_query; }
    void setQuery(const QString &query);

    // How a match looks: the palette's match colours.
    static QTextCharFormat matchFormat();

signals:
    void textDocumentChanged();
    void queryChanged();

protected:
    void highlightBlock(const QString &text) override;

private:
    QPointer<QQuickTextDocument> m_textDocument;
    QString m_query;
    std::optional<TextFinder> m_finder;
    QTextCharFormat m_format = matchFormat();
};

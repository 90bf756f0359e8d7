// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ConfirmWord.h"

#include "ConsoleParser.h"

namespace ConfirmWord {

bool matches(const QString &typed, const QString &word)
{
    // Trimmed as console text is: spaces and tabs go, a line break typed into the field stays.
    const QStringView wanted = ConsoleParser::trimmed(word);
    return !wanted.isEmpty() &&
           ConsoleParser::trimmed(typed).toString().toUpper() == wanted.toString().toUpper();
}

} // namespace ConfirmWord

WordCheck::WordCheck(QObject *parent) : QObject(parent) {}

void WordCheck::setWord(const QString &word)
{
    if (word == m_word)
        return;
    m_word = word;
    emit changed();
}

void WordCheck::setTyped(const QString &typed)
{
    if (typed == m_typed)
        return;
    m_typed = typed;
    emit changed();
}

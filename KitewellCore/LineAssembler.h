// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// Turns the console's byte stream, handed over in chunks split anywhere, into clean text lines:
// split on line feed, decoded as UTF-8 with repair, carriage returns and colour codes removed.
class LineAssembler
{
public:
    // The session's bound on a pending line without line feed.
    static constexpr qsizetype defaultMaxLine = 8192;

    explicit LineAssembler(qsizetype maxLine = defaultMaxLine) : m_maxLine(maxLine) {}

    // Lines completed by this chunk, in order of arrival; empty lines are kept. A pending line
    // longer than maxLine bytes is handed out as one more line after the complete ones.
    QStringList feed(QByteArrayView data);

    // The pending partial line, or absent when nothing is pending; empties the buffer.
    std::optional<QString> flushPartial();

    qsizetype maxLine() const { return m_maxLine; }
    qsizetype pendingBytes() const { return m_buffer.size(); }

    // One line's bytes as text: UTF-8 with U+FFFD for ill-formed parts, no CR, no colour codes.
    static QString decode(QByteArrayView bytes);
    // The text without ESC [ digits/semicolons letter sequences.
    static QString stripAnsi(const QString &text);

    bool operator==(const LineAssembler &) const = default;

private:
    QByteArray m_buffer;
    qsizetype m_maxLine;
};

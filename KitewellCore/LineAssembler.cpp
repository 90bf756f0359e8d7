#include "LineAssembler.h"

#include <QRegularExpression>

namespace {

// Length of a trailing UTF-8 sequence that is cut short (a lead byte followed by fewer
// continuation bytes than it announces), 0 when the bytes end on a whole character.
qsizetype incompleteUtf8Tail(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const auto byte = static_cast<uchar>(bytes[n - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // continuation byte: look further back for its lead
        qsizetype need = 0;
        if (byte >= 0xC2 && byte <= 0xDF)
            need = 2;
        else if (byte >= 0xE0 && byte <= 0xEF)
            need = 3;
        else if (byte >= 0xF0 && byte <= 0xF4)
            need = 4;
        return need > back ? back : 0;
    }
    return 0;
}

} // namespace

QStringList LineAssembler::feed(QByteArrayView data)
{
    m_buffer.append(data);
    QStringList lines;
    // Scan with a moving start and drop the consumed prefix once, not once per line.
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = m_buffer.indexOf('\n', start);
        if (lf < 0)
            break;
        lines.append(decode(QByteArrayView(m_buffer).sliced(start, lf - start)));
        start = lf + 1;
    }
    if (start > 0)
        m_buffer.remove(0, start);
    if (m_buffer.size() > m_maxLine) {
        // An endless line is cut, but never inside a character: a cut-short UTF-8 sequence
        // at the end waits for the rest of its bytes.
        qsizetype keep = incompleteUtf8Tail(m_buffer);
        if (keep > m_maxLine || keep == m_buffer.size())
            keep = 0;
        lines.append(decode(QByteArrayView(m_buffer).first(m_buffer.size() - keep)));
        m_buffer.remove(0, m_buffer.size() - keep);
    }
    return lines;
}

std::optional<QString> LineAssembler::flushPartial()
{
    if (m_buffer.isEmpty())
        return std::nullopt;
    QString line = decode(m_buffer);
    m_buffer.clear();
    return line;
}

QString LineAssembler::decode(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.contains(u'\r'))
        text.remove(u'\r');
    return stripAnsi(text);
}

QString LineAssembler::stripAnsi(const QString &text)
{
    if (!text.contains(QChar(0x1B)))
        return text;
    static const QRegularExpression ansi(QStringLiteral("\x1B\\[[0-9;]*[A-Za-z]"));
    QString stripped = text;
    stripped.remove(ansi);
    return stripped;
}

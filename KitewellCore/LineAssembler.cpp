// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineAssembler.h"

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

struct Utf8Step
{
    char32_t codePoint;
    qsizetype length;
};

// Decodes the multi-byte sequence at `in` (its first byte is not ASCII). An ill-formed sequence
// yields U+FFFD for its maximal subpart: the longest prefix of a well-formed sequence, or one
// byte when the first byte cannot begin one.
Utf8Step decodeUtf8(const uchar *in, const uchar *end)
{
    constexpr Utf8Step replacement{0xFFFD, 1};
    const uchar lead = in[0];
    qsizetype need;
    char32_t code;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return replacement;
    }
    qsizetype length = 1;
    for (qsizetype i = 0; i < need; ++i) {
        if (in + length == end || in[length] < low || in[length] > high)
            return {0xFFFD, length};
        code = (code << 6) | (in[length] & 0x3F);
        ++length;
        low = 0x80;
        high = 0xBF;
    }
    return {code, length};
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
    // One pass decodes, drops carriage returns and notes whether a colour code may be present.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    char16_t *const begin = out;
    const auto *in = reinterpret_cast<const uchar *>(bytes.data());
    const auto *const end = in + bytes.size();
    bool hasEsc = false;
    while (in < end) {
        const uchar byte = *in;
        if (byte < 0x80) {
            ++in;
            if (byte == '\r')
                continue;
            hasEsc |= byte == 0x1B;
            *out++ = byte;
            continue;
        }
        const Utf8Step step = decodeUtf8(in, end);
        in += step.length;
        if (step.codePoint > 0xFFFF) {
            *out++ = QChar::highSurrogate(step.codePoint);
            *out++ = QChar::lowSurrogate(step.codePoint);
        } else {
            *out++ = char16_t(step.codePoint);
        }
    }
    text.truncate(out - begin);
    return hasEsc ? stripAnsi(text) : text;
}

QString LineAssembler::stripAnsi(const QString &text)
{
    // Removes what "ESC \[[0-9;]*[A-Za-z]" matches, left to right without overlap; anything
    // else after an ESC (an OSC sequence, an unfinished one) stays as it is.
    const qsizetype escAt = text.indexOf(QChar(0x1B));
    if (escAt < 0)
        return text;
    QString stripped = text;
    QChar *out = stripped.data() + escAt;
    const QChar *in = text.constData() + escAt;
    const QChar *const end = text.constData() + text.size();
    while (in < end) {
        if (in->unicode() == 0x1B && in + 1 < end && in[1] == u'[') {
            const QChar *p = in + 2;
            while (p < end && ((*p >= u'0' && *p <= u'9') || *p == u';'))
                ++p;
            if (p < end && ((*p >= u'a' && *p <= u'z') || (*p >= u'A' && *p <= u'Z'))) {
                in = p + 1;
                continue;
            }
        }
        *out++ = *in++;
    }
    stripped.truncate(out - stripped.constData());
    return stripped;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/TextFinder.h"

// Searches text for a needle by looking for its first character and comparing the remainder only
// there. The constructor decides once whether that shortcut gives right answers; if not,
// m_anchored stays false and indexIn() leaves the search to m_matcher. matchesIn() calls indexIn()
// repeatedly to collect the starts.
TextFinder::TextFinder(const QString &needle, Qt::CaseSensitivity cs)
    : m_needle(needle), m_cs(cs), m_matcher(needle, cs)
{
    // A surrogate is half a character, so its case cannot be judged alone.
    if (needle.isEmpty() || needle.at(0).isSurrogate())
        return;
    const QChar c = needle.at(0);
    if (cs == Qt::CaseSensitive) {
        m_first[0] = m_first[1] = c;
        m_anchored = true;
        return;
    }
    const QChar lower = c.toLower();
    const QChar upper = c.toUpper();
    // Anchoring is sound only when nothing but the lower and upper case fold like the first
    // character: characters without case, Cyrillic letters and Latin letters except s and k
    // (the long s and the Kelvin sign fold to those).
    const char16_t l = lower.unicode();
    const bool caseless = lower == c && upper == c && c.toCaseFolded() == c;
    const bool latin = l >= u'a' && l <= u'z' && l != u's' && l != u'k';
    const bool cyrillic = l >= 0x0430 && l <= 0x045f;
    if (caseless || ((latin || cyrillic) && upper != lower && upper.toLower() == lower)) {
        m_first[0] = lower;
        m_first[1] = upper;
        m_anchored = true;
    }
}

qsizetype TextFinder::indexIn(QStringView text, qsizetype from) const
{
    if (!m_anchored)
        return m_matcher.indexIn(text, from);
    // The last start where the needle still fits. It is negative for a text shorter than the
    // needle, so a hit returns -1 before sliced() could run past the end.
    const qsizetype last = text.size() - m_needle.size();
    const QStringView rest = QStringView(m_needle).sliced(1);
    qsizetype lower = text.indexOf(m_first[0], from);
    qsizetype upper = m_first[1] == m_first[0] ? -1 : text.indexOf(m_first[1], from);
    // Merges two scans: the nearer hit is tried and only its scan moves on. Ignoring case, "ab" in
    // "xAcab" has hits at 1 and 3; 1 fails on "c", then 3 matches.
    while (lower >= 0 || upper >= 0) {
        const bool takeLower = upper < 0 || (lower >= 0 && lower < upper);
        const qsizetype pos = takeLower ? lower : upper;
        if (pos > last)
            return -1;
        if (text.sliced(pos + 1, rest.size()).compare(rest, m_cs) == 0)
            return pos;
        if (takeLower)
            lower = text.indexOf(m_first[0], pos + 1);
        else
            upper = text.indexOf(m_first[1], pos + 1);
    }
    return -1;
}

QList<qsizetype> TextFinder::matchesIn(QStringView text) const
{
    QList<qsizetype> starts;
    if (m_needle.isEmpty())
        return starts;
    // Stepping by the needle's length prevents overlaps: "aa" in "aaaa" gives 0 and 2. An empty
    // needle would never advance, hence the early return.
    for (qsizetype at = indexIn(text, 0); at >= 0; at = indexIn(text, at + m_needle.size()))
        starts.append(at);
    return starts;
}

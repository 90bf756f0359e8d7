// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringMatcher>
#include <QStringView>

// Finds a text in lines, with or without case (ignoring case, each UTF-16 unit is case-folded, as
// in QString's own comparison). It scans for the needle's first character (both its cases) with
// the vectorised character search and compares the rest only where that character stands: several
// times faster on console lines than a general substring search.
class TextFinder
{
public:
    TextFinder(const QString &needle, Qt::CaseSensitivity cs);
    bool isIn(QStringView text) const { return indexIn(text, 0) >= 0; }
    // Where the needle first stands at or after `from`; -1 when nowhere.
    qsizetype indexIn(QStringView text, qsizetype from) const;
    // Where each match begins, left to right, none overlapping the one before; every match is as
    // long as the needle (case folding keeps the number of UTF-16 units). None for an empty
    // needle.
    QList<qsizetype> matchesIn(QStringView text) const;
    qsizetype length() const { return m_needle.size(); }

private:
    QString m_needle;
    Qt::CaseSensitivity m_cs;
    QChar m_first[2];
    bool m_anchored = false; // false: the first character folds in other ways; use m_matcher
    QStringMatcher m_matcher;
};

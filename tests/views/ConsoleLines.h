// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Console text of `count` numbered lines "line <from>" onwards, as the box would print them.
inline QByteArray numberedLines(int from, int count)
{
    QByteArray out;
    for (int i = from; i < from + count; ++i)
        out += "line " + QByteArray::number(i) + '\n';
    return out;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// A request the user can call off. A coroutine that takes one looks at cancelled() after every
// co_await and ends with its own "nothing" value; a wait that should end at once listens to
// cancelRequested().
class CancelToken : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool cancelled() const { return m_cancelled; }
    // Emits cancelRequested() the first time only.
    void cancel();

signals:
    void cancelRequested();

private:
    bool m_cancelled = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoxConsole.h"

#include <QThread>

// A simulated box on its own thread, so writing its console and taking it in run side by side.
class BoxThread
{
public:
    explicit BoxThread(BoxConsole::Options options)
    {
        m_box = new BoxConsole(std::move(options));
        m_box->moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_box, [this] { m_started = m_box->start(); }, Qt::BlockingQueuedConnection);
    }
    ~BoxThread()
    {
        QMetaObject::invokeMethod(
            m_box, [this] { delete m_box; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    bool started() const { return m_started; }
    // Runs a step on the box's thread.
    template <typename Step> void run(Step step)
    {
        QMetaObject::invokeMethod(m_box, [box = m_box, step] { step(box); });
    }
    void flood(qint64 lines)
    {
        run([lines](BoxConsole *box) { box->flood(lines); });
    }

private:
    QThread m_thread;
    BoxConsole *m_box = nullptr;
    bool m_started = false;
};

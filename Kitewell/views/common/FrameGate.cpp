// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FrameGate.h"

#include "shell/FirstFrame.h"

FrameGate::FrameGate(QObject *parent) : QObject(parent) {}

void FrameGate::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    m_window = window;
    emit windowChanged();
    if (!m_window || m_open)
        return;
    QPointer<FrameGate> self(this);
    FirstFrame::then(m_window, [self] {
        if (!self || self->m_open)
            return;
        self->m_open = true;
        emit self->openChanged();
    });
    // Nothing new to draw would mean no frame: ask for one.
    m_window->update();
}

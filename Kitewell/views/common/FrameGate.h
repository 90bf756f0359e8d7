// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

// Opens once the window it is given has drawn its next frame, and stays open. What a page shows
// below the fold waits for it, so the frame that shows the page (at start-up, the window's first)
// is not held up by it:
//   FrameGate { id: gate; window: root.Window.window }
//   CommandCards { commandIds: gate.open ? list.commandIds : [] }
class FrameGate : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)

public:
    explicit FrameGate(QObject *parent = nullptr);

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    bool isOpen() const { return m_open; }

signals:
    void windowChanged();
    void openChanged();

private:
    QPointer<QQuickWindow> m_window;
    bool m_open = false;
};

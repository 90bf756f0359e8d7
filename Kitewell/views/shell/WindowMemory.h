// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickWindow;

// Where the window was, for the next start: its normal geometry and whether it was maximised,
// in the user's preferences. Main.qml restores the window through it before the window is shown.
class WindowMemory : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    struct Saved
    {
        QRect geometry;
        bool maximized = false;
    };

    // Where the window opens: the saved geometry where it lies whole within one screen's
    // available area (a screen unplugged since, a smaller resolution: not there), else only its
    // size, the preferred size bounded by the first screen's available area but never below the
    // minimum. Maximised again when it was, on whatever screen.
    struct Placement
    {
        std::optional<QRect> geometry; // absent: the size only, the desktop places the window
        QSize size;
        bool maximized = false;
    };
    static Placement place(const std::optional<Saved> &saved, const QList<QRect> &screens,
                           QSize preferred, QSize minimum);

    static std::optional<Saved> load();

    using QObject::QObject;
    ~WindowMemory() override;

    // Either may be missing: a window maximised at once has no normal geometry yet.
    static void store(const Saved &saved);
    // Places the window as place() says for the screens present, taking its size as the preferred
    // one, and from then on remembers where the user puts it.
    Q_INVOKABLE void restore(QQuickWindow *window);

private slots:
    void saveNow();

private:
    void save();

    QPointer<QQuickWindow> m_window;
    // The geometry the window had when it was last neither maximised nor minimised.
    QRect m_normal;
    // Moves and resizes come in bursts: the place is written once they have stopped.
    QTimer m_settle;
};

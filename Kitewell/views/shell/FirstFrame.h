// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The moment a window's first frame is on the screen: work that the first frame does not need
// waits for it, so the window appears as early as it can.
namespace FirstFrame {

// Calls action once, on the window's thread, after the window emits signal (which may come from
// the render thread: the call is queued to the window's thread, and only the first counts, since
// more may be queued before it runs). With latest, also when the signal has not come by then: a
// window that is never drawn (started minimised, a display that shows nothing) must not hold the
// work back for ever.
template <typename Signal>
void once(QQuickWindow *window, Signal signal, std::function<void()> action,
          std::optional<std::chrono::milliseconds> latest = std::nullopt)
{
    auto pending = std::make_shared<std::function<void()>>(std::move(action));
    auto connection = std::make_shared<QMetaObject::Connection>();
    const auto runOnce = [pending, connection] {
        QObject::disconnect(*connection);
        if (const std::function<void()> run = std::exchange(*pending, {}))
            run();
    };
    *connection = QObject::connect(window, signal, window, runOnce);
    if (latest)
        QTimer::singleShot(*latest, window, runOnce);
}

// After the window's first frame was swapped: it is on the screen.
inline void then(QQuickWindow *window, std::function<void()> action)
{
    once(window, &QQuickWindow::frameSwapped, std::move(action));
}

// After the window's first frame was handed to the renderer. With a render thread the frame is
// drawn and swapped meanwhile, so work done here no longer delays it, and is under way while it
// is drawn.
inline void afterHandedOver(QQuickWindow *window, std::function<void()> action,
                            std::optional<std::chrono::milliseconds> latest = std::nullopt)
{
    once(window, &QQuickWindow::afterSynchronizing, std::move(action), latest);
}

// For the start-up benchmark (KITEWELL_FIRST_FRAME=1): writes "first frame" on standard output
// as the first frame is swapped, and "window complete" as the first frame that shows the window's
// content is swapped (the same frame for a window that makes its content at once), each from the
// thread that swapped it, and then quits the application. Nothing without the variable.
//
// A window that makes its content after its first frame says so with a property
// "contentComplete" that turns true once all of it is made, on the window's thread. The first
// frame synchronised after that shows the content.
void reportIfAsked(QQuickWindow *window);

} // namespace FirstFrame

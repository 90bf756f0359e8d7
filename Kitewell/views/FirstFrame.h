#pragma once

#include <QCoreApplication>
#include <QQuickWindow>

#include <atomic>
#include <functional>
#include <memory>
#include <unistd.h>
#include <utility>

// The moment a window's first frame is on the screen: work that the first frame does not need
// waits for it, so the window appears as early as it can.
namespace FirstFrame {

// Calls action once, on the window's thread, after the window's first frame was swapped.
// frameSwapped may come from the render thread: the call is queued to the window's thread, and
// only the first counts (more frames may be queued before it runs).
inline void then(QQuickWindow *window, std::function<void()> action)
{
    auto pending = std::make_shared<std::function<void()>>(std::move(action));
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [=] {
        QObject::disconnect(*connection);
        if (const std::function<void()> run = std::exchange(*pending, {}))
            run();
    });
}

// For the start-up benchmark (KITEWELL_FIRST_FRAME=1): writes "first frame" on standard output
// as the first frame is swapped, from the thread that swapped it, and then quits the application.
// Nothing without the variable.
inline void reportIfAsked(QQuickWindow *window)
{
    if (qEnvironmentVariable("KITEWELL_FIRST_FRAME") != u"1")
        return;
    auto reported = std::make_shared<std::atomic_bool>(false);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [reported] {
            if (reported->exchange(true))
                return;
            static constexpr char marker[] = "first frame\n";
            [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, marker, sizeof marker - 1);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

} // namespace FirstFrame

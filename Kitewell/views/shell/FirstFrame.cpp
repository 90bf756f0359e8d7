// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/FirstFrame.h"

#include <QCoreApplication>

#include <atomic>
#include <unistd.h>

namespace FirstFrame {

// Reports a window's first frame and its first complete frame on standard output, then quits, when
// the environment asks for it. Three direct connections follow each frame through animation,
// synchronising and swapping, and share one Progress. The content must be seen as shown before a
// synchronisation, and synchronised before a swap, for that swap to count as complete.
void reportIfAsked(QQuickWindow *window)
{
    if (qEnvironmentVariable("KITEWELL_FIRST_FRAME") != u"1")
        return;
    // Atomic, since with a render thread these flags are shared between it and the window's
    // thread. The lambdas' shared pointers keep them alive after this function returns.
    struct Progress
    {
        std::atomic_bool contentShown{false};
        std::atomic_bool contentSynced{false};
        std::atomic_bool firstReported{false};
        std::atomic_bool completeReported{false};
    };
    auto progress = std::make_shared<Progress>();
    // Asked on the window's thread just before each frame is synchronised.
    QObject::connect(
        window, &QQuickWindow::afterAnimating, window,
        [window, progress] {
            const QVariant shown = window->property("contentComplete");
            // A window without the property gives an invalid value and counts as complete from the
            // start.
            if (!shown.isValid() || shown.toBool())
                progress->contentShown = true;
        },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [progress] {
            if (progress->contentShown)
                progress->contentSynced = true;
        },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [progress] {
            const auto say = [](const char *line, size_t size) {
                [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, line, size);
            };
            static constexpr char first[] = "first frame\n";
            static constexpr char complete[] = "window complete\n";
            if (!progress->firstReported.exchange(true))
                say(first, sizeof first - 1);
            // The order matters: completeReported is set only once the content is synchronised,
            // and exchange() then stops later frames from reporting again.
            if (!progress->contentSynced || progress->completeReported.exchange(true))
                return;
            say(complete, sizeof complete - 1);
            // Queued, because this slot may run on the render thread and the exit belongs on the
            // application's.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

} // namespace FirstFrame

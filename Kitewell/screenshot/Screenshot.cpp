// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenshot/Screenshot.h"

#include "cards/CardShot.h"
#include "firmware/FirmwareFlasher.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <chrono>

Q_LOGGING_CATEGORY(lcScreenshot, "kitewell.screenshot", QtInfoMsg)

namespace Screenshot {

namespace {

using namespace std::chrono_literals;

// The session asks for "info" 0.6 s after connecting and "provision" 0.7 s later.
constexpr std::chrono::milliseconds settle = 2500ms;

void saveAndQuit(QQuickWindow *window, const QString &pngPath)
{
    const bool saved = window->grabWindow().save(pngPath);
    if (!saved)
        qCWarning(lcScreenshot) << "could not write" << pngPath;
    QCoreApplication::exit(saved ? 0 : 1);
}

void openDialog(QQuickWindow *window, const QString &dialog)
{
    if (dialog == u"close") {
        window->close();
        return;
    }
    // The window makes its dialogs as they are first opened.
    const auto *content = window->findChild<QObject *>(QStringLiteral("windowContent"));
    if (auto *item = content ? content->property("item").value<QObject *>() : nullptr)
        QMetaObject::invokeMethod(item, "openDialog", Q_ARG(QVariant, dialog));
}

bool reached(const FirmwareFlasher &flasher, const QString &wanted)
{
    // "replugged": the update is history, another connection has come.
    if (wanted == u"replugged")
        return flasher.past().has_value();
    // A few progress reports in, the transfer shows its speed and time left.
    constexpr qint64 blocksShowingSpeed = 48;
    const FirmwareFlasher::Phase phase = flasher.phase();
    return rawValue(phase.kind) == wanted && (phase.kind != FirmwareFlasher::Phase::Kind::sending ||
                                              phase.done >= blocksShowingSpeed);
}

QCoro::Task<void> driveFirmware(QQuickWindow *window, FirmwareFlasher *flasher, QString wanted,
                                QString code, QString dialog, QString pngPath)
{
    QPointer<QQuickWindow> alive(window);
    co_await QCoro::sleepFor(settle);
    if (!alive)
        co_return;
    flasher->setCode(code);
    co_await flasher->check();
    if (!alive)
        co_return;
    const FirmwareFlasher::Phase offered = flasher->phase();
    if (wanted != u"offered" && offered.kind == FirmwareFlasher::Phase::Kind::offered)
        flasher->flash(*offered.offer);
    const QDeadlineTimer deadline(60s);
    while (alive && !reached(*flasher, wanted) && !deadline.hasExpired())
        co_await QCoro::sleepFor(100ms);
    if (!alive)
        co_return;
    if (!reached(*flasher, wanted)) {
        qCWarning(lcScreenshot) << "the flasher is in" << flasher->phase().description() << "not"
                                << wanted;
        QCoreApplication::exit(1);
        co_return;
    }
    if (!dialog.isEmpty())
        openDialog(window, dialog);
    // The page draws the new phase; a new connection's box first answers the session's refresh.
    co_await QCoro::sleepFor(wanted == u"replugged" ? settle : 300ms);
    if (alive)
        saveAndQuit(window, pngPath);
}

} // namespace

void captureAndQuit(QQuickWindow *window, FirmwareFlasher *flasher, const Options &options)
{
    window->resize(window->minimumSize());
    if (!options.phase.isEmpty()) {
        driveFirmware(window, flasher, options.phase, options.code, options.dialog, options.png);
        return;
    }
    // After the session's own refresh, with time for the box to answer.
    constexpr std::chrono::milliseconds beforePicture = settle - 1000ms;
    if (!options.run.isEmpty()) {
        QTimer::singleShot(beforePicture, window,
                           [window, card = options.run] { CardShot::run(window, card); });
    }
    if (options.report) {
        QTimer::singleShot(beforePicture, window, [window] {
            if (QObject *button = window->findChild<QObject *>(QStringLiteral("reportButton")))
                QMetaObject::invokeMethod(button, "clicked");
        });
    }
    // Before that, a page may set itself up to show what it does (the service console unlocks and
    // sends a few lines), and the box answers meanwhile.
    constexpr std::chrono::milliseconds prepare = 1500ms;
    QTimer::singleShot(prepare, window, [window] {
        const QObject *body = window->findChild<QObject *>(QStringLiteral("pageBody"));
        auto *page = body ? body->property("item").value<QObject *>() : nullptr;
        if (page && page->metaObject()->indexOfMethod("prepareScreenshot()") >= 0)
            QMetaObject::invokeMethod(page, "prepareScreenshot");
    });
    if (!options.dialog.isEmpty()) {
        QTimer::singleShot(settle - 500ms, window,
                           [window, dialog = options.dialog] { openDialog(window, dialog); });
    }
    QTimer::singleShot(settle, window, [window, png = options.png] { saveAndQuit(window, png); });
}

} // namespace Screenshot

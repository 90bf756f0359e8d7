#include "shell/AppWindow.h"

#include "cards/CardShot.h"
#include "firmware/AutoFlash.h"
#include "firmware/FirmwareFlasher.h"
#include "serial/BoxSession.h"
#include "shell/FirstFrame.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <chrono>

namespace AppWindow {

namespace {
// Main.qml's switch for its sidebar, connection bar and page.
constexpr char contentShown[] = "contentShown";
} // namespace

QQuickWindow *open(QQmlApplicationEngine &engine, BoxSession *session, FirmwareFlasher *flasher,
                   Content content)
{
    // The module's qmldir lives at qrc:/Kitewell/qmldir.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("session"), QVariant::fromValue(session)},
                                 {QStringLiteral("flasher"), QVariant::fromValue(flasher)},
                                 {QString::fromLatin1(contentShown), content == Content::atOnce}});
    engine.load(QUrl(mainUrl));
    const auto roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.last());
}

void startAfterFirstFrame(QQuickWindow *window, BoxSession *session, FirmwareFlasher *flasher,
                          std::chrono::milliseconds latest)
{
    QPointer<BoxSession> sessionAlive(session);
    QPointer<FirmwareFlasher> flasherAlive(flasher);
    QPointer<QQuickWindow> windowAlive(window);
    FirstFrame::afterHandedOver(
        window,
        [sessionAlive, flasherAlive, windowAlive] {
            if (!sessionAlive || !flasherAlive || !windowAlive)
                return;
            // The ports are known before the connection bar is made, so it never shows them
            // missing.
            sessionAlive->start();
            windowAlive->setProperty(contentShown, true);
            connectIfAsked(sessionAlive);
            AutoFlash::runIfAsked(*sessionAlive, *flasherAlive,
                                  AutoFlash::optionsFromEnvironment());
        },
        latest);
}

void connectIfAsked(BoxSession *session)
{
    const QString extraPort = qEnvironmentVariable("KITEWELL_EXTRA_PORT");
    if (qEnvironmentVariable("KITEWELL_CONNECT") != u"1" || extraPort.isEmpty())
        return;
    session->setSelectedPort(extraPort);
    session->connect();
}

namespace {

void saveAndQuit(QQuickWindow *window, const QString &pngPath)
{
    const bool saved = window->grabWindow().save(pngPath);
    QCoreApplication::exit(saved ? 0 : 1);
}

bool reached(const FirmwareFlasher::Phase &phase, const QString &wanted)
{
    // A few progress reports in, the transfer shows its speed and time left.
    constexpr qint64 blocksShowingSpeed = 48;
    return rawValue(phase.kind) == wanted && (phase.kind != FirmwareFlasher::Phase::Kind::sending ||
                                              phase.done >= blocksShowingSpeed);
}

QCoro::Task<void> driveFirmware(QQuickWindow *window, FirmwareFlasher *flasher, QString wanted,
                                QString code, QString pngPath, std::chrono::milliseconds settle)
{
    using namespace std::chrono_literals;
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
    while (alive && !reached(flasher->phase(), wanted) && !deadline.hasExpired())
        co_await QCoro::sleepFor(100ms);
    if (!alive)
        co_return;
    if (!reached(flasher->phase(), wanted)) {
        qWarning("screenshot: the flasher is in %s, not %s",
                 qPrintable(flasher->phase().description()), qPrintable(wanted));
        QCoreApplication::exit(1);
        co_return;
    }
    co_await QCoro::sleepFor(300ms); // the page draws the new phase
    if (alive)
        saveAndQuit(window, pngPath);
}

} // namespace

void captureAndQuit(QQuickWindow *window, FirmwareFlasher *flasher, const QString &pngPath)
{
    // The smallest window is where every text must still fit.
    window->resize(window->minimumSize());
    // The session asks for "info" 0.6 s after connecting and "provision" 0.7 s later.
    constexpr std::chrono::milliseconds settle{2500};
    const QString phase = qEnvironmentVariable("KITEWELL_SCREENSHOT_PHASE");
    if (!phase.isEmpty()) {
        driveFirmware(window, flasher, phase, qEnvironmentVariable("KITEWELL_SCREENSHOT_CODE"),
                      pngPath, settle);
        return;
    }
    const QString card = qEnvironmentVariable("KITEWELL_SCREENSHOT_RUN");
    if (!card.isEmpty()) {
        // After the session's own refresh, with time for the box to answer.
        QTimer::singleShot(settle - std::chrono::milliseconds(1000), window,
                           [window, card] { CardShot::run(window, card); });
    }
    if (qEnvironmentVariableIsSet("KITEWELL_SCREENSHOT_REPORT")) {
        // The report button pressed a second before the picture: the bar shows the step.
        QTimer::singleShot(settle - std::chrono::milliseconds(1000), window, [window] {
            if (QObject *button = window->findChild<QObject *>(QStringLiteral("reportButton")))
                QMetaObject::invokeMethod(button, "clicked");
        });
    }
    // Before that, a page may set itself up to show what it does (the service console unlocks and
    // sends a few lines), and the box answers meanwhile.
    constexpr std::chrono::milliseconds prepare{1500};
    QTimer::singleShot(prepare, window, [window] {
        const QObject *body = window->findChild<QObject *>(QStringLiteral("pageBody"));
        auto *page = body ? body->property("item").value<QObject *>() : nullptr;
        if (page && page->metaObject()->indexOfMethod("prepareScreenshot()") >= 0)
            QMetaObject::invokeMethod(page, "prepareScreenshot");
    });
    QTimer::singleShot(settle, window, [window, pngPath] { saveAndQuit(window, pngPath); });
}

} // namespace AppWindow

/*
 * Loads the main QML window around a session and a flasher, can connect a port named in the
 * environment, and can save a picture of the window and end the program. open() comes first, as
 * captureAndQuit() needs its window.
 */
#include "AppWindow.h"

#include "firmware/FirmwareFlasher.h"
#include "serial/BoxSession.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

namespace AppWindow {

QQuickWindow *open(QQmlApplicationEngine &engine, BoxSession *session, FirmwareFlasher *flasher)
{
    // The module's qmldir lives at qrc:/Kitewell/qmldir.
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Set before load(): required properties need their values while the root object is being
    // created, or creation fails.
    engine.setInitialProperties({{QStringLiteral("session"), QVariant::fromValue(session)},
                                 {QStringLiteral("flasher"), QVariant::fromValue(flasher)}});
    engine.load(QUrl(mainUrl));
    const auto roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.last());
}

void connectIfAsked(BoxSession *session)
{
    const QString extraPort = qEnvironmentVariable("KITEWELL_EXTRA_PORT");
    if (qEnvironmentVariable("KITEWELL_CONNECT") != u"1" || extraPort.isEmpty())
        return;
    session->setSelectedPort(extraPort);
    session->connect();
}

void captureAndQuit(QQuickWindow *window, const QString &pngPath)
{
    // The session asks for "info" 0.6 s after connecting and "provision" 0.7 s later.
    constexpr int settleMs = 2500;
    // 2500 ms leaves 1.2 s after the second request (0.6 + 0.7 = 1.3 s). With the window as
    // context, the timer never fires on a destroyed window.
    QTimer::singleShot(settleMs, window, [window, pngPath] {
        const bool saved = window->grabWindow().save(pngPath);
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

} // namespace AppWindow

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
    engine.setInitialProperties({{QStringLiteral("session"), QVariant::fromValue(session)},
                                 {QStringLiteral("flasher"), QVariant::fromValue(flasher)}});
    engine.load(QUrl(mainUrl));
    const auto roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.last());
}

void captureAndQuit(QQuickWindow *window, BoxSession *session, const QString &pngPath)
{
    if (qEnvironmentVariableIsSet("KITEWELL_EXTRA_PORT")) {
        session->setSelectedPort(qEnvironmentVariable("KITEWELL_EXTRA_PORT"));
        session->connect();
    }
    // The session asks for "info" 0.6 s after connecting and "provision" 0.7 s later.
    constexpr int settleMs = 2500;
    QTimer::singleShot(settleMs, window, [window, pngPath] {
        const bool saved = window->grabWindow().save(pngPath);
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

} // namespace AppWindow

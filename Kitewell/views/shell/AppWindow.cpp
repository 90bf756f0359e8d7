#include "shell/AppWindow.h"

#include "firmware/AutoFlash.h"
#include "firmware/FirmwareFlasher.h"
#include "serial/BoxSession.h"
#include "shell/FirstFrame.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <chrono>

namespace AppWindow {

namespace {
// Main.qml's switch for its sidebar, connection bar and page.
constexpr char contentShown[] = "contentShown";
} // namespace

QQuickWindow *open(QQmlApplicationEngine &engine, BoxSession *session, FirmwareFlasher *flasher,
                   Content content, const QString &startPage)
{
    // The module's qmldir lives at qrc:/Kitewell/qmldir.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("session"), QVariant::fromValue(session)},
                                 {QStringLiteral("flasher"), QVariant::fromValue(flasher)},
                                 {QString::fromLatin1(contentShown), content == Content::atOnce},
                                 {QStringLiteral("startPage"), startPage}});
    engine.load(QUrl(mainUrl));
    const auto roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.last());
}

QString startPageFromEnvironment()
{
    return qEnvironmentVariable("KITEWELL_PAGE");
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

} // namespace AppWindow

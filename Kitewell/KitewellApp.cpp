// The program a technician starts: the one session, the one firmware flasher and the window.
#include "firmware/AutoFlash.h"
#include "firmware/FirmwareFlasher.h"
#include "serial/BoxSession.h"
#include "views/AppWindow.h"
#include "views/Strings.h"

#include <QApplication>
#include <QCoroTask>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <utility>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Also the names of the settings that remember box UIDs per port.
    QCoreApplication::setOrganizationName(QStringLiteral("Larkspan"));
    QCoreApplication::setApplicationName(QStringLiteral("Kitewell"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KITEWELL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("kitewell"));
    Strings::install(&app);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));

    BoxSession session;
    FirmwareFlasher flasher(session);

    QQmlApplicationEngine engine;
    QQuickWindow *window = AppWindow::open(engine, &session, &flasher);
    if (!window)
        return 1;
    AppWindow::connectIfAsked(&session);

    // When the window's content is first shown, the unattended update runs if the environment
    // asks for it; the window stays usable meanwhile.
    // (frameSwapped may come from the render thread: the call is queued to this one, and only
    // the first counts.)
    bool started = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (std::exchange(started, true))
            return;
        AutoFlash::runIfAsked(session, flasher);
    });

    if (qEnvironmentVariableIsSet("KITEWELL_SCREENSHOT"))
        AppWindow::captureAndQuit(window, &flasher, qEnvironmentVariable("KITEWELL_SCREENSHOT"));
    return app.exec();
}

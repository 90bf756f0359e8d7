// The program a technician starts: the one session, the one firmware flasher and the window.
#include "serial/BoxSession.h"
#include "views/AppWindow.h"
#include "views/Strings.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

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
    // Flasher seam: the one FirmwareFlasher over the session is created here once it exists.
    QObject *flasher = nullptr;

    QQmlApplicationEngine engine;
    QQuickWindow *window = AppWindow::open(engine, &session, flasher);
    if (!window)
        return 1;
    if (qEnvironmentVariableIsSet("KITEWELL_SCREENSHOT"))
        AppWindow::captureAndQuit(window, &session, qEnvironmentVariable("KITEWELL_SCREENSHOT"));
    // Unattended update seam: when the window's content is first shown, AutoFlash::runIfAsked
    // (session, flasher) starts here, once.
    return app.exec();
}

// The program a technician starts: the one session, the one firmware flasher and the window.
#include "common/Strings.h"
#include "firmware/FirmwareFlasher.h"
#include "serial/BoxSession.h"
#include "shell/AppWindow.h"
#include "shell/FirstFrame.h"

#include <QApplication>
#include <QCoroTask>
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

    // The session looks for ports once the window is on the screen.
    BoxSession::Options options;
    options.startAtOnce = false;
    BoxSession session(options);
    FirmwareFlasher flasher(session);

    QQmlApplicationEngine engine;
    QQuickWindow *window =
        AppWindow::open(engine, &session, &flasher, AppWindow::Content::afterFirstFrame);
    if (!window)
        return 1;
    AppWindow::startAfterFirstFrame(window, &session, &flasher);
    FirstFrame::reportIfAsked(window);

    if (qEnvironmentVariableIsSet("KITEWELL_SCREENSHOT"))
        AppWindow::captureAndQuit(window, &flasher, qEnvironmentVariable("KITEWELL_SCREENSHOT"));
    return app.exec();
}

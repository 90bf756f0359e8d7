#include "shell/ProgramWindow.h"

#include "common/Strings.h"
#include "net/LanClient.h"
#include "shell/AppWindow.h"

#include <QApplication>
#include <QQuickStyle>
#include <QQuickWindow>

void ProgramWindow::prepare(QApplication &app)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Larkspan"));
    QCoreApplication::setApplicationName(QStringLiteral("Kitewell"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KITEWELL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("kitewell"));
    Strings::install(&app);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
}

BoxSession::Options ProgramWindow::sessionOptions()
{
    // The session looks for ports once the window is on the screen.
    BoxSession::Options options;
    options.startAtOnce = false;
    // The simulated box's LAN API listens on a loopback port of its own.
    if (qEnvironmentVariableIsSet("KITEWELL_LAN_PORT")) {
        options.lanPort = LanClient::portSetting(qEnvironmentVariable("KITEWELL_LAN_PORT"));
        if (!options.lanPort)
            qWarning("KITEWELL_LAN_PORT is not a port from 1 to 65535; LAN requests use port 80");
    }
    return options;
}

ProgramWindow::ProgramWindow(const QString &startPage)
    : m_session(sessionOptions()), m_flasher(m_session)
{
    m_window = AppWindow::open(m_engine, &m_session, &m_flasher,
                               AppWindow::Content::afterFirstFrame, startPage);
    if (m_window)
        AppWindow::startAfterFirstFrame(m_window, &m_session, &m_flasher);
}

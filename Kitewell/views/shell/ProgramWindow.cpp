// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ProgramWindow.h"

#include "common/Strings.h"
#include "common/Symbols.h"
#include "net/LanClient.h"
#include "serial/ReportFacts.h"
#include "shell/AppWindow.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImageReader>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtConcurrent/QtConcurrentRun>

void ProgramWindow::name()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Larkspan"));
    QCoreApplication::setApplicationName(QStringLiteral("Kitewell"));
    // "1.0.0 (212.g1a2b3c4)", as the support report writes it.
    QCoreApplication::setApplicationVersion(ReportFacts::appVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("kitewell"));
}

void ProgramWindow::prepare(QApplication &app)
{
    name();
    Strings::install(&app);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
}

BoxSession::Options ProgramWindow::sessionOptions(const StartOptions &start)
{
    // The session looks for ports once the window is on the screen.
    BoxSession::Options options;
    start.applyTo(options);
    options.startAtOnce = false;
    // The simulated box's LAN API listens on a loopback port of its own.
    if (qEnvironmentVariableIsSet("KITEWELL_LAN_PORT")) {
        options.lanPort = LanClient::portSetting(qEnvironmentVariable("KITEWELL_LAN_PORT"));
        if (!options.lanPort)
            qWarning("KITEWELL_LAN_PORT is not a port from 1 to 65535; LAN requests use port 80");
    }
    return options;
}

QFuture<void> ProgramWindow::lookUpAhead()
{
    // The first frame draws neither text nor images, so the window's content is the first to need
    // the desktop's fonts and the image readers (the style draws some of its marks from images);
    // looking them up takes a good part of making it. Done here while the window opens; the fonts
    // in this order, since adding one empties the list again.
    return QtConcurrent::run([] {
        Symbols::fontFamily();
        QFontDatabase::families();
        QImageReader::supportedImageFormats();
    });
}

ProgramWindow::ProgramWindow(const StartOptions &start)
    : m_lookUps(lookUpAhead()), m_session(sessionOptions(start)), m_flasher(m_session)
{
    m_flasher.setServer(start.server);
    // A page asked for (the command line, KITEWELL_PAGE) wins over the one the user chose last.
    m_window =
        AppWindow::open(m_engine, &m_session, &m_flasher, AppWindow::Content::afterFirstFrame,
                        start.page ? Pages::rawValue(*start.page) : QString());
    if (m_window)
        AppWindow::startAfterFirstFrame(m_window, &m_session, &m_flasher, start);
}

ProgramWindow::~ProgramWindow()
{
    m_lookUps.waitForFinished();
}

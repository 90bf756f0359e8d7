// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/AppWindow.h"

#include "firmware/AutoFlash.h"
#include "firmware/FirmwareFlasher.h"
#include "serial/BoxSession.h"
#include "shell/FirstFrame.h"
#include "shell/FontsAhead.h"
#include "shell/StartOptions.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <chrono>

namespace AppWindow {

namespace {
// Main.qml's switches for its sidebar and connection bar, and for its page.
constexpr char contentShown[] = "contentShown";
constexpr char pageShown[] = "pageShown";
} // namespace

QQuickWindow *open(QQmlApplicationEngine &engine, BoxSession *session, FirmwareFlasher *flasher,
                   Content content, const QString &startPage)
{
    // The module's qmldir lives at qrc:/Kitewell/qmldir.
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Every file is loaded as named: the engine's file selector would look for "+selector"
    // variants of each file the window loads, and there are none.
    const QList<QQmlAbstractUrlInterceptor *> interceptors = engine.urlInterceptors();
    for (QQmlAbstractUrlInterceptor *interceptor : interceptors)
        engine.removeUrlInterceptor(interceptor);
    engine.setInitialProperties({{QStringLiteral("session"), QVariant::fromValue(session)},
                                 {QStringLiteral("flasher"), QVariant::fromValue(flasher)},
                                 {QString::fromLatin1(contentShown), content == Content::atOnce},
                                 {QString::fromLatin1(pageShown), content == Content::atOnce},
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
                          const StartOptions &start, std::chrono::milliseconds latest)
{
    QPointer<BoxSession> sessionAlive(session);
    QPointer<FirmwareFlasher> flasherAlive(flasher);
    QPointer<QQuickWindow> windowAlive(window);
    FirstFrame::afterHandedOver(
        window,
        [sessionAlive, flasherAlive, windowAlive, start, latest] {
            if (!sessionAlive || !flasherAlive || !windowAlive)
                return;
            // The render thread waits for the content meanwhile.
            FontsAhead::makeOnRenderThread(windowAlive);
            // The ports are known before the connection bar is made, so it never shows them
            // missing.
            sessionAlive->start();
            windowAlive->setProperty(contentShown, true);
            // The page is made while the frame with the sidebar and the connection bar is drawn.
            FirstFrame::afterHandedOver(
                windowAlive,
                [windowAlive] {
                    if (windowAlive)
                        windowAlive->setProperty(pageShown, true);
                },
                latest);
            connectIfAsked(sessionAlive, start);
            AutoFlash::runIfAsked(*sessionAlive, *flasherAlive, start.flashOptions());
        },
        latest);
}

void connectIfAsked(BoxSession *session, const StartOptions &start)
{
    if (!start.connect || start.extraPort.isEmpty())
        return;
    session->setSelectedPort(start.extraPort);
    session->connect();
}

} // namespace AppWindow

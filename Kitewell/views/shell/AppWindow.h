// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>

class BoxSession;
class FirmwareFlasher;
class QQmlApplicationEngine;
class QQuickWindow;
struct StartOptions;

// Opens the one window: Main.qml of the QML module "Kitewell", with the session and the flasher
// as its required properties. The program, the screenshot renderer, the window tests and the
// benchmarks all open it this way.
namespace AppWindow {

inline const QString mainUrl = QStringLiteral("qrc:/Kitewell/Main.qml");

// When the window's sidebar, connection bar and page are made: with the window (the tests), or
// after its first frame, which then shows the empty layout (the program: the window is on the
// screen as early as a bare one, and the content follows in the next frame).
enum class Content
{
    atOnce,
    afterFirstFrame
};

// The start page asked for by the environment variable "KITEWELL_PAGE" (a page's raw value);
// empty when it is unset.
QString startPageFromEnvironment();

// The engine must outlive the window. Returns null when Main.qml failed to load (the engine
// has printed why). The window opens on startPage (a page's raw value) when it names one, else
// on the page the user chose last.
QQuickWindow *open(QQmlApplicationEngine &engine, BoxSession *session, FirmwareFlasher *flasher,
                   Content content = Content::atOnce,
                   const QString &startPage = startPageFromEnvironment());

// Once the window's first frame is handed to the renderer (see FirstFrame::afterHandedOver):
// starts the session (the port scan and the learned box UIDs), makes the window's content if it
// waited for that frame (its page once the next frame is handed over, so it is made while the
// sidebar and the connection bar are drawn), then connects as connectIfAsked() and runs the
// unattended update when the start asks for it (see AutoFlash). The window stays usable meanwhile.
// A window not drawn within latest (started minimised, say) starts then all the same, so an
// unattended update never waits for a look.
void startAfterFirstFrame(QQuickWindow *window, BoxSession *session, FirmwareFlasher *flasher,
                          const StartOptions &start,
                          std::chrono::milliseconds latest = std::chrono::seconds(2));

// For the run and screenshot scripts (--connect, KITEWELL_CONNECT=1): selects the extra port
// and connects it, so the window opens on a live simulated box. Without the request, or without
// an extra port, the session waits for the user's connect as always.
void connectIfAsked(BoxSession *session, const StartOptions &start);

} // namespace AppWindow

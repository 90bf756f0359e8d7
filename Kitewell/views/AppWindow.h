#pragma once

#include <QString>

class BoxSession;
class FirmwareFlasher;
class QQmlApplicationEngine;
class QQuickWindow;

// Opens the one window: Main.qml of the QML module "Kitewell", with the session and the flasher
// as its required properties. The program, the window tests, the benchmark and the screenshots
// all open it this way.
namespace AppWindow {

inline const QString mainUrl = QStringLiteral("qrc:/Kitewell/Main.qml");

// The engine must outlive the window. Returns null when Main.qml failed to load (the engine
// has printed why).
QQuickWindow *open(QQmlApplicationEngine &engine, BoxSession *session, FirmwareFlasher *flasher);

// For the screenshots script (KITEWELL_SCREENSHOT=<png path>): connects the port named by
// KITEWELL_EXTRA_PORT when there is one, waits for the box's first answers, saves the window
// as a PNG and quits the application (status 0, or 1 when the image could not be written).
void captureAndQuit(QQuickWindow *window, BoxSession *session, const QString &pngPath);

} // namespace AppWindow

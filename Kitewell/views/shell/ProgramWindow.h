// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "firmware/FirmwareFlasher.h"
#include "serial/BoxSession.h"
#include "shell/StartOptions.h"

#include <QFuture>
#include <QQmlApplicationEngine>

class QApplication;
class QQuickWindow;

// The program's start as a technician's start makes it: the one session, the one firmware flasher
// and the window over them. The program and the screenshot renderer both start this way, so a
// screenshot shows the window a user gets.
class ProgramWindow
{
public:
    // The application's names (also those of the settings that remember box UIDs per port) and
    // its version; before anything else is made.
    static void name();
    // name(), the language and the style.
    static void prepare(QApplication &app);

    // Opens the window without its content; the session starts and the content is made after
    // the window's first frame (AppWindow::startAfterFirstFrame).
    explicit ProgramWindow(const StartOptions &start);
    ~ProgramWindow();
    Q_DISABLE_COPY_MOVE(ProgramWindow)

    // Null when Main.qml failed to load (the engine has printed why).
    QQuickWindow *window() const { return m_window; }
    FirmwareFlasher &flasher() { return m_flasher; }

private:
    static BoxSession::Options sessionOptions(const StartOptions &start);
    // Lists the desktop's fonts, adds the icon font and finds the image readers on a thread of
    // their own (all three are thread-safe), while the window opens.
    static QFuture<void> lookUpAhead();

    // First, so the look-ups run while everything else is made; waited for when the window goes.
    QFuture<void> m_lookUps;
    BoxSession m_session;
    FirmwareFlasher m_flasher;
    // Declared after the session and the flasher: the window goes first.
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};

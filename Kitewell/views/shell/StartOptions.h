// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "firmware/AutoFlash.h"
#include "serial/BoxSession.h"
#include "shell/Page.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// How the program was asked to start: its command line, read together with the environment
// variables that scripts set before there was one. An option beats its variable. The program
// parses this once and hands it down; nothing below reads the command line.
struct StartOptions
{
    // The program's exit statuses, as --help and the manual page list them.
    enum Status
    {
        ok = 0,     // closed normally; an unattended update finished
        failed = 1, // an unattended update did not finish, or the window could not load
        usage = 2,  // a bad option or value
    };

    QString extraPort;             // --port, KITEWELL_EXTRA_PORT: one more device in the list
    bool connect = false;          // --connect, KITEWELL_CONNECT=1: connect extraPort at once
    std::optional<Page> page;      // --page, KITEWELL_PAGE: a start page asked for explicitly
    std::optional<QString> server; // --server, KITEWELL_SERVER: the firmware offer service
    // The unattended update: --flash, or KITEWELL_AUTOFLASH with the code. The code is never an
    // option, where every process could read it: with --flash alone it comes on standard input.
    bool flash = false;
    QString flashCode;
    bool quitAfterFlash = false;   // --quit-after-flash, KITEWELL_AUTOFLASH_QUIT=1
    std::optional<QString> replay; // --replay, KITEWELL_REPLAY: a recorded console instead of a box

    // Either the options to start with, or what to print and the status to end with.
    struct Parsed;
    // arguments start with the program's name, as QCoreApplication::arguments() does.
    static Parsed parse(const QStringList &arguments, const QProcessEnvironment &environment);
    // Only the variables: for starts without a command line of their own (the screenshots).
    static StartOptions fromEnvironment(const QProcessEnvironment &environment);

    // The session's port list and replay, and the unattended update (with the pauses of
    // KITEWELL_AUTOFLASH_PAUSE_MS), as asked.
    void applyTo(BoxSession::Options &session) const;
    AutoFlash::Options flashOptions() const;

    // No display to draw on: neither X11 nor Wayland is named and no Qt platform is chosen.
    static bool displayless(const QProcessEnvironment &environment);
};

// Either the options to start with, or what to print and the status to end with (--help,
// --version, a bad option).
struct StartOptions::Parsed
{
    std::optional<StartOptions> options;
    QString text;
    bool toStandardError = false;
    int status = ok;
};

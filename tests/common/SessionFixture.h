// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeLink.h"
#include "FakeSysfs.h"
#include "PrivateSettings.h"
#include "serial/BoxSession.h"
#include "serial/SerialPort.h"

#include "BoxConsole.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A clock the test moves by hand, for the session's time-dependent rules.
class ManualClock
{
public:
    QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(9, 5, 3, 7));

    BoxSession::Clock function()
    {
        return [this] { return now; };
    }
    void advance(qint64 ms) { now = now.addMSecs(ms); }
};

// Everything a session needs around it in a test: a device directory of its own, an empty fake
// sysfs tree, private preferences, shortened timings, and simulated boxes whose consoles appear
// in the device directory as "ttyACM<n>".
class SessionFixture
{
public:
    SessionFixture();
    ~SessionFixture();

    QString devDir() const { return m_dev.path(); }
    FakeSysfs &sysfs() { return m_sysfs; }
    QString settingsPath() const { return m_settings.path(); }

    // The program's udev rule installed (in a folder of the fixture's own). Shortened timings: a
    // 100 ms port watch, a refresh an hour after connecting (so tests see only their own traffic
    // unless they ask for it), 400 ms of retries for a returning port that refuses to open, real
    // provision and answer timings.
    BoxSession::Options options(const BoxSession::Clock &clock = {}) const;
    std::unique_ptr<BoxSession> session(const BoxSession::Clock &clock = {}) const;

    // A started simulated box linked as devDir/name. Owned by the fixture.
    BoxConsole *startBox(const QString &name = QStringLiteral("ttyACM0"),
                         BoxConsole::Options options = {});

    // A device node stand-in: a regular file (listed, but opening it fails with ENOTTY).
    void addFile(const QString &name);
    void removeFile(const QString &name);
    QString path(const QString &name) const { return m_dev.filePath(name); }

private:
    QTemporaryDir m_dev;
    QTemporaryDir m_keptLogs; // never the user's own folder
    FakeSysfs m_sysfs;
    PrivateSettings m_settings;
    QList<BoxConsole *> m_boxes;
};

// A session connected to one simulated box on "ttyACM0"; tune shortens or lengthens the
// fixture's timings.
struct ConnectedBox
{
    SessionFixture fixture;
    BoxConsole *box;
    std::unique_ptr<BoxSession> session;
    QString path;

    explicit ConnectedBox(const BoxConsole::Options &options = {},
                          const std::function<void(BoxSession::Timings &)> &tune = {});
    // tune changes any of the fixture's session options.
    ConnectedBox(const BoxConsole::Options &options,
                 const std::function<void(BoxSession::Options &)> &tune);
};

// A session connected to a FakeLink on "ttyACM0" (a plain file there keeps the path listed), for
// tests that only check what the session writes; tune changes the fixture's options.
struct FakeConnected
{
    SessionFixture fixture;
    FakeLinks links;
    std::unique_ptr<BoxSession> session;
    QPointer<FakeLink> link;
    QString path;

    explicit FakeConnected(const std::function<void(BoxSession::Options &)> &tune = {});
};

// Selects the path and connects to it; true when the session is then connected.
bool connectTo(BoxSession &session, const QString &path);
// The log's texts, for comparing with expected entries.
QStringList texts(const QList<LogLine> &lines);
// The session's notice text for a key, as it appears in the log.
QString noticeText(const char *key, const QString &path = QString());

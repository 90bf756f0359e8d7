// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionFixture.h"

#include <QDir>
#include <QFile>

// Puts the process and the device directory into a known state before options() is used. The two
// variables are removed for the whole test process, and the destructor does not put them back.
SessionFixture::SessionFixture()
{
    qunsetenv("KITEWELL_REPLAY");
    qunsetenv("KITEWELL_EXTRA_PORT");
    QDir(m_dev.path()).mkdir(QStringLiteral("rules.d"));
    // Opening for writing is what creates the empty rules file, and the temporary QFile closes it
    // at once. The mkdir has to come first, because open() creates no folders.
    QFile(m_dev.filePath(QStringLiteral("rules.d/70-kitewell.rules"))).open(QIODevice::WriteOnly);
}

SessionFixture::~SessionFixture()
{
    // Runs before the members are destroyed, so the boxes go while the directory holding their
    // links still exists.
    qDeleteAll(m_boxes);
}

BoxSession::Options SessionFixture::options(const BoxSession::Clock &clock) const
{
    BoxSession::Options options;
    options.timings.portWatch = std::chrono::milliseconds(100);
    options.timings.refreshAfterConnect = std::chrono::hours(1);
    options.timings.reopenGrace = std::chrono::milliseconds(400);
    options.clock = clock;
    options.devDir = m_dev.path();
    options.sysfsRoot = m_sysfs.root();
    options.keep.folder = m_keptLogs.path();
    // The program's udev rule counts as installed, whatever the machine running the tests has.
    options.trouble.udevRuleDirs = {m_dev.filePath(QStringLiteral("rules.d"))};
    return options;
}

std::unique_ptr<BoxSession> SessionFixture::session(const BoxSession::Clock &clock) const
{
    return std::make_unique<BoxSession>(options(clock));
}

BoxConsole *SessionFixture::startBox(const QString &name, BoxConsole::Options options)
{
    // Replaces whatever linkPath the caller set, so the box is linked inside the fixture's
    // directory.
    options.linkPath = m_dev.filePath(name);
    auto *box = new BoxConsole(options);
    // A box that fails to start never enters m_boxes, so it is deleted here and the caller gets
    // nullptr.
    if (!box->start()) {
        qWarning() << "simulated box did not start:" << box->errorString();
        delete box;
        return nullptr;
    }
    m_boxes.append(box);
    return box;
}

void SessionFixture::addFile(const QString &name)
{
    QFile file(m_dev.filePath(name));
    file.open(QIODevice::WriteOnly);
}

void SessionFixture::removeFile(const QString &name)
{
    QFile::remove(m_dev.filePath(name));
}

ConnectedBox::ConnectedBox(const BoxConsole::Options &options,
                           const std::function<void(BoxSession::Timings &)> &tune)
    : ConnectedBox(options, [&tune](BoxSession::Options &sessionOptions) {
          // The wrapping lambda is never empty itself, so an empty timing callback has to be
          // caught here; calling it would throw std::bad_function_call.
          if (tune)
              tune(sessionOptions.timings);
      })
{
}

ConnectedBox::ConnectedBox(const BoxConsole::Options &options,
                           const std::function<void(BoxSession::Options &)> &tune)
    : box(fixture.startBox(QStringLiteral("ttyACM0"), options)),
      path(fixture.path(QStringLiteral("ttyACM0")))
{
    // The box was started in the initializer list, so its link is in place before the session
    // connects.
    BoxSession::Options sessionOptions = fixture.options();
    if (tune)
        tune(sessionOptions);
    session = std::make_unique<BoxSession>(sessionOptions);
    session->connect();
}

FakeConnected::FakeConnected(const std::function<void(BoxSession::Options &)> &tune)
    : path(fixture.path(QStringLiteral("ttyACM0")))
{
    fixture.addFile(QStringLiteral("ttyACM0"));
    BoxSession::Options options = fixture.options();
    options.openPort = links.maker();
    // Runs after openPort is set, so tune may replace the fake link maker too.
    if (tune)
        tune(options);
    session = std::make_unique<BoxSession>(options);
    // When connecting fails, link stays null.
    if (connectTo(*session, path))
        link = links.last();
}

bool connectTo(BoxSession &session, const QString &path)
{
    session.setSelectedPort(path);
    session.connect();
    return session.conn().isConnected();
}

QStringList texts(const QList<LogLine> &lines)
{
    QStringList result;
    for (const LogLine &line : lines)
        result.append(line.text);
    return result;
}

QString noticeText(const char *key, const QString &path)
{
    QString text = QStringLiteral("· ") + qtTrId(key);
    return path.isEmpty() ? text : text + u' ' + path;
}

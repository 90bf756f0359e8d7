// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated box's console as the box behaves: starting, vanishing, coming back and
// restarting, and the answers to the console commands it reads. Its line I/O lives in
// BoxConsolePty.cpp, the end of a cable update in BoxConsoleFlash.cpp.
#include "BoxConsole.h"

#include <QDir>
#include <QTimer>

#include <atomic>
#include <unistd.h>

namespace {

constexpr int maxReceived = 100000;

QString defaultLinkPath()
{
    // The process id keeps two processes apart and the counter keeps two boxes in one process
    // apart; being atomic, it gives boxes made on different threads different numbers too.
    static std::atomic_int counter{0};
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("kitewell-boxsim-%1-%2").arg(getpid()).arg(counter++));
}

} // namespace

BoxConsole::BoxConsole(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_readPace(new QTimer(this)),
      m_writePace(new QTimer(this)), m_chatter(new QTimer(this))
{
    m_box.uid = m_options.uid;
    m_box.version = m_options.version;
    m_box.chip = m_options.chip;
    m_box.ip = m_options.ip;
    m_flash.setFaults(m_options.faults);
    m_bootClock.start();
    for (QTimer *timer : {m_readPace, m_writePace})
        timer->setSingleShot(true);
    connect(m_readPace, &QTimer::timeout, this, &BoxConsole::onReadable);
    connect(m_writePace, &QTimer::timeout, this, &BoxConsole::pump);
    // A deaf box skips its turn without advancing the sequence number, so the chatter resumes
    // where it stopped.
    connect(m_chatter, &QTimer::timeout, this, [this] {
        if (!m_deaf)
            writeLine(ConsoleScript::chatterLine(m_chatterSeq++, m_box, uptime()));
    });
}

BoxConsole::~BoxConsole()
{
    closePty();
}

// A path made up here is written back to the options, so it stays the same for the object's later
// openings. Returns false, with no banner and no chatter, when the pty cannot be opened.
bool BoxConsole::start()
{
    if (m_options.linkPath.isEmpty())
        m_options.linkPath = defaultLinkPath();
    if (!openPty())
        return false;
    if (m_options.bootBanner)
        printBanner(QStringLiteral("POWERON"));
    if (m_options.chatterIntervalMs > 0)
        m_chatter->start(m_options.chatterIntervalMs);
    return true;
}

void BoxConsole::vanish()
{
    if (m_master < 0)
        return;
    // Steps scheduled through after() before this point carry the old epoch and will do nothing
    // when their timers fire.
    ++m_epoch;
    m_flash.abort();
    m_flooding = false;
    m_floodLeft = 0;
    closePty();
    emit vanished();
}

bool BoxConsole::reappear()
{
    if (!openPty())
        return false;
    // Vanishing in the 300 ms before a restart cancels that restart, which would have cleared the
    // flag; without this line the box would come back deaf for good.
    m_deaf = false;
    if (m_options.bootBanner)
        printBanner(QStringLiteral("POWERON"));
    emit reappeared();
    return true;
}

void BoxConsole::reboot(const QString &resetCause)
{
    ++m_epoch;
    m_flash.abort();
    m_in.clear();
    m_deaf = false;
    printBanner(resetCause);
    emit rebooted();
}

void BoxConsole::printBanner(const QString &resetCause)
{
    // The clock, boot count and reset reason change before the banner is built, because the banner
    // is made from m_box. Any cause but POWERON is kept as SW, so RTC_SW_CPU_RST becomes SW.
    m_bootClock.restart();
    ++m_box.boots;
    m_box.resetReason = resetCause == u"POWERON" ? resetCause : QStringLiteral("SW");
    for (const QString &line : ConsoleScript::bootBanner(m_box, resetCause))
        enqueue(line.toUtf8() + "\r\n"); // the ROM and the IDF console end lines with CR LF
    pump();
}

void BoxConsole::setFaults(const FlashFaults &faults)
{
    m_options.faults = faults;
    m_flash.setFaults(faults);
}

void BoxConsole::handleLine(const QString &line)
{
    if (line.isEmpty())
        return;
    if (m_received.size() >= maxReceived)
        m_received.removeFirst();
    m_received << line;
    emit lineReceived(line);
    // A line that arrives while the box is deaf or gone is still recorded and signalled above; it
    // just gets no echo and no answer.
    if (m_deaf || m_master < 0)
        return;
    if (m_options.echo)
        reply({line});
    const FlashFaults &faults = m_options.faults;
    if (faults.interleaveLogs && (line == u"UID" || line == u"PING"))
        reply({ConsoleScript::logLine('I', uptime(), QStringLiteral("cli"),
                                      QStringLiteral("команда '%1'").arg(line))});
    // With failAt at ping and the reason "busy", PING gets "FAIL busy"; with an empty reason,
    // plain "FAIL"; UID still gets its normal answer.
    const auto failOr = [&](FlashFaults::Step step, const QString &normal) {
        const bool fail = faults.failAt == step;
        reply({fail && !faults.failReason.isEmpty()
                   ? QStringLiteral("FAIL %1").arg(faults.failReason)
               : fail ? QStringLiteral("FAIL")
                      : normal});
    };
    if (line == u"UID")
        return failOr(FlashFaults::Step::uid, QStringLiteral("UID %1").arg(m_box.uid));
    if (line == u"PING")
        return failOr(FlashFaults::Step::ping, QStringLiteral("PONG %1").arg(m_box.version));
    if (line.startsWith(u"UPDATE "))
        return flashOutcome(m_flash.begin(line.mid(7), uptime()));
    // The answer is worked out on arrival, so a delayed reply carries the uptime of the command,
    // not of the sending.
    const ConsoleScript::Answer answer = ConsoleScript::answer(m_box, line, uptime());
    // A command that restarts the box answers at once: the restart ends what was pending.
    if (m_options.answerDelayMs > 0 && !answer.reboot)
        after(m_options.answerDelayMs, [this, lines = answer.lines] { reply(lines); });
    else
        reply(answer.lines);
    if (answer.reboot) {
        // The epoch must move before after() captures it: the other way round, the restart would
        // cancel itself and leave the box deaf.
        ++m_epoch;
        m_deaf = true;
        after(300, [this] { reboot(QStringLiteral("RTC_SW_CPU_RST")); });
    }
}

void BoxConsole::reply(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    writeRaw(bytes);
}

// Runs the step only if the epoch is unchanged: one scheduled in epoch 4 is dropped if a restart
// has made it 5. With this as the timer's context, destroying the box drops it too.
void BoxConsole::after(int ms, std::function<void()> step)
{
    QTimer::singleShot(ms, this, [this, epoch = m_epoch, step = std::move(step)] {
        if (epoch == m_epoch)
            step();
    });
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A long day in the field, compressed: eight hours (or two, the shorter run) of console at the
// serial line's full rate (115200 baud, 11520 bytes a second: 332 MB in eight hours) written into
// a pseudo-terminal as fast as it goes, and taken in by the whole receiving side: the port's
// reader thread, the session with its line assembler, parsed state and log, and the Status page's
// view model with every field shown.
// Mixed into the box's ordinary chatter, on a fixed schedule: floods of one repeated warning,
// endless lines, garbage bytes, and the port vanishing and coming back (the box's cable pulled
// and put back in).
//
// Every fourth line is numbered. The session's log is read as it grows: each numbered line must
// arrive once, in order; before each vanishing the writer waits until all it wrote has arrived,
// since a pulled cable loses what is still on its way.
//
// Counters: numbered_lines (checked), lost, duplicated and unread_entries (entries that left the
// log before they were read; all three must be 0), returns (vanish and return cycles done), MB
// and x_realtime (how many times faster than the box could have printed it), peak_rss_MB (goal:
// below 150) and rss_h<n>_MB, the resident memory at the end of each hour of line time (goal:
// flat once the log is full: by count within the first hour, by size after the hour without line
// feeds); timeline_readings, timeline_errors and timeline_kB, the Wi-Fi timeline's store at the
// end (the session's clock runs with the line, so it holds what it would in the field).

#include "BenchMain.h"
#include "PtyPair.h"
#include "serial/BoxSession.h"
#include "status/StatusModel.h"

#include "ConsoleScript.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr qint64 lineRateBytesPerSecond = 115200 / 10; // 8 data bits, a start and a stop bit
constexpr qsizetype writeBlock = 64 * 1024;
const QLatin1String numberedMarker("soak: line ");

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

double currentRssMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(::sysconf(_SC_PAGESIZE)) /
                                   (1024.0 * 1024.0)
                             : 0;
}

// What the main thread has seen, for the writer to wait on.
struct Shared
{
    std::atomic<qint64> lastSeen{-1};
    std::atomic<bool> connected{false};
    std::atomic<bool> waiting{false}; // the session waits for the port to return
    std::atomic<bool> stop{false};
};

// The box: writes the schedule into the pseudo-terminal linked at `link`, on its own thread.
class SoakBox
{
public:
    SoakBox(const QString &link, qint64 totalBytes, Shared &shared)
        : m_link(link), m_total(totalBytes), m_shared(shared)
    {
        plugIn();
    }
    ~SoakBox()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    void start()
    {
        m_thread = std::thread([this] { run(); });
    }

    std::atomic<bool> done{false};
    std::atomic<bool> failed{false};
    std::atomic<qint64> lastNumber{-1};
    std::atomic<qint64> returns{0};
    // Written so far; read by the main thread.
    qint64 bytes() const { return m_bytes; }

private:
    void plugIn()
    {
        m_pty = std::make_unique<PtyPair>();
        QFile::remove(m_link);
        QFile::link(m_pty->slavePath(), m_link);
    }

    // Waits on the main thread's progress; false after 60 s or when told to stop.
    template <typename Condition> bool waitFor(Condition condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (m_shared.stop || timer.hasExpired(60000))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool flush()
    {
        const bool ok = m_pty->write(m_buffer);
        m_bytes += m_buffer.size();
        m_buffer.clear();
        return ok;
    }

    void line(const QByteArray &text) { m_buffer += text + '\n'; }

    // A line of the given length, written a block at a time so the box's own memory stays
    // small; false when a write failed.
    bool endless(qint64 bytes)
    {
        for (qint64 left = bytes; left > 0; left -= writeBlock) {
            m_buffer += ConsoleScript::endlessLine(std::min<qint64>(left, writeBlock));
            if (m_buffer.size() >= writeBlock && !flush())
                return false;
        }
        m_buffer += '\n';
        return true;
    }

    qint64 uptimeMs() const { return (m_bytes + m_buffer.size()) * 1000 / lineRateBytesPerSecond; }

    // The cable is pulled once everything written has arrived, and put back in once the
    // session waits for it.
    bool vanishAndReturn()
    {
        if (!flush() || !waitFor([this] { return m_shared.lastSeen == lastNumber; }))
            return false;
        QFile::remove(m_link);
        m_pty->closeMaster();
        if (!waitFor([this] { return bool(m_shared.waiting); }))
            return false;
        plugIn();
        if (!waitFor([this] { return bool(m_shared.connected); }))
            return false;
        ++returns;
        return true;
    }

    void run()
    {
        if (!waitFor([this] { return bool(m_shared.connected); })) {
            failed = true;
            done = true;
            return;
        }
        const BoxProfile profile;
        // The schedule, in bytes of console: a vanishing every hour of line time, a flood every
        // half hour, an endless line every twenty minutes, garbage every ten; and once, halfway,
        // an hour without a single line feed (a box talking at the wrong speed), which fills the
        // log to its size bound with the longest entries it takes.
        const qint64 hour = 3600 * lineRateBytesPerSecond;
        qint64 nextVanish = hour;
        qint64 nextFlood = hour / 2;
        qint64 nextEndless = hour / 3;
        qint64 nextGarbage = hour / 6;
        qint64 noise = m_total / 2;
        quint64 chatter = 0;
        qint64 number = 0;
        while (m_bytes + m_buffer.size() < m_total && !m_shared.stop) {
            const qint64 at = m_bytes + m_buffer.size();
            if (at >= nextVanish) {
                nextVanish += hour;
                if (!vanishAndReturn()) {
                    failed = true;
                    break;
                }
            } else if (at >= noise) {
                noise = m_total;
                if (!endless(std::min(hour, m_total / 8))) {
                    failed = true;
                    break;
                }
            } else if (at >= nextFlood) {
                nextFlood += hour / 2;
                const QByteArray warning =
                    QStringLiteral("W (%1) modbus: timeout id=1, повтор").arg(uptimeMs()).toUtf8();
                for (int i = 0; i < 20000; ++i)
                    line(warning);
            } else if (at >= nextEndless) {
                nextEndless += hour / 3;
                if (!endless(200 * 1024)) {
                    failed = true;
                    break;
                }
            } else if (at >= nextGarbage) {
                nextGarbage += hour / 6;
                m_buffer += ConsoleScript::invalidUtf8();
                line(QByteArray("\x1b[0;31m\x01\x02\x7f\x1b]0;t\x07 \xc3\x28 \xf0\x9f\x98"));
            }
            for (int i = 0; i < 3; ++i)
                line(ConsoleScript::chatterLine(chatter++, profile, uptimeMs()).toUtf8());
            line(QStringLiteral("I (%1) %2%3")
                     .arg(uptimeMs())
                     .arg(numberedMarker)
                     .arg(number)
                     .toUtf8());
            lastNumber = number++;
            if (m_buffer.size() >= writeBlock && !flush()) {
                failed = true;
                break;
            }
        }
        if (!failed && !flush())
            failed = true;
        done = true;
    }

    const QString m_link;
    const qint64 m_total;
    Shared &m_shared;
    std::unique_ptr<PtyPair> m_pty;
    QByteArray m_buffer;
    std::atomic<qint64> m_bytes{0};
    std::thread m_thread;
};

// Reads the log as it grows and checks the numbered lines.
class Checker
{
public:
    qint64 checked = 0;
    qint64 lost = 0;
    qint64 duplicated = 0;
    // Entries that left the log before they were read (the log's bound): must stay 0.
    qint64 unread = 0;

    void take(const QList<LogLine> &lines, Shared &shared)
    {
        qsizetype from = lines.size();
        while (from > 0 && lines[from - 1].id > m_lastId)
            --from;
        if (from < lines.size() && m_lastId >= 0 && lines[from].id != m_lastId + 1)
            unread += lines[from].id - m_lastId - 1;
        for (qsizetype i = from; i < lines.size(); ++i) {
            const LogLine &entry = lines[i];
            m_lastId = entry.id;
            const qsizetype marker = entry.text.indexOf(numberedMarker);
            if (entry.sent || marker < 0)
                continue;
            bool ok = false;
            const qint64 number =
                QStringView(entry.text).sliced(marker + numberedMarker.size()).toLongLong(&ok);
            if (!ok)
                continue;
            ++checked;
            if (number > m_expected)
                lost += number - m_expected;
            else if (number < m_expected)
                ++duplicated;
            m_expected = std::max(m_expected, number + 1);
            shared.lastSeen = number;
        }
    }

    qint64 expected() const { return m_expected; }

private:
    qint64 m_lastId = -1;
    qint64 m_expected = 0;
};

void BM_Soak(benchmark::State &state)
{
    const qint64 hours = state.range(0);
    QTemporaryDir dev;
    QTemporaryDir sysfs;
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QString link = dev.filePath(QStringLiteral("ttyACM0"));

    for (auto _ : state) {
        Shared shared;
        SoakBox box(link, hours * 3600 * lineRateBytesPerSecond, shared);
        BoxSession::Options options;
        options.devDir = dev.path();
        options.sysfsRoot = sysfs.path();
        // The session's clock runs with the line: a second per 11520 bytes written, so what is
        // kept by time (the Wi-Fi timeline, 24 hours) fills as in the field.
        const QDateTime lineStart = QDateTime::currentDateTimeUtc();
        options.clock = [&box, lineStart] {
            return lineStart.addMSecs(box.bytes() * 1000 / lineRateBytesPerSecond);
        };
        // The port watch runs often, so a returning port costs little of the measured time.
        options.timings.portWatch = std::chrono::milliseconds(20);
        BoxSession session(options);
        StatusModel status;
        status.setSession(&session);
        status.setAllFieldsOpen(true);

        Checker checker;
        QList<double> rssByHour;
        QObject::connect(&session, &BoxSession::connChanged, &session, [&] {
            shared.connected = session.conn().isConnected();
            shared.waiting = session.conn().kind == ConnState::Kind::waitingReturn;
        });
        QObject::connect(&session, &BoxSession::linesChanged, &session, [&] {
            checker.take(session.lines(), shared);
            // Resident memory at the end of every hour of line time.
            if (box.bytes() >= (rssByHour.size() + 1) * 3600 * lineRateBytesPerSecond)
                rssByHour.append(currentRssMb());
        });

        QElapsedTimer elapsed;
        elapsed.start();
        session.setSelectedPort(link);
        session.connect();
        box.start();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            const bool arrived = box.done && shared.lastSeen == box.lastNumber;
            if (arrived || box.failed || elapsed.hasExpired(30 * 60 * 1000))
                loop.quit();
        });
        poll.start(20);
        loop.exec();
        shared.stop = true;
        const double seconds = double(elapsed.elapsed()) / 1000.0;

        if (box.failed)
            state.SkipWithError("the box's console stopped (a return or a write timed out)");
        const qint64 missing = box.lastNumber + 1 - checker.expected();
        state.counters["numbered_lines"] = double(checker.checked);
        state.counters["lost"] = double(checker.lost + std::max<qint64>(0, missing));
        state.counters["duplicated"] = double(checker.duplicated);
        state.counters["unread_entries"] = double(checker.unread);
        state.counters["returns"] = double(box.returns);
        state.counters["MB"] = double(box.bytes()) / 1e6;
        state.counters["x_realtime"] = double(box.bytes()) / lineRateBytesPerSecond / seconds;
        state.counters["peak_rss_MB"] = peakRssMb();
        // The timeline's store, bounded by its 24 hours: readings (one a second at most) and
        // the seconds with error lines make nearly all of it.
        const WifiTimeline &timeline = session.state().timeline;
        state.counters["timeline_readings"] = double(timeline.readings.size());
        state.counters["timeline_errors"] = double(timeline.errors.size());
        state.counters["timeline_kB"] =
            double(timeline.readings.size() * qsizetype(sizeof(WifiTimeline::Reading)) +
                   timeline.errors.size() * qsizetype(sizeof(WifiTimeline::Errors)) +
                   timeline.boots.size() * qsizetype(sizeof(qint64)) +
                   timeline.drops.size() * qsizetype(sizeof(WifiTimeline::Drop))) /
            1024.0;
        for (qsizetype h = 0; h < rssByHour.size(); ++h)
            state.counters[QStringLiteral("rss_h%1_MB").arg(h + 1).toStdString()] = rssByHour[h];
        state.SetIterationTime(seconds);
    }
}
// Two hours, the figure the memory goal names; eight, a long day.
BENCHMARK(BM_Soak)->Arg(2)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    // The view model needs the GUI types, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Each vanishing is logged; the figures are what counts here.
    QLoggingCategory::setFilterRules(QStringLiteral("kitewell.*.info=false"));
    return runBenchmarks(argc, argv);
}

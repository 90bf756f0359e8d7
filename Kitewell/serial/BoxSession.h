// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoxState.h"
#include "ConsoleRecord.h"
#include "LineAssembler.h"
#include "PortAdvice.h"
#include "PortIdentity.h"
#include "serial/ConnState.h"
#include "serial/ConsoleLog.h"
#include "serial/LineClaim.h"
#include "serial/LogKeeper.h"
#include "serial/LogLine.h"
#include "serial/PortLink.h"
#include "serial/PortTrouble.h"
#include "serial/PortWatch.h"
#include "serial/ReportRun.h"
#include "serial/SecretMask.h"
#include "serial/SendResult.h"
#include "serial/UsbProbe.h"

#include <QCoroTask>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

// The one session with the box: it owns the open serial port, turns the console into the
// classified log and the parsed box state, sends console lines, keeps the port list with the
// bridge and box behind each path, and reconnects a port that vanished when its path returns.
// Lives on the main thread; every observable member is a property that notifies on change.
//
// Received traffic is taken a chunk at a time: the log, the state and the answer time notify
// once per chunk, not once per line.
//
// Its parts, each in a file of its own: the console log (ConsoleLog), the hiding of sent secrets
// in what the box prints back (SecretMask), the port list and the return of a vanished port
// (PortWatch), and the claims by which a sender such as the firmware flasher takes the line
// (LineGate, LineClaim). The open port is a PortLink.
class BoxSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList ports READ ports NOTIFY portsChanged)
    Q_PROPERTY(IdentityMap identities READ identities NOTIFY identitiesChanged)
    Q_PROPERTY(QList<OrphanChip> orphans READ orphans NOTIFY orphansChanged)
    Q_PROPERTY(std::optional<QString> selectedPort READ selectedPort WRITE setSelectedPort NOTIFY
                   selectedPortChanged)
    Q_PROPERTY(LineMode lineMode READ lineMode WRITE setLineMode NOTIFY lineModeChanged)
    Q_PROPERTY(ConnState conn READ conn NOTIFY connChanged)
    // While the connection is failed: why the port could not be opened and what to do (empty
    // when the failure says enough by itself). It follows the failure shortly: the facts behind
    // it are gathered off the main thread.
    Q_PROPERTY(QList<Advice> openAdvice READ openAdvice NOTIFY openAdviceChanged)
    Q_PROPERTY(QList<LogLine> lines READ lines NOTIFY linesChanged)
    Q_PROPERTY(BoxState state READ state NOTIFY stateChanged)
    Q_PROPERTY(std::optional<QString> lastCommand READ lastCommand NOTIFY lastCommandChanged)
    Q_PROPERTY(
        std::optional<QDateTime> lastCommandAt READ lastCommandAt NOTIFY lastCommandAtChanged)
    Q_PROPERTY(std::optional<QDateTime> lastAnswerAt READ lastAnswerAt NOTIFY lastAnswerAtChanged)
    Q_PROPERTY(bool rebootAfterConnect READ rebootAfterConnect NOTIFY rebootAfterConnectChanged)
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY busyChanged)
    Q_PROPERTY(bool awaitingAnswer READ awaitingAnswer NOTIFY awaitingAnswerChanged)
    // A firmware update holds the line, from its "UPDATE" until the transfer has ended.
    Q_PROPERTY(bool flashOwnsLine READ flashOwnsLine NOTIFY flashOwnsLineChanged)
    // The ports have been looked for (see start()); until then the port list means nothing.
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
    // Keeps the log in files when the user asks for it (not in replay).
    Q_PROPERTY(LogKeeper *keeper READ keeper CONSTANT)

public:
    using Clock = std::function<QDateTime()>;
    using LineClaim = ::LineClaim;
    // Makes the link for a device path, not yet open.
    using LinkMaker = std::function<PortLink *(const QString &path)>;

    // How long the session waits; tests shorten them.
    struct Timings
    {
        std::chrono::milliseconds portWatch{1500};          // rescan and reconnect
        std::chrono::milliseconds refreshAfterConnect{600}; // then "info"
        std::chrono::milliseconds provisionDelay{700};      // "info" to "provision"
        std::chrono::milliseconds answerTimeout{4000};      // awaitingAnswer after this
        std::chrono::milliseconds rebootWindow{4000};       // a boot this soon is a reboot
        // A returning port that refuses to open is tried again on later ticks this long.
        std::chrono::milliseconds reopenGrace{10000};
        // A write that finds the line full (EAGAIN, EINTR) pauses and tries again, at most
        // writeRetries times in a row; every call that writes something starts the count anew.
        std::chrono::milliseconds writeRetrySleep{2};
        int writeRetries = 400;
        // A console line's whole write, however slowly the line drains: past it, a failed write.
        std::chrono::milliseconds sendLimit{1000};
        std::chrono::milliseconds reportPacing{1200}; // between report commands
        // A cancelled report: the box has finished its answer after this much quiet.
        std::chrono::milliseconds reportSettle{150};
    };

    struct Options
    {
        Timings timings;
        Clock clock; // empty: the system clock
        QString devDir = QStringLiteral("/dev");
        QString sysfsRoot = UsbProbe::defaultSysfsRoot.toString();
        // Where a port that cannot be opened is looked into: /proc, the group database, the user.
        PortTrouble::Sources trouble;
        // False: the session waits for start() before it touches the system, so the program can
        // draw its window first.
        bool startAtOnce = true;
        // Empty: a SerialPort. Tests that only check what is written give another link.
        LinkMaker openPort;
        // The port of the box's LAN API for every LAN request (the LAN page's and the report's);
        // absent: 80, a real box's. Set, it also lets a box on this computer's loopback address
        // be asked (the simulated box).
        std::optional<quint16> lanPort;
        // Where and how the kept log files are written.
        LogKeeper::Options keep;
        // One more path for the port list and a recorded console to replay instead of a box;
        // absent: KITEWELL_EXTRA_PORT and KITEWELL_REPLAY.
        std::optional<QString> extraPort;
        std::optional<QString> replayFile;
    };

    // The log's caps (see ConsoleLog).
    static constexpr qsizetype maxLines = ConsoleLog::defaultMaxLines;
    static constexpr qint64 maxLogBytes = ConsoleLog::defaultMaxBytes;
    // The port that replay mode pretends to be connected to.
    static inline const QString replayPortPath = PortWatch::replayPortPath;

    // Starts at once unless the options say otherwise.
    explicit BoxSession(QObject *parent = nullptr);
    explicit BoxSession(Options options, QObject *parent = nullptr);
    ~BoxSession() override;

    // Takes the replay file, scans the ports (with the box UIDs learned before), replays a
    // recorded console if asked and starts the port watch. Once; later calls do nothing.
    // A replayed kept log file or support report keeps each line's time and whose line it was
    // (ConsoleRecord); any other file is taken as console bytes that all arrive at once.
    void start();
    bool started() const { return m_started; }
    std::optional<quint16> lanPort() const { return m_options.lanPort; }

    QStringList ports() const { return m_watch.ports(); }
    IdentityMap identities() const { return m_watch.identities(); }
    QList<OrphanChip> orphans() const { return m_watch.orphans(); }
    std::optional<QString> selectedPort() const { return m_watch.selectedPort(); }
    void setSelectedPort(const std::optional<QString> &path) { m_watch.setSelectedPort(path); }
    LineMode lineMode() const { return m_lineMode; }
    // Takes effect at the next open.
    void setLineMode(LineMode mode);
    ConnState conn() const { return m_conn; }
    QList<Advice> openAdvice() const { return m_openAdvice; }
    const QList<LogLine> &lines() const { return m_log.entries(); }
    // The id the next log entry gets (ids only grow, also across a clear).
    qint64 nextLineId() const { return m_log.nextId(); }
    const BoxState &state() const { return m_state; }
    std::optional<QString> lastCommand() const { return m_lastCommand; }
    std::optional<QDateTime> lastCommandAt() const { return m_lastCommandAt; }
    std::optional<QDateTime> lastAnswerAt() const { return m_lastAnswerAt; }
    bool rebootAfterConnect() const { return m_rebootAfterConnect; }
    bool busy() const { return m_busy; }
    void setBusy(bool busy);
    // A sent command has had no answer for more than the answer time-out.
    bool awaitingAnswer() const;
    bool flashOwnsLine() const { return m_gate.held(); }
    // A claim on the line with a tap on the received lines (see LineClaim); it replaces an
    // earlier claim's tap. The line itself is held only once the claim asks for it.
    LineClaim claimLine(LineTap tap = {});
    // A claim that holds the line at once; not active when the line is taken already.
    LineClaim claimLineForFlash();
    // What the claims do now: a tap is listening, lone "OK"s stay out of the log.
    bool hasLineTap() const { return m_gate.hasTap(); }
    bool suppressAcks() const { return m_gate.suppressAcks(); }

    // The open port, or null.
    PortLink *port() const { return m_port; }
    bool isReplayMode() const { return m_watch.replayMode(); }
    LogKeeper *keeper() { return &m_keeper; }
    std::optional<QDateTime> connectedAt() const { return m_connectedAt; }
    const Timings &timings() const { return m_timings; }

    // Traffic (the firmware flasher talks to the box through these).
    //
    // Sends one console line (a line feed is added), logs it masked and records it as the last
    // command. Refused, with a notice and nothing recorded, when the text holds a line break
    // ("log.line_break": one call is one line, never a second unchecked one), while a firmware
    // update holds the line ("log.line_owned") and when not connected ("log.not_connected").
    // A failed write is logged, then "log.write_failed". The result says which of these it was.
    SendResult send(const QString &text);
    // True when text can go as one console line: no line break of any kind (line feed, carriage
    // return, U+0085, U+2028, U+2029) and no other C0 or C1 control character.
    static bool isOneLine(QStringView text);
    // Writes bytes to the open port as they are (firmware blocks), logging nothing. Partial
    // writes continue with the rest; a full line is retried as the timings say. False when no
    // port is open, a call wrote nothing (0 or an error other than EAGAIN and EINTR), or the
    // retries ran out; refused while a firmware update holds the line.
    bool writeRaw(QByteArrayView bytes);

    // Sends "info" now and "provision" after the provision delay; nothing while an earlier
    // refresh has yet to send its "provision" (a refresh is whole or none).
    void refreshState();
    // The support report: on a connected box first runs the report commands, one per report
    // pacing, then renders versions, port, state, the LAN overview given and the newest log
    // lines. busy while it runs. Implemented in BoxSessionReport.cpp.
    // With a run, each command is told to it as a step; once the run is cancelled no command is
    // sent any more, the box finishes answering the one it has (within its pacing), and the
    // result is empty. Empty too when the session goes away meanwhile.
    QCoro::Task<QString> buildReport(std::optional<QString> lanApi, QPointer<ReportRun> run = {});
    // The received entries (not sent lines) made at or after since, in log order.
    QList<LogLine> lines(const QDateTime &since) const;
    // Empties the console log (the log page's Clear) and hands back what it held, for an undo.
    // The parsed state, the counters and the connection stay; the next entry keeps counting its
    // id from where the log was.
    QList<LogLine> clearLines();
    // Puts entries an earlier clearLines() handed back in front of those that arrived since,
    // exactly as they were; past the log's caps the oldest go.
    void restoreLines(const QList<LogLine> &earlier);
    // "HH:mm:ss.zzz text" per entry in local time, joined by line feeds, no final line feed.
    static QString logText(const QList<LogLine> &entries) { return ConsoleLog::text(entries); }

    // Connection. connect() opens the selected port (nothing without one); disconnect() is the
    // user's. Both hide QObject's functions of the same name: use QObject::connect for signals.
    void connect();
    void disconnect();

    // Rebuilds ports, identities, orphans and the selection.
    void refreshPorts() { m_watch.refresh(); }
    // The port watch's step (the program's timer calls it every portWatch): lists the ports and
    // reopens a vanished port that is back.
    void tick() { m_watch.tick(); }

    // A chunk of console bytes, as the port delivers them (also the replayed file).
    void receive(QByteArrayView data);

signals:
    void portsChanged();
    void identitiesChanged();
    void orphansChanged();
    void selectedPortChanged();
    void lineModeChanged();
    void connChanged();
    void openAdviceChanged();
    void linesChanged();
    void stateChanged();
    void lastCommandChanged();
    void lastCommandAtChanged();
    // A line went out to the box (anyone's): whatever the box prints next answers that line.
    void lineSent();
    void lastAnswerAtChanged();
    void rebootAfterConnectChanged();
    void busyChanged();
    void awaitingAnswerChanged();
    void flashOwnsLineChanged();
    void startedChanged();
    // The console named a box on the open port other than the one it named last (also the
    // first one it names on a connection): whoever checked a box learns of a swap at once.
    void boxNamed(const QString &uid);

private:
    QDateTime now() const;
    void takeLines(const QStringList &completed, const QDateTime &at);
    // One received line, inside a batch; true when the state took it (not a kept-out "OK"). A box
    // UID newly named on the connection goes to named, told once the batch is over.
    bool takeLine(const QString &received, const QDateTime &at, QStringList &named);
    void answered(const QDateTime &at);
    void finishPartialLine();
    // "· " and the key's text, with the path after a space when one is given.
    void notice(const char *key, const QString &path = QString());
    void noticeText(const QString &text);
    void updateAwaiting();
    void watchAnswer();
    SendResult sendLine(const QString &text, bool owner);
    bool writeRawAs(QByteArrayView bytes, bool owner);
    // For raw bytes; a console line also has the send limit.
    WriteRetry writeRetry() const;
    void setConn(const ConnState &conn);
    void setOpenAdvice(const QList<Advice> &advice);
    void setRebootAfterConnect(bool value);
    // A cancelled report's command in flight: until the box's answer is over or paced expires.
    QCoro::Task<> letAnswerEnd(QDeadlineTimer paced);

    void open(const QString &path);
    // Opens path and connects; the error when it cannot be opened (nothing else changes then).
    std::optional<PortError> tryOpen(const QString &path);
    void openFailed(const QString &path, const PortError &error);
    void portVanished(const QString &path);
    // Closes the open port, if any; later, as this may run inside one of its own callbacks.
    void dropPort();
    void replay(const QString &file);
    void replayRecorded(const QList<ConsoleRecord::Line> &lines);
    PortWatch::Hooks watchHooks();

    const Options m_options;
    const Timings &m_timings = m_options.timings;

    ConsoleLog m_log;
    // Right after the log, which feeds it on every change.
    LogKeeper m_keeper;
    SecretMask m_secrets;
    PortWatch m_watch;
    LineGate m_gate;

    LineMode m_lineMode = LineMode::untouched;
    ConnState m_conn;
    QList<Advice> m_openAdvice;
    BoxState m_state;
    std::optional<QString> m_lastCommand;
    std::optional<QDateTime> m_lastCommandAt;
    std::optional<QDateTime> m_lastAnswerAt;
    // A line came after the last command went out.
    bool m_heardSinceCommand = false;
    bool m_rebootAfterConnect = false;
    // The box the console named last on the open port; a new connection starts without one.
    std::optional<QString> m_lastNamed;
    bool m_busy = false;
    bool m_awaiting = false;

    PortLink *m_port = nullptr;
    LineAssembler m_assembler{LineAssembler::defaultMaxLine};
    std::optional<QDateTime> m_connectedAt;
    bool m_userDisconnected = false;
    // Counts the opens tried and the disconnects: the advice on a failed open, gathered on a
    // worker, is taken only while no later open or disconnect has come.
    quint64 m_openAttempt = 0;
    QTimer m_answerWatch;
    // The delayed sends ("info" after connecting, "provision" after "info") are timers the
    // session owns, so none is left waiting when it is destroyed.
    QTimer m_refreshWait;
    QTimer m_provisionWait;
    bool m_started = false;
};

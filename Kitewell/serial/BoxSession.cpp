// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/BoxSession.h"

#include "ConsoleParser.h"

#include <QFile>
#include <QLoggingCategory>

#include <utility>

Q_LOGGING_CATEGORY(lcSession, "kitewell.session", QtInfoMsg)

QString rawValue(ConnState::Kind kind)
{
    switch (kind) {
    case ConnState::Kind::connected:
        return QStringLiteral("connected");
    case ConnState::Kind::waitingReturn:
        return QStringLiteral("waitingReturn");
    case ConnState::Kind::failed:
        return QStringLiteral("failed");
    case ConnState::Kind::disconnected:
        return QStringLiteral("disconnected");
    }
    return {};
}

BoxSession::BoxSession(QObject *parent) : BoxSession(Options{}, parent) {}

BoxSession::BoxSession(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_log([this] {
          m_keeper.take();
          emit linesChanged();
      }),
      m_keeper(
          m_log,
          {[this] { return m_state.boxName(); }, [this](const QString &text) { noticeText(text); }},
          m_options.keep),
      m_watch({m_options.devDir, m_options.sysfsRoot, m_timings.portWatch, m_timings.reopenGrace,
               m_options.extraPort},
              watchHooks()),
      m_gate({[this](const QString &text, bool owner) { return sendLine(text, owner); },
              [this](QByteArrayView bytes, bool owner) { return writeRawAs(bytes, owner); }})
{
    QObject::connect(&m_watch, &PortWatch::portsChanged, this, &BoxSession::portsChanged);
    QObject::connect(&m_watch, &PortWatch::identitiesChanged, this, &BoxSession::identitiesChanged);
    QObject::connect(&m_watch, &PortWatch::orphansChanged, this, &BoxSession::orphansChanged);
    QObject::connect(&m_watch, &PortWatch::selectedPortChanged, this,
                     &BoxSession::selectedPortChanged);
    QObject::connect(&m_gate, &LineGate::heldChanged, this, &BoxSession::flashOwnsLineChanged);
    // The holder (a flash) paces its writes by the box's answers: they reach it unmerged.
    QObject::connect(&m_gate, &LineGate::heldChanged, this, [this] {
        if (m_port)
            m_port->setPrompt(m_gate.held());
    });
    m_answerWatch.setSingleShot(true);
    m_answerWatch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_answerWatch, &QTimer::timeout, this, &BoxSession::watchAnswer);
    m_refreshWait.setSingleShot(true);
    QObject::connect(&m_refreshWait, &QTimer::timeout, this, &BoxSession::refreshState);
    m_provisionWait.setSingleShot(true);
    QObject::connect(&m_provisionWait, &QTimer::timeout, this,
                     [this] { send(QStringLiteral("provision")); });
    if (m_options.startAtOnce)
        start();
}

PortWatch::Hooks BoxSession::watchHooks()
{
    PortWatch::Hooks hooks;
    hooks.awaited = [this]() -> std::optional<QString> {
        if (m_conn.kind != ConnState::Kind::waitingReturn || m_userDisconnected)
            return std::nullopt;
        return m_conn.path;
    };
    hooks.reopen = [this](const QString &path) { return tryOpen(path); };
    hooks.retrying = [this](const QString &path) { notice("log.reopen_retry", path); };
    hooks.gaveUp = [this](const QString &path, const PortError &error) { openFailed(path, error); };
    hooks.replayUid = [this] { return m_state.boxName(); };
    return hooks;
}

void BoxSession::start()
{
    if (m_started)
        return;
    m_started = true; // the list made now is the real one
    std::optional<QString> replayFile = m_options.replayFile;
    if (!replayFile && qEnvironmentVariableIsSet("KITEWELL_REPLAY"))
        replayFile = qEnvironmentVariable("KITEWELL_REPLAY");
    m_watch.setReplayMode(replayFile.has_value());
    refreshPorts();
    // What is replayed was kept when it was live.
    m_keeper.setAvailable(!isReplayMode());
    if (isReplayMode())
        replay(*replayFile);
    m_watch.start();
    emit startedChanged();
}

BoxSession::~BoxSession()
{
    if (m_port)
        m_port->close();
}

QDateTime BoxSession::now() const
{
    // UTC: the local clock rereads the time zone file on every call, once per received chunk.
    // Views show the times in local time.
    return m_options.clock ? m_options.clock() : QDateTime::currentDateTimeUtc();
}

void BoxSession::replay(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCInfo(lcSession) << "replay file not readable:" << file.fileName();
        return;
    }
    const QByteArray bytes = file.readAll();
    if (const std::optional<QList<ConsoleRecord::Line>> recorded = ConsoleRecord::read(bytes))
        replayRecorded(*recorded);
    else
        receive(bytes + '\n'); // the line feed completes a last line that has none
    setConn(ConnState::connected(replayPortPath));
    refreshPorts();
}

// --- Received traffic -------------------------------------------------------------------------

void BoxSession::receive(QByteArrayView data)
{
    const QDateTime at = now();
    takeLines(m_assembler.feed(data), at);
}

// The bytes of a line that the closed port never finished become a line of their own: glued to
// the next connection's first bytes they would make one false line.
void BoxSession::finishPartialLine()
{
    if (const std::optional<QString> rest = m_assembler.flushPartial())
        takeLines({*rest}, now());
}

void BoxSession::takeLines(const QStringList &completed, const QDateTime &at)
{
    bool anyLine = false;
    bool parsed = false;
    // Told once the chunk is in: a listener may act on the whole picture.
    QStringList named;
    {
        const ConsoleLog::Batch batch(m_log);
        for (const QString &received : completed) {
            if (received.isEmpty())
                continue;
            anyLine = true;
            parsed = takeLine(received, at, named) || parsed;
        }
        if (parsed)
            emit stateChanged();
    }
    for (const QString &uid : std::as_const(named))
        emit boxNamed(uid);
    if (anyLine)
        answered(at);
}

bool BoxSession::takeLine(const QString &received, const QDateTime &at, QStringList &named)
{
    // What the box prints back of a sent secret is hidden before anything reads the line.
    const QString line = m_secrets.isEmpty() ? received : m_secrets.hide(received);
    // As the line found it: the tap's step may end the suppression on the last "OK".
    const bool suppress = m_gate.suppressAcks();
    m_gate.tap(line);
    if (suppress && ConsoleParser::trimmed(line) == u"OK")
        return false;
    if (m_state.ingest(line, at))
        noticeText(qtTrId("log.other_box").arg(m_state.boxName().value_or(QString())));
    if (const std::optional<QString> path = m_conn.connectedPath()) {
        const std::optional<QString> uid = m_state.boxName();
        if (uid && uid->startsWith(u"LN-")) {
            m_watch.remember(*uid, *path);
            if (uid != m_lastNamed)
                named.append(*uid);
            m_lastNamed = uid;
        }
    }
    const LineLevel level = ConsoleParser::level(line);
    if (level == LineLevel::boot && m_connectedAt &&
        m_connectedAt->msecsTo(at) < m_timings.rebootWindow.count())
        setRebootAfterConnect(true);
    m_log.append(at, line, level);
    return true;
}

void BoxSession::answered(const QDateTime &at)
{
    // Heard after the command by the order of events, not by the clock: an answer within the
    // millisecond the command went out in is an answer all the same.
    m_heardSinceCommand = true;
    if (m_lastAnswerAt != at) {
        m_lastAnswerAt = at;
        emit lastAnswerAtChanged();
    }
    updateAwaiting();
}

// The lines as they were logged, each at its own time: the box's go through the state as live
// ones did, the sent lines and the notices only into the log.
void BoxSession::replayRecorded(const QList<ConsoleRecord::Line> &lines)
{
    std::optional<QDateTime> lastReceived;
    bool parsed = false;
    QStringList named; // none: a replay is connected only once its lines are in
    {
        const ConsoleLog::Batch batch(m_log);
        for (const ConsoleRecord::Line &line : lines) {
            switch (line.kind) {
            case ConsoleRecord::Kind::received:
                parsed = takeLine(line.text, line.at, named) || parsed;
                lastReceived = line.at;
                break;
            case ConsoleRecord::Kind::sent:
                m_log.append(line.at, line.text, LineLevel::plain, true);
                break;
            case ConsoleRecord::Kind::notice:
                m_log.append(line.at, line.text, LineLevel::event);
                break;
            }
        }
        if (parsed)
            emit stateChanged();
    }
    if (lastReceived)
        answered(*lastReceived);
}

// --- The log ----------------------------------------------------------------------------------

QList<LogLine> BoxSession::clearLines()
{
    return m_log.clear();
}

void BoxSession::restoreLines(const QList<LogLine> &earlier)
{
    m_log.restore(earlier);
}

QList<LogLine> BoxSession::lines(const QDateTime &since) const
{
    return m_log.receivedSince(since);
}

void BoxSession::notice(const char *key, const QString &path)
{
    QString text = qtTrId(key);
    if (!path.isEmpty())
        text += u' ' + path;
    noticeText(text);
}

void BoxSession::noticeText(const QString &text)
{
    m_log.append(now(), QStringLiteral("· ") + text, LineLevel::event);
}

// --- Answers ----------------------------------------------------------------------------------

bool BoxSession::awaitingAnswer() const
{
    if (!m_lastCommandAt || m_heardSinceCommand)
        return false;
    return m_lastCommandAt->msecsTo(now()) > m_timings.answerTimeout.count();
}

void BoxSession::watchAnswer()
{
    updateAwaiting();
    // Woken a little early, or the clock says otherwise: look again when the time is up.
    if (!m_awaiting && m_lastCommandAt && !m_heardSinceCommand) {
        const qint64 left = m_timings.answerTimeout.count() - m_lastCommandAt->msecsTo(now());
        m_answerWatch.start(std::chrono::milliseconds(qMax<qint64>(left, 0) + 1));
    }
}

void BoxSession::updateAwaiting()
{
    const bool awaiting = awaitingAnswer();
    if (awaiting == m_awaiting)
        return;
    m_awaiting = awaiting;
    emit awaitingAnswerChanged();
}

// --- Plain setters ----------------------------------------------------------------------------

void BoxSession::setLineMode(LineMode mode)
{
    if (m_lineMode == mode)
        return;
    m_lineMode = mode;
    emit lineModeChanged();
}

void BoxSession::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void BoxSession::setConn(const ConnState &conn)
{
    if (m_conn == conn)
        return;
    m_conn = conn;
    // The advice belongs to one failed attempt; a new one's is worked out afresh.
    setOpenAdvice({});
    // A reboot right after connecting is news about that connection only.
    if (!m_conn.isConnected())
        setRebootAfterConnect(false);
    emit connChanged();
}

void BoxSession::setOpenAdvice(const QList<Advice> &advice)
{
    if (m_openAdvice == advice)
        return;
    m_openAdvice = advice;
    emit openAdviceChanged();
}

void BoxSession::setRebootAfterConnect(bool value)
{
    if (m_rebootAfterConnect == value)
        return;
    m_rebootAfterConnect = value;
    emit rebootAfterConnectChanged();
}

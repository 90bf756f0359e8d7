#include "serial/BoxSession.h"

#include "ConsoleParser.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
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
    : QObject(parent), m_options(std::move(options))
{
    m_answerWatch.setSingleShot(true);
    m_answerWatch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_answerWatch, &QTimer::timeout, this, &BoxSession::watchAnswer);
    m_refreshWait.setSingleShot(true);
    QObject::connect(&m_refreshWait, &QTimer::timeout, this, &BoxSession::refreshState);
    m_provisionWait.setSingleShot(true);
    QObject::connect(&m_provisionWait, &QTimer::timeout, this,
                     [this] { send(QStringLiteral("provision")); });
    m_portWatch.setInterval(m_timings.portWatch);
    QObject::connect(&m_portWatch, &QTimer::timeout, this, &BoxSession::tick);
    if (m_options.startAtOnce)
        start();
}

void BoxSession::start()
{
    if (m_started)
        return;
    m_started = true; // the list made now is the real one
    m_replayMode = qEnvironmentVariableIsSet("KITEWELL_REPLAY");
    refreshPorts();
    if (m_replayMode)
        replay();
    m_portWatch.start();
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

void BoxSession::replay()
{
    QFile file(qEnvironmentVariable("KITEWELL_REPLAY"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCInfo(lcSession) << "replay file not readable:" << file.fileName();
        return;
    }
    // The line feed completes a last line that has none.
    receive(file.readAll() + '\n');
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
    bool answered = false;
    bool parsed = false;
    ++m_batchDepth;
    for (const QString &received : completed) {
        if (received.isEmpty())
            continue;
        // What the box prints back of a sent secret is hidden before anything reads the line.
        const QString line = m_hiding.isEmpty() ? received : hideSecrets(received);
        // As the line found it: the tap's step may end the suppression on the last "OK".
        const bool suppress = m_suppressAcks;
        if (m_lineTap) {
            const std::shared_ptr<const LineTap> tap = m_lineTap;
            (*tap)(line);
        }
        answered = true;
        if (suppress && ConsoleParser::trimmed(line) == u"OK")
            continue;
        if (m_state.ingest(line, at))
            noticeText(qtTrId("log.other_box").arg(m_state.boxName().value_or(QString())));
        parsed = true;
        if (const std::optional<QString> path = m_conn.connectedPath()) {
            const std::optional<QString> uid = m_state.boxName();
            if (uid && uid->startsWith(u"LN-"))
                remember(*uid, *path);
        }
        const LineLevel level = ConsoleParser::level(line);
        if (level == LineLevel::boot && m_connectedAt &&
            m_connectedAt->msecsTo(at) < m_timings.rebootWindow.count())
            setRebootAfterConnect(true);
        append({m_nextId, at, line, level, false});
    }
    --m_batchDepth;
    if (parsed)
        emit stateChanged();
    flushLines();
    if (answered && m_lastAnswerAt != at) {
        m_lastAnswerAt = at;
        emit lastAnswerAtChanged();
        updateAwaiting();
    }
}

void BoxSession::setLineTap(LineTap tap)
{
    m_lineTap = tap ? std::make_shared<const LineTap>(std::move(tap)) : nullptr;
}

// --- The log ----------------------------------------------------------------------------------

void BoxSession::append(LogLine entry)
{
    ++m_nextId;
    m_logBytes += entryBytes(entry);
    m_lines.append(std::move(entry));
    trimLog();
    m_linesDirty = true;
    flushLines();
}

void BoxSession::trimLog()
{
    // Dropping from the front of a QList is cheap: the start pointer moves.
    while (m_lines.size() > maxLines || (m_logBytes > maxLogBytes && m_lines.size() > 1)) {
        m_logBytes -= entryBytes(m_lines.first());
        m_lines.removeFirst();
    }
}

QList<LogLine> BoxSession::clearLines()
{
    if (m_lines.isEmpty())
        return {};
    QList<LogLine> cleared = std::exchange(m_lines, {});
    m_logBytes = 0;
    m_linesDirty = true;
    flushLines();
    return cleared;
}

void BoxSession::restoreLines(const QList<LogLine> &earlier)
{
    // Only entries older than every entry now in the log, so the log stays in id order.
    const qint64 before = m_lines.isEmpty() ? m_nextId : m_lines.first().id;
    const auto end =
        std::lower_bound(earlier.cbegin(), earlier.cend(), before,
                         [](const LogLine &entry, qint64 id) { return entry.id < id; });
    if (end == earlier.cbegin())
        return;
    QList<LogLine> merged(earlier.cbegin(), end);
    for (const LogLine &entry : merged)
        m_logBytes += entryBytes(entry);
    merged.append(m_lines);
    m_lines = std::move(merged);
    trimLog();
    m_linesDirty = true;
    flushLines();
}

qint64 BoxSession::entryBytes(const LogLine &entry)
{
    return qint64(sizeof(LogLine)) + entry.text.size() * qint64(sizeof(QChar));
}

void BoxSession::flushLines()
{
    if (m_batchDepth > 0 || !m_linesDirty)
        return;
    m_linesDirty = false;
    emit linesChanged();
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
    append({m_nextId, now(), QStringLiteral("· ") + text, LineLevel::event, false});
}

QList<LogLine> BoxSession::lines(const QDateTime &since) const
{
    QList<LogLine> result;
    for (const LogLine &entry : m_lines) {
        if (!entry.sent && entry.at >= since)
            result.append(entry);
    }
    return result;
}

QString BoxSession::logText(const QList<LogLine> &entries)
{
    QStringList rows;
    rows.reserve(entries.size());
    for (const LogLine &entry : entries)
        rows.append(entry.at.toLocalTime().toString(QStringLiteral("HH:mm:ss.zzz")) + u' ' +
                    entry.text);
    return rows.join(u'\n');
}

// --- Answers ----------------------------------------------------------------------------------

bool BoxSession::awaitingAnswer() const
{
    if (!m_lastCommandAt)
        return false;
    if (m_lastAnswerAt && *m_lastAnswerAt > *m_lastCommandAt)
        return false;
    return m_lastCommandAt->msecsTo(now()) > m_timings.answerTimeout.count();
}

void BoxSession::watchAnswer()
{
    updateAwaiting();
    // Woken a little early, or the clock says otherwise: look again when the time is up.
    if (!m_awaiting && m_lastCommandAt && !(m_lastAnswerAt && *m_lastAnswerAt > *m_lastCommandAt)) {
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

void BoxSession::setSelectedPort(const std::optional<QString> &path)
{
    if (m_selectedPort == path)
        return;
    m_selectedPort = path;
    emit selectedPortChanged();
}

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

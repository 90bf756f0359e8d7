// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/LogKeeper.h"

#include "ConsoleRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcKeeper, "kitewell.logkeeper", QtInfoMsg)

namespace {
const QString keepKey = QStringLiteral("keepLogFile");

LogKeeper::Options withFolder(LogKeeper::Options options)
{
    if (options.folder.isEmpty())
        options.folder = LogKeeper::defaultFolder();
    return options;
}
} // namespace

LogKeeper::LogKeeper(const ConsoleLog &log, Hooks hooks, Options options, QObject *parent)
    : QObject(parent), m_log(log), m_hooks(std::move(hooks)),
      m_options(withFolder(std::move(options)))
{
    m_keeping = QSettings().value(keepKey, false).toBool();
    m_nextId = m_log.nextId();
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(m_options.flushEvery);
    QObject::connect(&m_flushTimer, &QTimer::timeout, this, &LogKeeper::flush);
}

LogKeeper::~LogKeeper()
{
    flush();
}

QString LogKeeper::defaultFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // The base directory specification ignores a relative path.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/kitewell/logs");
}

QString LogKeeper::fileName(const std::optional<QString> &box, QDate day, int part)
{
    QString name = box.value_or(QStringLiteral("unknown-box"));
    // A UID is the box's to choose: nothing in it may leave the folder or hide the file.
    for (QChar &c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'.')
            c = u'_';
    }
    if (name.startsWith(u'.'))
        name.replace(0, 1, u'_');
    return name + u'_' + day.toString(Qt::ISODate) + u'_' +
           QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0')) + QStringLiteral(".log");
}

void LogKeeper::setKeeping(bool keeping)
{
    if (keeping == m_keeping)
        return;
    startAfresh();
    m_keeping = keeping;
    QSettings().setValue(keepKey, keeping);
    if (!keeping)
        setProblem({});
    emit keepingChanged();
}

void LogKeeper::setAvailable(bool available)
{
    if (available == m_available)
        return;
    startAfresh();
    m_available = available;
    emit availableChanged();
}

void LogKeeper::startAfresh()
{
    flush();
    m_file.close();
    m_nextId = m_log.nextId();
}

void LogKeeper::take()
{
    const QList<LogLine> &entries = m_log.entries();
    if (!active()) {
        m_nextId = m_log.nextId();
        return;
    }
    // Entries put back in front by an undo were taken when they first came.
    auto entry = std::lower_bound(entries.cbegin(), entries.cend(), m_nextId,
                                  [](const LogLine &e, qint64 id) { return e.id < id; });
    if (entry == entries.cend()) {
        m_nextId = m_log.nextId();
        return;
    }
    const std::optional<QString> box = m_hooks.boxName ? m_hooks.boxName() : std::nullopt;
    // The lines of a chunk share their time: the local date is looked up once for them.
    QDateTime dayOf;
    QDate day;
    for (; entry != entries.cend(); ++entry) {
        if (entry->at != dayOf) {
            dayOf = entry->at;
            day = dayOf.toLocalTime().date();
        }
        if (!m_pending.isEmpty() && (box != m_pendingBox || day != m_pendingDay))
            flush();
        if (m_pending.isEmpty()) {
            m_pendingBox = box;
            m_pendingDay = day;
        }
        m_pending += ConsoleRecord::line(entry->at, entry->text);
    }
    m_nextId = m_log.nextId();
    if (!m_pending.isEmpty() && !m_flushTimer.isActive())
        m_flushTimer.start();
}

void LogKeeper::flush()
{
    m_flushTimer.stop();
    if (m_pending.isEmpty())
        return;
    const QByteArray bytes = std::exchange(m_pending, {});
    if (m_file.isOpen() && (m_fileBox != m_pendingBox || m_fileDay != m_pendingDay))
        m_file.close();
    qsizetype from = 0;
    while (from < bytes.size()) {
        if (!m_file.isOpen() && !openPart(m_file.fileName().isEmpty() ? 0 : m_filePart))
            return;
        // The whole lines that still fit in this file.
        const qint64 room = m_options.maxFileBytes - m_file.size();
        qsizetype end = from;
        if (bytes.size() - from <= room)
            end = bytes.size();
        else if (room > 0)
            end = bytes.lastIndexOf('\n', from + room - 1) + 1;
        if (end <= from) {
            if (m_file.size() > 0) {
                m_file.close();
                if (!openPart(m_filePart + 1))
                    return;
                continue;
            }
            // A line longer than a whole file goes alone into one.
            end = bytes.indexOf('\n', from) + 1;
            if (end <= from)
                end = bytes.size();
        }
        const qint64 before = m_file.size();
        const QByteArrayView part = QByteArrayView(bytes).sliced(from, end - from);
        if (m_file.write(part.data(), part.size()) != part.size()) {
            const QString why = m_file.errorString();
            // No half line stays behind to be glued to the next one.
            m_file.resize(before);
            m_file.close();
            fail(m_file.fileName(), why);
            return;
        }
        from = end;
    }
    setProblem({});
}

bool LogKeeper::openPart(int part)
{
    const QDir dir(m_options.folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        fail(m_options.folder, qtTrId("log.keep_no_folder"));
        return false;
    }
    m_fileBox = m_pendingBox;
    m_fileDay = m_pendingDay;
    // A new start on the same day goes on in that day's last part.
    if (part == 0) {
        part = 1;
        while (dir.exists(fileName(m_fileBox, m_fileDay, part + 1)))
            ++part;
    }
    m_filePart = part;
    m_file.setFileName(dir.filePath(fileName(m_fileBox, m_fileDay, part)));
    const bool created = !m_file.exists();
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        fail(m_file.fileName(), m_file.errorString());
        return false;
    }
    if (created)
        prune();
    return true;
}

void LogKeeper::prune()
{
    QFileInfoList files =
        QDir(m_options.folder).entryInfoList({QStringLiteral("*.log")}, QDir::Files, QDir::NoSort);
    if (files.size() <= m_options.maxFiles)
        return;
    // Newest first; parts of one day written within the same moment by their number.
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime am = a.lastModified(), bm = b.lastModified();
        return am != bm ? am > bm : a.fileName() > b.fileName();
    });
    const QString current = QFileInfo(m_file).absoluteFilePath();
    int others = 0;
    for (const QFileInfo &file : std::as_const(files)) {
        if (file.absoluteFilePath() == current)
            continue;
        if (others < m_options.maxFiles - 1) {
            ++others;
            continue;
        }
        if (!QFile::remove(file.absoluteFilePath()))
            qCWarning(lcKeeper) << "could not remove an old log file" << file.absoluteFilePath();
    }
}

void LogKeeper::fail(const QString &path, const QString &why)
{
    qCWarning(lcKeeper) << "log file not written:" << path << why;
    const bool first = m_problem.isEmpty();
    // The path and the system's reason follow the words, so they show even without a catalogue.
    setProblem(qtTrId("log.keep_failed") + u' ' + path + QStringLiteral(": ") + why);
    // Told once per run of failures; later, as the notice is itself a log change.
    if (first && m_hooks.tell) {
        QMetaObject::invokeMethod(
            this, [this, text = m_problem] { m_hooks.tell(text); }, Qt::QueuedConnection);
    }
}

void LogKeeper::setProblem(const QString &problem)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    emit problemChanged();
}

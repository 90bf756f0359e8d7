// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/ConsoleLog.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

// Keeps the console in files, when the user asks for it ("Keep a log file", off by default and
// remembered): every entry of the session's log from then on, as the log shows it (secrets
// already masked), one ConsoleRecord line each, in a file per box and day. What arrives is held
// at most flushEvery before it is handed to the system, so a crash or a closed window loses at
// most that much. A file never grows past maxFileBytes: the next part of the same box and day
// starts instead; past maxFiles the oldest files of the folder go.
//
// Writing stays on the main thread: it is one append of a second's lines into the page cache, no
// sync. Lines are written whole: a write that fails is undone back to the last whole line and
// told (the problem property, and once a notice in the log) until a write works again.
class LogKeeper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool keeping READ keeping WRITE setKeeping NOTIFY keepingChanged)
    // False in replay: the replayed lines are kept already.
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(QString folder READ folder CONSTANT)
    // Why the last write failed (localised), empty while writing works.
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)

public:
    struct Options
    {
        QString folder = {}; // empty: defaultFolder()
        std::chrono::milliseconds flushEvery{1000};
        qint64 maxFileBytes = 20LL * 1024 * 1024;
        int maxFiles = 10;
    };
    // Where the session's facts come from: the box being written about (its UID, if known) and
    // where a failure is told (a notice in the log).
    struct Hooks
    {
        std::function<std::optional<QString>()> boxName;
        std::function<void(const QString &)> tell;
    };

    LogKeeper(const ConsoleLog &log, Hooks hooks, Options options, QObject *parent = nullptr);
    ~LogKeeper() override;

    // $XDG_STATE_HOME/kitewell/logs, by default ~/.local/state/kitewell/logs.
    static QString defaultFolder();
    // The file's name for a box (absent: not known yet) on a day, part 1, 2, …
    static QString fileName(const std::optional<QString> &box, QDate day, int part);

    bool keeping() const { return m_keeping; }
    // Remembered in the settings; from now on, lines already in the log are not written.
    void setKeeping(bool keeping);
    bool available() const { return m_available; }
    void setAvailable(bool available);
    QString folder() const { return m_options.folder; }
    QString problem() const { return m_problem; }
    // The file being written, empty before the first write.
    QString currentFile() const { return m_file.fileName(); }

    // The log changed: takes its new entries (the session calls it on every change).
    void take();
    // Writes what is held now.
    void flush();

signals:
    void keepingChanged();
    void availableChanged();
    void problemChanged();

private:
    bool active() const { return m_keeping && m_available; }
    // Writes what is held and goes on with the log's next entry, in a file opened anew.
    void startAfresh();
    // Opens that part of the pending lines' file (0: the last part that exists); a new file
    // makes room in the folder.
    bool openPart(int part);
    void prune();
    void fail(const QString &path, const QString &why);
    void setProblem(const QString &problem);

    const ConsoleLog &m_log;
    const Hooks m_hooks;
    const Options m_options;
    bool m_keeping = false;
    bool m_available = true;
    qint64 m_nextId = 0; // the first entry not taken yet
    // Lines taken, not yet written, and the box and day they belong to.
    QByteArray m_pending;
    std::optional<QString> m_pendingBox;
    QDate m_pendingDay;
    // The open file and the box, day and part it is for.
    QFile m_file;
    std::optional<QString> m_fileBox;
    QDate m_fileDay;
    int m_filePart = 0;
    QTimer m_flushTimer;
    QString m_problem;
};

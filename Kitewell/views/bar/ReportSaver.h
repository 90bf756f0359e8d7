// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoxState.h"
#include "common/Asker.h"
#include "net/LanClient.h"
#include "serial/ReportRun.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class BoxSession;

// The report button's run: fetches the box's LAN overview when it reported an address, has the
// session build the report, puts it on the clipboard and then offers to save it as a file
// through the asker. The report's LAN section holds the box's answer, bounded like the LAN page's
// preview, or says why there is none (no address, refused, timed out); a file that cannot be
// written keeps the old one and the asker tells why, adding that the report is still on the
// clipboard.
//
// While the report is gathered (the LAN request, the box's commands) the run tells its step and
// can be cancelled: a cancelled run ends without a report, so nothing reaches the clipboard or a
// file. Once the report is whole it goes to the clipboard at once; from then on the save dialog's
// own Cancel is the way out.
class ReportSaver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool reportBusy READ reportBusy NOTIFY reportBusyChanged)
    // The step under way for the button, empty while idle.
    Q_PROPERTY(QString progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool cancellable READ cancellable NOTIFY progressChanged)

public:
    // Longest box value kept in a proposed file name.
    static constexpr qsizetype maxNamePart = 64;

    ReportSaver(BoxSession *session, Asker *asker, QObject *parent = nullptr);
    // A run under way is cancelled: the session sends no more report commands for it.
    ~ReportSaver() override;

    // The next run asks this one.
    void setAsker(Asker *asker) { m_asker = asker; }
    bool reportBusy() const { return m_reportBusy; }
    QString progress() const;
    bool cancellable() const;

    // The LAN request's limits; tests shorten them. Its port is the session's (lanPort()).
    void setLanTimings(const LanTimings &timings) { m_lanTimings = timings; }

    // One whole run. Returns at once, doing nothing, while a run is under way.
    QCoro::Task<> save();
    // The button's action: starts save() without waiting for it.
    Q_INVOKABLE void start();
    // Calls the run off while it is cancellable; otherwise nothing.
    Q_INVOKABLE void cancel();

    // "larkspan-" + the box's "dev", else "uid", else "box" + "-" + local "yyyy-MM-dd_HH-mm" +
    // ".txt". The box's value keeps only characters safe in a file name.
    static QString proposedFileName(const BoxState &state, const QDateTime &localNow);

signals:
    void reportBusyChanged();
    void progressChanged();

private:
    // The LAN section's text; an empty address is one the box never printed.
    QCoro::Task<QString> lanSection(QString printedAddress, QPointer<ReportRun> run);
    void setReportBusy(bool busy);
    void finish();

    QPointer<BoxSession> m_session;
    QPointer<Asker> m_asker;
    LanTimings m_lanTimings;
    bool m_reportBusy = false;
    QPointer<ReportRun> m_run; // the run under way
};

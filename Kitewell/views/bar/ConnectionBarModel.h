// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bar/ReportSaver.h"
#include "common/Asker.h"
#include "firmware/FirmwareFlasher.h"
#include "serial/BoxSession.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The connection bar above every page: the port picker, connect or disconnect, the status
// badge, the warning about bridges without a serial device, and the support report button.
class ConnectionBarModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    // The firmware flasher: no report while it runs (its transfer owns the line to the box).
    Q_PROPERTY(FirmwareFlasher *flasher READ flasher WRITE setFlasher NOTIFY flasherChanged)
    // Where the report asks for its file and tells a failed save.
    Q_PROPERTY(Asker *asker READ asker WRITE setAsker NOTIFY askerChanged REQUIRED)
    // Picker entries: {label, path}; one entry without a path when no port is listed (or the
    // session has not looked for ports yet).
    Q_PROPERTY(QVariantList entries READ entries NOTIFY portsChanged)
    // The entry of the session's selection, -1 when it has none.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY portsChanged)
    Q_PROPERTY(bool connected READ connected NOTIFY connChanged)
    // The connect button is enabled only with a port selected.
    Q_PROPERTY(bool canConnect READ canConnect NOTIFY portsChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY connChanged)
    Q_PROPERTY(QString badgeIcon READ badgeIcon NOTIFY connChanged)
    Q_PROPERTY(QColor badgeColor READ badgeColor NOTIFY connChanged)
    Q_PROPERTY(bool hasOrphans READ hasOrphans NOTIFY orphansChanged)
    // One line per orphan bridge.
    Q_PROPERTY(QString orphanTooltip READ orphanTooltip NOTIFY orphansChanged)
    Q_PROPERTY(bool reportBusy READ reportBusy NOTIFY reportBusyChanged)
    // The report button is enabled: no report under way and no firmware update running.
    Q_PROPERTY(bool canReport READ canReport NOTIFY canReportChanged)
    // While a report runs: the step under way ("Command 3 of 8"), and whether it can be cancelled.
    Q_PROPERTY(QString reportProgress READ reportProgress NOTIFY reportProgressChanged)
    Q_PROPERTY(bool canCancelReport READ canCancelReport NOTIFY reportProgressChanged)

public:
    explicit ConnectionBarModel(QObject *parent = nullptr);

    BoxSession *session() const { return m_session; }
    void setSession(BoxSession *session);
    FirmwareFlasher *flasher() const { return m_flasher; }
    void setFlasher(FirmwareFlasher *flasher);
    Asker *asker() const { return m_asker; }
    void setAsker(Asker *asker);

    QVariantList entries() const;
    int currentIndex() const;
    bool connected() const;
    bool canConnect() const;
    QString badgeText() const;
    QString badgeIcon() const;
    QColor badgeColor() const;
    bool hasOrphans() const;
    QString orphanTooltip() const;
    bool reportBusy() const { return m_saver && m_saver->reportBusy(); }
    bool canReport() const;
    QString reportProgress() const { return m_saver ? m_saver->progress() : QString(); }
    bool canCancelReport() const { return m_saver && m_saver->cancellable(); }

    // The picker's choice, by entry.
    Q_INVOKABLE void select(int index);
    // The session's connect (opens the selected port) and the user's disconnect.
    Q_INVOKABLE void connectPort();
    Q_INVOKABLE void disconnectPort();

    // The report button: the report goes to the clipboard, then the asker is asked for a file.
    // Does nothing unless canReport.
    Q_INVOKABLE void startReport();
    // The report's Cancel: the run ends without a report while it is still gathering.
    Q_INVOKABLE void cancelReport();

signals:
    void sessionChanged();
    void portsChanged();
    void connChanged();
    void orphansChanged();
    void reportBusyChanged();
    void flasherChanged();
    void askerChanged();
    void canReportChanged();
    void reportProgressChanged();

private:
    void updateCanReport();

    QPointer<BoxSession> m_session;
    QPointer<FirmwareFlasher> m_flasher;
    QPointer<Asker> m_asker;
    bool m_canReport = true;
    ReportSaver *m_saver = nullptr;
};

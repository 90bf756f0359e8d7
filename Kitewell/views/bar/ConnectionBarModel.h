#pragma once

#include "bar/ReportSaver.h"
#include "firmware/FirmwareFlasher.h"
#include "serial/BoxSession.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

// The connection bar above every page: the port picker, connect or disconnect, the status
// badge, the warning about bridges without a serial device, and the support report button.
class ConnectionBarModel : public QObject, public SaveTarget
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    // The firmware flasher: no report while it runs (its transfer owns the line to the box).
    Q_PROPERTY(FirmwareFlasher *flasher READ flasher WRITE setFlasher NOTIFY flasherChanged)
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

    // The report button: the report goes to the clipboard, then the window is asked for a file
    // (saveRequested) and the dialog's answer comes back through finishReport(). Does nothing
    // unless canReport.
    Q_INVOKABLE void startReport();
    // The report's Cancel: the run ends without a report while it is still gathering.
    Q_INVOKABLE void cancelReport();
    // The save dialog closed: its answer, or an empty URL when cancelled.
    Q_INVOKABLE void finishReport(const QUrl &file);

    // SaveTarget: the window's save dialog.
    QCoro::Task<QUrl> chooseFile(QString proposedName, QString message) override;

signals:
    void sessionChanged();
    void portsChanged();
    void connChanged();
    void orphansChanged();
    void reportBusyChanged();
    void flasherChanged();
    void canReportChanged();
    void reportProgressChanged();
    // The report is on the clipboard; ask where to save it.
    void saveRequested(const QUrl &file, const QString &message);
    void fileChosen(const QUrl &file);
    // The report could not be saved (it is still on the clipboard).
    void saveFailed(const QString &message);

private:
    void updateCanReport();

    QPointer<BoxSession> m_session;
    QPointer<FirmwareFlasher> m_flasher;
    bool m_canReport = true;
    ReportSaver *m_saver = nullptr;
    bool m_asking = false;
};

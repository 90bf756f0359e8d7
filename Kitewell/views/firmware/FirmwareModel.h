// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Asker.h"
#include "common/Callout.h"
#include "firmware/FirmwareFlasher.h"
#include "firmware/TransferEstimate.h"
#include "serial/BoxSession.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The firmware page: which box is connected and what it runs, the update code and its check,
// then the flasher's progress phase by phase. All the work is the flasher's; this only reads it
// and starts its operations, so leaving the page stops nothing and coming back shows the phase
// as it stands (also a run of the unattended mode). Beyond the flasher's own progress it shows
// the transfer's speed and time left, and when the cable must stay in and when it may come out.
class FirmwareModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    Q_PROPERTY(
        FirmwareFlasher *flasher READ flasher WRITE setFlasher NOTIFY flasherChanged REQUIRED)
    Q_PROPERTY(Asker *asker READ asker WRITE setAsker NOTIFY askerChanged REQUIRED)

    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(bool showConnectionNotice READ showConnectionNotice NOTIFY changed)
    Q_PROPERTY(QString box READ box NOTIFY changed)
    Q_PROPERTY(QString current READ current NOTIFY changed)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
    Q_PROPERTY(bool codeEnabled READ codeEnabled NOTIFY changed)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY changed)

    // The phase area: the phase's case name picks the block.
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The busy line's text; empty in phases without one.
    Q_PROPERTY(QString busyText READ busyText NOTIFY changed)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY changed)
    // upToDate, finished and failed end in a notice.
    Q_PROPERTY(Callout outcome READ outcome NOTIFY changed)
    Q_PROPERTY(bool hasOutcome READ hasOutcome NOTIFY changed)
    Q_PROPERTY(QString offerText READ offerText NOTIFY changed)
    // How a run on an earlier connection or with another box ended, next to what the box that is
    // connected now reports; empty when there is none.
    Q_PROPERTY(QString historyText READ historyText NOTIFY changed)
    Q_PROPERTY(bool canFlash READ canFlash NOTIFY changed)
    // The transfer: blocks done of progressTotal (never below 1), the percentage, the speed and
    // the time left (both follow the clock between the flasher's progress reports).
    Q_PROPERTY(qint64 done READ done NOTIFY changed)
    Q_PROPERTY(qint64 progressTotal READ progressTotal NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(QString rateText READ rateText NOTIFY transferChanged)
    Q_PROPERTY(QString timeLeftText READ timeLeftText NOTIFY transferChanged)
    // From "UPDATE" until the box is back the cable must stay in; afterwards the page says it may
    // come out (empty text while that is not to be said).
    Q_PROPERTY(bool keepCable READ keepCable NOTIFY changed)
    Q_PROPERTY(QString cableFreeText READ cableFreeText NOTIFY changed)

    // The confirmation is open for the offer the user chose.
    Q_PROPERTY(bool confirming READ confirming NOTIFY confirmingChanged)

public:
    // Milliseconds of a monotonic clock; tests move it by hand.
    using Clock = std::function<qint64()>;

    explicit FirmwareModel(QObject *parent = nullptr);

    BoxSession *session() const { return m_session; }
    void setSession(BoxSession *session);
    FirmwareFlasher *flasher() const { return m_flasher; }
    void setFlasher(FirmwareFlasher *flasher);
    Asker *asker() const { return m_asker; }
    void setAsker(Asker *asker);
    void setClock(Clock clock);

    bool connected() const;
    bool showConnectionNotice() const;
    QString box() const;
    QString current() const;
    QString code() const;
    void setCode(const QString &code);
    bool codeEnabled() const;
    bool canCheck() const;

    QString phase() const;
    QString busyText() const;
    bool canCancel() const;
    Callout outcome() const;
    bool hasOutcome() const { return !outcome().text.isEmpty(); }
    QString offerText() const;
    QString historyText() const;
    bool canFlash() const;
    qint64 done() const;
    qint64 progressTotal() const;
    QString percentText() const;
    QString rateText() const;
    QString timeLeftText() const;
    // The time left as shown: whole seconds, at least one; absent when none is shown.
    std::optional<qint64> shownMsLeft() const;
    bool keepCable() const;
    QString cableFreeText() const;
    bool confirming() const { return m_confirm.has_value(); }

    // The text of a failure: the key's text, with the detail filled into its placeholder, or
    // after it in parentheses when the text has none.
    static QString failureText(const QString &key, const std::optional<QString> &detail);
    // "1 min 5 s", "42 s": whole seconds, at least one.
    static QString durationText(qint64 ms);

    // Check (also the Return key): asks for an offer when the button is enabled.
    Q_INVOKABLE void check();
    Q_INVOKABLE void cancel();
    // Retry: back to idle; the code and the box information stay.
    Q_INVOKABLE void retry();
    // Install: asks the asker to confirm the offer shown; on yes the flash runs on by itself.
    // Nothing while the confirmation is open.
    Q_INVOKABLE void askToFlash();

signals:
    void sessionChanged();
    void flasherChanged();
    void askerChanged();
    void changed();
    void transferChanged();
    void confirmingChanged();

private:
    FirmwareFlasher::Phase currentPhase() const;
    bool busy() const;
    bool sessionFree() const;
    void phaseArrived();
    qint64 now() const;
    QCoro::Task<> confirmThenFlash();

    QPointer<BoxSession> m_session;
    QPointer<FirmwareFlasher> m_flasher;
    QPointer<Asker> m_asker;
    std::optional<FirmwareFlash::Offer> m_confirm;
    TransferEstimate m_estimate;
    Clock m_clock;
    // Counts the time left down between the flasher's progress reports.
    QTimer m_tick;
};

#pragma once

#include "cards/CardAnswer.h"
#include "common/Asker.h"
#include "net/HostWifi.h"
#include "serial/BoxSession.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

// The Wi-Fi page: what the box says of its own Wi-Fi, the form that sends it a network name and
// passphrase (checked, then confirmed), the box's answer, and the networks this computer sees.
// Twelve seconds after a send the box is asked for its status again; that follow-up belongs to
// the session, not to the page, so it runs even when the page has been left.
class WifiModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    Q_PROPERTY(Asker *asker READ asker WRITE setAsker NOTIFY askerChanged REQUIRED)

    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    // Why nothing can be sent now (Callout values).
    Q_PROPERTY(QVariantList notices READ notices NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    // The box's own Wi-Fi; rssiLine and lastDropLine are empty when the box has not said.
    Q_PROPERTY(QString ssidLine READ ssidLine NOTIFY changed)
    Q_PROPERTY(QString ipLine READ ipLine NOTIFY changed)
    Q_PROPERTY(QString rssiLine READ rssiLine NOTIFY changed)
    Q_PROPERTY(QString lastDropLine READ lastDropLine NOTIFY changed)

    // The form, exactly as typed.
    Q_PROPERTY(QString ssid READ ssid WRITE setSsid NOTIFY formChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY formChanged)
    Q_PROPERTY(bool showPassword READ showPassword WRITE setShowPassword NOTIFY formChanged)
    // Why the last send was refused; empty when it was not.
    Q_PROPERTY(QString error READ error NOTIFY formChanged)
    // The confirmation is open.
    Q_PROPERTY(bool confirming READ confirming NOTIFY confirmingChanged)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY formChanged)
    // The box's answer since the last send; the area shows (empty at first) once a line was sent.
    Q_PROPERTY(bool answerShown READ answerShown NOTIFY answerChanged)
    Q_PROPERTY(QString answer READ answer NOTIFY answerChanged)

    // This computer's networks: rows of ssid, currentNote, band5Note, spaceNote, signal (notes
    // empty when they do not apply).
    Q_PROPERTY(QVariantList networks READ networks NOTIFY hostChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY hostChanged)
    // Said instead of the list while it is empty: why, or that nothing was found.
    Q_PROPERTY(QString hostNote READ hostNote NOTIFY hostChanged)

public:
    // How long after a send the box is asked for its status again.
    static constexpr std::chrono::milliseconds defaultFollowUp{12000};
    // Lines of the box's answer shown.
    static constexpr qsizetype answerLimit = 60;

    explicit WifiModel(QObject *parent = nullptr);

    BoxSession *session() const { return m_session; }
    void setSession(BoxSession *session);
    Asker *asker() const { return m_asker; }
    void setAsker(Asker *asker);
    // The scanner of this computer's networks; made on the system bus when first needed unless
    // one was given (tests give one on their own bus). The model takes ownership.
    HostWifi *host();
    void setHost(HostWifi *host);
    void setFollowUp(std::chrono::milliseconds wait) { m_followUp = wait; }

    bool connected() const;
    QVariantList notices() const;
    bool canSend() const;
    QString ssidLine() const;
    QString ipLine() const;
    QString rssiLine() const;
    QString lastDropLine() const;

    QString ssid() const { return m_ssid; }
    void setSsid(const QString &ssid);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    bool showPassword() const { return m_showPassword; }
    void setShowPassword(bool show);
    QString error() const { return m_error; }
    bool confirming() const { return m_confirming; }
    QString confirmText() const;
    bool answerShown() const { return m_answer.started(); }
    QString answer() const { return m_answer.lines().join(u'\n'); }

    QVariantList networks() const;
    bool scanning() const;
    QString hostNote() const;

    // The page appeared: scans when the list is empty.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void rescan();
    // A click on a listed network: its name goes into the form; the passphrase stays.
    Q_INVOKABLE void pick(const QString &ssid);
    // The send button: refused input shows why; good input asks the asker to confirm, and yes
    // sends. Nothing while the confirmation is open.
    Q_INVOKABLE void start();
    // Sends the form as it stands (the confirmation's yes leads here).
    void send();
    // "info" now, "provision" a little later.
    Q_INVOKABLE void refresh();

signals:
    void sessionChanged();
    void askerChanged();
    void changed();
    void formChanged();
    void confirmingChanged();
    void answerChanged();
    void hostChanged();

private:
    void takeAnswer();
    void setConfirming(bool confirming);
    QCoro::Task<> confirmThenSend();

    QPointer<BoxSession> m_session;
    QPointer<Asker> m_asker;
    HostWifi *m_host = nullptr;
    std::chrono::milliseconds m_followUp = defaultFollowUp;
    QString m_ssid;
    QString m_password;
    bool m_showPassword = false;
    QString m_error;
    bool m_confirming = false;
    CardAnswer m_answer{answerLimit};
};

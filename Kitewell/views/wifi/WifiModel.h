// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cards/AnswerWindow.h"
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
    // What the box could not take in each field, checked as the user types (once the field was
    // typed into, or Send pressed); empty while the field is fine.
    Q_PROPERTY(QString ssidError READ ssidError NOTIFY formChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY formChanged)
    // How the last send went, in words: sent and joining, joined, or why it did not go out.
    Q_PROPERTY(QString outcome READ outcome NOTIFY outcomeChanged)
    // "sent", "joined" or "failed"; empty before a send.
    Q_PROPERTY(QString outcomeKind READ outcomeKind NOTIFY outcomeChanged)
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
    void setFollowUp(std::chrono::milliseconds wait)
    {
        m_followUp = wait;
        m_answer.setQuiet(wait);
    }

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
    QString ssidError() const;
    QString passwordError() const;
    bool confirming() const { return m_confirming; }
    QString outcome() const { return m_outcome; }
    QString outcomeKind() const { return m_outcomeKind; }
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
    // The send button: refused input shows why in each field; good input asks the asker to
    // confirm, and yes sends. Nothing while the confirmation is open.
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
    void outcomeChanged();
    void hostChanged();

private:
    void setOutcome(const QString &kind, const QString &text);
    // The box's status after a send: has it joined the network it was given?
    void checkJoined();
    void setConfirming(bool confirming);
    QCoro::Task<> confirmThenSend();

    QPointer<BoxSession> m_session;
    QPointer<Asker> m_asker;
    HostWifi *m_host = nullptr;
    std::chrono::milliseconds m_followUp = defaultFollowUp;
    QString m_ssid;
    QString m_password;
    bool m_showPassword = false;
    bool m_ssidChecked = false;
    bool m_passwordChecked = false;
    bool m_confirming = false;
    QString m_outcome;
    QString m_outcomeKind;
    // The network of the last send until the box reports it joined.
    std::optional<QString> m_joining;
    AnswerWindow m_answer{answerLimit};
};

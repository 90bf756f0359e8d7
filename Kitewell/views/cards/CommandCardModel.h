// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoxCommand.h"
#include "cards/AnswerWindow.h"
#include "common/Asker.h"
#include "serial/BoxSession.h"

#include <QColor>
#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

// One command card: a catalogue command with its typed values, the confirmation its risk asks
// for, and the box's answer since the card last sent it. The card is one more sender through the
// session; it never logs or keeps what it sends anywhere else.
//
// start() is the run button: it renders the line from the values and, by risk, sends it at once
// (read), asks the asker to confirm (change) or to have the word typed (destructive), and sends
// on yes. A refused render sets `error` and sends nothing. Lives on the main thread; its state
// lives as long as the card is shown.
class CommandCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    Q_PROPERTY(QString commandId READ commandId WRITE setCommandId NOTIFY commandChanged REQUIRED)
    Q_PROPERTY(Asker *asker READ asker WRITE setAsker NOTIFY askerChanged REQUIRED)

    // What the card shows of its command (localised), fixed once the command is set.
    Q_PROPERTY(QString title READ title NOTIFY commandChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY commandChanged)
    Q_PROPERTY(QString erases READ erases NOTIFY commandChanged)
    Q_PROPERTY(QString lineTemplate READ lineTemplate NOTIFY commandChanged)
    Q_PROPERTY(QString risk READ risk NOTIFY commandChanged)
    // The risk badge in words, for screen readers: what the command may do, and what the card
    // asks before it runs.
    Q_PROPERTY(QString riskText READ riskText NOTIFY commandChanged)
    Q_PROPERTY(QString riskDetail READ riskDetail NOTIFY commandChanged)
    Q_PROPERTY(QString riskIcon READ riskIcon NOTIFY commandChanged)
    Q_PROPERTY(QColor riskTint READ riskTint NOTIFY commandChanged)
    Q_PROPERTY(QColor background READ background NOTIFY commandChanged)
    Q_PROPERTY(QString runLabel READ runLabel NOTIFY commandChanged)
    // One map per parameter in order: name, label, kind ("choice" or "field"), choices,
    // placeholder, masked.
    Q_PROPERTY(QVariantList params READ params NOTIFY commandChanged)

    Q_PROPERTY(QVariantMap values READ values NOTIFY valuesChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // The run button: connected, and no firmware transfer owns the line.
    Q_PROPERTY(bool canRun READ canRun NOTIFY canRunChanged)
    // While the card's answer window is open: from its send until anyone sends the next line,
    // the box has fallen quiet, or the command's wait and one second more have passed.
    Q_PROPERTY(bool inProgress READ inProgress NOTIFY inProgressChanged)
    Q_PROPERTY(bool hasAnswer READ hasAnswer NOTIFY answerChanged)
    Q_PROPERTY(QString answer READ answer NOTIFY answerChanged)

public:
    explicit CommandCardModel(QObject *parent = nullptr);

    BoxSession *session() const { return m_session; }
    void setSession(BoxSession *session);
    QString commandId() const { return m_command ? m_command->id : QString(); }
    // An id the catalogue does not know leaves the card empty.
    void setCommandId(const QString &id);
    const std::optional<BoxCommand> &command() const { return m_command; }
    Asker *asker() const { return m_asker; }
    void setAsker(Asker *asker);

    QString title() const;
    QString detail() const;
    QString erases() const;
    // What a change risks while it runs ("the box stops reading the inverter"); empty for the
    // others.
    QString risks() const;
    QString lineTemplate() const;
    QString risk() const;
    QString riskText() const;
    QString riskDetail() const;
    QString riskIcon() const;
    QColor riskTint() const;
    QColor background() const;
    QString runLabel() const;
    QVariantList params() const;

    QVariantMap values() const;
    // What the user typed or picked for one parameter.
    Q_INVOKABLE void setValue(const QString &name, const QString &text);
    QString error() const { return m_error; }
    bool canRun() const;
    bool inProgress() const { return m_answer.isOpen(); }
    bool hasAnswer() const { return !m_answer.lines().isEmpty(); }
    QString answer() const;
    const QStringList &answerLines() const { return m_answer.lines(); }

    // The run button (and Return in the card's last field). Nothing while it cannot run or while
    // its question is open.
    Q_INVOKABLE void start();
    // Renders again and sends; nothing when the values do not render.
    Q_INVOKABLE void run();

    // How long the answer window stays open at most after a send; by default the command's wait
    // plus one second. Tests shorten it.
    void setProgressDuration(std::optional<std::chrono::milliseconds> duration);
    // How long the box may be quiet after answering before its answer is taken as over.
    void setQuietPeriod(std::chrono::milliseconds quiet) { m_answer.setQuiet(quiet); }

signals:
    void sessionChanged();
    void commandChanged();
    void askerChanged();
    void valuesChanged();
    void errorChanged();
    void canRunChanged();
    void inProgressChanged();
    void answerChanged();

private:
    void setError(const QString &error);
    // Asks as the command's risk wants, then runs on yes.
    QCoro::Task<> askThenRun();
    void lineStateChanged();
    void fillChoiceDefaults();

    QPointer<BoxSession> m_session;
    std::optional<BoxCommand> m_command;
    QPointer<Asker> m_asker;
    bool m_asking = false;
    QMap<QString, QString> m_values;
    QString m_error;
    bool m_canRun = false;
    std::optional<std::chrono::milliseconds> m_progressDuration;
    AnswerWindow m_answer{CardAnswer::cardLimit};
    mutable std::optional<QString> m_answerText; // joined on first read after a change
};

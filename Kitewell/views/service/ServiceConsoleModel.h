#pragma once

#include "common/SentHistory.h"
#include "serial/BoxSession.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The service console: any console line for a service technician, behind a warning, an unlock
// switch and a confirmation for lines that begin like service-only lines; the line mode used
// when a port opens; and the redacted history of sent lines. Made afresh with its page, so
// leaving the page locks it and forgets the history.
class ServiceConsoleModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    // The input, the history and the log are shown only while unlocked.
    Q_PROPERTY(bool unlocked READ unlocked WRITE setUnlocked NOTIFY unlockedChanged)
    // The line being typed.
    Q_PROPERTY(QString line READ line WRITE setLine NOTIFY lineChanged)
    // The sent lines as redacted, newest first (as listed).
    Q_PROPERTY(QStringList history READ history NOTIFY historyChanged)
    // Send is disabled while not connected, with a blank line, and while a firmware update
    // holds the line to the box (lineOwned: the page says why).
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    Q_PROPERTY(bool lineOwned READ lineOwned NOTIFY lineOwnedChanged)
    // The confirmation of a risky line is open; its message shows the line redacted.
    Q_PROPERTY(bool askSend READ askSend NOTIFY askSendChanged)
    Q_PROPERTY(QString confirmMessage READ confirmMessage NOTIFY askSendChanged)
    // The line-mode picker: one label per mode, and the session's mode as an index.
    Q_PROPERTY(QStringList lineModeLabels READ lineModeLabels CONSTANT)
    Q_PROPERTY(int lineModeIndex READ lineModeIndex WRITE setLineModeIndex NOTIFY lineModeChanged)

public:
    // Oldest entries go first past this many.
    static constexpr qsizetype maxHistory = 30;

    explicit ServiceConsoleModel(QObject *parent = nullptr);

    BoxSession *session() const { return m_session; }
    void setSession(BoxSession *session);

    bool unlocked() const { return m_unlocked; }
    void setUnlocked(bool unlocked);
    QString line() const { return m_line; }
    // The user's typing; it also ends a walk through the history.
    void setLine(const QString &line);
    QStringList history() const;
    // The entries oldest first, as kept.
    QStringList entries() const { return m_history.entries(); }
    bool canSend() const;
    bool lineOwned() const;
    bool askSend() const { return m_askSend; }
    QString confirmMessage() const;
    QStringList lineModeLabels() const;
    int lineModeIndex() const;
    void setLineModeIndex(int index);

    // Whether the line, trimmed of spaces and tabs, begins with a service-only beginning (itself
    // trimmed) or with "fact". Anything after those letters counts: "apix" and "hwinfo" too.
    static bool risky(const QString &line);

    // Return in the field or the send button: asks first for a risky line, else sends.
    Q_INVOKABLE void submit();
    // The confirmation's answers. Either way it closes; a cancelled line stays in the field.
    Q_INVOKABLE void confirmSend();
    Q_INVOKABLE void cancelSend();
    // Sends the trimmed line (nothing when it is blank), records it redacted and empties the
    // field; without a connection too (the session notes that in the log). A line the session
    // refuses outright, one with a line break or one sent while a firmware update holds the line,
    // is noted in the log by the session and stays in the field, unrecorded.
    void sendNow();
    // A history entry, by its row as listed (newest first), goes back into the field.
    Q_INVOKABLE void chooseHistory(int row);
    // Up and Down in the field, as in a terminal: Up shows older entries, Down newer ones and
    // at last the text that was being typed before the walk began.
    Q_INVOKABLE void historyUp();
    Q_INVOKABLE void historyDown();

signals:
    void sessionChanged();
    void unlockedChanged();
    void lineChanged();
    void historyChanged();
    void canSendChanged();
    void lineOwnedChanged();
    void askSendChanged();
    void lineModeChanged();

private:
    void showLine(const QString &line);
    void setAskSend(bool ask);
    void updateCanSend();

    QPointer<BoxSession> m_session;
    bool m_unlocked = false;
    QString m_line;
    SentHistory m_history{maxHistory};
    bool m_askSend = false;
    bool m_canSend = false;
};

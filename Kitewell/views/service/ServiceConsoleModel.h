// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/ConsoleInput.h"
#include "serial/BoxSession.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The service console: any console line for a service technician, behind a warning, an unlock
// switch and a question before lines that begin like service-only lines; the line mode used when
// a port opens. The input (ConsoleInput, asking first) keeps the redacted history of sent lines.
// Made afresh with its page, so leaving the page locks it and forgets the history.
class ServiceConsoleModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    // Where the input asks before a risky line.
    Q_PROPERTY(Asker *asker READ asker WRITE setAsker NOTIFY askerChanged REQUIRED)
    // The input, the history and the log are shown only while unlocked.
    Q_PROPERTY(bool unlocked READ unlocked WRITE setUnlocked NOTIFY unlockedChanged)
    // The line being typed, its history, the note and the question before a risky line.
    Q_PROPERTY(ConsoleInput *input READ input CONSTANT)
    // A firmware update holds the line to the box (the page says why Send waits).
    Q_PROPERTY(bool lineOwned READ lineOwned NOTIFY lineOwnedChanged)
    // The line-mode picker: one label per mode, and the session's mode as an index.
    Q_PROPERTY(QStringList lineModeLabels READ lineModeLabels CONSTANT)
    Q_PROPERTY(int lineModeIndex READ lineModeIndex WRITE setLineModeIndex NOTIFY lineModeChanged)

public:
    explicit ServiceConsoleModel(QObject *parent = nullptr);

    BoxSession *session() const { return m_session; }
    void setSession(BoxSession *session);
    Asker *asker() const { return m_input.asker(); }
    void setAsker(Asker *asker);

    bool unlocked() const { return m_unlocked; }
    void setUnlocked(bool unlocked);
    ConsoleInput *input() { return &m_input; }
    bool lineOwned() const;
    QStringList lineModeLabels() const;
    int lineModeIndex() const;
    void setLineModeIndex(int index);

signals:
    void sessionChanged();
    void askerChanged();
    void unlockedChanged();
    void lineOwnedChanged();
    void lineModeChanged();

private:
    QPointer<BoxSession> m_session;
    bool m_unlocked = false;
    ConsoleInput m_input;
};

#pragma once

#include <QObject>

// A request the user can call off. A coroutine that takes one looks at cancelled() after every
// co_await and ends with its own "nothing" value; a wait that should end at once listens to
// cancelRequested().
class CancelToken : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool cancelled() const { return m_cancelled; }
    // Emits cancelRequested() the first time only.
    void cancel();

signals:
    void cancelRequested();

private:
    bool m_cancelled = false;
};

// One support report under way, shared by the report button and the session: the step that runs
// and the user's wish to stop. Steps only move forward.
class ReportRun : public CancelToken
{
    Q_OBJECT
public:
    enum class Step
    {
        starting,
        lanRequest, // the box's LAN overview
        command,    // one of the report commands, see command() and commands()
        saving,     // on the clipboard, the save dialog and the file
    };
    Q_ENUM(Step)

    using CancelToken::CancelToken;

    Step step() const { return m_step; }
    // While step() is command: the command's number, from 1, of commands().
    int command() const { return m_command; }
    int commands() const { return m_commands; }

    void setStep(Step step);
    void setCommand(int number, int of);

signals:
    void stepChanged();

private:
    Step m_step = Step::starting;
    int m_command = 0;
    int m_commands = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "async/CancelToken.h"

#include <QObject>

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

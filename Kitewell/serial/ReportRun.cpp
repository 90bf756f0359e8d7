// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/ReportRun.h"

void ReportRun::setStep(Step step)
{
    if (step == m_step)
        return;
    m_step = step;
    emit stepChanged();
}

void ReportRun::setCommand(int number, int of)
{
    // Moving from command 1 to 2 leaves the step at command, so the numbers are compared too, or
    // progress would go unannounced.
    if (m_step == Step::command && number == m_command && of == m_commands)
        return;
    m_step = Step::command;
    m_command = number;
    m_commands = of;
    emit stepChanged();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/BoxSession.h"

#include <QPointer>

// Points a view model at another session, dropping every connection it had to the old one.
// False when it is the same session (nothing to do).
inline bool switchSession(QPointer<BoxSession> &current, BoxSession *next, QObject *model)
{
    if (next == current)
        return false;
    if (current)
        current->QObject::disconnect(model);
    current = next;
    return true;
}

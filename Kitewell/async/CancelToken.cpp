// SPDX-License-Identifier: GPL-3.0-or-later
#include "async/CancelToken.h"

// Marks the token before emitting, so listeners already find it cancelled.
void CancelToken::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    emit cancelRequested();
}

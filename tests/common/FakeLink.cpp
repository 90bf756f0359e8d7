// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeLink.h"

// Plays a serial port in memory: accepted writes collect in m_written, and a test acts as the far
// end through deliver() and vanish(), which reach the session's callbacks only while the link is
// open.
void FakeLink::open(LineMode)
{
    if (openError)
        throw *openError;
    m_open = true;
}

bool FakeLink::write(QByteArrayView bytes, const WriteRetry &)
{
    if (!m_open || refuseWrites)
        return false;
    m_written += bytes.toByteArray();
    if (onWrite)
        onWrite(bytes);
    return true;
}

void FakeLink::deliver(const QByteArray &chunk)
{
    if (m_open && onData)
        onData(chunk);
}

void FakeLink::vanish(int error)
{
    if (!m_open)
        return;
    // Cleared before onClosed, so the handler sees a closed link and a nested vanish() does
    // nothing.
    m_open = false;
    if (onClosed)
        onClosed(error);
}

BoxSession::LinkMaker FakeLinks::maker(std::function<void(FakeLink &)> prepare)
{
    // The lambda keeps this, so the FakeLinks object must outlive every call of the maker.
    return [this, prepare = std::move(prepare)](const QString &path) -> PortLink * {
        auto *link = new FakeLink(path);
        m_last = link;
        if (prepare)
            prepare(*link);
        return link;
    };
}

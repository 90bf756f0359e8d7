// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/LineClaim.h"

#include <utility>

// Claims are handles on a gate that records which claim id holds the line, hides acknowledgements
// or owns the tap. Ids start at 1, so 0 in the gate means nobody. Moving empties the source, which
// leaves one object to give an id back, and release() passes that id to drop(), which clears only
// the roles it still has.
LineClaim::LineClaim(LineClaim &&other) noexcept
    : m_gate(std::exchange(other.m_gate, nullptr)), m_id(std::exchange(other.m_id, 0))
{
}

LineClaim &LineClaim::operator=(LineClaim &&other) noexcept
{
    if (this != &other) {
        // Without this the old claim's roles would stay in the gate with no object left to drop
        // them.
        release();
        m_gate = std::exchange(other.m_gate, nullptr);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

LineClaim::~LineClaim()
{
    release();
}

bool LineClaim::held() const
{
    return m_gate && m_gate->m_holder == m_id;
}

bool LineClaim::hold()
{
    // The current holder may call this again; it succeeds and emits nothing.
    if (!m_gate || (m_gate->held() && !held()))
        return false;
    m_gate->setHolder(m_id);
    return true;
}

void LineClaim::unhold()
{
    if (held())
        m_gate->setHolder(0);
}

void LineClaim::setSuppressAcks(bool suppress)
{
    if (!m_gate)
        return;
    if (suppress)
        m_gate->m_suppressor = m_id;
    else if (m_gate->m_suppressor == m_id)
        m_gate->m_suppressor = 0;
}

SendResult LineClaim::send(const QString &text)
{
    return held() ? m_gate->m_writers.send(text, true) : SendResult::heldByFlash;
}

bool LineClaim::writeRaw(QByteArrayView bytes)
{
    return held() && m_gate->m_writers.writeRaw(bytes, true);
}

void LineClaim::release()
{
    // Emptied before drop(), whose signal may lead back here; a second call then finds no gate.
    if (LineGate *gate = std::exchange(m_gate, nullptr))
        gate->drop(std::exchange(m_id, 0));
}

LineGate::LineGate(Writers writers, QObject *parent)
    : QObject(parent), m_writers(std::move(writers))
{
}

LineClaim LineGate::claim(LineTap tap)
{
    const quint64 id = ++m_lastId;
    if (tap) {
        m_tapper = id;
        m_tap = std::make_shared<const LineTap>(std::move(tap));
    }
    return LineClaim(this, id);
}

void LineGate::tap(const QString &line) const
{
    if (const std::shared_ptr<const LineTap> tap = m_tap)
        (*tap)(line);
}

void LineGate::drop(quint64 id)
{
    if (m_tapper == id) {
        m_tapper = 0;
        m_tap.reset();
    }
    if (m_suppressor == id)
        m_suppressor = 0;
    // Last, because it may emit heldChanged(): listeners then see the tap and suppression already
    // gone.
    if (m_holder == id)
        setHolder(0);
}

void LineGate::setHolder(quint64 id)
{
    const bool wasHeld = held();
    m_holder = id;
    if (held() != wasHeld)
        emit heldChanged();
}

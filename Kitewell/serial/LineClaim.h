// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/SendResult.h"

#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class LineGate;

// Sees every non-empty received line before the session does anything else with it.
using LineTap = std::function<void(const QString &line)>;

// One sender's claim on the session's line to the box and all that comes with it: a tap on the
// received lines, the box's lone "OK"s kept out of the log, and the line held so that nobody else
// writes to it. Dropping the claim (release() or destruction) undoes all of it, whichever way the
// sender's work ended. Move-only; a default-made claim has nothing.
class LineClaim
{
public:
    LineClaim() = default;
    LineClaim(LineClaim &&other) noexcept;
    LineClaim &operator=(LineClaim &&other) noexcept;
    LineClaim(const LineClaim &) = delete;
    LineClaim &operator=(const LineClaim &) = delete;
    ~LineClaim();

    // Still a claim on a session that is still there.
    bool active() const { return !m_gate.isNull(); }
    // This claim holds the line: the session refuses to write for anybody else.
    bool held() const;
    // Takes the line; false when another claim holds it (or this one is not active).
    bool hold();
    // Gives the line back; the tap and the hidden acknowledgements stay with the claim.
    void unhold();
    // While on, received lines that are exactly "OK" (after trimming) are neither logged nor
    // parsed; they still count as answers and reach the tap.
    void setSuppressAcks(bool suppress);
    // The session's send() and writeRaw() for the holder; a claim that does not hold the line
    // sends nothing (heldByFlash, false).
    SendResult send(const QString &text);
    bool writeRaw(QByteArrayView bytes);
    void release();

private:
    friend class LineGate;
    LineClaim(LineGate *gate, quint64 id) : m_gate(gate), m_id(id) {}

    QPointer<LineGate> m_gate;
    quint64 m_id = 0;
};

// The session's side of the claims: at most one tap, one holder and one claim hiding the
// acknowledgements at a time, each the newest claim that asked. The session asks it whether the
// line is held, whether to hide an "OK", and hands it every received line for the tap.
class LineGate : public QObject
{
    Q_OBJECT
public:
    // How the session writes for the holder (owner true) or for anybody (owner false).
    struct Writers
    {
        std::function<SendResult(const QString &text, bool owner)> send;
        std::function<bool(QByteArrayView bytes, bool owner)> writeRaw;
    };

    explicit LineGate(Writers writers, QObject *parent = nullptr);

    // A claim with the tap (empty: none); it replaces an earlier claim's tap.
    LineClaim claim(LineTap tap = {});
    bool held() const { return m_holder != 0; }
    bool suppressAcks() const { return m_suppressor != 0; }
    bool hasTap() const { return bool(m_tap); }
    // Hands the line to the tap, which may drop its claim or replace the tap while it runs.
    void tap(const QString &line) const;

signals:
    void heldChanged();

private:
    friend class LineClaim;
    void drop(quint64 id);
    void setHolder(quint64 id);

    const Writers m_writers;
    quint64 m_lastId = 0;
    quint64 m_holder = 0;
    quint64 m_suppressor = 0;
    quint64 m_tapper = 0;
    // Shared, so that a call in progress keeps its tap alive when the tap goes.
    std::shared_ptr<const LineTap> m_tap;
};

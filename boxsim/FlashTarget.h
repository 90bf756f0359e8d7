// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

// Faults the simulated box shows during a cable update, on request. Block numbers count from 0;
// a negative number switches the fault off.
struct FlashFaults
{
    enum class Step
    {
        none,
        uid,
        ping,
        update,
        block,
        done
    };

    Step failAt = Step::none;    // answer "FAIL <reason>" instead of the normal reply at this step
    QString failReason;          // empty: a reason typical for the step
    int failBlock = 0;           // the block answered with FAIL when failAt is block
    int dropOkAt = -1;           // this block is taken but its "OK" never comes
    bool noDone = false;         // the whole image is taken but "DONE" never comes
    bool interleaveLogs = false; // log lines before replies and between acknowledgements
    int vanishAtBlock = -1;      // the port vanishes when this block has arrived
    int vanishReturnMs = -1;     // ... and returns, rebooted on the old image, after this long
    bool rebootVanishes = false; // the reboot after "DONE" takes the port away for a while
    int rebootGoneMs = 1000;
    int rebootDelayMs = 200;     // from "DONE" to the reboot
    bool rebootSilent = false;   // after the reboot the box never answers again
    bool keepOldVersion = false; // the reboot comes back on the old version

    static std::optional<Step> stepFromName(const QString &name);
};

// The box's side of an image transfer: "UPDATE n" -> "READY", then n raw bytes in 1024-byte blocks,
// each answered "OK", then "DONE". Knows nothing of ports or time; the console feeds it the bytes
// and carries out what it asks for.
class FlashTarget
{
public:
    static constexpr qsizetype chunk = 1024;
    // Bigger than any application partition of the box; larger transfers are refused up front.
    static constexpr qint64 maxImage = 16 * 1024 * 1024;

    enum class End
    {
        none,
        done,
        failed,
        vanish
    };
    struct Outcome
    {
        QStringList lines;      // what the box prints, in order
        qsizetype consumed = 0; // bytes of the fed data that belonged to the image
        End end = End::none;
    };

    void setFaults(const FlashFaults &faults) { m_faults = faults; }
    const FlashFaults &faults() const { return m_faults; }

    // The answer to "UPDATE <sizeText>".
    Outcome begin(const QString &sizeText, qint64 uptimeMs);
    bool receiving() const { return m_receiving; }
    // Image bytes while receiving; stops at the end of the image or at a fault.
    Outcome feed(QByteArrayView data, qint64 uptimeMs);
    // The box restarted or vanished: a transfer in progress is dropped.
    void abort();

    qint64 expectedSize() const { return m_expected; }
    qint64 receivedSize() const { return m_received; }
    int blocksAcknowledged() const { return m_acked; }
    // The image of the last transfer (as far as it got) and the MD5 of those bytes in hex. The
    // digest is taken when asked for, so no block waits for its "OK" while it is hashed.
    QByteArray image() const;
    QByteArray imageMd5() const;

private:
    QString reason(const QString &fallback) const;
    void finishBlock(Outcome &out, qint64 uptimeMs);

    FlashFaults m_faults;
    bool m_receiving = false;
    qint64 m_expected = 0;
    qint64 m_received = 0;
    qsizetype m_inBlock = 0;
    int m_acked = 0;
    QByteArray m_image; // the whole image's room; the first m_received bytes have come
};

Q_DECLARE_METATYPE(FlashFaults)

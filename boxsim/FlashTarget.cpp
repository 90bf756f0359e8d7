// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlashTarget.h"

#include "ConsoleScript.h"

#include <cstring>

// Plays the receiving end of a firmware update and injects the configured faults. begin() checks
// the size, prepares the buffer and opens the transfer; feed() copies bytes in and calls
// finishBlock() at each block end, which chooses the reply. m_receiving marks an open transfer,
// and without it feed() consumes nothing. Replies and the way the transfer ended go back in an
// Outcome, which the caller must print and act on.
std::optional<FlashFaults::Step> FlashFaults::stepFromName(const QString &name)
{
    // Names must match exactly, including case. "none" is a valid name and yields Step::none,
    // which differs from the empty result for an unknown name.
    static const QList<std::pair<QString, Step>> names{
        {"none", Step::none},     {"uid", Step::uid},     {"ping", Step::ping},
        {"update", Step::update}, {"block", Step::block}, {"done", Step::done}};
    for (const auto &[text, step] : names) {
        if (text == name)
            return step;
    }
    return std::nullopt;
}

QString FlashTarget::reason(const QString &fallback) const
{
    return m_faults.failReason.isEmpty() ? fallback : m_faults.failReason;
}

// A running transfer is ended before the new size is even checked. A refused request leaves the
// old bytes and counters in place, so image() still shows the previous transfer.
FlashTarget::Outcome FlashTarget::begin(const QString &sizeText, qint64 uptimeMs)
{
    Outcome out;
    abort();
    bool ok = false;
    // The conversion also fails for empty text and for numbers beyond 64 bits, so those are
    // refused as a bad size too.
    const qint64 size = sizeText.trimmed().toLongLong(&ok);
    if (!ok || size < 0) {
        out.lines << QStringLiteral("FAIL begin: bad size");
        out.end = End::failed;
        return out;
    }
    // A size of exactly maxImage is accepted. The check has to come before the allocation, which
    // takes the full size at once.
    if (size > maxImage) {
        out.lines
            << QStringLiteral("FAIL begin: image too large (%1 > %2)").arg(size).arg(maxImage);
        out.end = End::failed;
        return out;
    }
    if (m_faults.interleaveLogs)
        out.lines << ConsoleScript::logLine(
            'I', uptimeMs, QStringLiteral("ota"),
            QStringLiteral("стираю розділ ota_1 (%1 байт)…").arg(size));
    if (m_faults.failAt == FlashFaults::Step::update) {
        out.lines << QStringLiteral("FAIL %1").arg(reason(QStringLiteral("begin: partition busy")));
        out.end = End::failed;
        return out;
    }
    // The partition is erased before "READY": the memory for the whole image (bounded above) is
    // taken and touched now, not while the blocks come.
    m_image = QByteArray(qsizetype(size), '\xff');
    m_expected = size;
    m_received = 0;
    m_inBlock = 0;
    m_acked = 0;
    m_receiving = true;
    out.lines << QStringLiteral("READY");
    if (size == 0) {
        // Nothing to carry: the image is complete at once.
        m_receiving = false;
        // feed() acts only on incoming bytes and none will come, so the closing reply is made
        // here, after "READY" in the same Outcome.
        finishBlock(out, uptimeMs);
    }
    return out;
}

// Data may be split anywhere: one call can carry part of a block or several blocks. Bytes beyond
// the image stay unconsumed, and the caller finds where they start from consumed.
FlashTarget::Outcome FlashTarget::feed(QByteArrayView data, qint64 uptimeMs)
{
    Outcome out;
    while (m_receiving && out.consumed < data.size()) {
        // End of the current block, shortened for the last one. With 3000 bytes expected, 1500
        // received gives 2048, and 2048 received gives min(3000, 3072) = 3000. This bound also
        // keeps the copy below inside m_image.
        const qint64 blockEnd = qMin<qint64>(m_expected, (m_received / chunk + 1) * chunk);
        const qsizetype take =
            qsizetype(qMin<qint64>(blockEnd - m_received, data.size() - out.consumed));
        const QByteArrayView piece = data.sliced(out.consumed, take);
        std::memcpy(m_image.data() + m_received, piece.data(), size_t(take));
        m_received += take;
        out.consumed += take;
        if (m_received == blockEnd) {
            finishBlock(out, uptimeMs);
            if (out.end != End::none)
                break;
        }
    }
    return out;
}

void FlashTarget::finishBlock(Outcome &out, qint64 uptimeMs)
{
    // The 1 is subtracted because the block has just been completed: 1024 bytes received means
    // block 0, not 1. An empty image has no block, and -1 skips the replies per block.
    const int block = m_expected == 0 ? -1 : int((m_received - 1) / chunk);
    const bool last = m_received == m_expected;
    if (block >= 0) {
        // Vanishing is checked first, so this block gets neither "FAIL" nor "OK"; replies to
        // earlier blocks in the same Outcome remain.
        if (block == m_faults.vanishAtBlock) {
            m_receiving = false;
            out.end = End::vanish;
            return;
        }
        if (m_faults.failAt == FlashFaults::Step::block && block == m_faults.failBlock) {
            m_receiving = false;
            // The address is the block's offset from 0x10000: block 3 gives 0x10c00.
            out.lines << QStringLiteral("FAIL %1").arg(
                reason(QStringLiteral("write error at 0x%1").arg(0x10000 + block * chunk, 0, 16)));
            out.end = End::failed;
            return;
        }
        if (m_faults.interleaveLogs && block % 4 == 1)
            out.lines << ConsoleScript::logLine(
                'I', uptimeMs, QStringLiteral("ota"),
                QStringLiteral("записано %1 з %2 байт").arg(m_received).arg(m_expected));
        // A withheld "OK" is not counted in m_acked either, but the transfer stays open for
        // further blocks.
        if (block != m_faults.dropOkAt) {
            out.lines << QStringLiteral("OK");
            ++m_acked;
        }
    }
    if (!last)
        return;
    m_receiving = false;
    if (m_faults.interleaveLogs)
        out.lines << ConsoleScript::logLine(
            'I', uptimeMs, QStringLiteral("esp_image"),
            QStringLiteral("segment 0: paddr=00110020 vaddr=3c0a0020"));
    // A failure at this step wins over noDone. With noDone alone the transfer closes silently and
    // end stays none.
    if (m_faults.failAt == FlashFaults::Step::done) {
        out.lines << QStringLiteral("FAIL %1").arg(reason(QStringLiteral("end: image invalid")));
        out.end = End::failed;
    } else if (!m_faults.noDone) {
        out.lines << QStringLiteral("DONE");
        out.end = End::done;
    }
}

QByteArray FlashTarget::image() const
{
    return m_image.first(qsizetype(m_received));
}

// Hashes through a view, without copying the image, and only the received part, as the rest still
// holds the 0xff fill.
QByteArray FlashTarget::imageMd5() const
{
    return QCryptographicHash::hash(QByteArrayView(m_image).first(qsizetype(m_received)),
                                    QCryptographicHash::Md5)
        .toHex();
}

// Only closes the transfer; the bytes and counters stay readable until the next accepted begin().
void FlashTarget::abort()
{
    m_receiving = false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/PortLink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

class QSocketNotifier;

// One serial device opened raw at 115200 baud. A reader thread named "kitewell.serial" waits in
// poll() on the descriptor and hands every chunk it reads (1 to 4096 bytes) to the thread that
// owns the port, in order. Writes happen on the calling thread, straight to the descriptor.
//
// A UART bridge delivers a talking box in pieces of a few bytes, hundreds a second. Unless the
// port is prompt, hand-overs are a merge window apart: the first bytes after a pause go over at
// once, what arrives within the window waits in the kernel's buffer and goes over in one chunk.
//
// The port object lives on the owner's thread; onData and onClosed are called there. After
// close() no callback arrives, not even one that was already on its way.
class SerialPort : public PortLink
{
    Q_OBJECT
public:
    static constexpr qsizetype chunkSize = 4096;
    // Chunks handed over but not yet taken by the owner's thread. When the owner falls behind,
    // the reader stops reading and the kernel's buffer holds the rest, so memory stays bounded.
    static constexpr int maxChunksInFlight = 64;
    // About a frame: the window shows no more than that anyway.
    static constexpr std::chrono::milliseconds defaultMergeWindow{20};

    explicit SerialPort(const QString &path, QObject *parent = nullptr);
    ~SerialPort() override;

    QString path() const { return m_path; }
    // The open descriptor, or -1 when closed.
    int fd() const { return m_fd; }

    // Opens the device for this program alone (flock and TIOCEXCL), configures it and starts
    // reading. Throws PortError; a device another program holds is Kind::open with EBUSY.
    void open(LineMode lineMode) override;
    // Stops reading and closes the device; waits for the reader thread. Safe when closed. Does
    // not call onClosed.
    void close() override;
    bool isOpen() const override { return m_fd >= 0; }
    bool write(QByteArrayView bytes, const WriteRetry &retry) override;
    // Turning it on hands over what waits in the merge window at once.
    void setPrompt(bool prompt) override;
    // Tests lengthen it to see what it merges.
    void setMergeWindow(std::chrono::milliseconds window) { m_mergeWindow = window; }

    // The device paths that can belong to a box, sorted, plus the path named by
    // KITEWELL_EXTRA_PORT when it is set and not empty. devDir is "/dev" except in tests.
    // extra: one more path at the end; absent: KITEWELL_EXTRA_PORT.
    static QStringList listPorts(const QString &devDir = QStringLiteral("/dev"),
                                 const std::optional<QString> &extra = std::nullopt);

private:
    void readLoop(int fd, int wakeFd, quint64 generation);
    // Sleeps until the merge window since the last hand-over has passed, the port turns prompt
    // or it closes. False when it closes.
    bool holdOff(int wakeFd, std::chrono::steady_clock::time_point until);
    // Empties the wake pipe; false when the reader is to stop.
    bool takeWake(int wakeFd);
    // What the reader hands to the owner's thread: a chunk, or the end of the device.
    struct HandOver
    {
        quint64 generation = 0;
        QByteArray chunk;
        std::optional<int> closedBy;
    };
    // Reader thread: queues it and signals the owner's thread through m_handOverSignal.
    void handOver(HandOver item);
    // Owner's thread: takes what the reader queued, in order.
    void takeHandOvers();
    void takeChunk(quint64 generation, const QByteArray &chunk);
    void deviceClosed(quint64 generation, int error);
    void shutDown();

    const QString m_path;
    int m_fd = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    // A plain thread: it needs no event loop, and joining it orders everything it did before
    // close() goes on, in a way thread checkers see.
    std::thread m_reader;
    // Bumped by every close, so hand-overs from a finished reading are dropped.
    quint64 m_generation = 0;

    std::atomic<bool> m_prompt{false};
    std::atomic<std::chrono::milliseconds> m_mergeWindow{defaultMergeWindow};

    // The reader's hand-overs go through a queue of our own under m_mutex and an eventfd the
    // owner's event loop watches, not through Qt's posted events: their order is then one that
    // thread checkers can see. Made at the first open, kept until the port is destroyed.
    int m_handOverSignal = -1;
    QSocketNotifier *m_handOverNotifier = nullptr;

    std::mutex m_mutex;
    std::condition_variable m_slotFree;
    std::deque<HandOver> m_handOvers;
    int m_inFlight = 0;
    bool m_stopping = false;
};

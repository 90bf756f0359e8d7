// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ConsoleScript.h"
#include "FlashTarget.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <functional>

class QSocketNotifier;
class QTimer;

// The simulated box's USB console: a pseudo-terminal whose slave side is reachable under a stable
// symbolic link, speaking the box's console (banner, log chatter, status, command answers) and the
// cable-flashing protocol. Everything runs on the thread the object lives on, driven by socket
// notifiers on the non-blocking pty master; output that the reader does not take yet is buffered.
// To run it on another thread, move it there before start() and call it through queued calls.
class BoxConsole : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString
            linkPath; // stable symlink to the pty slave; empty = pick one under QDir::tempPath()
        QString uid = QStringLiteral("LN-SIM0001");  // dev=… in status lines, answered to "UID"
        QString version = QStringLiteral("1.4.2");   // answered to PING as "PONG <version>"
        QString chip = QStringLiteral("esp32s3");    // "esp32" prints the classic ROM banner
        QString ip = QStringLiteral("192.168.1.77"); // the LAN address its status lines report
        bool bootBanner = true;    // print a ROM boot banner on start and when reappearing
        int chatterIntervalMs = 0; // 0 = no periodic console chatter
        bool paced = false;        // carry bytes like a UART at 115200 baud (10 bits per byte)
        // The box has a thread of its own (nothing else runs in its event loop): while an image
        // comes in unpaced, it waits for the next block in poll() and answers at once, going
        // back to the event loop when the host pauses or every blockServeSliceMs.
        bool ownThread = false;
        QString nextVersion; // the version the box runs after a flash; empty = the old one
        // The box thinks this long before it answers a console command (a real box reads its
        // inverter or card first); the flashing protocol's words are answered at once.
        int answerDelayMs = 0;
        // Every received line is printed back first, as a console with echo on does.
        bool echo = false;
        FlashFaults faults;
    };

    explicit BoxConsole(Options options, QObject *parent = nullptr);
    ~BoxConsole() override;

    bool start(); // open pty (raw mode), create the symlink; false + errorString() on failure
    QString linkPath() const { return m_options.linkPath; }
    QString slavePath() const { return m_slavePath; }
    QString errorString() const { return m_error; }
    bool isPresent() const { return m_master >= 0; }

    void vanish();   // close the pty, remove the link (like a box with native USB rebooting)
    bool reappear(); // new pty under the same link path
    // Restart the box: drops a transfer, prints the boot banner with the given ROM reset cause.
    void reboot(const QString &resetCause = QStringLiteral("RTC_SW_CPU_RST"));

    void writeLine(const QString &line); // appends "\n"
    void writeRaw(const QByteArray &bytes);
    // Write realistic lines as fast as the pty carries them; emits floodFinished() once the last
    // one is in the pty. A vanish ends a flood without the signal.
    void flood(qint64 lines);
    QStringList received() const { return m_received; } // lines Kitewell sent, in order

    // The box as it currently is (firmware version, Wi-Fi...), and changing it between tests.
    QString version() const { return m_box.version; }
    void setNextVersion(const QString &version) { m_options.nextVersion = version; }
    void setFaults(const FlashFaults &faults);
    void setPaced(bool paced);

    // The image of the last transfer as far as it arrived, and its MD5 in lower-case hex.
    QByteArray receivedImage() const { return m_flash.image(); }
    QByteArray receivedImageMd5() const { return m_flash.imageMd5(); }
    int blocksAcknowledged() const { return m_flash.blocksAcknowledged(); }

signals:
    void lineReceived(const QString &line);
    void floodFinished();
    void imageReceived(qint64 size, const QByteArray &md5Hex); // the box printed "DONE"
    void vanished();
    void reappeared();
    void rebooted();

private:
    // A UART at 115200 baud moves 11520 bytes a second; a small burst allowance stands for its
    // FIFO.
    struct Pacer
    {
        QElapsedTimer clock;
        qint64 lastNs = 0;
        double credit = 0;
        qint64 allowance();
        int msUntil(qint64 bytes) const;
    };

    bool openPty();
    void closePty();
    void onReadable();
    bool awaitNextBlock(int epoch, const QElapsedTimer &since);
    void consume(QByteArrayView data);
    void handleLine(const QString &line);
    void reply(const QStringList &lines);
    void pump();
    void schedule(QTimer *timer, int ms);
    void enqueue(const QByteArray &bytes);
    void printBanner(const QString &resetCause);
    void flashOutcome(const FlashTarget::Outcome &outcome);
    void rebootAfterFlash();
    void bootNewImage();
    // Run a step later unless the box vanished or restarted in between.
    void after(int ms, std::function<void()> step);
    qint64 uptime() const { return m_bootClock.elapsed(); }

    Options m_options;
    BoxProfile m_box;
    FlashTarget m_flash;
    QString m_error;
    QString m_slavePath;
    int m_master = -1;
    int m_slaveHold =
        -1; // our own slave descriptor: keeps the master readable while no one listens
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QTimer *m_readPace = nullptr;
    QTimer *m_writePace = nullptr;
    QTimer *m_chatter = nullptr;
    Pacer m_inPacer;
    Pacer m_outPacer;
    QByteArray m_out;
    qsizetype m_outPos = 0;
    QByteArray m_in;
    QStringList m_received;
    qint64 m_floodLeft = 0;
    bool m_flooding = false;
    quint64 m_chatterSeq = 0;
    QElapsedTimer m_bootClock;
    bool m_deaf = false; // rebooting or hung: input is dropped unanswered
    int m_epoch = 0;     // bumped by vanish/reboot so stale timers do nothing
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// A pseudo-terminal opened in the test itself: the test plays the device on the master side,
// the code under test opens slavePath() like a serial device.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isValid() const { return m_master >= 0; }
    int masterFd() const { return m_master; }
    QString slavePath() const { return m_slavePath; }

    // Writes everything to the master side, waiting while the line is full.
    bool write(const QByteArray &bytes);
    // Reads what the code under test wrote, waiting up to timeoutMs for at least one byte.
    QByteArray read(int timeoutMs = 5000);
    // Reads until expected bytes have arrived or the time is up.
    QByteArray readAtLeast(qsizetype expected, int timeoutMs = 5000);
    // Closes the master side: the slave side sees the device go away.
    void closeMaster();

private:
    int m_master = -1;
    QString m_slavePath;
};

// A real program ("sleep") that has a terminal open as its standard input, as another serial
// terminal would, until it is stopped or destroyed.
class TerminalHolder
{
public:
    explicit TerminalHolder(const QString &path);
    ~TerminalHolder();
    TerminalHolder(const TerminalHolder &) = delete;
    TerminalHolder &operator=(const TerminalHolder &) = delete;

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
    void stop();

private:
    QProcess m_process;
};

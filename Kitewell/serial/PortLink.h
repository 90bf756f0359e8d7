// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

// What happens to the modem control lines (DTR, RTS) when a port is opened.
enum class LineMode
{
    untouched,
    lowered
};

// Raw value: the case name ("untouched", "lowered").
QString rawValue(LineMode mode);
std::optional<LineMode> lineModeFromRaw(const QString &raw);
// Every case, in the order the service page's picker shows them.
const QList<LineMode> &allLineModes();

// Why a port could not be opened, with the error number of the failing system call. Opening a
// port is the one operation that reports failure by throwing.
class PortError : public std::exception
{
public:
    enum class Kind
    {
        open,
        config
    };

    PortError(Kind kind, int error);
    Kind kind() const { return m_kind; }
    int error() const { return m_error; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    int m_error;
    QByteArray m_what;
};

// How a write waits out a full line: a write that finds it full (EAGAIN, EINTR) pauses and tries
// again, at most `retries` times in a row; every call that writes something starts the count anew.
struct WriteRetry
{
    std::chrono::milliseconds sleep{2};
    int retries = 400;
    // The whole call gives up after this, however it moves (negative: no limit). A console line
    // is bounded so a slowly draining line never holds the window.
    std::chrono::milliseconds total{-1};
};

// The open line to the box as the session uses it: chunks come in through onData, bytes go out
// through write(), and onClosed says that the device went away. SerialPort is the real one; a
// test that only checks what is written hands the session another (BoxSession::Options).
//
// Lives on its owner's thread; onData and onClosed are called there, never after close().
class PortLink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Set before open().
    std::function<void(const QByteArray &chunk)> onData;
    // Called once when the device reported end of file (0) or a read error (its errno); the link
    // is already closed at that moment.
    std::function<void(int error)> onClosed;

    // Throws PortError.
    virtual void open(LineMode lineMode) = 0;
    // Safe when closed; does not call onClosed.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Writes the bytes as they are; partial writes continue with the rest. False when the link
    // is closed, a call wrote nothing (0 or an error other than a full line), or the retries ran
    // out.
    virtual bool write(QByteArrayView bytes, const WriteRetry &retry) = 0;
    // On: every chunk is handed over as soon as it is read (a flash waits for each of the box's
    // acknowledgements before it writes the next block). Off (the default): what arrives
    // within a frame may be handed over together, which spares the window a wake-up per piece
    // the line carries. Any time, from the owner's thread.
    virtual void setPrompt(bool prompt) { Q_UNUSED(prompt); }
};

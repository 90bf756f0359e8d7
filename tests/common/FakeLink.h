// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/BoxSession.h"
#include "serial/PortLink.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// A port that is no pseudo-terminal, for tests that only check what the session writes: it keeps
// every byte written, in order, hands the session chunks when the test says so, and can refuse to
// open or to take a write. onWrite lets a scripted peer answer as the bytes arrive.
class FakeLink : public PortLink
{
    Q_OBJECT
public:
    explicit FakeLink(const QString &path) : m_path(path) {}

    QString path() const { return m_path; }
    QByteArray written() const { return m_written; }
    // Called after every accepted write with the bytes of that write.
    std::function<void(QByteArrayView bytes)> onWrite;
    // Set before the session opens the link.
    std::optional<PortError> openError;
    bool refuseWrites = false;

    void open(LineMode) override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    bool write(QByteArrayView bytes, const WriteRetry &retry) override;
    void setPrompt(bool on) override { prompt = on; }
    // Whether the session asked for every chunk at once.
    bool prompt = false;

    // What the box printed: the session takes it as one chunk.
    void deliver(const QByteArray &chunk);
    // The device went away with the error number (0: end of file).
    void vanish(int error = 0);

private:
    const QString m_path;
    QByteArray m_written;
    bool m_open = false;
};

// Makes the session's links as FakeLinks and keeps the newest one.
class FakeLinks
{
public:
    // For BoxSession::Options::openPort; prepare sees every new link before it is opened.
    BoxSession::LinkMaker maker(std::function<void(FakeLink &)> prepare = {});
    FakeLink *last() const { return m_last; }

private:
    QPointer<FakeLink> m_last;
};

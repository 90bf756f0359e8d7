// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SimHttp.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

// The box's LAN HTTP API on 127.0.0.1: the fourteen GET paths the tool knows, answered with
// JSON or plain text from a small state the erasing actions change.
class LanApi : public QObject
{
    Q_OBJECT
public:
    enum class Mode
    {
        normal,
        unauthorized, // every path answers 401, as a box that wants a token does
        slow,         // every answer waits delayMs before its first byte
        failing,      // every path answers 500, as a box whose service is in trouble
        large,        // "/api" answers about 1 MB of JSON, past what a preview shows
    };
    Q_ENUM(Mode)

    struct Options
    {
        QString uid = QStringLiteral("LN-7F3A21C4");
        QString version = QStringLiteral("2.4.1");
        QString ip = QStringLiteral("127.0.0.1"); // what "/api" says the box's address is
        QByteArray coredump; // the stored crash dump; empty: none stored, "/api/coredump" is 404
        int delayMs = 8000;  // for Mode::slow, longer than a client's 6 s inactivity limit
    };

    explicit LanApi(QObject *parent = nullptr);
    explicit LanApi(Options options, QObject *parent = nullptr);
    ~LanApi() override;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    QString hostPort() const; // "127.0.0.1:PORT", the host text a client is given

    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    void setDelay(int ms) { m_options.delayMs = ms; }
    void setCoredump(const QByteArray &dump) { m_options.coredump = dump; }
    QByteArray coredump() const { return m_options.coredump; }
    int restarts() const { return m_restarts; }

    // Every request received, oldest first.
    QList<SimRequest> requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    // The catalogue's paths without their query, in the order the server routes them.
    static const QStringList &paths();

private:
    void answer(const QString &path, const QHttpServerRequest &request,
                QHttpServerResponder &&responder);
    QHttpServerResponse content(const SimRequest &request);

    QHttpServer *m_server;
    Options m_options;
    Mode m_mode = Mode::normal;
    quint16 m_port = 0;
    int m_restarts = 0;
    bool m_errorsCleared = false;
    bool m_uiCleared = false;
    QList<SimRequest> m_requests;
};

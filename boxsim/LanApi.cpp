// SPDX-License-Identifier: GPL-3.0-or-later
#include "LanApi.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

// Imitates the box's HTTP interface for a client under test. The constructor routes each entry of
// paths() to answer(), which records the request, applies the current mode and handles a restart;
// other requests get their reply from content(). The erasing paths change flags or the stored dump
// in this object, and later replies reflect that. listen() must succeed before hostPort() names a
// usable address.
Q_LOGGING_CATEGORY(lcLan, "kitewell.boxsim.lan")

namespace {

using Status = QHttpServerResponse::StatusCode;

// A value that is not an array is taken as an object, so a bare string or number would come out as
// {}.
QHttpServerResponse json(const QJsonValue &value, Status status = Status::Ok)
{
    const QJsonDocument document =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QHttpServerResponse("application/json", document.toJson(QJsonDocument::Compact), status);
}

QJsonObject error(const QString &code, int at, const QString &text)
{
    return {{QStringLiteral("code"), code},
            {QStringLiteral("uptime"), at},
            {QStringLiteral("text"), text}};
}

} // namespace

LanApi::LanApi(QObject *parent) : LanApi(Options{}, parent) {}

LanApi::LanApi(Options options, QObject *parent)
    : QObject(parent), m_server(new QHttpServer(this)), m_options(std::move(options))
{
    // Only GET is routed here; requests that match no route are left to answerStrays, which is
    // given the same request list. Each handler holds its own copy of the path, as it runs long
    // after the loop has ended.
    for (const QString &path : paths()) {
        m_server->route(
            path, QHttpServerRequest::Method::Get,
            [this, path](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                answer(path, request, std::move(responder));
            });
    }
    SimHttp::answerStrays(*m_server, m_requests);
}

LanApi::~LanApi() = default;

const QStringList &LanApi::paths()
{
    // An entry added here also needs a branch in content(), or it is answered with 404.
    // "/api/coredump" stands once although it serves two actions, told apart by the query.
    static const QStringList all{
        QStringLiteral("/api"),
        QStringLiteral("/api/errors"),
        QStringLiteral("/api/history"),
        QStringLiteral("/api/cfg"),
        QStringLiteral("/api/time"),
        QStringLiteral("/api/regs"),
        QStringLiteral("/provision/info"),
        QStringLiteral("/provision/status"),
        QStringLiteral("/api/ui/list"),
        QStringLiteral("/api/coredump"),
        QStringLiteral("/api/restart"),
        QStringLiteral("/api/errclear"),
        QStringLiteral("/api/ui/clear"),
    };
    return all;
}

bool LanApi::listen(quint16 port)
{
    // Port 0 means failure. It is stored as well, so after a failed attempt hostPort() ends in
    // ":0".
    m_port = SimHttp::listenLocal(*m_server, port);
    return m_port != 0;
}

QString LanApi::hostPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

// The order matters: the request is recorded first, so refused and dropped ones show up in
// requests() too. The refusing modes come next, so under them nothing is erased and no restart is
// counted.
void LanApi::answer(const QString &path, const QHttpServerRequest &request,
                    QHttpServerResponder &&responder)
{
    SimRequest seen = SimHttp::record(request);
    // The router matches the path alone; the box itself knows each path exactly.
    seen.path = path;
    m_requests.append(seen);
    qCDebug(lcLan) << "GET" << seen.target() << "mode" << m_mode;

    if (m_mode == Mode::unauthorized || m_mode == Mode::failing) {
        const bool unauthorized = m_mode == Mode::unauthorized;
        const QJsonObject body{{QStringLiteral("error"), unauthorized
                                                             ? QStringLiteral("unauthorized")
                                                             : QStringLiteral("internal")}};
        SimHttp::respond(
            std::move(responder),
            json(body, unauthorized ? Status::Unauthorized : Status::InternalServerError));
        return;
    }
    // Handled before the delay is applied, so the connection drops at once in slow mode as well.
    if (path == u"/api/restart") {
        // The box reboots at once: the connection goes down before any answer leaves it.
        ++m_restarts;
        SimHttp::drop(std::move(responder));
        return;
    }
    // content() runs right away even in slow mode: an erasing request takes effect immediately and
    // only its reply is held back.
    SimHttp::respond(std::move(responder), content(seen),
                     m_mode == Mode::slow ? m_options.delayMs : 0);
}

QHttpServerResponse LanApi::content(const SimRequest &request)
{
    const QString &path = request.path;
    // Must stand before the normal "/api" branch, which would otherwise answer first. Other paths
    // reply as usual in this mode.
    if (path == u"/api" && m_mode == Mode::large) {
        return json(QJsonObject{{QStringLiteral("dev"), m_options.uid},
                                {QStringLiteral("log"), QString(1000000, u'x')}});
    }
    // The error figure is written by hand and has to match the number of entries "/api/errors"
    // returns: 2, or 0 once cleared. The coredump field is true exactly while a dump is stored.
    if (path == u"/api") {
        return json(QJsonObject{
            {QStringLiteral("dev"), m_options.uid},
            {QStringLiteral("fw"), m_options.version},
            {QStringLiteral("ip"), m_options.ip},
            {QStringLiteral("ssid"), QStringLiteral("Site-Office")},
            {QStringLiteral("rssi"), -61},
            {QStringLiteral("uptime"), 86400},
            {QStringLiteral("heap"), 182340},
            {QStringLiteral("errors"), m_errorsCleared ? 0 : 2},
            {QStringLiteral("coredump"), !m_options.coredump.isEmpty()},
        });
    }
    if (path == u"/api/errors") {
        QJsonArray errors;
        // Nothing sets m_errorsCleared back, not even a restart, so after "/api/errclear" the list
        // stays empty for the life of the object.
        if (!m_errorsCleared) {
            errors = {error(QStringLiteral("E12"), 3605, QStringLiteral("inverter: no answer")),
                      error(QStringLiteral("E31"), 7201, QStringLiteral("evse: pilot fault"))};
        }
        return json(QJsonObject{{QStringLiteral("count"), errors.size()},
                                {QStringLiteral("errors"), errors}});
    }
    if (path == u"/api/history") {
        QJsonArray samples;
        // The samples follow from the hour: hour 3 gives pv_wh 1200 + 450 = 1650 and ev_wh 300,
        // while even hours have ev_wh 0. The reply is a bare array, not an object.
        for (int hour = 0; hour < 4; ++hour) {
            samples.append(QJsonObject{{QStringLiteral("h"), hour},
                                       {QStringLiteral("pv_wh"), 1200 + 150 * hour},
                                       {QStringLiteral("ev_wh"), 300 * (hour % 2)}});
        }
        return json(samples);
    }
    if (path == u"/api/cfg") {
        return json(QJsonObject{{QStringLiteral("ssid"), QStringLiteral("Site-Office")},
                                {QStringLiteral("evse_max_a"), 16},
                                {QStringLiteral("batt_min_soc"), 20},
                                {QStringLiteral("tz"), QStringLiteral("Europe/Kyiv")}});
    }
    if (path == u"/api/time")
        return SimHttp::text("2024-05-14T09:30:00Z\n");
    if (path == u"/api/regs")
        return SimHttp::text("0x0000 = 0x0101\n0x0001 = 0x00FA\n0x0010 = 0x1F40\n");
    if (path == u"/provision/info") {
        return json(QJsonObject{{QStringLiteral("uid"), m_options.uid},
                                {QStringLiteral("provisioned"), true},
                                {QStringLiteral("site"), QStringLiteral("demo")}});
    }
    if (path == u"/provision/status")
        return SimHttp::text("provisioned\n");
    if (path == u"/api/ui/list") {
        // A cleared list is still a successful reply, with an empty array.
        if (m_uiCleared)
            return json(QJsonArray{});
        return json(QJsonArray{QStringLiteral("main.json"), QStringLiteral("evse.json")});
    }
    if (path == u"/api/coredump") {
        // The query must be exactly "erase=1"; with anything else the request reads the dump.
        // Erasing is tested before the empty check, so erasing when nothing is stored answers "OK"
        // and not 404. A dump set later through setCoredump() is served again.
        if (request.query == u"erase=1") {
            m_options.coredump.clear();
            return SimHttp::text("OK\n");
        }
        if (m_options.coredump.isEmpty())
            return SimHttp::text("no coredump\n", Status::NotFound);
        return QHttpServerResponse("application/octet-stream", m_options.coredump);
    }
    // Clearing twice is harmless: the flag is simply set again and the answer is the same.
    // "/api/ui/clear" works alike.
    if (path == u"/api/errclear") {
        m_errorsCleared = true;
        return SimHttp::text("OK\n");
    }
    if (path == u"/api/ui/clear") {
        m_uiCleared = true;
        return SimHttp::text("OK\n");
    }
    // Reached only by a routed path that has no branch above.
    return SimHttp::text("not found\n", Status::NotFound);
}

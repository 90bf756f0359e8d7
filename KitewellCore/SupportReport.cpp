// SPDX-License-Identifier: GPL-3.0-or-later
#include "SupportReport.h"

#include "LanCatalog.h"
#include "Redactor.h"

#include <QLocale>

namespace {

// The words HTTP gives the statuses a box's web server answers with; empty for others.
QString statusWords(int status)
{
    switch (status) {
    case 301:
        return QStringLiteral("Moved Permanently");
    case 302:
        return QStringLiteral("Found");
    case 307:
        return QStringLiteral("Temporary Redirect");
    case 400:
        return QStringLiteral("Bad Request");
    case 401:
        return QStringLiteral("Unauthorized");
    case 403:
        return QStringLiteral("Forbidden");
    case 404:
        return QStringLiteral("Not Found");
    case 405:
        return QStringLiteral("Method Not Allowed");
    case 500:
        return QStringLiteral("Internal Server Error");
    case 503:
        return QStringLiteral("Service Unavailable");
    default:
        return QString();
    }
}

// The number always appears, with the words after it when there are some: 404 gives "HTTP 404 Not
// Found", while 418, which statusWords() does not list, gives just "HTTP 418".
QString statusLine(int status)
{
    const QString words = statusWords(status);
    return QStringLiteral("HTTP ") + QString::number(status) +
           (words.isEmpty() ? QString() : u' ' + words);
}

// The C locale keeps the text the same whatever the host's language. The IEC format counts in
// steps of 1024, so 1536 bytes reads "1.5 KiB".
QString size(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeIecFormat);
}

} // namespace

QString SupportReport::timestamp(const QDateTime &at)
{
    // The quoted 'Z' is literal text that toString() copies without looking at the time zone, so
    // toUTC() has to run first or a local time would be labelled as UTC.
    return at.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QString SupportReport::wifiSummary(const WifiTimeline::Summary &s)
{
    const QString dash = QStringLiteral("-");
    // Takes the whole-number minimum and maximum as well as the median, which can lie between two
    // readings: -61 prints as "-61" and -61.5 as "-61.5".
    const auto dbm = [&](std::optional<double> v) { return v ? QString::number(*v) : dash; };
    const std::optional<double> perHour = s.dropsPerHour();
    // Hours are the span divided by 3,600,000 ms: 5,400,000 ms with 3 drops gives hours=1.50 and
    // drops_per_hour=2.00. The rate comes from the exact span, not the rounded hours, so 1 drop in
    // 10 seconds shows hours=0.00 beside drops_per_hour=360.00.
    return QStringLiteral("wifi: rssi_min=") + dbm(s.min) + QStringLiteral(" rssi_median=") +
           dbm(s.median) + QStringLiteral(" rssi_max=") + dbm(s.max) +
           QStringLiteral(" readings=") + QString::number(s.readings) + QStringLiteral(" drops=") +
           QString::number(s.drops) + QStringLiteral(" hours=") +
           QString::number(double(s.spanMs) / 3600000.0, 'f', 2) +
           QStringLiteral(" drops_per_hour=") +
           (perHour ? QString::number(*perHour, 'f', 2) : dash);
}

QString SupportReport::lanGap(LanGap why, const QString &detail)
{
    switch (why) {
    case LanGap::noAddress:
        return QStringLiteral("Not asked: the box has printed no LAN address.");
    case LanGap::unusableAddress:
        return QStringLiteral("Not asked: the box printed the LAN address \"") + detail +
               QStringLiteral("\", which is no address a box can have.");
    case LanGap::refused:
        return QStringLiteral("No answer: the box refused the connection (") + detail +
               QStringLiteral(").");
    case LanGap::timedOut:
        return QStringLiteral("No answer: the box did not answer in time (") + detail +
               QStringLiteral(").");
    // Leaves the switch for the general sentence below, which also serves a value that matches no
    // enumerator, so the function always returns text.
    case LanGap::failed:
        break;
    }
    return QStringLiteral("No answer: the request failed (") + detail + QStringLiteral(").");
}

QString SupportReport::lanAnswer(int status, const QByteArray &body)
{
    QString out;
    // The tests run from the highest range down, so each needs only one bound. A 2xx status
    // matches none of them and gets no opening sentence. Each sentence ends in a line feed so that
    // the answer's text starts on its own line.
    if (status >= 400)
        out += QStringLiteral("The box refused the request: ") + statusLine(status) +
               QStringLiteral(".\n");
    else if (status >= 300)
        out += QStringLiteral("The box answered with a redirect, which is not followed: ") +
               statusLine(status) + QStringLiteral(".\n");
    else if (status < 200)
        out += QStringLiteral("The box answered ") + statusLine(status) + QStringLiteral(".\n");
    // Returns before the preview, keeping any sentence about the status: an empty 404 still tells
    // of the refusal first.
    if (body.isEmpty())
        return out + QStringLiteral("The answer was empty.");
    // A box's answer can run to megabytes: the report keeps what the LAN page shows at first.
    const LanCatalog::Preview shown = LanCatalog::preview(body);
    out += shown.text;
    if (shown.cut) {
        // Counted as UTF-8 because QString::size() gives UTF-16 units, while the subtraction and
        // size() below work in bytes. With 1 MiB kept of 3 MiB, the closing line says "2.0 MiB of
        // 3.0 MiB left out".
        const qint64 kept = shown.text.toUtf8().size();
        out += QStringLiteral("\n[... ") + size(shown.size - kept) + QStringLiteral(" of ") +
               size(shown.size) +
               QStringLiteral(" left out; the LAN page's Save keeps the whole answer]");
    }
    // Carries no closing line feed of its own; render() adds one after the LAN section.
    return out;
}

QString SupportReport::render() const
{
    QString out;
    const QString dash = QStringLiteral("-");
    out += QStringLiteral("LARKSPAN KITEWELL REPORT\n");
    out += QStringLiteral("created: ") + timestamp(createdAt) + u'\n';
    out += QStringLiteral("app: ") + appVersion + QStringLiteral("  macOS: ") + macOS + u'\n';
    out += QStringLiteral("port: ") + port.value_or(dash) + u'\n';
    // The Wi-Fi span ends at the report's creation time rather than at the current clock, so
    // rendering the same report again gives the same figures.
    out += wifiSummary(state.timeline.summary(createdAt.toMSecsSinceEpoch())) + u'\n';
    out += u'\n';

    out += QStringLiteral("== FIELDS ==\n");
    // fieldOrder decides both the order and the selection: a key that is in fields but not in this
    // list is not printed.
    for (const QString &key : state.fieldOrder)
        out += key + u'=' + state.fields.value(key) + u'\n';
    // Follows the fields directly, under their heading, and is left out when the box state holds
    // no status JSON.
    if (state.lastStatusJSON)
        out += QStringLiteral("status_json=") + *state.lastStatusJSON + u'\n';

    // Counts the entries listed below. The drops= figure in the Wi-Fi line comes from the
    // timeline's own running counter, so the two numbers need not agree.
    out += QStringLiteral("\n== WIFI DROPS (") + QString::number(state.wifiDrops.size()) +
           QStringLiteral(") ==\n");
    for (const BoxState::TimedDrop &d : state.wifiDrops) {
        out += timestamp(d.at) + QStringLiteral(" reason=") + QString::number(d.drop.reason) +
               u' ' + d.drop.reasonName + QStringLiteral(" rssi=") +
               (d.drop.rssi ? QString::number(*d.drop.rssi) : dash) + QStringLiteral(" bssid=") +
               d.drop.bssid.value_or(dash) + u'\n';
    }

    out += QStringLiteral("\n== BOOTS SEEN (") + QString::number(state.boots.size()) +
           QStringLiteral(") ==\n");
    for (const QDateTime &boot : state.boots)
        out += timestamp(boot) + u'\n';

    // Without a LAN text the heading goes too, so a missing section differs from one that explains
    // why there was no answer.
    if (lanApi)
        out += QStringLiteral("\n== LAN /api ==\n") + *lanApi + u'\n';

    out += QStringLiteral("\n== CONSOLE (") + QString::number(lines.size()) +
           QStringLiteral(" lines) ==\n");
    for (const Line &line : lines) {
        out += timestamp(line.at) + u' ';
        // Masking works on the bare command, before the arrow is put in front. The text must
        // therefore come without a marker, or the report would show two. Received lines are
        // written as they are held.
        out += line.sent ? QStringLiteral("\u2192 ") + Redactor::redactSent(line.text) : line.text;
        out += u'\n';
    }
    return out;
}

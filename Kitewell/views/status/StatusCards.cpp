// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/StatusCards.h"

#include "common/Callout.h"
#include "common/Strings.h"

#include <QLocale>

#include <limits>

namespace {

// Builds the cards, rows and lines of the status page from a parsed box state. The functions in
// StatusCards read the state and return plain structs that can be compared; the toVariant() of
// each struct packs it into a map with fixed keys, where the localised texts are put together.
// What the box has not reported stays apart from what is bad: a missing value shows a dash or the
// text for unknown, and a missing judgement gives a grey dot instead of an orange one. Only
// timeOfDay() keeps anything between calls.
const QString emDash = QStringLiteral("\u2014");
const QString checkMark = QStringLiteral("\u2713");

QVariant optionalVariant(const std::optional<bool> &v)
{
    // Absent becomes an invalid variant, which QML sees as undefined, so it stays distinct from
    // false.
    return v ? QVariant(*v) : QVariant();
}

SummaryCard wifiCard(const BoxState &s, bool identified)
{
    SummaryCard card{QStringLiteral("summary.wifi"), emDash, std::nullopt, std::nullopt};
    const auto ssid = s.value(QStringLiteral("мережа"));
    const bool online = s.lanIP().has_value();
    // An address on the network is what counts as online; the name is shown when known, else a
    // check mark. Without an address the card says there is no Wi-Fi only once "dev" has been
    // reported, and until then keeps the dash.
    if (online)
        card.value = ssid.value_or(checkMark);
    else if (s.value(QStringLiteral("dev")))
        card.value = Strings::text(QStringLiteral("summary.wifi.none"));
    // Before the box is identified a missing address proves nothing, so the judgement stays absent
    // and the dot grey.
    if (identified)
        card.ok = online;
    // A signal reading takes the note; the network's name gets it only when there is no reading.
    if (const auto rssi = s.rssi()) {
        card.note = QString::number(*rssi) + QStringLiteral(" dBm · ") +
                    Strings::text(BoxState::signalKey(*rssi));
    } else if (ssid) {
        card.note = Strings::format(QStringLiteral("summary.wifi.saved"), {*ssid});
    }
    return card;
}

// A card whose value depends on one field having one good value.
SummaryCard fieldCard(const BoxState &s, const QString &titleKey, const QString &field,
                      const QString &good, const QString &goodKey, const QString &otherKey,
                      std::optional<QString> note)
{
    SummaryCard card{titleKey, emDash, std::nullopt, std::move(note)};
    // Three outcomes: a field never reported keeps the dash and the grey dot, the exact good value
    // gives true, and whatever else was reported, an empty text included, gives false. For the
    // cloud card time=ok is good and any other time is not.
    if (const auto v = s.value(field)) {
        card.ok = (*v == good);
        card.value = Strings::text(*card.ok ? goodKey : otherKey);
    }
    return card;
}

SummaryCard dropsCard(const BoxState &s, bool identified)
{
    SummaryCard card{QStringLiteral("summary.drops"), emDash, std::nullopt, std::nullopt};
    // An empty list means no drops only for a box that has spoken; for an unidentified one a 0
    // with a green dot would claim too much. The note with boots and errors is shown either way.
    if (identified) {
        card.value = QString::number(s.wifiDrops.size());
        card.ok = s.wifiDrops.isEmpty();
    }
    card.note = Strings::format(QStringLiteral("summary.boots_errors"),
                                {QString::number(s.boots.size()), QString::number(s.errors)});
    return card;
}

// Green when fine, orange when not, the secondary colour faded while unknown.
QColor dotColour(std::optional<bool> ok)
{
    if (ok)
        return *ok ? Tint::green() : Tint::orange();
    QColor unknown = Tint::secondary();
    // Alpha goes up to 255, so 102 is 40 per cent opaque.
    unknown.setAlpha(102);
    return unknown;
}

} // namespace

QString SummaryCard::spokenName() const
{
    return Strings::format(QStringLiteral("a11y.pair"), {Strings::text(titleKey), value});
}

QString SummaryCard::spokenDetail() const
{
    // Missing parts leave no separator behind: without a note only the judgement is spoken, and
    // with neither the text is empty.
    QStringList parts;
    if (ok)
        parts.append(
            Strings::text(*ok ? QStringLiteral("a11y.ok") : QStringLiteral("a11y.attention")));
    if (note)
        parts.append(*note);
    return parts.join(QStringLiteral(" · "));
}

QVariantMap SummaryCard::toVariant() const
{
    // Once the card is no longer live the dot is coloured as unknown, while "ok" still carries the
    // last judgement. An absent note goes out as a single space, not as an empty text.
    return {{QStringLiteral("title"), Strings::text(titleKey)},
            {QStringLiteral("value"), value},
            {QStringLiteral("ok"), optionalVariant(ok)},
            {QStringLiteral("dot"), dotColour(live ? ok : std::nullopt)},
            {QStringLiteral("note"), note.value_or(QStringLiteral(" "))},
            {QStringLiteral("spokenName"), spokenName()},
            {QStringLiteral("spokenDetail"), spokenDetail()}};
}

QString FieldRow::spokenName() const
{
    return Strings::format(QStringLiteral("a11y.pair"), {label, value});
}

QVariantMap FieldRow::toVariant() const
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("known"), known},
            {QStringLiteral("spokenName"), spokenName()}};
}

QString DropRow::line() const
{
    // The row's drop pairs a time with the parsed drop. RSSI and BSSID may be missing there and
    // then show a dash, so the line always fills its five places.
    const WifiDrop &d = drop.drop;
    return Strings::format(QStringLiteral("status.drop.line"),
                           {TimeText::timeOfDay(drop.at), QString::number(d.reason), d.reasonName,
                            d.rssi ? QString::number(*d.rssi) : emDash, d.bssid.value_or(emDash)});
}

QString DropRow::reason() const
{
    return Strings::text(ConsoleParser::wifiReasonKey(drop.drop.reason));
}

QVariantMap DropRow::toVariant() const
{
    return {{QStringLiteral("line"), line()}, {QStringLiteral("reason"), reason()}};
}

QString FieldLine::text() const
{
    return Strings::format(QStringLiteral("status.field_line"), {key, value});
}

QVariantMap FieldLine::toVariant() const
{
    return {{QStringLiteral("text"), text()}};
}

namespace StatusCards {

bool identified(const BoxState &s)
{
    return s.boxName().has_value();
}

QList<SummaryCard> cards(const BoxState &s)
{
    const bool id = identified(s);
    const std::optional<QString> bindingNote = s.boxName();
    // Field names and good values are compared with what the box prints, partly in Ukrainian, so
    // they must stay as they are whatever the language of the page.
    return {
        wifiCard(s, id),
        fieldCard(s, QStringLiteral("summary.cloud"), QStringLiteral("time"), QStringLiteral("ok"),
                  QStringLiteral("summary.cloud.time_ok"), QStringLiteral("summary.cloud.no_time"),
                  s.value(QStringLiteral("api"))),
        fieldCard(s, QStringLiteral("summary.binding"), QStringLiteral("токен"),
                  QStringLiteral("є"), QStringLiteral("summary.binding.ok"),
                  QStringLiteral("summary.binding.none"), bindingNote),
        dropsCard(s, id),
    };
}

QList<FieldRow> curatedRows(const BoxState &s)
{
    QList<FieldRow> rows;
    rows.reserve(BoxState::curated().size());
    for (const BoxState::CuratedField &c : BoxState::curated()) {
        FieldRow row{Strings::text(c.labelKey), QString(), false};
        const auto v = s.value(c.field);
        // The box prints rssi=0 while it has no signal reading.
        row.known = v && !(c.field == u"rssi" && *v == u"0");
        // The value is read only when known, which implies that there is one. So rssi=0 shows the
        // text for unknown, while a 0 in another field is shown as it is.
        row.value = row.known ? *v : Strings::text(QStringLiteral("status.unknown"));
        rows.append(row);
    }
    return rows;
}

QList<DropRow> recentDrops(const BoxState &s)
{
    QList<DropRow> rows;
    // With 42 drops this is 12, and the loop takes 41 down to 12, 30 rows; with 5 drops the
    // difference is -25 and the bound 0 keeps the index valid.
    const qsizetype first = qMax<qsizetype>(0, s.wifiDrops.size() - recentDropCount);
    rows.reserve(s.wifiDrops.size() - first);
    for (qsizetype i = s.wifiDrops.size() - 1; i >= first; --i)
        rows.append({s.wifiDrops.at(i)});
    return rows;
}

QList<FieldLine> allFieldLines(const BoxState &s)
{
    QList<FieldLine> lines;
    // One more than the fields, for the status report that may follow them.
    lines.reserve(s.fieldOrder.size() + 1);
    for (const QString &field : s.fieldOrder)
        lines.append({field, s.fields.value(field)});
    if (s.lastStatusJSON)
        lines.append({QStringLiteral("status"), *s.lastStatusJSON});
    return lines;
}

} // namespace StatusCards

namespace TimeText {

QString timeOfDay(const QDateTime &at)
{
    // The locale's long time format without its time-zone part: hours, minutes, seconds and the
    // AM/PM marker where the locale uses one.
    static const QString pattern = [] {
        // Removing the zone's letters can leave a space at the end, which is trimmed: "HH:mm:ss t"
        // becomes "HH:mm:ss".
        QString f = QLocale().timeFormat(QLocale::LongFormat);
        f.remove(QLatin1Char('t'));
        return f.trimmed();
    }();
    // The log asks for the time of each line it shows, and a flood has a hundred lines in a
    // second: the text of the last second asked for is kept, with the locale it was made in.
    struct Made
    {
        // No time in practice has this value, so the first call always makes its text.
        qint64 second = std::numeric_limits<qint64>::min();
        QLocale locale;
        QString text;
    };
    // One for each thread, so callers on different threads need no lock.
    thread_local Made last;
    // Whole seconds are the key because the text shows nothing finer: 14:05:09.200 and
    // 14:05:09.900 share one text.
    const qint64 second = at.toSecsSinceEpoch();
    const QLocale locale;
    if (second != last.second || locale != last.locale) {
        last.text = locale.toString(at.toLocalTime().time(), pattern);
        last.second = second;
        last.locale = locale;
    }
    return last.text;
}

} // namespace TimeText

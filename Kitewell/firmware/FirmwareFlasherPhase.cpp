// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FirmwareFlasher.h"

namespace {

using Kind = FirmwareFlasher::Phase::Kind;

// Text from outside (the service's offer, the box's replies) kept on one line and unambiguous:
// backslashes, quotes, control characters and line or paragraph separators are written as
// escapes, so a phase line can never end early or pass for another line.
QString escaped(const QString &text)
{
    QString out;
    // The input length is only a lower bound, because each escape makes the text longer.
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // Escaping the backslash itself keeps text holding a literal backslash and n (written \\n)
        // distinct from a real line feed (written \n).
        case u'\\':
            out += QStringLiteral("\\\\");
            continue;
        case u'"':
            out += QStringLiteral("\\\"");
            continue;
        case u'\n':
            out += QStringLiteral("\\n");
            continue;
        case u'\r':
            out += QStringLiteral("\\r");
            continue;
        case u'\t':
            out += QStringLiteral("\\t");
            continue;
        }
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            out += c;
    }
    return out;
}

// The quotes tell an absent value from a present one: nullopt gives bare none, the text none gives
// "none", and an empty string gives "".
QString optionalText(const std::optional<QString> &text)
{
    return text ? u'"' + escaped(*text) + u'"' : QStringLiteral("none");
}

// Joins the fields in list order, as in (done: 16, total: 64). Values go in as they are, so text
// from outside has to pass through optionalText() first.
QString payload(const QList<std::pair<const char *, QString>> &fields)
{
    QStringList parts;
    for (const auto &[label, value] : fields)
        parts << QLatin1String(label) + QStringLiteral(": ") + value;
    return u'(' + parts.join(QStringLiteral(", ")) + u')';
}

} // namespace

// The switch has no default, so a compiler that checks enum switches can point out a new Kind
// without a name here. A value outside the enumerators gives an empty string.
QString rawValue(FirmwareFlasher::Phase::Kind kind)
{
    switch (kind) {
    case Kind::idle:
        return QStringLiteral("idle");
    case Kind::identifying:
        return QStringLiteral("identifying");
    case Kind::checking:
        return QStringLiteral("checking");
    case Kind::upToDate:
        return QStringLiteral("upToDate");
    case Kind::offered:
        return QStringLiteral("offered");
    case Kind::downloading:
        return QStringLiteral("downloading");
    case Kind::waitingReady:
        return QStringLiteral("waitingReady");
    case Kind::sending:
        return QStringLiteral("sending");
    case Kind::rebooting:
        return QStringLiteral("rebooting");
    case Kind::finished:
        return QStringLiteral("finished");
    case Kind::failed:
        return QStringLiteral("failed");
    }
    return {};
}

// True while a step is still under way. Resting states and outcomes, such as offered or failed,
// fall to the default, and so would a new Kind until it is listed here.
bool FirmwareFlasher::Phase::busy() const
{
    switch (kind) {
    case Kind::identifying:
    case Kind::checking:
    case Kind::downloading:
    case Kind::waitingReady:
    case Kind::sending:
    case Kind::rebooting:
        return true;
    default:
        return false;
    }
}

QString FirmwareFlasher::Phase::description() const
{
    const QString name = rawValue(kind);
    switch (kind) {
    case Kind::sending: {
        QList<std::pair<const char *, QString>> fields{{"done", QString::number(done)},
                                                       {"total", QString::number(total)}};
        // Added only when set, so a normal block reads sending(done: 16, total: 64) and a silent
        // box adds waiting: true at the end.
        if (waiting)
            fields.append({"waiting", QStringLiteral("true")});
        return name + payload(fields);
    }
    case Kind::finished:
        return name + payload({{"version", optionalText(version)}});
    case Kind::failed:
        // The key is written bare, the detail quoted and escaped: fw.err.no_ack without a detail
        // gives failed(key: fw.err.no_ack, detail: none).
        return name + payload({{"key", key}, {"detail", optionalText(detail)}});
    case Kind::offered: {
        // An offered phase that carries no offer prints the fields of a default Offer instead of
        // reading an empty optional.
        const FirmwareFlash::Offer o = offer.value_or(FirmwareFlash::Offer{});
        return name + payload({{"uid", optionalText(o.uid)},
                               {"version", optionalText(o.version)},
                               {"channel", optionalText(o.channel)},
                               {"env", optionalText(o.env)},
                               {"size", QString::number(o.size)},
                               {"md5", optionalText(o.md5)},
                               {"url", optionalText(o.url)}});
    }
    default:
        return name;
    }
}

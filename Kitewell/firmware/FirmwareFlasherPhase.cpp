#include "FirmwareFlasher.h"

namespace {

using Kind = FirmwareFlasher::Phase::Kind;

QString optionalText(const std::optional<QString> &text)
{
    return text ? u'"' + *text + u'"' : QStringLiteral("none");
}

QString payload(const QList<std::pair<const char *, QString>> &fields)
{
    QStringList parts;
    for (const auto &[label, value] : fields)
        parts << QLatin1String(label) + QStringLiteral(": ") + value;
    return u'(' + parts.join(QStringLiteral(", ")) + u')';
}

} // namespace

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
    case Kind::sending:
        return name + payload({{"done", QString::number(done)}, {"total", QString::number(total)}});
    case Kind::finished:
        return name + payload({{"version", optionalText(version)}});
    case Kind::failed:
        return name + payload({{"key", key}, {"detail", optionalText(detail)}});
    case Kind::offered: {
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

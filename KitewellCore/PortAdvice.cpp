// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortAdvice.h"

#include <algorithm>

QString substitutePlaceholders(const QString &pattern, const QStringList &args)
{
    QString out;
    out.reserve(pattern.size() + 16 * args.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'%' && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            const int n = pattern.at(i + 1).digitValue();
            if (n >= 1 && n <= args.size()) {
                out += args.at(n - 1);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString adviceText(const Advice &advice)
{
    QStringList args = advice.args;
    for (const int at : advice.keyArgs) {
        if (at >= 0 && at < args.size())
            args[at] = qtTrId(args.at(at).toUtf8().constData());
    }
    return substitutePlaceholders(qtTrId(advice.key.toUtf8().constData()), args);
}

namespace PortAdvice {

namespace {

constexpr QStringView modemManager = u"ModemManager";
constexpr QStringView brltty = u"brltty";

} // namespace

Advice denied(const DeniedFacts &facts)
{
    // Joining a group that may not use the device, or the superuser's, would not help: the
    // device itself needs another group or mode (which a udev rule gives it).
    if (facts.superuserGroup || !facts.groupMayReadWrite)
        return {QStringLiteral("trouble.denied.mode"), {facts.path}};
    if (facts.processHasGroup)
        return {QStringLiteral("trouble.denied.policy"), {facts.group, facts.path}};
    // Group membership is read when a session starts: a user added to the group since still
    // runs without it until the next login.
    if (facts.userInGroup)
        return {QStringLiteral("trouble.denied.relogin"), {facts.group}};
    return {QStringLiteral("log.open_denied"), {facts.group}};
}

Advice udevRuleMissing()
{
    return {QStringLiteral("trouble.udev_rule"), {udevRule.toString()}};
}

QList<Advice> busy(const QList<PortHolder> &holders)
{
    QList<Advice> out;
    for (const PortHolder &holder : holders) {
        const QString pid = QString::number(holder.pid);
        if (holder.name == modemManager)
            out.append({QStringLiteral("trouble.busy.modemmanager"), {pid}});
        else if (holder.name == brltty)
            out.append({QStringLiteral("trouble.busy.brltty"), {pid}});
        else if (holder.seen)
            out.append({QStringLiteral("trouble.busy.program"), {holder.name, pid}});
    }
    // Nobody to name (or only suspects): the usual holders are other serial terminals.
    if (std::none_of(holders.begin(), holders.end(), [](const PortHolder &h) { return h.seen; }))
        out.prepend({QStringLiteral("trouble.busy.unseen"), {}});
    return out;
}

bool takesSerialDevices(QStringView command)
{
    return command == modemManager || command == brltty;
}

Advice orphan(UsbChip chip)
{
    return {QStringLiteral("port.orphan"), {labelKey(chip)}, {0}};
}

Advice orphanCause(UsbChip chip, bool driverLoaded)
{
    const QString module = kernelModule(chip);
    if (module.isEmpty())
        return orphan(chip);
    return {driverLoaded ? QStringLiteral("port.orphan.claimed")
                         : QStringLiteral("port.orphan.driver"),
            {labelKey(chip), module},
            {0}};
}

} // namespace PortAdvice

// SPDX-License-Identifier: GPL-3.0-or-later
// The LAN page's knowledge of which box answers at the address: learned from an info answer
// ("dev"/"uid", "fw"), compared with the box on the cable, named in confirmations and dump names.
#include "lan/LanPageModel.h"

#include "common/SaveFile.h"
#include "common/Strings.h"

#include <QJsonDocument>
#include <QJsonObject>

std::optional<LanPageModel::BoxIdentity> LanPageModel::identityIn(const QByteArray &body)
{
    // Only a small answer can be the box's info; a large one is never parsed for it here.
    constexpr qsizetype largestInfo = 64 * 1024;
    if (body.size() > largestInfo || !body.trimmed().startsWith('{'))
        return std::nullopt;
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    QString dev = object.value(QStringLiteral("dev")).toString();
    if (dev.isEmpty())
        dev = object.value(QStringLiteral("uid")).toString();
    if (dev.isEmpty())
        return std::nullopt;
    const QString fw = object.value(QStringLiteral("fw")).toString();
    return BoxIdentity{dev, fw.isEmpty() ? std::nullopt : std::optional<QString>(fw)};
}

void LanPageModel::learn(const std::optional<BoxIdentity> &identity)
{
    const QString before = otherBox();
    m_atAddress = identity;
    if (otherBox() != before)
        emit otherBoxChanged();
}

QString LanPageModel::otherBox() const
{
    if (!m_atAddress || !m_session)
        return QString();
    const BoxState &state = m_session->state();
    const std::optional<QString> dev = state.boxName();
    const std::optional<QString> fw = state.value(QStringLiteral("fw"));
    const bool otherDev = dev && *dev != m_atAddress->dev;
    const bool otherFw = fw && m_atAddress->fw && *fw != *m_atAddress->fw;
    if (!otherDev && !otherFw)
        return QString();
    const QString unknown = QStringLiteral("?");
    return Strings::format(QStringLiteral("lan.other_box"),
                           {m_host, m_atAddress->dev, m_atAddress->fw.value_or(unknown),
                            dev.value_or(unknown), fw.value_or(unknown)});
}

QString LanPageModel::boxAtAddress() const
{
    if (!m_atAddress)
        return Strings::format(QStringLiteral("lan.box_unknown"), {m_host});
    return Strings::format(
        QStringLiteral("lan.box_at"),
        {m_host, m_atAddress->dev, m_atAddress->fw.value_or(QStringLiteral("?"))});
}

QCoro::Task<> LanPageModel::identify()
{
    if (m_identified)
        co_return;
    QPointer self(this);
    const QString host = m_host;
    const LanResult result =
        co_await LanClient::get(requestHost(), QStringLiteral("/api"), m_timings);
    // An address changed meanwhile has its own identity to learn.
    if (!self || host != m_host)
        co_return;
    m_identified = true;
    learn(result.ok() ? identityIn(result.body) : std::nullopt);
}

QString LanPageModel::dumpFileName(const std::optional<QString> &uid, const QString &host)
{
    const QString name = uid ? SaveFile::safeNamePart(*uid) : host;
    return QStringLiteral("coredump-") + name + QStringLiteral(".bin");
}

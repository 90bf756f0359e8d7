// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/CommandListModel.h"

#include "CommandCatalog.h"
#include "common/Callout.h"
#include "common/Strings.h"
#include "common/ViewSession.h"

// Supplies a page of cards from a section name, a page name and a session. Title, introduction,
// ids and notices are not stored but worked out at each read, so the setters' signals are what
// make a bound view read them again. notices() is static and takes the session as an argument, so
// it needs no model.
CommandListModel::CommandListModel(QObject *parent) : QObject(parent) {}

void CommandListModel::setSession(BoxSession *session)
{
    if (!switchSession(m_session, session, this))
        return;
    if (m_session) {
        QObject::connect(m_session, &BoxSession::connChanged, this,
                         &CommandListModel::calloutsChanged);
        QObject::connect(m_session, &BoxSession::flashOwnsLineChanged, this,
                         &CommandListModel::calloutsChanged);
    }
    emit sessionChanged();
    // The new session can be in another state than the old one without sending a change signal
    // itself.
    emit calloutsChanged();
}

void CommandListModel::setSection(const QString &section)
{
    if (section == m_section)
        return;
    m_section = section;
    emit sectionChanged();
}

void CommandListModel::setPage(const QString &page)
{
    if (page == m_page)
        return;
    m_page = page;
    emit sectionChanged();
}

QString CommandListModel::title() const
{
    return m_page.isEmpty() ? QString() : Strings::text(QStringLiteral("page.") + m_page);
}

QString CommandListModel::intro() const
{
    return Strings::text(QStringLiteral("section.") + m_section + QStringLiteral(".intro"));
}

QStringList CommandListModel::commandIds() const
{
    QStringList ids;
    const auto section = cmdSectionFromRaw(m_section);
    // A section text that is not recognised gives an empty list.
    if (!section)
        return ids;
    for (const BoxCommand &command : CommandCatalog::inSection(*section))
        ids.append(command.id);
    return ids;
}

QVariantList CommandListModel::notices(const BoxSession *session)
{
    QVariantList out;
    if (!session)
        return out;
    // Tested first, so there is at most one notice: without a connection, flashOwnsLine() is not
    // even asked.
    if (!session->conn().isConnected()) {
        out.append(
            QVariant::fromValue(Callout{QStringLiteral("cable.connector"), Tint::orange(),
                                        Strings::text(QStringLiteral("cmd.need_connection"))}));
    } else if (session->flashOwnsLine()) {
        out.append(QVariant::fromValue(Callout{QStringLiteral("arrow.down.circle"), Tint::orange(),
                                               Strings::text(QStringLiteral("cmd.line_owned"))}));
    }
    return out;
}

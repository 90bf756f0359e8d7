// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/ServiceConsoleModel.h"

#include "common/Strings.h"
#include "common/ViewSession.h"

// Gives a console page its session, its input and an unlocked flag. setSession() hands the session
// on to m_input and forwards two of its signals as the model's own. Without a session, lineOwned()
// is false and lineModeIndex() is -1. The constructor sets the input's guard first, so it is in
// force before a session or an asker arrives.
ServiceConsoleModel::ServiceConsoleModel(QObject *parent) : QObject(parent)
{
    m_input.setGuard(ConsoleInput::Guard::askFirst);
}

void ServiceConsoleModel::setSession(BoxSession *session)
{
    if (!switchSession(m_session, session, this))
        return;
    if (m_session) {
        QObject::connect(m_session, &BoxSession::lineModeChanged, this,
                         &ServiceConsoleModel::lineModeChanged);
        QObject::connect(m_session, &BoxSession::flashOwnsLineChanged, this,
                         &ServiceConsoleModel::lineOwnedChanged);
    }
    m_input.setSession(session);
    emit sessionChanged();
    // The index is read from the session, so a new session can change it without a signal of its
    // own.
    emit lineModeChanged();
}

void ServiceConsoleModel::setAsker(Asker *asker)
{
    if (asker == m_input.asker())
        return;
    m_input.setAsker(asker);
    emit askerChanged();
}

void ServiceConsoleModel::setUnlocked(bool unlocked)
{
    if (unlocked == m_unlocked)
        return;
    m_unlocked = unlocked;
    emit unlockedChanged();
}

bool ServiceConsoleModel::lineOwned() const
{
    return m_session && m_session->flashOwnsLine();
}

// Labels follow the order of allLineModes(), which the index getter and setter also count in; a
// label's position is therefore its mode's index.
QStringList ServiceConsoleModel::lineModeLabels() const
{
    QStringList labels;
    for (LineMode mode : allLineModes())
        labels.append(Strings::text(QStringLiteral("service.line_mode.") + rawValue(mode)));
    return labels;
}

int ServiceConsoleModel::lineModeIndex() const
{
    return m_session ? int(allLineModes().indexOf(m_session->lineMode())) : -1;
}

// An index outside the list, such as -1 for no choice, is ignored.
void ServiceConsoleModel::setLineModeIndex(int index)
{
    // The session keeps the mode for the next open; the open port is left as it is.
    if (m_session && index >= 0 && index < allLineModes().size())
        m_session->setLineMode(allLineModes().at(index));
}

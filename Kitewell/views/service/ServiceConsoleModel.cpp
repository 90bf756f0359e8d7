#include "service/ServiceConsoleModel.h"

#include "CommandCatalog.h"
#include "Redactor.h"
#include "common/Strings.h"
#include "common/ViewSession.h"
#include "log/LogShown.h"

ServiceConsoleModel::ServiceConsoleModel(QObject *parent) : QObject(parent) {}

void ServiceConsoleModel::setSession(BoxSession *session)
{
    if (!switchSession(m_session, session, this))
        return;
    if (m_session) {
        QObject::connect(m_session, &BoxSession::connChanged, this,
                         &ServiceConsoleModel::updateCanSend);
        QObject::connect(m_session, &BoxSession::lineModeChanged, this,
                         &ServiceConsoleModel::lineModeChanged);
        QObject::connect(m_session, &BoxSession::flashOwnsLineChanged, this, [this] {
            emit lineOwnedChanged();
            updateCanSend();
        });
    }
    updateCanSend();
    emit sessionChanged();
    emit lineModeChanged();
}

void ServiceConsoleModel::setUnlocked(bool unlocked)
{
    if (unlocked == m_unlocked)
        return;
    m_unlocked = unlocked;
    emit unlockedChanged();
}

void ServiceConsoleModel::setLine(const QString &line)
{
    m_history.endWalk();
    showLine(line);
}

void ServiceConsoleModel::showLine(const QString &line)
{
    if (line == m_line)
        return;
    m_line = line;
    emit lineChanged();
    updateCanSend();
}

QStringList ServiceConsoleModel::history() const
{
    return m_history.newestFirst();
}

bool ServiceConsoleModel::canSend() const
{
    return m_canSend;
}

bool ServiceConsoleModel::lineOwned() const
{
    return m_session && m_session->flashOwnsLine();
}

void ServiceConsoleModel::updateCanSend()
{
    const bool can = m_session && m_session->conn().isConnected() && !lineOwned() &&
                     !QuickLine::trimmed(m_line).isEmpty();
    if (can == m_canSend)
        return;
    m_canSend = can;
    emit canSendChanged();
}

QString ServiceConsoleModel::confirmMessage() const
{
    return Strings::format(QStringLiteral("service.confirm_risky"), {Redactor::redactSent(m_line)});
}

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

void ServiceConsoleModel::setLineModeIndex(int index)
{
    // The session keeps the mode for the next open; the open port is left as it is.
    if (m_session && index >= 0 && index < allLineModes().size())
        m_session->setLineMode(allLineModes().at(index));
}

bool ServiceConsoleModel::risky(const QString &line)
{
    const QString t = QuickLine::trimmed(line);
    for (const QString &entry : CommandCatalog::serviceOnly()) {
        if (t.startsWith(QuickLine::trimmed(entry)))
            return true;
    }
    return t.startsWith(QStringLiteral("fact"));
}

void ServiceConsoleModel::submit()
{
    if (risky(m_line))
        setAskSend(true);
    else
        sendNow();
}

void ServiceConsoleModel::confirmSend()
{
    if (!m_askSend)
        return;
    setAskSend(false);
    sendNow();
}

void ServiceConsoleModel::cancelSend()
{
    setAskSend(false);
}

void ServiceConsoleModel::setAskSend(bool ask)
{
    if (ask == m_askSend)
        return;
    m_askSend = ask;
    emit askSendChanged();
}

void ServiceConsoleModel::sendNow()
{
    const QString t = QuickLine::trimmed(m_line);
    if (t.isEmpty())
        return;
    const SendResult result = m_session ? m_session->send(t) : SendResult::notConnected;
    if (result == SendResult::lineBreak || result == SendResult::heldByFlash)
        return;
    if (m_history.record(t))
        emit historyChanged();
    setLine(QString());
}

void ServiceConsoleModel::chooseHistory(int row)
{
    if (const auto entry = m_history.newestAt(row))
        setLine(*entry);
}

void ServiceConsoleModel::historyUp()
{
    if (const auto shown = m_history.up(m_line))
        showLine(*shown);
}

void ServiceConsoleModel::historyDown()
{
    if (const auto shown = m_history.down())
        showLine(*shown);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lan/LanPageModel.h"

#include "common/Callout.h"
#include "common/SaveFile.h"
#include "common/Strings.h"
#include "common/ViewSession.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QtConcurrentRun>

#include <qcoro/qcorofuture.h>

Q_LOGGING_CATEGORY(lcLanPage, "kitewell.views.lan")

namespace {

// A download answered with anything but a usable dump shows at most this much of the answer.
constexpr qsizetype shownBodyBytes = 2000;

QString symbolFor(const LanAction &action)
{
    switch (action.kind) {
    case LanAction::Kind::read:
        return QStringLiteral("doc.text.magnifyingglass");
    case LanAction::Kind::download:
        return QStringLiteral("arrow.down.doc");
    case LanAction::Kind::action:
        break;
    }
    return action.risk == Risk::destructive ? QStringLiteral("trash")
                                            : QStringLiteral("arrow.clockwise");
}

// The status in words where it says something of its own: the action missing from the box's
// firmware, access refused, the box failing; the number stays in the sentence.
QString httpCodeLine(int status)
{
    const char *key = status == 404                   ? "lan.http_missing"
                      : status == 403                 ? "lan.http_denied"
                      : status >= 500 && status < 600 ? "lan.http_failed"
                                                      : "lan.http_code";
    return Strings::format(QString::fromLatin1(key), {QString::number(status)});
}

} // namespace

LanPageModel::LanPageModel(QObject *parent) : QObject(parent) {}

void LanPageModel::setSession(BoxSession *session)
{
    if (!switchSession(m_session, session, this))
        return;
    if (m_session) {
        QObject::connect(m_session, &BoxSession::stateChanged, this, &LanPageModel::boxChanged);
        QObject::connect(m_session, &BoxSession::stateChanged, this,
                         &LanPageModel::otherBoxChanged);
    }
    emit sessionChanged();
    emit boxChanged();
}

void LanPageModel::setAsker(Asker *asker)
{
    if (asker == m_asker)
        return;
    m_asker = asker;
    emit askerChanged();
}

void LanPageModel::setHost(const QString &host)
{
    if (host == m_host)
        return;
    const bool could = canRun();
    m_host = host;
    // What another address answered says nothing of this one.
    setOutput(QString());
    m_identified = false;
    learn(std::nullopt);
    emit hostChanged();
    if (canRun() != could)
        emit canRunChanged();
}

bool LanPageModel::canTakeFromBox() const
{
    return reportedAddress().has_value();
}

std::optional<BoxAddress> LanPageModel::reportedAddress() const
{
    const std::optional<QString> ip = m_session ? m_session->state().lanIP() : std::nullopt;
    if (!ip)
        return std::nullopt;
    return LanClient::boxAddress(*ip, m_session->lanPort().has_value());
}

QVariantList LanPageModel::actions() const
{
    QVariantList out;
    for (const LanAction &action : LanCatalog::all()) {
        QColor tint;
        if (action.risk == Risk::change)
            tint = Tint::orange();
        else if (action.risk == Risk::destructive)
            tint = Tint::red();
        out.append(QVariantMap{{QStringLiteral("id"), action.id},
                               {QStringLiteral("title"), Strings::text(action.titleKey())},
                               {QStringLiteral("detail"), Strings::text(action.detailKey())},
                               {QStringLiteral("symbol"), symbolFor(action)},
                               {QStringLiteral("risk"), rawValue(action.risk)},
                               // Invalid for reads: they take the text colour.
                               {QStringLiteral("tint"), tint}});
    }
    return out;
}

bool LanPageModel::isValidAddress(const QString &host)
{
    return !host.isEmpty() && !BoxCommand::validate(host, ParamKind::ipv4());
}

std::optional<QString> LanPageModel::outputFor(const LanAction &action, const LanResult &result)
{
    return shownFor(action, result).text;
}

LanPageModel::Shown LanPageModel::shownFor(const LanAction &action, const LanResult &result)
{
    if (!result.ok()) {
        // A box that restarts drops the connection before it answers: that is the expected end.
        // An erasing action sent once whose connection dropped may or may not have been done.
        const bool dropped = result.error->code == QNetworkReply::RemoteHostClosedError;
        const char *key = action.id == u"restart"                       ? "lan.restart_sent"
                          : dropped && action.risk == Risk::destructive ? "lan.closed_before_answer"
                                                                        : "lan.unreachable";
        return {Strings::text(QString::fromLatin1(key)) + u'\n' + result.error->description};
    }
    if (result.redirect) {
        return {Strings::format(QStringLiteral("lan.redirected"),
                                {result.redirect->toDisplayString()}) +
                u'\n' + httpCodeLine(result.status)};
    }
    if (result.status == 401)
        return {Strings::text(QStringLiteral("lan.auth_needed"))};
    if (action.kind != LanAction::Kind::download) {
        const LanCatalog::Preview shown = LanCatalog::preview(result.body);
        return {result.status == 200 ? shown.text
                                     : httpCodeLine(result.status) + u'\n' + shown.text,
                shown.cut};
    }
    if (result.status == 200 && !result.body.isEmpty())
        return {};
    if (result.status == 404)
        return {Strings::text(QStringLiteral("lan.coredump_none"))};
    return {httpCodeLine(result.status) + u'\n' +
            QString::fromUtf8(result.body.left(shownBodyBytes))};
}

void LanPageModel::appeared()
{
    if (m_host.isEmpty())
        takeFromBox();
}

void LanPageModel::takeFromBox()
{
    // The field takes the address alone: the port comes from the LAN port setting.
    if (const std::optional<BoxAddress> reported = reportedAddress())
        setHost(reported->address);
}

void LanPageModel::openPanel()
{
    if (hostValid())
        QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + m_host + u'/'));
}

void LanPageModel::start(const QString &id)
{
    const std::optional<LanAction> action = LanCatalog::action(id);
    if (!action || !canRun() || m_asking)
        return;
    if (action->risk == Risk::read)
        run(*action);
    else
        askThenRun(*action);
}

QCoro::Task<> LanPageModel::askThenRun(LanAction action)
{
    if (!m_asker)
        co_return;
    QPointer self(this);
    m_asking = true;
    // The question names the box that would restart or erase, which may not be the cable's.
    setWorking(true);
    co_await identify();
    if (!self)
        co_return;
    setWorking(false);
    const WordQuestion question{.title = Strings::text(action.titleKey()),
                                .detail = Strings::text(action.detailKey()) +
                                          QStringLiteral("\n\n") + boxAtAddress()};
    const bool yes = co_await m_asker->approve(action.risk, question);
    if (!self)
        co_return;
    m_asking = false;
    if (yes && canRun())
        run(action);
}

QString LanPageModel::requestHost() const
{
    return BoxAddress{m_host, std::nullopt}.host(m_session ? m_session->lanPort() : std::nullopt);
}

QCoro::Task<> LanPageModel::run(LanAction action)
{
    if (m_working)
        co_return;
    QPointer self(this);
    setWorking(true);
    // An action that changes or erases the box reaches it at most once. (Two plain awaits: GCC 12
    // mishandles the result of a co_await inside a conditional expression.)
    LanResult result;
    if (action.risk == Risk::read)
        result = co_await LanClient::get(requestHost(), action.path, m_timings);
    else
        result = co_await LanClient::getOnce(requestHost(), action.path, m_timings);
    if (!self)
        co_return;
    qCDebug(lcLanPage) << action.id << "answered" << result.status;
    if (result.ok() && action.kind != LanAction::Kind::download) {
        if (const std::optional<BoxIdentity> identity = identityIn(result.body)) {
            m_identified = true;
            learn(identity);
        }
    }
    // A large answer is made into text off the main thread: the window keeps answering.
    const Shown shown = co_await QtConcurrent::run(&LanPageModel::shownFor, action, result);
    if (!self)
        co_return;
    if (shown.text) {
        setOutput(*shown.text, shown.cut ? result.body : QByteArray());
        setWorking(false);
        co_return;
    }
    // A crash dump (up to 64 MiB): held only here, in the answer, while the save dialog is open;
    // the request stays under way until it has answered. It is named after the box that sent
    // it, which need not be the one on the cable.
    co_await identify();
    if (!self)
        co_return;
    const std::optional<QString> uid =
        m_atAddress ? std::optional<QString>(m_atAddress->dev) : std::nullopt;
    const FileQuestion question{.proposedName = dumpFileName(uid, m_host),
                                .title = Strings::text(QStringLiteral("lan.coredump.title"))};
    const Asker::Bytes dump = [&body = result.body] { return &body; };
    std::optional<SaveFile::Outcome> saved;
    if (m_asker)
        saved = co_await m_asker->save(question, dump);
    if (!self)
        co_return;
    if (saved) {
        // The count chooses the plural form; the path fills %1.
        setOutput(saved->ok()
                      ? Strings::substitute(qtTrId("lan.coredump_saved", int(result.body.size())),
                                            {saved->path})
                      : SaveFile::failureText(*saved));
    }
    setWorking(false);
}

void LanPageModel::copy()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(m_cutAnswer.isNull() ? m_output : QString::fromUtf8(m_cutAnswer));
    }
}

QString LanPageModel::outputNote() const
{
    if (m_cutAnswer.isNull())
        return QString();
    const QLocale locale;
    return Strings::format(
        QStringLiteral("lan.preview_note"),
        {locale.formattedDataSize(LanCatalog::previewLimit, 0, QLocale::DataSizeIecFormat),
         locale.formattedDataSize(m_cutAnswer.size(), 1, QLocale::DataSizeSIFormat)});
}

QStringList LanPageModel::pieces(const QString &text)
{
    QStringList out;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = std::min(text.size(), at + pieceLength);
        if (end < text.size()) {
            // After the last line break in the piece's second half, else where the length ends.
            const qsizetype lineEnd = text.lastIndexOf(u'\n', end - 1);
            if (lineEnd >= at + pieceLength / 2)
                end = lineEnd + 1;
        }
        // The piece's own line break would show as an empty line under it.
        const qsizetype shown = end - at - (text.at(end - 1) == u'\n' ? 1 : 0);
        out.append(text.sliced(at, shown));
        at = end;
    }
    return out;
}

void LanPageModel::saveAnswer()
{
    if (!m_cutAnswer.isNull() && !m_working && !m_asking)
        saveWholeAnswer();
}

QCoro::Task<> LanPageModel::saveWholeAnswer()
{
    if (!m_asker)
        co_return;
    QPointer self(this);
    setWorking(true);
    // Held here, shared with the page's copy, while the dialog is open.
    const QByteArray answer = m_cutAnswer;
    const Asker::Bytes bytes = [&answer] { return &answer; };
    const FileQuestion question{.proposedName = QStringLiteral("lan-answer-") +
                                                SaveFile::safeNamePart(m_host) +
                                                QStringLiteral(".txt"),
                                .title = Strings::text(QStringLiteral("lan.save_answer"))};
    const std::optional<SaveFile::Outcome> saved = co_await m_asker->save(question, bytes);
    if (!self)
        co_return;
    setWorking(false);
    if (saved && !saved->ok())
        m_asker->tellNotSaved(SaveFile::failureText(*saved));
}

void LanPageModel::setOutput(const QString &output, const QByteArray &cutAnswer)
{
    if (output == m_output && cutAnswer.isNull() == m_cutAnswer.isNull())
        return;
    m_output = output;
    m_pieces = pieces(output);
    m_cutAnswer = cutAnswer;
    emit outputChanged();
}

void LanPageModel::setWorking(bool working)
{
    if (working == m_working)
        return;
    const bool could = canRun();
    m_working = working;
    emit workingChanged();
    if (canRun() != could)
        emit canRunChanged();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/CommandCardModel.h"

#include "CommandCatalog.h"
#include "common/Callout.h"
#include "common/Strings.h"
#include "common/ViewSession.h"

#include <QLoggingCategory>

// Takes one command card from typed values to a sent line. setCommandId() loads the command and
// resets the values, setValue() changes them, and start() checks that they render before it goes
// on by risk: a read goes straight to run(), the others through askThenRun(), which awaits the
// asker first. run() renders the line again and hands it to m_answer, whose signals then refresh
// the progress state and the answer text. canRun() is tested both in start() and after the
// question, since the session can change in between.
Q_LOGGING_CATEGORY(lcCards, "kitewell.views.cards")

namespace {

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

} // namespace

CommandCardModel::CommandCardModel(QObject *parent) : QObject(parent)
{
    // The indicator goes when the window closes, also when the box stays silent.
    QObject::connect(&m_answer, &AnswerWindow::openChanged, this,
                     &CommandCardModel::inProgressChanged);
    QObject::connect(&m_answer, &AnswerWindow::linesChanged, this, [this] {
        // Dropped before the signal, so a slot that reads answer() at once joins the new lines
        // instead of getting the old text.
        m_answerText.reset();
        emit answerChanged();
    });
}

void CommandCardModel::setSession(BoxSession *session)
{
    if (!switchSession(m_session, session, this))
        return;
    m_answer.setSession(m_session);
    if (m_session) {
        QObject::connect(m_session, &BoxSession::connChanged, this,
                         &CommandCardModel::lineStateChanged);
        QObject::connect(m_session, &BoxSession::flashOwnsLineChanged, this,
                         &CommandCardModel::lineStateChanged);
    }
    emit sessionChanged();
    // The new session may already be connected and send no signal of its own, so canRun is brought
    // up to date here.
    lineStateChanged();
}

void CommandCardModel::setAsker(Asker *asker)
{
    if (asker == m_asker)
        return;
    m_asker = asker;
    emit askerChanged();
}

void CommandCardModel::setCommandId(const QString &id)
{
    // The id already shown returns early and keeps the typed values. An unknown id leaves
    // commandId() empty, so setting it a second time does not stop here but warns and clears
    // again.
    if (id == commandId())
        return;
    m_command = CommandCatalog::command(id);
    if (!m_command)
        qCWarning(lcCards) << "no command with the id" << id;
    // Cleared before the defaults go in: fillChoiceDefaults() skips names already in the map, so a
    // value of the previous command would otherwise survive under the same parameter name.
    m_values.clear();
    fillChoiceDefaults();
    emit commandChanged();
    emit valuesChanged();
    lineStateChanged();
}

// A picker sends a value without being touched: its placeholder, else its first choice.
void CommandCardModel::fillChoiceDefaults()
{
    if (!m_command)
        return;
    for (const Param &param : m_command->params) {
        if (param.kind.kind != ParamKind::Case::choice || m_values.contains(param.name))
            continue;
        // With the choices "on" and "off", a placeholder "off" gives "off" and an empty
        // placeholder gives "on". With neither, the name stays out of the map.
        const QString shown = !param.placeholder.isEmpty()    ? param.placeholder
                              : !param.kind.choices.isEmpty() ? param.kind.choices.first()
                                                              : QString();
        if (!shown.isEmpty())
            m_values.insert(param.name, shown);
    }
}

QString CommandCardModel::title() const
{
    return m_command ? Strings::text(m_command->titleKey()) : QString();
}

QString CommandCardModel::detail() const
{
    return m_command ? Strings::text(m_command->detailKey()) : QString();
}

QString CommandCardModel::erases() const
{
    return m_command && m_command->risk == Risk::destructive
               ? Strings::text(QStringLiteral("cmd.") + m_command->id + QStringLiteral(".erases"))
               : QString();
}

QString CommandCardModel::risks() const
{
    return m_command && m_command->risk == Risk::change
               ? Strings::text(QStringLiteral("cmd.") + m_command->id + QStringLiteral(".risk"))
               : QString();
}

QString CommandCardModel::lineTemplate() const
{
    return m_command ? m_command->lineTemplate : QString();
}

QString CommandCardModel::risk() const
{
    return m_command ? rawValue(m_command->risk) : QString();
}

QString CommandCardModel::riskText() const
{
    return m_command ? Strings::text(QStringLiteral("a11y.risk.") + risk()) : QString();
}

QString CommandCardModel::riskDetail() const
{
    return m_command
               ? Strings::text(QStringLiteral("a11y.risk.") + risk() + QStringLiteral(".detail"))
               : QString();
}

QString CommandCardModel::riskIcon() const
{
    // A card without a command counts as a read here and in riskTint(), so it still gets an icon
    // and a tint; runLabel() gives it the general label instead.
    switch (m_command ? m_command->risk : Risk::read) {
    case Risk::read:
        return QStringLiteral("eye");
    case Risk::change:
        return QStringLiteral("slider.horizontal.3");
    case Risk::destructive:
        return QStringLiteral("exclamationmark.triangle.fill");
    }
    return {};
}

QColor CommandCardModel::riskTint() const
{
    switch (m_command ? m_command->risk : Risk::read) {
    case Risk::read:
        return Tint::secondary();
    case Risk::change:
        return Tint::orange();
    case Risk::destructive:
        return Tint::red();
    }
    return {};
}

QColor CommandCardModel::background() const
{
    const bool destructive = m_command && m_command->risk == Risk::destructive;
    return withAlpha(riskTint(), destructive ? 0.07 : 0.06);
}

QString CommandCardModel::runLabel() const
{
    const bool read = m_command && m_command->risk == Risk::read;
    return Strings::text(read ? QStringLiteral("cmd.run.read") : QStringLiteral("cmd.run"));
}

QVariantList CommandCardModel::params() const
{
    QVariantList out;
    if (!m_command)
        return out;
    for (const Param &param : m_command->params) {
        const bool choice = param.kind.kind == ParamKind::Case::choice;
        QString label = Strings::text(param.labelKey);
        if (param.optional && !choice)
            label += u' ' + Strings::text(QStringLiteral("param.optional"));
        out.append(QVariantMap{
            {QStringLiteral("name"), param.name},
            {QStringLiteral("label"), label},
            {QStringLiteral("kind"), choice ? QStringLiteral("choice") : QStringLiteral("field")},
            {QStringLiteral("choices"), param.kind.choices},
            {QStringLiteral("placeholder"), param.placeholder},
            {QStringLiteral("masked"), param.labelKey == u"param.password"},
        });
    }
    return out;
}

QVariantMap CommandCardModel::values() const
{
    QVariantMap out;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

void CommandCardModel::setValue(const QString &name, const QString &text)
{
    // value() gives an empty string for a name that is not in the map, so contains() is what lets
    // a first empty text through as a change.
    if (m_values.value(name) == text && m_values.contains(name))
        return;
    m_values.insert(name, text);
    emit valuesChanged();
}

bool CommandCardModel::canRun() const
{
    return m_session && m_command && m_session->conn().isConnected() && !m_session->flashOwnsLine();
}

QString CommandCardModel::answer() const
{
    if (!m_answerText)
        m_answerText = m_answer.lines().join(u'\n');
    return *m_answerText;
}

void CommandCardModel::start()
{
    if (!canRun() || m_asking)
        return;
    setError(QString());
    // This render only checks the values: its line is dropped and run() makes its own.
    const RenderResult rendered = m_command->render(m_values);
    if (!rendered.ok()) {
        const CommandError &e = *rendered.error;
        QString text = Strings::text(e.key);
        if (e.param)
            text += QStringLiteral(" — ") + Strings::text(*e.param);
        setError(text);
        return;
    }
    if (m_command->risk == Risk::read)
        run();
    else
        askThenRun();
}

QCoro::Task<> CommandCardModel::askThenRun()
{
    if (!m_asker)
        co_return;
    // The card may be destroyed during the await, so self is tested before m_asking or any other
    // member is touched.
    QPointer self(this);
    // Set after the asker check, so a card without an asker is not left blocked: start() does
    // nothing while this is true.
    m_asking = true;
    const WordQuestion action{
        .title = title(), .detail = detail(), .erases = erases(), .risks = risks()};
    const bool yes = co_await m_asker->approve(m_command->risk, action);
    if (!self)
        co_return;
    m_asking = false;
    // The line may have gone, or an update taken it, while the question was open.
    if (yes && canRun())
        run();
}

void CommandCardModel::run()
{
    if (!m_session || !m_command)
        return;
    // Rendered from the values as they are now, since run() can also be called without start(). A
    // refused render sends nothing and leaves the error text alone.
    const RenderResult rendered = m_command->render(m_values);
    if (!rendered.ok())
        return;
    // The wait is in seconds: 2.5 becomes 2500 ms, and the window may stay open 3500 ms unless
    // setProgressDuration() gave another limit. Rounding keeps a product just below a whole number
    // from losing a millisecond.
    const auto wait = std::chrono::milliseconds(qRound64(m_command->wait * 1000));
    m_answer.send(*rendered.line, m_progressDuration.value_or(wait + std::chrono::seconds(1)));
}

void CommandCardModel::setProgressDuration(std::optional<std::chrono::milliseconds> duration)
{
    m_progressDuration = duration;
}

void CommandCardModel::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    emit errorChanged();
}

void CommandCardModel::lineStateChanged()
{
    const bool can = canRun();
    // m_canRun holds the value last announced, while canRun() works it out afresh. A session
    // signal that leaves the result as it was ends here, without a signal to the view.
    if (can == m_canRun)
        return;
    m_canRun = can;
    emit canRunChanged();
}

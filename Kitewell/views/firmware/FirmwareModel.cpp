// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FirmwareModel.h"

#include "common/Strings.h"
#include "common/ViewSession.h"

#include <QLocale>

#include <chrono>

using Kind = FirmwareFlasher::Phase::Kind;

namespace {

// The desktop's file-size style: SI units, one decimal ("1.2 MB").
QString dataSize(double bytes)
{
    return QLocale().formattedDataSize(qint64(bytes), 1, QLocale::DataSizeSIFormat);
}

// A steady clock never jumps when the system time is set, so a measured pace and the time left
// stay true.
qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

FirmwareModel::FirmwareModel(QObject *parent) : QObject(parent), m_clock(steadyMs)
{
    // Each tick emits only transferChanged, so once a second just the speed and the time left are
    // read again, not the whole page.
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &FirmwareModel::transferChanged);
}

void FirmwareModel::setSession(BoxSession *session)
{
    // For the same session nothing is connected again; otherwise each signal would reach changed()
    // twice.
    if (!switchSession(m_session, session, this))
        return;
    if (m_session) {
        for (auto signal :
             {&BoxSession::connChanged, &BoxSession::stateChanged, &BoxSession::busyChanged})
            QObject::connect(m_session, signal, this, &FirmwareModel::changed);
    }
    emit sessionChanged();
    emit changed();
}

void FirmwareModel::setFlasher(FirmwareFlasher *flasher)
{
    if (flasher == m_flasher)
        return;
    if (m_flasher)
        m_flasher->QObject::disconnect(this);
    m_flasher = flasher;
    // A pace measured on the old flasher's run says nothing about the new one's.
    m_estimate.reset();
    if (m_flasher) {
        connect(m_flasher, &FirmwareFlasher::phaseChanged, this, &FirmwareModel::phaseArrived);
        for (auto signal : {&FirmwareFlasher::uidChanged, &FirmwareFlasher::currentChanged,
                            &FirmwareFlasher::codeChanged, &FirmwareFlasher::pastChanged})
            connect(m_flasher, signal, this, &FirmwareModel::changed);
    }
    emit flasherChanged();
    emit changed();
    // The speed and the time left listen to transferChanged alone, so changed() would leave them
    // with the old flasher's values.
    emit transferChanged();
}

void FirmwareModel::setAsker(Asker *asker)
{
    if (asker == m_asker)
        return;
    m_asker = asker;
    emit askerChanged();
}

void FirmwareModel::setClock(Clock clock)
{
    // An empty function falls back to the steady clock, since calling an empty std::function in
    // now() would throw.
    m_clock = clock ? std::move(clock) : Clock(steadyMs);
}

qint64 FirmwareModel::now() const
{
    return m_clock();
}

FirmwareFlasher::Phase FirmwareModel::currentPhase() const
{
    // Without a flasher this is a default phase, so the readers below need no null check of their
    // own.
    return m_flasher ? m_flasher->phase() : FirmwareFlasher::Phase{};
}

bool FirmwareModel::busy() const
{
    return currentPhase().busy();
}

// A support report being built talks to the box too: nothing else may start meanwhile.
bool FirmwareModel::sessionFree() const
{
    // connected() comes first because it also rules out a null session before busy() is called on
    // it.
    return connected() && !m_session->busy();
}

void FirmwareModel::phaseArrived()
{
    const FirmwareFlasher::Phase p = currentPhase();
    // A wait for the box is no progress: the pace stays as it was measured.
    if (p.kind == Kind::sending && !p.waiting)
        m_estimate.observe(p.done, p.total, now());
    else if (p.kind != Kind::sending)
        m_estimate.reset();
    // The tick runs only while there is a pace to count down with. During a wait for the box,
    // before enough blocks are measured and outside sending, the texts do not change by
    // themselves.
    if (p.kind == Kind::sending && !p.waiting && m_estimate.blocksPerSecond())
        m_tick.start();
    else
        m_tick.stop();
    emit changed();
    emit transferChanged();
}

bool FirmwareModel::connected() const
{
    return m_session && m_session->conn().isConnected();
}

bool FirmwareModel::showConnectionNotice() const
{
    // A running operation or a failure on show takes the place of this notice, even when the box
    // is not connected.
    return !connected() && !busy() && currentPhase().kind != Kind::failed;
}

QString FirmwareModel::box() const
{
    // The flasher's own reading wins, the session's state is the second choice, and a dash stands
    // for a box that has named itself to neither.
    std::optional<QString> uid = m_flasher ? m_flasher->uid() : std::nullopt;
    if (!uid && m_session)
        uid = m_session->state().boxName();
    return uid.value_or(QStringLiteral("\u2014"));
}

QString FirmwareModel::current() const
{
    std::optional<QString> version = m_flasher ? m_flasher->current() : std::nullopt;
    if (!version && m_session)
        version = m_session->state().value(QStringLiteral("fw"));
    return version.value_or(QStringLiteral("\u2014"));
}

QString FirmwareModel::code() const
{
    return m_flasher ? m_flasher->code() : QString();
}

void FirmwareModel::setCode(const QString &code)
{
    // Nothing is emitted here: the flasher's codeChanged is connected to changed(), which makes
    // the page read the code back.
    if (m_flasher)
        m_flasher->setCode(code);
}

bool FirmwareModel::codeEnabled() const
{
    return !busy();
}

bool FirmwareModel::canCheck() const
{
    // The raw text counts: a code of spaces may be checked and is then refused by its format.
    return sessionFree() && !busy() && !code().isEmpty();
}

QString FirmwareModel::phase() const
{
    return rawValue(currentPhase().kind);
}

QString FirmwareModel::busyText() const
{
    switch (currentPhase().kind) {
    case Kind::identifying:
        return Strings::text(QStringLiteral("fw.identifying"));
    case Kind::checking:
        return Strings::text(QStringLiteral("fw.checking"));
    case Kind::downloading:
        return Strings::text(QStringLiteral("fw.downloading"));
    case Kind::waitingReady:
        return Strings::text(QStringLiteral("fw.waiting_ready"));
    case Kind::rebooting:
        return Strings::text(QStringLiteral("fw.rebooting"));
    // The other phases have no busy line; sending, for one, has its percentage, speed and time
    // left instead.
    default:
        return {};
    }
}

bool FirmwareModel::canCancel() const
{
    // The box restarts on its own: there is nothing left to cancel.
    return busy() && currentPhase().kind != Kind::rebooting;
}

QString FirmwareModel::failureText(const QString &key, const std::optional<QString> &detail)
{
    const QString message = Strings::text(key);
    if (!detail)
        return message;
    // With the detail "7", a text "Error %1" becomes "Error 7", while "No answer" becomes "No
    // answer (7)", so the detail is shown either way.
    if (message.contains(QLatin1String("%1")))
        return Strings::substitute(message, {*detail});
    return message + QStringLiteral(" (") + *detail + u')';
}

Callout FirmwareModel::outcome() const
{
    const FirmwareFlasher::Phase p = currentPhase();
    switch (p.kind) {
    case Kind::upToDate:
        return {QStringLiteral("checkmark.seal"), Tint::green(),
                Strings::text(QStringLiteral("fw.up_to_date"))};
    case Kind::finished:
        return {QStringLiteral("checkmark.seal.fill"), Tint::green(),
                Strings::format(QStringLiteral("fw.finished"), {p.version})};
    case Kind::failed:
        return {QStringLiteral("xmark.octagon"), Tint::red(), failureText(p.key, p.detail)};
    // The empty text of this result is what hasOutcome() takes as no notice.
    default:
        return {};
    }
}

QString FirmwareModel::historyText() const
{
    const std::optional<FirmwareFlasher::Past> past = m_flasher ? m_flasher->past() : std::nullopt;
    if (!past)
        return {};
    const QString at = QLocale().toString(past->at.time(), QLocale::ShortFormat);
    if (past->phase.kind != Kind::finished)
        return Strings::format(QStringLiteral("fw.history.failed"),
                               {at, failureText(past->phase.key, past->phase.detail)});
    const QString now = current();
    // current() gives this dash when no version is known, and the text then leaves the present
    // version out. The two literals must stay the same, or the dash would be shown as a version.
    if (now == u"\u2014")
        return Strings::format(QStringLiteral("fw.history.finished_unread"),
                               {past->phase.version, at});
    return Strings::format(QStringLiteral("fw.history.finished"), {past->phase.version, at, now});
}

QString FirmwareModel::offerText() const
{
    const FirmwareFlasher::Phase p = currentPhase();
    // The offer is optional even in the offered phase, so both are checked before it is
    // dereferenced.
    if (p.kind != Kind::offered || !p.offer)
        return {};
    const FirmwareFlash::Offer &offer = *p.offer;
    // Any channel other than "beta" is shown as stable.
    const QString channel = offer.channel == QLatin1String("beta")
                                ? Strings::text(QStringLiteral("fw.channel.beta"))
                                : Strings::text(QStringLiteral("fw.channel.stable"));
    return Strings::format(QStringLiteral("fw.offered"),
                           {offer.version, channel, dataSize(double(offer.size))});
}

bool FirmwareModel::canFlash() const
{
    return sessionFree() && !busy();
}

qint64 FirmwareModel::done() const
{
    const FirmwareFlasher::Phase p = currentPhase();
    return p.kind == Kind::sending ? p.done : 0;
}

qint64 FirmwareModel::progressTotal() const
{
    const FirmwareFlasher::Phase p = currentPhase();
    // A total of 0 or 1 and every phase but sending give 1, so percentText() can divide by it.
    return p.kind == Kind::sending && p.total >= 2 ? p.total : 1;
}

QString FirmwareModel::percentText() const
{
    // Whole-number division rounds down: 199 of 200 blocks give 99 %, and 100 % appears only once
    // every block is done.
    return Strings::format(
        QStringLiteral("fw.sending"),
        {QString::number(done() * 100 / progressTotal()) + QStringLiteral(" %")});
}

QString FirmwareModel::rateText() const
{
    const std::optional<double> pace = m_estimate.blocksPerSecond();
    if (currentPhase().kind != Kind::sending || currentPhase().waiting || !pace)
        return {};
    // The pace counts blocks, so it is multiplied by the bytes in one block to give bytes per
    // second.
    return Strings::format(QStringLiteral("fw.rate"),
                           {dataSize(*pace * double(FirmwareFlash::chunk))});
}

std::optional<qint64> FirmwareModel::shownMsLeft() const
{
    const FirmwareFlasher::Phase p = currentPhase();
    if (p.kind != Kind::sending || p.waiting || p.done >= p.total)
        return std::nullopt;
    const std::optional<qint64> left = m_estimate.msLeft(now());
    if (!left)
        return std::nullopt;
    // Rounded to the nearest second but never to zero while blocks are left: 1499 ms become 1000,
    // 1500 become 2000, and 200 become 1000.
    return std::max<qint64>(1, (*left + 500) / 1000) * 1000;
}

QString FirmwareModel::timeLeftText() const
{
    const FirmwareFlasher::Phase p = currentPhase();
    if (p.kind != Kind::sending || p.done >= p.total)
        return {};
    if (p.waiting)
        return Strings::text(QStringLiteral("fw.waiting_box"));
    // The cases above have ruled out a wait and a completed transfer, so an absent value here
    // means the pace is not measured yet.
    const std::optional<qint64> left = shownMsLeft();
    if (!left)
        return Strings::text(QStringLiteral("fw.measuring"));
    return Strings::format(QStringLiteral("fw.time_left"), {durationText(*left)});
}

QString FirmwareModel::durationText(qint64 ms)
{
    // Rounding comes before the split into minutes, so 59500 ms read 1 min 0 s and not 60 s; 65400
    // ms read 1 min 5 s.
    const qint64 seconds = std::max<qint64>(1, (ms + 500) / 1000);
    if (seconds < 60)
        return Strings::format(QStringLiteral("fw.duration.s"), {QString::number(seconds)});
    return Strings::format(QStringLiteral("fw.duration.min_s"),
                           {QString::number(seconds / 60), QString::number(seconds % 60)});
}

bool FirmwareModel::keepCable() const
{
    switch (currentPhase().kind) {
    case Kind::waitingReady:
    case Kind::sending:
    case Kind::rebooting:
        return true;
    default:
        return false;
    }
}

QString FirmwareModel::cableFreeText() const
{
    const FirmwareFlasher::Phase p = currentPhase();
    if (p.kind == Kind::finished)
        return Strings::text(QStringLiteral("fw.cable_free.finished"));
    // The box has been written to: the page says when that has stopped, unless the cable is out
    // already.
    if (p.kind == Kind::failed && FirmwareFlasher::wroteToBox(p.key) &&
        p.key != u"fw.err.cable_pulled")
        return Strings::text(QStringLiteral("fw.cable_free.stopped"));
    return {};
}

void FirmwareModel::check()
{
    // canCheck() also covers a missing flasher, because code() is then empty.
    if (canCheck())
        m_flasher->check();
}

void FirmwareModel::cancel()
{
    if (m_flasher)
        m_flasher->cancel();
}

void FirmwareModel::retry()
{
    // Only a failure is cleared, so a late call cannot reset a phase that is still running.
    if (m_flasher && currentPhase().kind == Kind::failed)
        m_flasher->setPhase(FirmwareFlasher::Phase{});
}

void FirmwareModel::askToFlash()
{
    const FirmwareFlasher::Phase p = currentPhase();
    if (p.kind != Kind::offered || !p.offer || !canFlash() || m_confirm)
        return;
    // The offer is copied before the coroutine starts, which reads it for the question. While it
    // is set, confirming() is true and a second call returns above.
    m_confirm = p.offer;
    emit confirmingChanged();
    confirmThenFlash();
}

QCoro::Task<> FirmwareModel::confirmThenFlash()
{
    // The model can be destroyed while the dialog is open. This guard lives in the coroutine's
    // frame, so it can be asked after the wait, before any member is touched.
    QPointer self(this);
    // From which version to which, when the box has said which it runs.
    QString message = Strings::text(QStringLiteral("fw.confirm.text"));
    // Only the flasher's reading is used here, without the session's value or the dash that
    // current() falls back to.
    const std::optional<QString> from = m_flasher ? m_flasher->current() : std::nullopt;
    if (from && m_confirm)
        message =
            Strings::format(QStringLiteral("fw.confirm.versions"), {*from, m_confirm->version}) +
            u' ' + message;
    const Confirmation question{.title = Strings::text(QStringLiteral("fw.confirm.title")),
                                .message = message,
                                .yesText = Strings::text(QStringLiteral("fw.confirm.yes"))};
    // Without an asker the answer stays no, so nothing is flashed unconfirmed.
    bool yes = false;
    if (m_asker)
        yes = co_await m_asker->confirm(question);
    if (!self)
        co_return;
    // Taking the offer out empties m_confirm before the signal, so listeners already read
    // confirming() as false. This happens on a no as well, which lets the user ask again.
    const std::optional<FirmwareFlash::Offer> offer = std::exchange(m_confirm, std::nullopt);
    emit confirmingChanged();
    // Another run (the unattended mode) may have started while the dialog was open; two runs
    // must never talk to the box at once.
    if (yes && offer && m_flasher && !busy())
        m_flasher->flash(*offer);
}

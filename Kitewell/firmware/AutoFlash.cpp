// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/AutoFlash.h"

#include "firmware/FirmwareFlasher.h"
#include "serial/BoxSession.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <unistd.h>

// Runs one firmware update from the update code to the result line with nobody at the screen.
// runIfAsked() settles its options, starts reporting phases, connects a port and, after a pause,
// drives the flasher through check() and, if that ends in an offer, flash(). The flasher's phase
// carries the outcome from step to step and decides the result and the exit status. Session and
// flasher are only borrowed, so their existence is tested again after waits.
Q_LOGGING_CATEGORY(lcAutoFlash, "kitewell.firmware.auto")

namespace AutoFlash {

void writeStandardOutput(const QByteArray &bytes)
{
    // A reader that went away (a closed pipe) must not end the update half way: SIGPIPE is held
    // back on this thread while writing, and the one the write raised is taken away unseen.
    sigset_t pipeSignal;
    sigset_t before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE that was pending before the write is not this function's to remove, so it is noted
    // here and left alone below.
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;

    bool readerGone = false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write() may take only part: if 4 of 10 bytes go out, done becomes 4 and the next round
        // offers the other 6.
        const ssize_t n =
            ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else {
            readerGone = n < 0 && errno == EPIPE;
            break; // nobody reads: the run goes on regardless
        }
    }

    if (readerGone && !alreadyPending) {
        // The zero timeout makes this a poll that cannot hang. It has to come before the old mask
        // returns, or the pending signal would be delivered then.
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

Options optionsFromEnvironment()
{
    Options options;
    bool ok = false;
    const int pause = qEnvironmentVariableIntValue("KITEWELL_AUTOFLASH_PAUSE_MS", &ok);
    // 250 sets both pauses to 250 ms; -1, 60001 or text that is no number leaves the defaults.
    if (ok && pause >= 0 && pause <= 60000)
        options.settle = options.quitPause = std::chrono::milliseconds(pause);
    return options;
}

// The options are taken by value because the coroutine still reads them after it has been
// suspended.
QCoro::Task<void> runIfAsked(BoxSession &session, FirmwareFlasher &flasher, Options options)
{
    const QString code = options.code.value_or(qEnvironmentVariable("KITEWELL_AUTOFLASH"));
    if (code.isEmpty()) {
        qCInfo(lcAutoFlash) << "no unattended update asked";
        co_return;
    }
    const bool quit = options.quit.value_or(qEnvironmentVariable("KITEWELL_AUTOFLASH_QUIT") ==
                                            QLatin1String("1"));
    const auto output = options.output ? options.output : writeStandardOutput;
    // Leaving the event loop, rather than the process at once, lets the window and the session
    // close in order.
    const auto exit =
        options.exit ? options.exit : [](int status) { QCoreApplication::exit(status); };
    QPointer<BoxSession> sessionAlive(&session);
    QPointer<FirmwareFlasher> flasherAlive(&flasher);

    FirmwareFlasher *const subject = &flasher;
    // Captures copies, since the connection can outlive this coroutine's frame; with the flasher
    // as context it ends when the flasher does.
    const auto writePhase = [output, subject] {
        output("phase " + subject->phase().description().toUtf8() + '\n');
    };
    // The signal tells only later changes, so the starting phase is written here.
    writePhase();
    QObject::connect(&flasher, &FirmwareFlasher::phaseChanged, &flasher, writePhase);

    session.refreshPorts();
    // A port in the options wins, then the variable, then the first listed. With none of them
    // nothing is connected here, yet the run goes on to a result line.
    std::optional<QString> port = options.port;
    if (!port && qEnvironmentVariableIsSet("KITEWELL_EXTRA_PORT"))
        port = qEnvironmentVariable("KITEWELL_EXTRA_PORT");
    else if (!port && !session.ports().isEmpty())
        port = session.ports().constFirst();
    session.setSelectedPort(port);
    if (port)
        session.connect();
    qCInfo(lcAutoFlash) << "unattended update on" << port.value_or(QStringLiteral("no port"));

    co_await QCoro::sleepFor(options.settle);
    // Either object may have been destroyed during the pause; the run then ends without a result
    // line.
    if (!sessionAlive || !flasherAlive)
        co_return;
    flasher.setCode(code);
    co_await flasher.check();
    if (!flasherAlive)
        co_return;
    // No confirmation: the variable is the consent.
    if (flasher.phase().kind == FirmwareFlasher::Phase::Kind::offered)
        co_await flasher.flash(*flasher.phase().offer);
    if (!flasherAlive)
        co_return;

    // Only finished counts as success: a box that is already up to date gives "RESULT fail" and
    // status 1.
    const bool finished = flasher.phase().kind == FirmwareFlasher::Phase::Kind::finished;
    output(finished ? QByteArrayLiteral("RESULT ok\n") : QByteArrayLiteral("RESULT fail\n"));
    if (!quit)
        co_return;
    co_await QCoro::sleepFor(options.quitPause);
    exit(finished ? 0 : 1);
}

} // namespace AutoFlash

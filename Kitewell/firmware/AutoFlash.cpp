#include "AutoFlash.h"

#include "FirmwareFlasher.h"
#include "serial/BoxSession.h"

#include <QLoggingCategory>
#include <QPointer>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcAutoFlash, "kitewell.firmware.auto")

namespace AutoFlash {

void writeStandardOutput(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return; // nobody reads: the run goes on regardless
    }
}

QCoro::Task<void> runIfAsked(BoxSession &session, FirmwareFlasher &flasher, Options options)
{
    const QString code = qEnvironmentVariable("KITEWELL_AUTOFLASH");
    if (code.isEmpty())
        co_return;
    const bool quit = qEnvironmentVariable("KITEWELL_AUTOFLASH_QUIT") == QLatin1String("1");
    const auto output = options.output ? options.output : writeStandardOutput;
    const auto exit = options.exit ? options.exit : [](int status) { std::exit(status); };
    QPointer<BoxSession> sessionAlive(&session);
    QPointer<FirmwareFlasher> flasherAlive(&flasher);

    FirmwareFlasher *const subject = &flasher;
    const auto writePhase = [output, subject] {
        output("phase " + subject->phase().description().toUtf8() + '\n');
    };
    writePhase();
    QObject::connect(&flasher, &FirmwareFlasher::phaseChanged, &flasher, writePhase);

    session.refreshPorts();
    std::optional<QString> port;
    if (qEnvironmentVariableIsSet("KITEWELL_EXTRA_PORT"))
        port = qEnvironmentVariable("KITEWELL_EXTRA_PORT");
    else if (!session.ports().isEmpty())
        port = session.ports().constFirst();
    session.setSelectedPort(port);
    if (port)
        session.connect();
    qCInfo(lcAutoFlash) << "unattended update on" << port.value_or(QStringLiteral("no port"));

    co_await QCoro::sleepFor(options.settle);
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

    const bool finished = flasher.phase().kind == FirmwareFlasher::Phase::Kind::finished;
    output(finished ? QByteArrayLiteral("RESULT ok\n") : QByteArrayLiteral("RESULT fail\n"));
    if (!quit)
        co_return;
    co_await QCoro::sleepFor(options.quitPause);
    exit(finished ? 0 : 1);
}

} // namespace AutoFlash

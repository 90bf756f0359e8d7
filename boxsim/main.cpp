// SPDX-License-Identifier: GPL-3.0-or-later
// kitewell-boxsim: the simulated box on this machine. Its console is a pseudo-terminal reachable
// under a stable link; the first line on stdout names it ("console: <path>"). Runs until SIGTERM
// or SIGINT and removes the link on the way out.

#include "BoxConsole.h"
#include "LanApi.h"
#include "OfferService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QMetaEnum>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Runs the simulated box as a command-line process: options become settings for the console and,
// when their ports are given, for the offer service and the LAN API. The console starts first,
// then the HTTP services, then the timed faults, and after that the Qt event loop drives
// everything. Results go out as single lines on stdout, while commands may come in on stdin.
// Signals cross into the event loop through this socket pair: the handler writes to end 1 and a
// notifier watches end 0, so both ends must exist before the handlers are installed.
int signalPipe[2] = {-1, -1};

// Runs in signal context, where few calls are allowed. It therefore writes one byte with write(),
// which is async-signal-safe, and leaves the actual quitting to the notifier in main.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(signalPipe[1], &byte, 1);
}

// Every line goes out at once, so a parent process can react to it.
void say(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    [[maybe_unused]] auto n = ::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size()));
}

// One row of an option table. addOptions reads the tables, and the names must match the strings
// that consoleSettings and main look up, because nothing ties the two together at compile time.
struct Opt
{
    const char *name;
    const char *help;
    const char *value = nullptr; // value name; none for a switch
};

// The console's options; further services add their own table next to it.
const Opt consoleOptions[] = {
    {"link", "Stable symlink to the console pty (default: a new name under the temp dir).", "path"},
    {"uid", "Box UID, printed as dev=… and answered to UID.", "uid"},
    {"fw-version", "Running firmware version, answered to PING.", "version"},
    {"chip", "Chip family for the ROM banner: esp32s3, esp32c3 or esp32.", "chip"},
    {"ip", "LAN address the box reports (default 192.168.1.77; 127.0.0.1 for its LAN API).",
     "address"},
    {"no-banner", "Print no boot banner at start."},
    {"chatter", "Print a console line every <ms> milliseconds.", "ms"},
    {"paced", "Carry bytes at 115200 baud (10 bits per byte) in both directions."},
    {"flood", "Once started, print <n> lines as fast as the console carries them.", "n"},
    {"flood-delay", "Wait <ms> before the flood.", "ms"},
    {"garbage", "Once started, print a line of invalid UTF-8."},
    {"endless", "Once started, print <bytes> bytes without a line feed.", "bytes"},
    {"vanish-after", "Let the console vanish <ms> after start ...", "ms"},
    {"vanish-for", "... and come back at the same path after <ms> (default: stay away).", "ms"},
    {"control", "Read control lines on stdin: line <text>, raw <text>, flood <n>, garbage, "
                "endless <bytes>, vanish, reappear, reboot, quit."},
    {"next-version", "Version the box runs after a cable flash (default: the old one).", "version"},
    {"keep-version", "After a cable flash, come back on the old version anyway."},
    {"fail-at", "Answer FAIL at this flash step: uid, ping, update, block or done.", "step"},
    {"fail-reason", "Reason printed after FAIL.", "text"},
    {"fail-block", "Block (from 0) answered with FAIL when --fail-at=block.", "n"},
    {"drop-ok", "Never acknowledge this block (from 0).", "n"},
    {"no-done", "Take the whole image but never print DONE."},
    {"interleave", "Print log lines between the flashing replies."},
    {"vanish-at-block", "Vanish when this block (from 0) has arrived.", "n"},
    {"vanish-return", "... and come back, rebooted on the old image, after <ms>.", "ms"},
    {"reboot-vanish", "After DONE the port vanishes for <ms> and returns at the same path.", "ms"},
    {"reboot-delay", "Milliseconds from DONE to the reboot (default 200).", "ms"},
    {"reboot-silent", "After DONE the box reboots and never answers again."},
};

// The HTTP services; each runs only when its port is given (0 picks a free port).
const Opt httpOptions[] = {
    {"offer-port", "Serve the firmware offer service and its images on 127.0.0.1:<port>.", "port"},
    {"offer-mode",
     "Offer answers: decide (default), upToDate, invalidCode, chipMismatch, "
     "notForCable, tooManyAttempts, tooManyNoRetry, serverError or drop.",
     "mode"},
    {"image-size", "Size in bytes of the offered image (default 65536).", "bytes"},
    {"lan-port", "Serve the box's LAN API on 127.0.0.1:<port>.", "port"},
    {"lan-mode", "LAN answers: normal (default), unauthorized, slow or failing.", "mode"},
    {"lan-uid", "The LAN API answers as another box with this UID (default: --uid).", "uid"},
    {"lan-fw-version", "... running this firmware (default: --fw-version).", "version"},
};

void addOptions(QCommandLineParser &parser, const auto &table)
{
    // The table arrives as a reference to an array, so its length is known here and a new row
    // needs no other change. A null value name registers a switch; otherwise the option takes an
    // argument.
    for (const Opt &opt : table) {
        parser.addOption(
            opt.value
                ? QCommandLineOption(QString::fromLatin1(opt.name), QString::fromUtf8(opt.help),
                                     QString::fromLatin1(opt.value))
                : QCommandLineOption(QString::fromLatin1(opt.name), QString::fromUtf8(opt.help)));
    }
}

// Reads a whole number, or gives the fallback when the option is absent. Text such as "12x" ends
// the process with status 2, so a typing error never runs as 0. The range is not checked, and
// negative numbers pass.
int intOption(const QCommandLineParser &parser, const char *name, int fallback)
{
    bool ok = false;
    const int value = parser.value(QString::fromLatin1(name)).toInt(&ok);
    // Tested before ok, because an absent option reads as an empty string, which fails to convert
    // as well.
    if (!parser.isSet(QString::fromLatin1(name)))
        return fallback;
    if (!ok) {
        std::fprintf(stderr, "kitewell-boxsim: --%s needs a number\n", name);
        std::exit(2);
    }
    return value;
}

// Looks the text up among the enumerator names, so the enum must be registered with Q_ENUM. Case
// matters: "upToDate" is found, while "uptodate" ends the process with status 2. Renaming an
// enumerator changes the command line.
template <typename Enum>
Enum enumOption(const QCommandLineParser &parser, const char *name, Enum fallback)
{
    if (!parser.isSet(QString::fromLatin1(name)))
        return fallback;
    bool ok = false;
    const int value = QMetaEnum::fromType<Enum>().keyToValue(
        parser.value(QString::fromLatin1(name)).toLatin1().constData(), &ok);
    if (!ok) {
        std::fprintf(stderr, "kitewell-boxsim: unknown --%s\n", name);
        std::exit(2);
    }
    return Enum(value);
}

BoxConsole::Options consoleSettings(const QCommandLineParser &p)
{
    BoxConsole::Options o;
    o.linkPath = p.value("link");
    // Copied only when given, since an unset option reads as an empty string and would wipe the
    // default in BoxConsole::Options.
    if (p.isSet("uid"))
        o.uid = p.value("uid");
    if (p.isSet("fw-version"))
        o.version = p.value("fw-version");
    if (p.isSet("chip"))
        o.chip = p.value("chip");
    if (p.isSet("ip"))
        o.ip = p.value("ip");
    o.bootBanner = !p.isSet("no-banner");
    o.chatterIntervalMs = intOption(p, "chatter", 0);
    o.paced = p.isSet("paced");
    // Stays empty when the option is absent.
    o.nextVersion = p.value("next-version");
    FlashFaults &f = o.faults;
    if (p.isSet("fail-at")) {
        // An unknown step name stops the process before the console is created, so no link has
        // been made yet.
        const auto step = FlashFaults::stepFromName(p.value("fail-at"));
        if (!step) {
            std::fprintf(stderr, "kitewell-boxsim: unknown --fail-at step\n");
            std::exit(2);
        }
        f.failAt = *step;
    }
    f.failReason = p.value("fail-reason");
    f.failBlock = intOption(p, "fail-block", 0);
    // Blocks count from 0, so 0 would name the first block; -1 marks the option as absent. The
    // same holds for vanish-at-block below.
    f.dropOkAt = intOption(p, "drop-ok", -1);
    f.noDone = p.isSet("no-done");
    f.interleaveLogs = p.isSet("interleave");
    f.vanishAtBlock = intOption(p, "vanish-at-block", -1);
    // 0 is a usable delay here, hence -1 for an absent option.
    f.vanishReturnMs = intOption(p, "vanish-return", -1);
    f.rebootVanishes = p.isSet("reboot-vanish");
    // One option fills two fields: its presence turns the vanishing on and its number sets the
    // length. With --reboot-vanish 500 the flag is true and the time 500; without it the default
    // time stays.
    f.rebootGoneMs = intOption(p, "reboot-vanish", f.rebootGoneMs);
    f.rebootDelayMs = intOption(p, "reboot-delay", f.rebootDelayMs);
    f.rebootSilent = p.isSet("reboot-silent");
    f.keepOldVersion = p.isSet("keep-version");
    return o;
}

// One control line from stdin.
void control(BoxConsole &box, const QString &line)
{
    // Splits at the first space and keeps the rest whole: "line a b" gives the word "line" and the
    // text "a b". A count that is not a number converts to 0. Empty lines are ignored, and an
    // unknown word is reported on stdout without ending the process.
    const QString word = line.section(u' ', 0, 0);
    const QString rest = line.section(u' ', 1);
    if (word == u"line")
        box.writeLine(rest);
    else if (word == u"raw")
        box.writeRaw(rest.toUtf8());
    else if (word == u"flood")
        box.flood(rest.toLongLong());
    else if (word == u"garbage")
        box.writeRaw(ConsoleScript::invalidUtf8());
    else if (word == u"endless")
        box.writeRaw(ConsoleScript::endlessLine(rest.toLongLong()));
    else if (word == u"vanish")
        box.vanish();
    else if (word == u"reappear")
        box.reappear();
    else if (word == u"reboot")
        box.reboot();
    else if (word == u"quit")
        QCoreApplication::quit();
    else if (!word.isEmpty())
        say(QStringLiteral("control: unknown %1").arg(word));
}

} // namespace

// Returns 1 when the console or a requested service cannot start, and otherwise the result of the
// event loop. Bad option values exit with 2 from the helpers above.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kitewell-boxsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The simulated box: a console on a pseudo-terminal that speaks the box's console "
        "commands and the cable-flashing protocol.\nThe first line on stdout is "
        "\"console: <path>\"; later lines report \"image: <size> <md5>\", \"flood: done\", "
        "\"vanished\" and \"reappeared\"."));
    parser.addHelpOption();
    addOptions(parser, consoleOptions);
    addOptions(parser, httpOptions);
    // Prints the help or a parse error and exits by itself, so the code below sees known options
    // only.
    parser.process(app);

    BoxConsole box(consoleSettings(parser));
    if (!box.start()) {
        std::fprintf(stderr, "kitewell-boxsim: %s\n", qPrintable(box.errorString()));
        return 1;
    }
    // Must come before any other say(), because callers rely on the console path being the first
    // line.
    say(QStringLiteral("console: %1").arg(box.linkPath()));

    // Declared outside the block so that the service lives until main returns.
    std::unique_ptr<OfferService> offer;
    if (parser.isSet("offer-port")) {
        OfferService::Options options;
        options.imageSize = intOption(parser, "image-size", int(options.imageSize));
        offer = std::make_unique<OfferService>(options);
        // The mode is set before listen(), so the first request already meets the chosen
        // behaviour.
        offer->setMode(enumOption(parser, "offer-mode", OfferService::Mode::decide));
        if (!offer->listen(quint16(intOption(parser, "offer-port", 0))))
            return 1;
        // Reports the port actually bound, which is the only way to learn it when 0 was asked for.
        say(QStringLiteral("offer: %1").arg(offer->baseUrl().toString()));
    }
    std::unique_ptr<LanApi> lan;
    if (parser.isSet("lan-port")) {
        LanApi::Options options; // the LAN API names the same box as the console
        // The console's values go in first and the lan- ones overwrite them further down. With
        // --uid A --lan-uid B the console answers as A and the LAN API as B; without --lan-uid
        // both are A.
        if (parser.isSet("uid"))
            options.uid = parser.value("uid");
        if (parser.isSet("fw-version"))
            options.version = parser.value("fw-version");
        if (parser.isSet("ip"))
            options.ip = parser.value("ip");
        // Another box behind the address than the one on the cable.
        if (parser.isSet("lan-uid"))
            options.uid = parser.value("lan-uid");
        if (parser.isSet("lan-fw-version"))
            options.version = parser.value("lan-fw-version");
        lan = std::make_unique<LanApi>(options);
        lan->setMode(enumOption(parser, "lan-mode", LanApi::Mode::normal));
        if (!lan->listen(quint16(intOption(parser, "lan-port", 0))))
            return 1;
        say(QStringLiteral("lan: %1").arg(lan->hostPort()));
    }

    // These connections are made before the flood and vanish timers are set, so their reports
    // cannot be missed. An image of 65536 bytes is reported as "image: 65536" followed by its
    // digest.
    QObject::connect(&box, &BoxConsole::imageReceived, [](qint64 size, const QByteArray &md5) {
        say(QStringLiteral("image: %1 %2").arg(size).arg(QString::fromLatin1(md5)));
    });
    QObject::connect(&box, &BoxConsole::floodFinished, [] { say(QStringLiteral("flood: done")); });
    QObject::connect(&box, &BoxConsole::vanished, [] { say(QStringLiteral("vanished")); });
    QObject::connect(&box, &BoxConsole::reappeared, [] { say(QStringLiteral("reappeared")); });

    if (parser.isSet("flood")) {
        const qint64 lines = parser.value("flood").toLongLong();
        // Even a delay of 0 waits for the event loop to run. Passing the box as context cancels
        // the call if the box is destroyed first.
        QTimer::singleShot(intOption(parser, "flood-delay", 0), &box,
                           [&box, lines] { box.flood(lines); });
    }
    // Written straight away, before the event loop starts, whereas the flood waits for its timer.
    if (parser.isSet("garbage"))
        box.writeRaw(ConsoleScript::invalidUtf8());
    if (parser.isSet("endless"))
        box.writeRaw(ConsoleScript::endlessLine(parser.value("endless").toLongLong()));
    if (parser.isSet("vanish-after")) {
        // -1 means the console stays away. With --vanish-after 500 --vanish-for 200 it goes at
        // about 500 ms and returns at about 700 ms, as the second timer starts only after
        // vanish().
        const int away = intOption(parser, "vanish-for", -1);
        QTimer::singleShot(intOption(parser, "vanish-after", 0), &box, [&box, away] {
            box.vanish();
            if (away >= 0)
                QTimer::singleShot(away, &box, [&box] { box.reappear(); });
        });
    }

    // Holds bytes that do not yet form a whole line. The handler below keeps a reference to it, so
    // it has to stay in main's scope while the event loop runs.
    QByteArray controlBuffer;
    if (parser.isSet("control")) {
        auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
        QObject::connect(input, &QSocketNotifier::activated, [&box, &controlBuffer, input] {
            char chunk[4096];
            const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
            // A closed stdin stays readable for ever, so leaving the notifier on would fire it
            // without pause.
            if (n <= 0) {
                input->setEnabled(false); // stdin closed: keep running until a signal
                return;
            }
            controlBuffer.append(chunk, n);
            qsizetype end;
            // A read may end in mid-line or carry several lines. "garbage\nreb" runs garbage and
            // keeps "reb" until "oot\n" completes it. Decoding whole lines also keeps a UTF-8
            // character split between two reads intact.
            while ((end = controlBuffer.indexOf('\n')) >= 0) {
                // Trimming removes a carriage return, but also spaces at the end of a text to be
                // printed.
                control(box, QString::fromUtf8(controlBuffer.left(end)).trimmed());
                controlBuffer.remove(0, end + 1);
            }
        });
    }

    // SIGTERM and SIGINT end the event loop, so the console's destructor removes the link.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
        auto *quit = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        // Runs in the event loop, where calling quit() is allowed, unlike in the signal handler.
        QObject::connect(quit, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        struct sigaction action = {};
        action.sa_handler = onSignal;
        ::sigemptyset(&action.sa_mask);
        // Lets system calls that a signal interrupts resume where the system supports it, so they
        // need not fail with EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGINT, &action, nullptr);
    }
    // After quit() the locals are destroyed in reverse order: the LAN API, the offer service, the
    // console, and the application last.
    return app.exec();
}

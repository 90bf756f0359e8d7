// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/StartOptions.h"

#include "common/Strings.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// The variables the options stand for; scripts written before the options keep working.
constexpr char portVariable[] = "KITEWELL_EXTRA_PORT";
constexpr char connectVariable[] = "KITEWELL_CONNECT";
constexpr char pageVariable[] = "KITEWELL_PAGE";
constexpr char serverVariable[] = "KITEWELL_SERVER";
constexpr char codeVariable[] = "KITEWELL_AUTOFLASH";
constexpr char quitVariable[] = "KITEWELL_AUTOFLASH_QUIT";
constexpr char replayVariable[] = "KITEWELL_REPLAY";

QString pageNames()
{
    QStringList names;
    for (const Page page : Pages::all())
        names << Pages::rawValue(page);
    return names.join(QStringLiteral(", "));
}

// The window's toolkit reads options of its own from the same command line (-platform xcb,
// -style Fusion, -reverse, and the X11 ones): they are left to it, not refused as unknown.
QStringList withoutToolkitOptions(const QStringList &arguments)
{
    // These take a value, either after an equals sign or as the next argument; the switches below
    // stand alone. The distinction decides whether one argument or two are dropped.
    static const QStringList withValue{
        QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
        QStringLiteral("display"),         QStringLiteral("geometry"),
        QStringLiteral("style"),           QStringLiteral("stylesheet")};
    static const QStringList switches{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                      QStringLiteral("nograb"),  QStringLiteral("dograb"),
                                      QStringLiteral("sync"),    QStringLiteral("qmljsdebugger")};
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Everything from the double dash on is positional, so it is copied unread, the dashes
        // included, and the parser sees the same boundary.
        if (argument == u"--") {
            kept << arguments.mid(i);
            break;
        }
        // The program's name is kept even if it begins with a dash, since the parser expects it
        // first.
        if (i == 0 || !argument.startsWith(u'-')) {
            kept << argument;
            continue;
        }
        // Reduces the argument to its bare name for the lookup: "--platform=xcb" and "-platform"
        // both become "platform".
        QString name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
        const qsizetype equals = name.indexOf(u'=');
        if (equals >= 0)
            name.truncate(equals);
        if (withValue.contains(name)) {
            // "-platform xcb" drops both arguments, "-platform=xcb" only itself. If the value is
            // missing at the end, the index merely passes the end and the loop stops.
            if (equals < 0)
                ++i; // and its value
        } else if (!switches.contains(name)) {
            // The argument is kept in its full form, with its dashes and any value, for the parser
            // to judge.
            kept << argument;
        }
    }
    return kept;
}

// Builds the result for a refused command line: no options, the message followed by the hint about
// the help, standard error and the usage status. Nothing is printed here; the caller gets the
// text.
StartOptions::Parsed usageError(const QString &message)
{
    return {std::nullopt,
            message + u'\n' + Strings::format(QStringLiteral("cli.see_help"), {}) + u'\n', true,
            StartOptions::usage};
}

} // namespace

// The connect and quit variables count only when they are exactly "1"; "true" or "yes" leaves them
// off.
StartOptions StartOptions::fromEnvironment(const QProcessEnvironment &environment)
{
    StartOptions options;
    options.extraPort = environment.value(QString::fromLatin1(portVariable));
    options.connect = environment.value(QString::fromLatin1(connectVariable)) == u"1";
    // A variable naming no page is left alone, as it always was.
    options.page = Pages::fromRawValue(environment.value(QString::fromLatin1(pageVariable)));
    // Tests for presence rather than content: an unset variable leaves the server absent, while
    // one set to nothing gives a present but empty string. The replay below follows the same rule.
    if (environment.contains(QString::fromLatin1(serverVariable)))
        options.server = environment.value(QString::fromLatin1(serverVariable));
    options.flashCode = environment.value(QString::fromLatin1(codeVariable));
    // The code itself is the switch: an empty or unset variable asks for no update.
    options.flash = !options.flashCode.isEmpty();
    options.quitAfterFlash = environment.value(QString::fromLatin1(quitVariable)) == u"1";
    if (environment.contains(QString::fromLatin1(replayVariable)))
        options.replay = environment.value(QString::fromLatin1(replayVariable));
    return options;
}

// Works in a fixed order: syntax, help and version, stray arguments, then the environment's values
// with the options laid over them. The parser's parse() is used, not process(), which would print
// and end the program itself; here each outcome is returned to the caller.
StartOptions::Parsed StartOptions::parse(const QStringList &arguments,
                                         const QProcessEnvironment &environment)
{
    const auto text = [](const char *key) { return Strings::text(QString::fromLatin1(key)); };
    QCommandLineParser parser;
    // Makes "-page lan" mean the same as "--page lan" instead of a cluster of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(text("cli.description"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption port(QStringLiteral("port"), text("cli.port"), text("cli.value.path"));
    const QCommandLineOption connect(QStringLiteral("connect"), text("cli.connect"));
    const QCommandLineOption page(QStringLiteral("page"),
                                  Strings::format(QStringLiteral("cli.page"), {pageNames()}),
                                  text("cli.value.page"));
    const QCommandLineOption server(QStringLiteral("server"), text("cli.server"),
                                    text("cli.value.url"));
    const QCommandLineOption flash(QStringLiteral("flash"), text("cli.flash"));
    const QCommandLineOption quit(QStringLiteral("quit-after-flash"), text("cli.quit_after_flash"));
    const QCommandLineOption replay(QStringLiteral("replay"), text("cli.replay"),
                                    text("cli.value.file"));
    parser.addOptions({port, connect, page, server, flash, quit, replay});

    // Comes before the help check because the results are only usable after a successful parse; an
    // unknown option is therefore reported even beside --help.
    if (!parser.parse(withoutToolkitOptions(arguments)))
        return usageError(parser.errorText());
    // Qt's own options (--help-all) are not the program's to offer: both print the program's.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
        return {std::nullopt, parser.helpText() + u'\n' + text("cli.exit_statuses") + u'\n', false,
                ok};
    if (parser.isSet(version))
        return {std::nullopt,
                QCoreApplication::applicationName() + u' ' +
                    QCoreApplication::applicationVersion() + u'\n',
                false, ok};
    if (!parser.positionalArguments().isEmpty())
        return usageError(Strings::format(QStringLiteral("cli.err.argument"),
                                          {parser.positionalArguments().constFirst()}));

    // The variables form the base, so an option that is not given leaves its variable's value in
    // force.
    StartOptions options = fromEnvironment(environment);
    if (parser.isSet(port))
        options.extraPort = parser.value(port);
    if (parser.isSet(page)) {
        // Stricter than the variable: an unknown name here ends with a usage error, even when
        // KITEWELL_PAGE names a valid page.
        options.page = Pages::fromRawValue(parser.value(page));
        if (!options.page)
            return usageError(
                Strings::format(QStringLiteral("cli.err.page"), {parser.value(page), pageNames()}));
    }
    // Checked after the port is settled, so --connect also works with a port that came from
    // KITEWELL_EXTRA_PORT.
    if (parser.isSet(connect)) {
        if (options.extraPort.isEmpty())
            return usageError(text("cli.err.connect"));
        options.connect = true;
    }
    if (parser.isSet(server))
        options.server = parser.value(server);
    // Either source is enough. With --flash alone the code stays empty at this point.
    options.flash = options.flash || parser.isSet(flash);
    if (parser.isSet(quit))
        options.quitAfterFlash = true;
    if (parser.isSet(replay))
        options.replay = parser.value(replay);
    return {options, {}, false, ok};
}

// Sets just these two fields and leaves the rest of the session's options as the caller had them.
void StartOptions::applyTo(BoxSession::Options &session) const
{
    session.extraPort = extraPort;
    session.replayFile = replay;
}

// Starts from the update's own environment settings and lays the parsed choices over them. Code
// and quit are always replaced, but the port only when one was given, so an empty one does not
// erase what was read there.
AutoFlash::Options StartOptions::flashOptions() const
{
    AutoFlash::Options options = AutoFlash::optionsFromEnvironment();
    options.code = flash ? flashCode : QString();
    options.quit = quitAfterFlash;
    if (!extraPort.isEmpty())
        options.port = extraPort;
    return options;
}

bool StartOptions::displayless(const QProcessEnvironment &environment)
{
    // A variable set to an empty string counts as not given: DISPLAY="" with the other two unset
    // still means no display.
    const auto given = [&](const char *name) {
        return !environment.value(QString::fromLatin1(name)).isEmpty();
    };
    return !given("DISPLAY") && !given("WAYLAND_DISPLAY") && !given("QT_QPA_PLATFORM");
}

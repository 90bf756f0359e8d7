// SPDX-License-Identifier: GPL-3.0-or-later
// kitewell-screenshot: the program's window, started as a technician's start makes it, rendered
// to a PNG (offscreen too) for scripts/screenshots.sh.
#include "screenshot/Screenshot.h"
#include "shell/ProgramWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QtQml/qqmlextensionplugin.h>

// Turns the command line into one run of the program's window that writes a single PNG and ends
// with a status. Arguments are checked before any window is built, then the start options come
// from the environment, with the page overridden if asked. The capture call only schedules its
// steps, so they run inside the event loop, and the status they exit with becomes the process's
// own.
Q_IMPORT_QML_PLUGIN(KitewellPlugin)

int main(int argc, char *argv[])
{
    // A picture needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen while this object is constructed, so the variable has to be
    // set by now.
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders the Kitewell window at its minimum size to a PNG file."));
    parser.addHelpOption();
    const QCommandLineOption page(QStringLiteral("page"),
                                  QStringLiteral("The page shown (status, log, wifi …)."),
                                  QStringLiteral("page"));
    const QCommandLineOption phase(
        QStringLiteral("phase"),
        QStringLiteral("Take the firmware update into this phase first (offered, sending, "
                       "failed, replugged)."),
        QStringLiteral("phase"));
    const QCommandLineOption code(QStringLiteral("code"),
                                  QStringLiteral("The code the firmware check is made with."),
                                  QStringLiteral("code"));
    const QCommandLineOption run(QStringLiteral("run"),
                                 QStringLiteral("Start the card of this command on the page."),
                                 QStringLiteral("command"));
    const QCommandLineOption report(QStringLiteral("report"),
                                    QStringLiteral("Start the support report."));
    const QCommandLineOption dialog(
        QStringLiteral("dialog"),
        QStringLiteral("Open a dialog before the picture (about, shortcuts, close)."),
        QStringLiteral("dialog"));
    parser.addOptions({page, phase, code, run, report, dialog});
    parser.addPositionalArgument(QStringLiteral("png"), QStringLiteral("The image to write."));
    // Ends the process itself on --help or an unknown option.
    parser.process(app);
    // Prints the help and exits with status 2, so constFirst() below always has an element.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    // The window starts as the program does from the same variables (the scripts connect the
    // simulated box with them); the page is the one asked for here.
    StartOptions start = StartOptions::fromEnvironment(QProcessEnvironment::systemEnvironment());
    if (parser.isSet(page))
        start.page = Pages::fromRawValue(parser.value(page));
    ProgramWindow::prepare(app);
    ProgramWindow program(start);
    if (!program.window())
        return 1;
    // The braces fill Options by position, so their order must match its fields. An option not
    // given arrives as an empty string, which skips its step; a phase makes run and report go
    // unused.
    Screenshot::captureAndQuit(program.window(), &program.flasher(),
                               {parser.positionalArguments().constFirst(), parser.value(phase),
                                parser.value(code), parser.value(run), parser.isSet(report),
                                parser.value(dialog)});
    // Without a phase, the card and report start at 1.5 s, the dialog opens at 2 s and the picture
    // follows at 2.5 s.
    return app.exec();
}

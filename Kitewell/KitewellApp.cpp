// SPDX-License-Identifier: GPL-3.0-or-later
// The program a technician starts: the one session, the one firmware flasher and the window;
// or, for an unattended update on a machine without a display, the session and the flasher alone.
#include "common/Strings.h"
#include "firmware/AutoFlash.h"
#include "shell/FirstFrame.h"
#include "shell/ProgramWindow.h"
#include "shell/StartOptions.h"

#include <QApplication>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <iostream>
#include <string>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

void print(const QString &text, bool toStandardError)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), toStandardError ? stderr : stdout);
}

// The command line and the variables, read before any window is made: --help, --version and a
// bad option need no display. An update code that --flash asks for comes on standard input.
StartOptions::Parsed readStart(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ProgramWindow::name();
    Strings::install(&app);
    StartOptions::Parsed parsed =
        StartOptions::parse(app.arguments(), QProcessEnvironment::systemEnvironment());
    if (parsed.options && parsed.options->flash && parsed.options->flashCode.isEmpty()) {
        std::string line;
        std::getline(std::cin, line);
        parsed.options->flashCode = QString::fromStdString(line).trimmed();
        if (parsed.options->flashCode.isEmpty())
            return {std::nullopt, Strings::text(QStringLiteral("cli.err.no_code")) + u'\n', true,
                    StartOptions::usage};
    }
    return parsed;
}

// The unattended update without a window: nothing to look at, so it always ends with its status.
int flashWithoutWindow(int argc, char *argv[], const StartOptions &start)
{
    QCoreApplication app(argc, argv);
    ProgramWindow::name();
    BoxSession::Options sessionOptions;
    start.applyTo(sessionOptions);
    BoxSession session(sessionOptions);
    FirmwareFlasher flasher(session);
    flasher.setServer(start.server);
    AutoFlash::Options options = start.flashOptions();
    options.quit = true;
    QTimer::singleShot(0, &app, [&] { AutoFlash::runIfAsked(session, flasher, options); });
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    const StartOptions::Parsed parsed = readStart(argc, argv);
    if (!parsed.options) {
        print(parsed.text, parsed.toStandardError);
        return parsed.status;
    }
    const StartOptions &start = *parsed.options;
    if (start.flash && StartOptions::displayless(QProcessEnvironment::systemEnvironment()))
        return flashWithoutWindow(argc, argv, start);

    QApplication app(argc, argv);
    ProgramWindow::prepare(app);
    ProgramWindow program(start);
    if (!program.window())
        return StartOptions::failed;
    FirstFrame::reportIfAsked(program.window());
    return app.exec();
}

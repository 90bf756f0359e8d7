// The program a technician starts: the one session, the one firmware flasher and the window.
#include "shell/FirstFrame.h"
#include "shell/ProgramWindow.h"

#include <QApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ProgramWindow::prepare(app);
    ProgramWindow program;
    if (!program.window())
        return 1;
    FirstFrame::reportIfAsked(program.window());
    return app.exec();
}

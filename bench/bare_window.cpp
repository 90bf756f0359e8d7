// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up benchmark's yardstick: the barest Qt Quick program with a window in the Fusion
// style, the same size as the application's, reporting its first frame the way the application
// does (KITEWELL_FIRST_FRAME=1).
#include "shell/FirstFrame.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral("import QtQuick\n"
                                      "import QtQuick.Controls\n"
                                      "ApplicationWindow {\n"
                                      "    width: 1180\n"
                                      "    height: 760\n"
                                      "    visible: true\n"
                                      "    title: \"Bare\"\n"
                                      "    Label { anchors.centerIn: parent; text: \"Bare\" }\n"
                                      "}\n"));
    const auto roots = engine.rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!window)
        return 1;
    FirstFrame::reportIfAsked(window);
    return app.exec();
}

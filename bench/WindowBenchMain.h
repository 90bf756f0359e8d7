// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BenchMain.h"
#include "PrivateDisplay.h"

#include <QApplication>
#include <QQuickStyle>

// The main() of a benchmark of the real window: a private X server and the window's style.
inline int runWindowBenchmarks(int argc, char **argv)
{
    PrivateDisplay display;
    QApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    return runBenchmarks(argc, argv,
                         display.name().isEmpty() ? qgetenv("QT_QPA_PLATFORM").toStdString()
                                                  : "Xvfb " + display.name().toStdString());
}

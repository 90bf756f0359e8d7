// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PrivateDisplay.h"

#include <QApplication>
#include <QQuickStyle>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The main() of a benchmark of the real window: a private X server, the window's style, no port
// or replay taken from the caller's environment and preferences of the benchmark's own, never
// the user's.
inline int runWindowBenchmarks(int argc, char **argv)
{
    PrivateDisplay display;
    QApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    qunsetenv("KITEWELL_REPLAY");
    qunsetenv("KITEWELL_EXTRA_PORT");
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::AddCustomContext("display", display.name().isEmpty()
                                               ? qgetenv("QT_QPA_PLATFORM").toStdString()
                                               : "Xvfb " + display.name().toStdString());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

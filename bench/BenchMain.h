// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <string>

// What every benchmark's main() does once its application object is made: no port or replay
// taken from the caller's environment, preferences of its own (the session learns box UIDs into
// them, never into the user's), the arguments checked and the registered benchmarks run. display
// names the screen they ran on, when there is one to name.
inline int runBenchmarks(int argc, char **argv, const std::string &display = {})
{
    qunsetenv("KITEWELL_REPLAY");
    qunsetenv("KITEWELL_EXTRA_PORT");
    QTemporaryDir settings;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!display.empty())
        benchmark::AddCustomContext("display", display);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the programs that hold a busy serial port: the walk through /proc/<pid>/fd that runs
// once an open has failed with EBUSY (on a worker thread, so the window keeps answering).
//
// BM_Holders/<processes>  the time of one PortTrouble::holders() over the real /proc while that
//                         many extra processes run, each with 40 open files (about what a desktop
//                         session's processes keep open) and one of them holding the terminal
//                         asked about. A desktop runs some 300-500 processes.
//
// Measured on the 8-core VM shared with other builds (load average 13-15; 221 processes with
// about 1000 open files besides), three runs:
//
//   BM_Holders/100   47-65 ms   (about 5 400 open files looked at)
//   BM_Holders/400  176-227 ms  (about 18 600), some 9-12 us per open file
//
// Most of it is reading the links; following the links into /dev (every /dev/null here) adds
// about a fifth.
//
// It runs once per failed open, not on the retries of a returning port.

#include "serial/PortTrouble.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <csignal>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int filesPerProcess = 40;

// Children that keep files open and wait; the first also holds the terminal.
std::vector<pid_t> startProcesses(int count, const char *terminal)
{
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int f = 0; f < filesPerProcess; ++f)
                (void)::open("/dev/null", O_RDONLY);
            if (i == 0)
                (void)::open(terminal, O_RDWR | O_NOCTTY);
            ::pause();
            ::_exit(0);
        }
        if (child > 0)
            children.push_back(child);
    }
    return children;
}

void BM_Holders(benchmark::State &state)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master);
    ::unlockpt(master);
    const QString terminal = QString::fromLocal8Bit(::ptsname(master));
    const std::vector<pid_t> children =
        startProcesses(int(state.range(0)), QFile::encodeName(terminal).constData());
    ::usleep(200 * 1000); // the children open their files
    qsizetype found = 0;
    for (auto _ : state)
        found = PortTrouble::holders(terminal).size();
    for (pid_t child : children)
        ::kill(child, SIGKILL);
    for (pid_t child : children)
        ::waitpid(child, nullptr, 0);
    ::close(master);
    state.counters["holders"] = double(found);
}

} // namespace

BENCHMARK(BM_Holders)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

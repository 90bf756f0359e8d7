// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class BoxSession;
class FirmwareFlasher;

namespace QCoro {
template <typename T> class Task;
}

// The unattended firmware update: started by an update code (--flash, KITEWELL_AUTOFLASH), it
// opens a port, checks and flashes like the firmware page, reports every phase and the result on
// standard output and, when asked to quit, ends the process with 0 (finished) or 1.
namespace AutoFlash {

struct Options
{
    std::chrono::milliseconds settle{2000};    // after connecting, before the check
    std::chrono::milliseconds quitPause{1500}; // after the result line, before exiting
    // Takes one line with its "\n"; empty: standard output.
    std::function<void(const QByteArray &line)> output;
    // Ends the program with the status; empty: leaves the main event loop with it.
    std::function<void(int status)> exit;
    // The update code, whether to end the process after the result, and the port (else the
    // first listed); each absent: KITEWELL_AUTOFLASH, KITEWELL_AUTOFLASH_QUIT=1 and
    // KITEWELL_EXTRA_PORT.
    std::optional<QString> code;
    std::optional<bool> quit;
    std::optional<QString> port;
};

// The defaults, with both pauses set by KITEWELL_AUTOFLASH_PAUSE_MS (whole milliseconds, at most
// a minute) when it holds such a number: for scripted runs that need not wait for a box's boot.
Options optionsFromEnvironment();

// Does all of the above when there is an update code, nothing otherwise. The
// phase lines go on for as long as the flasher lives.
QCoro::Task<void> runIfAsked(BoxSession &session, FirmwareFlasher &flasher, Options options = {});

// Writes bytes to file descriptor 1 at once, unbuffered, whole.
void writeStandardOutput(const QByteArray &bytes);

} // namespace AutoFlash

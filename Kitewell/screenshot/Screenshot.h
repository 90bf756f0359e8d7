// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class FirmwareFlasher;
class QQuickWindow;

// Renders the program's window to a PNG for the screenshots script: the window at its minimum
// size, where every text must still fit, once the box has given its first answers.
namespace Screenshot {

struct Options
{
    QString png;
    // Take the firmware flasher into this phase first (offered, sending or failed): the code,
    // Check, then Install and yes, as a user would, until the flasher is there (a transfer far
    // enough in to show its speed and time left). "replugged": the update runs, and the picture
    // is taken once another connection has made it history.
    QString phase;
    QString code; // the code for Check
    // Start the card of this command a second before the picture (see CardShot).
    QString run;
    // Press the report button a second before the picture: the connection bar shows the
    // report's step and its Cancel.
    bool report = false;
    // Open this dialog just before the picture: about, shortcuts, or close (the window asked to
    // close, which asks first during a flash).
    QString dialog;
};

// Lets the shown page prepare itself when it has a prepareScreenshot() function, saves the window
// and quits the application: status 0, or 1 when the image could not be written or the flasher
// did not reach the phase within a minute.
void captureAndQuit(QQuickWindow *window, FirmwareFlasher *flasher, const Options &options);

} // namespace Screenshot

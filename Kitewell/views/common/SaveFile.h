// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include <optional>

// The one way the program writes a file the user asked for (the support report, the console log,
// a crash dump): the bytes go to a temporary file beside the target, every write is checked, and
// only a complete file replaces the target. Whatever fails, the old file stays as it was and the
// caller gets a message to show in the window.
//
//   const SaveFile::Outcome saved = SaveFile::write(dialogAnswer, bytes);
//   if (!saved.ok())
//       showInTheWindow(SaveFile::failureText(saved));
namespace SaveFile {

// What one save came to.
struct Outcome
{
    QString path;                 // the local file written, or the location the answer named
    std::optional<QString> error; // why nothing was saved, in the system's words; absent: saved

    bool ok() const { return !error.has_value(); }
};

// The proposed location of a new file: the user's documents folder (else home) and the name.
QUrl proposedUrl(const QString &fileName);
// A value the box printed, made fit to be part of a proposed file name: it must never lead the
// dialog into another folder, so only ASCII letters, digits, "-" and "_" are kept (anything else,
// separators and dots too, becomes "_") and the length is bounded.
QString safeNamePart(const QString &value, qsizetype maxLength = 64);

// The local file a save dialog's answer names, cleaned of "." and "..": a "file:" URL, or the
// absolute path without a scheme that Qt's own dialog returns for a typed name ("/home/u/x.txt",
// "//x.txt" in the root folder). Absent for anything else (another scheme, a relative path).
std::optional<QString> localPath(const QUrl &answer);

// Writes bytes to the file a save dialog's answer names, replacing it atomically. A short write
// (a full disk, a file-size limit) is a failure like any other.
Outcome write(const QUrl &answer, QByteArrayView bytes);
// The same for a local path.
Outcome writeLocal(const QString &path, QByteArrayView bytes);

// The window's message for a failed save: where, and why.
QString failureText(const Outcome &outcome);

} // namespace SaveFile

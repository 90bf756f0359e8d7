#pragma once

#include <QString>
#include <QUrl>

// Files the user saves from the window (the console log, the support report).
namespace SaveFile {

// The proposed location of a new file: the user's documents folder (else home) and the name.
QUrl proposedUrl(const QString &fileName);
// Writes text as UTF-8 to a local file, replacing it atomically: either the whole new file or the
// old one stays. False on any failure (logged).
bool writeText(const QUrl &file, const QString &text);

} // namespace SaveFile

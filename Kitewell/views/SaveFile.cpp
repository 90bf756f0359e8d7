/*
 * Proposes a place for a new file and writes text to a local URL, telling the caller only whether
 * it worked.
 */
#include "SaveFile.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcSave, "kitewell.views.save")

namespace SaveFile {

QUrl proposedUrl(const QString &fileName)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The platform can name a documents folder that does not exist.
    if (dir.isEmpty() || !QDir(dir).exists())
        dir = QDir::homePath();
    return QUrl::fromLocalFile(QDir(dir).filePath(fileName));
}

bool writeText(const QUrl &file, const QString &text)
{
    if (!file.isLocalFile())
        return false;
    QSaveFile out(file.toLocalFile());
    const QByteArray bytes = text.toUtf8();
    // Comparing lengths turns a short write into a failure. Without commit() the temporary data is
    // discarded and the target stays as it was.
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        return true;
    qCWarning(lcSave) << "could not write" << file.toLocalFile() << out.errorString();
    return false;
}

} // namespace SaveFile

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/SaveFile.h"

#include "common/Strings.h"

#include <QDir>
#include <QLocale>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcSave, "kitewell.views.save")

namespace SaveFile {

QUrl proposedUrl(const QString &fileName)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty() || !QDir(dir).exists())
        dir = QDir::homePath();
    return QUrl::fromLocalFile(QDir(dir).filePath(fileName));
}

QString safeNamePart(const QString &value, qsizetype maxLength)
{
    QString part;
    for (const QChar c : value.left(maxLength)) {
        const char16_t u = c.unicode();
        const bool safe = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                          (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
        part += safe ? c : QChar(u'_');
    }
    return part;
}

std::optional<QString> localPath(const QUrl &answer)
{
    QString text;
    if (answer.isLocalFile()) {
        const QString host = answer.host();
        if (!host.isEmpty() && host != QLatin1String("localhost"))
            return std::nullopt; // a file on another machine
        text = answer.path(QUrl::FullyDecoded);
    } else if (answer.scheme().isEmpty()) {
        // Qt's own dialog joins the folder, "/" and the typed name and parses that as a URL: in
        // the root folder the name lands in the host ("//x.txt"), a "#" or "?" in the name
        // splits off a fragment or a query. Put the pieces back together.
        if (!answer.userInfo().isEmpty() || answer.port() >= 0)
            return std::nullopt;
        if (!answer.host().isEmpty())
            text = QStringLiteral("//") + answer.host(QUrl::FullyDecoded);
        text += answer.path(QUrl::FullyDecoded);
        if (answer.hasQuery())
            text += u'?' + answer.query(QUrl::FullyDecoded);
        if (answer.hasFragment())
            text += u'#' + answer.fragment(QUrl::FullyDecoded);
    } else {
        return std::nullopt;
    }
    if (!text.startsWith(u'/'))
        return std::nullopt;
    return QDir::cleanPath(text);
}

Outcome writeLocal(const QString &path, QByteArrayView bytes)
{
    Outcome outcome{path, std::nullopt};
    QSaveFile out(path);
    // Unbuffered, so that every write reaches the file system at once and says how much it took:
    // a buffered write reports the whole size and the loss only shows (or not) at commit.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        outcome.error = out.errorString();
    } else {
        qint64 done = 0;
        while (done < bytes.size()) {
            const qint64 n = out.write(bytes.data() + done, bytes.size() - done);
            if (n <= 0) {
                // After a short write the next one fails and names the cause (a full disk, a
                // file-size limit).
                const QLocale locale;
                outcome.error = out.error() != QFileDevice::NoError
                                    ? out.errorString()
                                    : Strings::format(QStringLiteral("file.short_write"),
                                                      {locale.formattedDataSize(done),
                                                       locale.formattedDataSize(bytes.size())});
                out.cancelWriting();
                break;
            }
            done += n;
        }
        if (!outcome.error && !out.commit())
            outcome.error = out.errorString();
    }
    if (outcome.error)
        qCWarning(lcSave) << "not saved:" << path << *outcome.error;
    return outcome;
}

Outcome write(const QUrl &answer, QByteArrayView bytes)
{
    if (const std::optional<QString> path = localPath(answer))
        return writeLocal(*path, bytes);
    qCWarning(lcSave) << "not a local file:" << answer;
    return {answer.toDisplayString(), Strings::text(QStringLiteral("file.not_local"))};
}

QString failureText(const Outcome &outcome)
{
    return Strings::format(
        QStringLiteral("file.save_failed"),
        {QDir::toNativeSeparators(outcome.path), outcome.error.value_or(QString())});
}

} // namespace SaveFile

// SPDX-License-Identifier: GPL-3.0-or-later
// The one save path: what a save dialog's answer names, and that a failed save - a real short
// write under a file-size limit among them - keeps the old file and says where and why.
#include "FileSizeLimit.h"
#include "common/SaveFile.h"
#include "common/Strings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en"); }

    // Native dialogs answer with "file:" URLs; Qt's own dialog with the folder and the typed
    // name joined and parsed as a URL without a scheme.
    void localPath_data()
    {
        QTest::addColumn<QUrl>("answer");
        QTest::addColumn<QString>("path"); // empty: names no local file

        QTest::newRow("file URL") << QUrl("file:///home/u/x.txt") << "/home/u/x.txt";
        QTest::newRow("file URL, encoded")
            << QUrl("file:///home/u/%D0%B7%20%23.txt") << "/home/u/з #.txt";
        QTest::newRow("file URL on localhost")
            << QUrl("file://localhost/tmp/x.txt") << "/tmp/x.txt";
        QTest::newRow("typed name") << QUrl("/home/u/x.txt") << "/home/u/x.txt";
        QTest::newRow("typed name in the root folder") << QUrl("//x.txt") << "/x.txt";
        QTest::newRow("typed name with a hash") << QUrl("/home/u/a#1.txt") << "/home/u/a#1.txt";
        QTest::newRow("typed name with a question mark")
            << QUrl("/home/u/why?.txt") << "/home/u/why?.txt";
        QTest::newRow("typed name with spaces and letters")
            << QUrl("/home/u/звіт коробки.txt") << "/home/u/звіт коробки.txt";
        QTest::newRow("typed name going up") << QUrl("/home/u/../x.txt") << "/home/x.txt";
        QTest::newRow("empty") << QUrl() << "";
        QTest::newRow("relative") << QUrl("x.txt") << "";
        QTest::newRow("relative file URL") << QUrl("file:x.txt") << "";
        QTest::newRow("another machine") << QUrl("file://server/share/x.txt") << "";
        QTest::newRow("web address") << QUrl("http://example.com/x.txt") << "";
        QTest::newRow("port in the root folder") << QUrl("//x:80/y.txt") << "";
    }

    void localPath()
    {
        QFETCH(QUrl, answer);
        QFETCH(QString, path);
        QCOMPARE(SaveFile::localPath(answer).value_or(QString()), path);
    }

    // A complete file replaces the old one whole, whatever the form of the answer.
    void savesTheWholeFile_data()
    {
        QTest::addColumn<bool>("withScheme");
        QTest::addColumn<int>("size");
        QTest::newRow("file URL") << true << 200000;
        QTest::newRow("typed name") << false << 3;
        QTest::newRow("empty text") << true << 0;
    }

    void savesTheWholeFile()
    {
        QFETCH(bool, withScheme);
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath("report.txt");
        QVERIFY(put(path, QByteArray(300000, 'o'))); // longer than any new text
        const QByteArray bytes(size, 'n');
        const QUrl answer = withScheme ? QUrl::fromLocalFile(path) : QUrl(path);
        const SaveFile::Outcome saved = SaveFile::write(answer, bytes);
        QVERIFY2(saved.ok(), qPrintable(saved.error.value_or(QString())));
        QCOMPARE(saved.path, path);
        QCOMPARE(contents(path), bytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.txt"});
    }

    // Nothing is saved and the old file stays as it was; the message names the place and the
    // cause.
    void failureKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("target"); // in the test folder; "http:" for a web address
        QTest::addColumn<qint64>("limit");   // file-size limit in bytes; 0: none
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("reason");

        // Below and above the size Qt buffers before it writes.
        QTest::newRow("short write, small text") << "old.txt" << 500LL << 1000 << "File too large";
        QTest::newRow("short write, large text")
            << "old.txt" << 500LL << 100000 << "File too large";
        QTest::newRow("nothing fits") << "old.txt" << 1LL << 100 << "File too large";
        QTest::newRow("folder gone") << "gone/old.txt" << 0LL << 10 << "No such file or directory";
        QTest::newRow("folder is a file") << "plain/old.txt" << 0LL << 10 << "Not a directory";
        QTest::newRow("target is a folder") << "folder" << 0LL << 10 << "";
        QTest::newRow("web address") << "http:" << 0LL << 10 << "not a file on this computer";
    }

    void failureKeepsTheOldFile()
    {
        QFETCH(QString, target);
        QFETCH(qint64, limit);
        QFETCH(int, size);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QByteArray old("old report\n");
        QVERIFY(put(dir.filePath("old.txt"), old));
        QVERIFY(put(dir.filePath("plain"), "a file"));
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);

        const QUrl answer = target == u"http:" ? QUrl("http://example.com/old.txt")
                                               : QUrl::fromLocalFile(dir.filePath(target));
        SaveFile::Outcome saved;
        {
            std::optional<FileSizeLimit> cap;
            if (limit > 0) {
                cap.emplace(rlim_t(limit));
                QVERIFY(cap->ok());
            }
            saved = SaveFile::write(answer, QByteArray(size, 'n'));
        }
        QVERIFY(!saved.ok());
        QVERIFY(!saved.error->isEmpty());
        QVERIFY2(saved.error->contains(reason), qPrintable(*saved.error));
        const QString message = SaveFile::failureText(saved);
        QVERIFY2(message.contains(target == u"http:" ? "http://example.com/old.txt"
                                                     : dir.filePath(target)),
                 qPrintable(message));
        QVERIFY2(message.contains(*saved.error), qPrintable(message));

        QCOMPARE(contents(dir.filePath("old.txt")), old);
        // No temporary file left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
        QVERIFY(QDir(dir.filePath("folder")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"

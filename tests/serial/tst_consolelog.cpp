// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/ConsoleLog.h"

#include <QTest>

// The console log on its own, with small caps: ids that only grow, the newest entries kept by
// count and by size, a clear undone by a restore, and one notification per batch.
namespace {

const QDateTime at(QDate(2024, 5, 1), QTime(9, 5, 3), Qt::UTC);

QStringList texts(const QList<LogLine> &entries)
{
    QStringList result;
    for (const LogLine &entry : entries)
        result.append(entry.text);
    return result;
}

QList<qint64> ids(const QList<LogLine> &entries)
{
    QList<qint64> result;
    for (const LogLine &entry : entries)
        result.append(entry.id);
    return result;
}

// The byte cap for n entries of one-character texts.
qint64 bytesFor(int n)
{
    return n * ConsoleLog::entryBytes({0, at, QStringLiteral("x"), LineLevel::plain, false});
}

} // namespace

class TestConsoleLog : public QObject
{
    Q_OBJECT
private slots:
    void capsKeepNewest_data();
    void capsKeepNewest();
    void clearAndRestore();
    void clearFreesTheByteCap();
    void batchNotifiesOnce();
    void receivedSince();
};

void TestConsoleLog::capsKeepNewest_data()
{
    QTest::addColumn<qsizetype>("maxLines");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QStringList>("appended");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QList<qint64>>("keptIds");
    const QStringList five{"a", "b", "c", "d", "e"};
    QTest::newRow("under both caps")
        << qsizetype(10) << bytesFor(10) << five << five << QList<qint64>{0, 1, 2, 3, 4};
    QTest::newRow("by count") << qsizetype(3) << bytesFor(10) << five << QStringList{"c", "d", "e"}
                              << QList<qint64>{2, 3, 4};
    QTest::newRow("by size") << qsizetype(10) << bytesFor(2) << five << QStringList{"d", "e"}
                             << QList<qint64>{3, 4};
    // An entry bigger than the whole cap still stays: the newest is never dropped.
    QTest::newRow("one entry past the size cap")
        << qsizetype(10) << bytesFor(2) << QStringList{"a", QString(1000, u'y')}
        << QStringList{QString(1000, u'y')} << QList<qint64>{1};
}

void TestConsoleLog::capsKeepNewest()
{
    QFETCH(qsizetype, maxLines);
    QFETCH(qint64, maxBytes);
    QFETCH(QStringList, appended);
    QFETCH(QStringList, kept);
    QFETCH(QList<qint64>, keptIds);
    ConsoleLog log({}, {maxLines, maxBytes});
    for (const QString &text : appended)
        log.append(at, text, LineLevel::plain);
    QCOMPARE(texts(log.entries()), kept);
    QCOMPARE(ids(log.entries()), keptIds);
    QCOMPARE(log.nextId(), appended.size());
}

void TestConsoleLog::clearAndRestore()
{
    int changes = 0;
    ConsoleLog log([&] { ++changes; }, {4, bytesFor(100)});
    for (const char *text : {"a", "b", "c"})
        log.append(at, QString::fromLatin1(text), LineLevel::plain);
    changes = 0;
    const QList<LogLine> cleared = log.clear();
    QCOMPARE(texts(cleared), (QStringList{"a", "b", "c"}));
    QVERIFY(log.entries().isEmpty());
    QCOMPARE(changes, 1);
    QVERIFY(log.clear().isEmpty()); // an empty log has nothing to hand back and says nothing
    QCOMPARE(changes, 1);

    // Ids go on counting after a clear; restored entries go in front, as they were, and past
    // the cap the oldest of them go.
    log.append(at, QStringLiteral("d"), LineLevel::plain);
    log.append(at, QStringLiteral("e"), LineLevel::plain);
    log.restore(cleared);
    QCOMPARE(texts(log.entries()), (QStringList{"b", "c", "d", "e"}));
    QCOMPARE(ids(log.entries()), (QList<qint64>{1, 2, 3, 4}));
    QCOMPARE(log.entries().first(), cleared.at(1));

    // Only entries older than all in the log come back: the log's own entries add nothing.
    changes = 0;
    const QList<LogLine> now = log.entries();
    log.restore(now);
    QCOMPARE(log.entries(), now);
    QCOMPARE(changes, 0);
}

// A clear gives back the room of what it took: with the log filled near its byte cap (the real
// one), all that comes after a clear stays, and an undo brings back exactly what was cleared.
void TestConsoleLog::clearFreesTheByteCap()
{
    ConsoleLog log({});
    const QString text(8 * 1024, u'x');
    const qint64 each = ConsoleLog::entryBytes({0, at, text, LineLevel::plain, false});
    const qsizetype fill = qsizetype(ConsoleLog::defaultMaxBytes / each) - 1;
    QVERIFY(fill > 1000 && fill < ConsoleLog::defaultMaxLines);
    for (qsizetype i = 0; i < fill; ++i)
        log.append(at, text, LineLevel::plain);
    QCOMPARE(log.entries().size(), fill);

    const QList<LogLine> cleared = log.clear();
    for (qsizetype i = 0; i < fill; ++i)
        log.append(at, text, LineLevel::plain);
    QCOMPARE(log.entries().size(), fill);
    QCOMPARE(log.entries().first().id, fill);

    log.clear();
    log.restore(cleared);
    QCOMPARE(log.entries(), cleared);
}

void TestConsoleLog::batchNotifiesOnce()
{
    int changes = 0;
    ConsoleLog log([&] { ++changes; });
    {
        const ConsoleLog::Batch outer(log);
        log.append(at, QStringLiteral("a"), LineLevel::plain);
        {
            const ConsoleLog::Batch inner(log);
            log.append(at, QStringLiteral("b"), LineLevel::plain);
        }
        QCOMPARE(changes, 0);
        log.append(at, QStringLiteral("c"), LineLevel::plain);
    }
    QCOMPARE(changes, 1);
    {
        const ConsoleLog::Batch quiet(log);
    }
    QCOMPARE(changes, 1);
    log.append(at, QStringLiteral("d"), LineLevel::plain);
    QCOMPARE(changes, 2);
}

void TestConsoleLog::receivedSince()
{
    ConsoleLog log({});
    log.append(at, QStringLiteral("old"), LineLevel::plain);
    log.append(at.addMSecs(1), QStringLiteral("→ info"), LineLevel::plain, true);
    log.append(at.addMSecs(1), QStringLiteral("fw=1"), LineLevel::plain);
    log.append(at.addMSecs(2), QStringLiteral("· notice"), LineLevel::event);
    QCOMPARE(texts(log.receivedSince(at.addMSecs(1))), (QStringList{"fw=1", "· notice"}));
    QVERIFY(log.receivedSince(at.addMSecs(3)).isEmpty());
}

QTEST_GUILESS_MAIN(TestConsoleLog)
#include "tst_consolelog.moc"

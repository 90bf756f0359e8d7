// SPDX-License-Identifier: GPL-3.0-or-later
// Where the log page's search marks a shown line: every match of the search text, ignoring case,
// set on the row's own document as its text goes in (LineHighlight over TextFinder).
#include "log/LineHighlight.h"
#include "log/TextFinder.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

class TestLogMarks : public QObject
{
    Q_OBJECT

private slots:
    void matches_data();
    void matches();
    void highlightMarksTheMatches();
};

// Where the search marks a line: every match, left to right, none overlapping the one before.
void TestLogMarks::matches_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qsizetype>>("starts");
    QTest::newRow("every case") << "err"
                                << "E ERR: err Err" << QList<qsizetype>{2, 7, 11};
    QTest::newRow("no overlap") << "aa"
                                << "aaaaa" << QList<qsizetype>{0, 2};
    QTest::newRow("cyrillic case") << "мереж"
                                   << "МЕРЕЖА і мережа" << QList<qsizetype>{0, 9};
    QTest::newRow("after a character outside the BMP")
        << "wifi" << QString::fromUtf16(u"\U0001F4F6 WiFi") << QList<qsizetype>{3};
    QTest::newRow("character outside the BMP")
        << QString::fromUtf16(u"\U0001F525") << QString::fromUtf16(u"a\U0001F525b\U0001F525")
        << QList<qsizetype>{1, 4};
    QTest::newRow("kelvin sign folds to k")
        << "kw" << QString::fromUtf16(u"3 \u212Aw 4 KW") << QList<qsizetype>{2, 7};
    QTest::newRow("cut short at the end") << "abc"
                                          << "xxab" << QList<qsizetype>{};
    QTest::newRow("empty query marks nothing") << ""
                                               << "anything" << QList<qsizetype>{};
}

void TestLogMarks::matches()
{
    QFETCH(QString, query);
    QFETCH(QString, text);
    QFETCH(QList<qsizetype>, starts);
    const TextFinder finder(query, Qt::CaseInsensitive);
    QCOMPARE(finder.matchesIn(text), starts);
    // Each match is the query itself, ignoring case.
    for (const qsizetype start : starts)
        QCOMPARE(text.mid(start, query.size()).compare(query, Qt::CaseInsensitive), 0);
}

void TestLogMarks::highlightMarksTheMatches()
{
    const auto marks = [](const QTextDocument &doc) {
        QList<QPair<int, int>> found;
        for (const QTextLayout::FormatRange &range : doc.firstBlock().layout()->formats())
            found.append({range.start, range.length});
        return found;
    };
    QTextDocument doc;
    doc.documentLayout(); // as in a TextEdit: the document tells of changes only with a layout
    LineHighlight highlight;
    highlight.setQuery("err");
    highlight.setDocument(&doc);
    // A new text is marked as it goes in.
    doc.setPlainText("E ERR: x err");
    QCOMPARE(marks(doc), (QList<QPair<int, int>>{{2, 3}, {9, 3}}));
    QCOMPARE(doc.firstBlock().layout()->formats().first().format.background(),
             LineHighlight::matchFormat().background());
    highlight.setQuery("x");
    QCOMPARE(marks(doc), (QList<QPair<int, int>>{{7, 1}}));
    highlight.setQuery(QString());
    QCOMPARE(marks(doc), (QList<QPair<int, int>>{}));
}

QTEST_MAIN(TestLogMarks)
#include "tst_logmarks.moc"

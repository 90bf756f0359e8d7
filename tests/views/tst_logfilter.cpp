// SPDX-License-Identifier: GPL-3.0-or-later
// Which log lines the log page shows: the filters and the search (LogMatcher over TextFinder),
// and the shown rows following the session a frame at a time (LogRows).
#include "ConsoleLines.h"
#include "SessionFixture.h"
#include "common/Strings.h"
#include "log/LogRows.h"
#include "log/LogShown.h"

#include <QSignalSpy>
#include <QTest>

// Checks which log lines pass a filter and a search, and how a list model keeps its rows in step
// with a live session. The filter, search and finder tests are table-driven: Qt Test runs each
// once per row of the matching _data function, on plain strings without a session. The remaining
// tests feed raw text into a session from SessionFixture and watch the LogRows attached to it
// through signal spies. The model takes new lines in later, from the event loop, so these tests
// wait with QTRY macros before they look at rows that come from fresh text.
class TestLogFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filters_data();
    void filters();
    void search_data();
    void search();
    void finderAgreesWithQString_data();
    void finderAgreesWithQString();
    void rowsFollowTheSessionPerFrame();
    void droppedLinesLeaveFromTheFront();
    void linesArrivingDuringASearch_data();
    void linesArrivingDuringASearch();
    void filterAndSearchRecompute();
};

// Qt Test runs this once before the first test. The language is fixed here because
// filterAndSearchRecompute compares the count text with English words.
void TestLogFilter::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

void TestLogFilter::filters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<LineLevel>("level");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("kept"); // filters that keep the line

    // Error and boot lines both count as errors, and everything that counts as an error is an
    // event too; the plain event row below shows that the reverse does not hold.
    QTest::newRow("error") << "E (1) x: fail" << LineLevel::error << false << "all errors events";
    QTest::newRow("boot banner") << "ets Jun  8 2016" << LineLevel::boot << false
                                 << "all errors events";
    QTest::newRow("event") << ">> booted" << LineLevel::event << false << "all events";
    // The level is plain here, so it is the sent flag that brings the line into events and mine.
    QTest::newRow("sent plain") << "→ info" << LineLevel::plain << true << "all events mine";
    QTest::newRow("plain from the box") << "heap=1" << LineLevel::plain << false << "all";
    // From here on the level is plain and nothing is sent, so the text alone decides. The wifi
    // filter minds case, unlike the search: "Wi-Fi ok" is kept, "wi-fi ok" falls back to all only.
    QTest::newRow("WIFI") << "WIFI up" << LineLevel::plain << false << "all wifi";
    QTest::newRow("WiFi") << "got WiFi" << LineLevel::plain << false << "all wifi";
    QTest::newRow("Wi-Fi") << "Wi-Fi ok" << LineLevel::plain << false << "all wifi";
    QTest::newRow("wi-fi lower case") << "wi-fi ok" << LineLevel::plain << false << "all";
    QTest::newRow("STA") << "STA connected" << LineLevel::plain << false << "all wifi";
    QTest::newRow("sta lower case") << "sta connected" << LineLevel::plain << false << "all";
    QTest::newRow("мереж") << "мережа=Home" << LineLevel::plain << false << "all wifi";
    QTest::newRow("Мереж capital") << "Мережа" << LineLevel::plain << false << "all";
}

void TestLogFilter::filters()
{
    QFETCH(QString, text);
    QFETCH(LineLevel, level);
    QFETCH(bool, sent);
    QFETCH(QString, kept);
    // Collects the name of each filter that keeps the line, in the order of LogFilters::all(). The
    // kept column has to list its names in that same order, since the two are compared as one
    // string joined by spaces.
    QStringList keeping;
    for (LogFilter f : LogFilters::all()) {
        if (LogMatcher(f, QString()).keeps(text, level, sent))
            keeping.append(LogFilters::rawValue(f));
    }
    QCOMPARE(keeping.join(u' '), kept);
}

void TestLogFilter::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    QTest::newRow("empty keeps all") << ""
                                     << "anything" << true;
    QTest::newRow("ignores case") << "err"
                                  << "!! ERROR 5" << true;
    QTest::newRow("cyrillic case") << "МЕРЕЖА"
                                   << "мережа=Home" << true;
    // The query ends in a space and the text does not; were the query trimmed, "info" would be
    // found.
    QTest::newRow("not trimmed") << "info "
                                 << "→ info" << false;
    QTest::newRow("absent") << "heap"
                            << "rssi=-60" << false;
}

void TestLogFilter::search()
{
    QFETCH(QString, query);
    QFETCH(QString, text);
    QFETCH(bool, kept);
    QCOMPARE(LogMatcher(LogFilter::all, query).keeps(text, LineLevel::plain, false), kept);
    // The search narrows what the filter keeps.
    QVERIFY(!LogMatcher(LogFilter::mine, query).keeps(text, LineLevel::plain, false));
}

// The rows give only a needle and a text, with no expected result: QString::contains supplies that
// in the test. They gather the places where a hand-written search can go astray, namely the end of
// the text, a false start and letters with unusual case folding.
void TestLogFilter::finderAgreesWithQString_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << "HeaP=2"
                           << "x heap=20 y";
    QTest::newRow("at the very end") << "ab"
                                     << "xxab";
    // The first two letters match and then the text ends, so the finder must stop there and report
    // no match.
    QTest::newRow("cut short at the end") << "abc"
                                          << "xxab";
    // With case ignored, the leading "W" looks like a start but a space follows it; the search has
    // to carry on to the real word.
    QTest::newRow("second candidate") << "wifi"
                                      << "W (1) wifi";
    QTest::newRow("cyrillic") << "Мереж"
                              << "нова МЕРЕЖА";
    QTest::newRow("digits") << "201"
                            << "причина 201 (NO_AP)";
    // The long s folds to a plain "s" and, in the next row, the Kelvin sign to "k". An ASCII
    // needle can thus match text outside ASCII when case is ignored, but not when case counts.
    QTest::newRow("long s") << "sta" << QString::fromUtf16(u"\u017Fta");
    QTest::newRow("kelvin") << "kw" << QString::fromUtf16(u"3 \u212Aw");
    // Sharp s does not match "SS": folding goes one character to one, without expanding. In the
    // next row, capital and final sigma fold to the same letter.
    QTest::newRow("sharp s") << QString::fromUtf16(u"\u00DF") << "STRASSE";
    QTest::newRow("greek sigma") << QString::fromUtf16(u"\u03A3\u03B1")
                                 << QString::fromUtf16(u"\u03C2\u03B1");
    QTest::newRow("empty text") << "a"
                                << "";
}

void TestLogFilter::finderAgreesWithQString()
{
    QFETCH(QString, needle);
    QFETCH(QString, text);
    // Each row runs with case ignored and with case kept, so one pair of strings can expect a
    // match in one pass and none in the other.
    for (Qt::CaseSensitivity cs : {Qt::CaseInsensitive, Qt::CaseSensitive})
        QCOMPARE(TextFinder(needle, cs).isIn(text), text.contains(needle, cs));
}

void TestLogFilter::rowsFollowTheSessionPerFrame()
{
    SessionFixture fixture;
    auto session = fixture.session();
    LogRows model;
    model.setSession(session.get());
    // The spies are made after setSession, so they count only what the received lines cause.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy arrived(&model, &LogRows::linesArrived);

    // Chunks that arrive between two frames join the list together, in one insertion.
    session->receive("first\n>> second\n");
    session->receive("E (1) third\n");
    // No event loop has run since the two chunks came in, so nothing is inserted yet. The wait on
    // the next line lets the frame pass.
    QCOMPARE(inserted.size(), 0);
    QTRY_COMPARE(arrived.size(), 1);
    QCOMPARE(inserted.size(), 1);
    // The arguments of rowsInserted are parent, first and last: rows 0 to 2 are the two lines of
    // the first chunk and the one of the second.
    QCOMPARE(inserted[0][1].toInt(), 0);
    QCOMPARE(inserted[0][2].toInt(), 2);
    QCOMPARE(arrived.size(), 1);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(model.rowCount(), 3);
    const QModelIndex last = model.index(2);
    QCOMPARE(last.data(LogRows::TextRole).toString(), "E (1) third");
    QCOMPARE(last.data(LogRows::ToneRole).toString(), "error");
    QCOMPARE(model.index(1).data(LogRows::ToneRole).toString(), "event");
    QCOMPARE(last.data(LogRows::IdRole).toLongLong(), session->lines().last().id);

    // A filtered model takes only what passes, but still hears of every chunk.
    model.setFilterIndex(int(LogFilters::all().indexOf(LogFilter::errors)));
    // Forgets whatever the filter change itself inserted, so that the count below is about the
    // plain line alone.
    inserted.clear();
    session->receive("plain\n");
    QTRY_COMPARE(arrived.size(), 2);
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(model.shownCount(), 1);
    // The total counts hidden lines too: three from before and the plain one, of which only "E (1)
    // third" is shown.
    QCOMPARE(model.totalCount(), 4);
}

void TestLogFilter::droppedLinesLeaveFromTheFront()
{
    SessionFixture fixture;
    auto session = fixture.session();
    LogRows model;
    model.setSession(session.get());
    session->receive(numberedLines(0, int(BoxSession::maxLines) - 5));
    QTRY_COMPARE(model.rowCount(), BoxSession::maxLines - 5);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy arrived(&model, &LogRows::linesArrived);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    session->receive(numberedLines(int(BoxSession::maxLines) - 5, 20));
    // Until the next frame the dropped rows are still listed, and read as nothing.
    QCOMPARE(model.index(0).data(LogRows::TextRole), QVariant());
    QTRY_COMPARE(arrived.size(), 1);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), 0);
    QCOMPARE(removed[0][2].toInt(), 14);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(model.rowCount(), BoxSession::maxLines);
    QCOMPARE(model.index(0).data(LogRows::TextRole).toString(), "line 15");
    // At the cap the count stays the same, yet new lines still move a following list.
    session->receive("one more\n");
    QTRY_COMPARE(arrived.size(), 2);
    QCOMPARE(model.totalCount(), BoxSession::maxLines);
    QCOMPARE(model.index(model.rowCount() - 1).data(LogRows::TextRole).toString(), "one more");
}

// Lines that arrive while a search is active pass the same test as a full recompute.
void TestLogFilter::linesArrivingDuringASearch_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<LogFilter>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("search") << "heap" << LogFilter::all
                            << QStringList{"heap=100", "heap=120", "E (9) HEAP low"};
    QTest::newRow("search and filter")
        << "heap" << LogFilter::errors << QStringList{"E (9) HEAP low"};
    QTest::newRow("search without matches") << "reset" << LogFilter::all << QStringList{};
}

void TestLogFilter::linesArrivingDuringASearch()
{
    QFETCH(QString, query);
    QFETCH(LogFilter, filter);
    QFETCH(QStringList, shown);
    SessionFixture fixture;
    auto session = fixture.session();
    // These two lines are there before the search is set, so "heap=100" reaches the rows through
    // the recompute and later matches through the arrival path. Both must end up in one list, in
    // order.
    session->receive("heap=100\nrssi=-60\n");
    LogRows model;
    model.setSession(session.get());
    model.setQuery(query);
    model.setFilterIndex(int(LogFilters::all().indexOf(filter)));
    QSignalSpy arrived(&model, &LogRows::linesArrived);
    session->receive("heap=120\nuptime=5\n");
    session->receive("E (9) HEAP low\nE (9) other\n");
    // At least one, not exactly one: the test does not depend on both chunks landing in the same
    // frame.
    QTRY_VERIFY(arrived.size() >= 1);
    QCOMPARE(model.totalCount(), 6);
    QCOMPARE(texts(model.shown()), shown);
    QCOMPARE(model.rowCount(), shown.size());
    // A full recompute agrees.
    model.setQuery(QString());
    // The query passes through empty first, so setting it again is a real change and the rows are
    // worked out anew from all six lines.
    model.setQuery(query);
    QCOMPARE(texts(model.shown()), shown);
}

void TestLogFilter::filterAndSearchRecompute()
{
    SessionFixture fixture;
    auto session = fixture.session();
    QByteArray chunk;
    // Every 250th line is an error, from 0 to 2750, which makes 12 among the 3000.
    for (int i = 0; i < 3000; ++i)
        chunk += (i % 250 == 0 ? "E (1) failure " : "ok ") + QByteArray::number(i) + '\n';
    session->receive(chunk);
    LogRows model;
    model.setSession(session.get());
    QSignalSpy counts(&model, &LogRows::countsChanged);
    model.setFilterIndex(int(LogFilters::all().indexOf(LogFilter::errors)));
    QCOMPARE(model.shownCount(), 12);
    QCOMPARE(model.totalCount(), 3000);
    QCOMPARE(model.countText(), QString("12 of 3000 lines"));
    QVERIFY(counts.size() >= 1);
    // The search runs within the errors filter and ignores case. The number must begin with 2
    // right after the word, so 1250 is not found.
    model.setQuery("FAILURE 2");
    QCOMPARE(model.shownCount(), 5); // 250, 2000, 2250, 2500, 2750
    model.setQuery(QString());
    model.setFilterIndex(0);
    QCOMPARE(model.shownCount(), 3000);
    // An index beyond the list of filters leaves the model on all.
    model.setFilterIndex(99);
    QCOMPARE(model.filter(), LogFilter::all);
}

QTEST_MAIN(TestLogFilter)
#include "tst_logfilter.moc"

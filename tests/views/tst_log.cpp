// The log page's view model: filters and search with its marks, follow-up of the session a chunk at
// a time, the quick console line and its history, and copy, save and clear of the shown lines
// with the brief note that says so and undoes a clear.
#include "CommandCatalog.h"
#include "ConsoleLines.h"
#include "Redactor.h"
#include "SessionFixture.h"
#include "common/Strings.h"
#include "log/LineHighlight.h"
#include "log/LogModel.h"
#include "log/LogShown.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace std::chrono_literals;

class TestLog : public QObject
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
    void matches_data();
    void matches();
    void highlightMarksTheMatches();
    void quickLineRefusal_data();
    void quickLineRefusal();
    void rowsFollowTheSessionPerFrame();
    void droppedLinesLeaveFromTheFront();
    void linesArrivingDuringASearch_data();
    void linesArrivingDuringASearch();
    void filterAndSearchRecompute();
    void copyAndSaveTheShownLines();
    void clearEmptiesTheLog();
    void undoClear();
    void undoAtTheCaps();
    void clearedForGoodAfterTheNote();
    void sendQuickWhileConnected();
    void sendQuickWhileDisconnected();
    void quickLineHeldBack_data();
    void quickLineHeldBack();
    void quickHistory_data();
    void quickHistory();
};

void TestLog::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

void TestLog::filters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<LineLevel>("level");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("kept"); // filters that keep the line

    QTest::newRow("error") << "E (1) x: fail" << LineLevel::error << false << "all errors events";
    QTest::newRow("boot banner") << "ets Jun  8 2016" << LineLevel::boot << false
                                 << "all errors events";
    QTest::newRow("event") << ">> booted" << LineLevel::event << false << "all events";
    QTest::newRow("sent plain") << "→ info" << LineLevel::plain << true << "all events mine";
    QTest::newRow("plain from the box") << "heap=1" << LineLevel::plain << false << "all";
    QTest::newRow("WIFI") << "WIFI up" << LineLevel::plain << false << "all wifi";
    QTest::newRow("WiFi") << "got WiFi" << LineLevel::plain << false << "all wifi";
    QTest::newRow("Wi-Fi") << "Wi-Fi ok" << LineLevel::plain << false << "all wifi";
    QTest::newRow("wi-fi lower case") << "wi-fi ok" << LineLevel::plain << false << "all";
    QTest::newRow("STA") << "STA connected" << LineLevel::plain << false << "all wifi";
    QTest::newRow("sta lower case") << "sta connected" << LineLevel::plain << false << "all";
    QTest::newRow("мереж") << "мережа=Home" << LineLevel::plain << false << "all wifi";
    QTest::newRow("Мереж capital") << "Мережа" << LineLevel::plain << false << "all";
}

void TestLog::filters()
{
    QFETCH(QString, text);
    QFETCH(LineLevel, level);
    QFETCH(bool, sent);
    QFETCH(QString, kept);
    QStringList keeping;
    for (LogFilter f : LogFilters::all()) {
        if (LogMatcher(f, QString()).keeps(text, level, sent))
            keeping.append(LogFilters::rawValue(f));
    }
    QCOMPARE(keeping.join(u' '), kept);
}

void TestLog::search_data()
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
    QTest::newRow("not trimmed") << "info "
                                 << "→ info" << false;
    QTest::newRow("absent") << "heap"
                            << "rssi=-60" << false;
}

void TestLog::search()
{
    QFETCH(QString, query);
    QFETCH(QString, text);
    QFETCH(bool, kept);
    QCOMPARE(LogMatcher(LogFilter::all, query).keeps(text, LineLevel::plain, false), kept);
    // The search narrows what the filter keeps.
    QVERIFY(!LogMatcher(LogFilter::mine, query).keeps(text, LineLevel::plain, false));
}

void TestLog::finderAgreesWithQString_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << "HeaP=2"
                           << "x heap=20 y";
    QTest::newRow("at the very end") << "ab"
                                     << "xxab";
    QTest::newRow("cut short at the end") << "abc"
                                          << "xxab";
    QTest::newRow("second candidate") << "wifi"
                                      << "W (1) wifi";
    QTest::newRow("cyrillic") << "Мереж"
                              << "нова МЕРЕЖА";
    QTest::newRow("digits") << "201"
                            << "причина 201 (NO_AP)";
    QTest::newRow("long s") << "sta" << QString::fromUtf16(u"\u017Fta");
    QTest::newRow("kelvin") << "kw" << QString::fromUtf16(u"3 \u212Aw");
    QTest::newRow("sharp s") << QString::fromUtf16(u"\u00DF") << "STRASSE";
    QTest::newRow("greek sigma") << QString::fromUtf16(u"\u03A3\u03B1")
                                 << QString::fromUtf16(u"\u03C2\u03B1");
    QTest::newRow("empty text") << "a"
                                << "";
}

void TestLog::finderAgreesWithQString()
{
    QFETCH(QString, needle);
    QFETCH(QString, text);
    for (Qt::CaseSensitivity cs : {Qt::CaseInsensitive, Qt::CaseSensitive})
        QCOMPARE(TextFinder(needle, cs).isIn(text), text.contains(needle, cs));
}

// Where the search marks a line: every match, left to right, none overlapping the one before.
void TestLog::matches_data()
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

void TestLog::matches()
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

void TestLog::highlightMarksTheMatches()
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

void TestLog::quickLineRefusal_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("refused");
    QTest::newRow("token with value") << "token abc" << true;
    QTest::newRow("token alone") << "token" << true;
    QTest::newRow("token padded") << " \ttoken  " << true;
    QTest::newRow("api alone") << "api" << true;
    QTest::newRow("api with value") << "api http://x" << true;
    QTest::newRow("apix") << "apix" << false;
    QTest::newRow("hwinfo") << "hwinfo" << true;
    QTest::newRow("PING") << "PING" << true;
    QTest::newRow("UPDATE") << "UPDATE 1024" << true;
    QTest::newRow("factory") << "factory reset" << true;
    QTest::newRow("fact alone") << "fact" << true;
    QTest::newRow("info") << "info" << false;
    QTest::newRow("ping lower case") << "ping" << false;
}

void TestLog::quickLineRefusal()
{
    QFETCH(QString, input);
    QFETCH(bool, refused);
    QCOMPARE(QuickLine::refused(QuickLine::trimmed(input), CommandCatalog::serviceOnly()), refused);
}

void TestLog::rowsFollowTheSessionPerFrame()
{
    SessionFixture fixture;
    auto session = fixture.session();
    LogModel model;
    model.setSession(session.get());
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy arrived(&model, &LogModel::linesArrived);

    // Chunks that arrive between two frames join the list together, in one insertion.
    session->receive("first\n>> second\n");
    session->receive("E (1) third\n");
    QCOMPARE(inserted.size(), 0);
    QTRY_COMPARE(arrived.size(), 1);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][1].toInt(), 0);
    QCOMPARE(inserted[0][2].toInt(), 2);
    QCOMPARE(arrived.size(), 1);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(model.rowCount(), 3);
    const QModelIndex last = model.index(2);
    QCOMPARE(last.data(LogModel::TextRole).toString(), "E (1) third");
    QCOMPARE(last.data(LogModel::ToneRole).toString(), "error");
    QCOMPARE(model.index(1).data(LogModel::ToneRole).toString(), "event");
    QCOMPARE(last.data(LogModel::IdRole).toLongLong(), session->lines().last().id);

    // A filtered model takes only what passes, but still hears of every chunk.
    model.setFilterIndex(int(LogFilters::all().indexOf(LogFilter::errors)));
    inserted.clear();
    session->receive("plain\n");
    QTRY_COMPARE(arrived.size(), 2);
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(model.shownCount(), 1);
    QCOMPARE(model.totalCount(), 4);
}

void TestLog::droppedLinesLeaveFromTheFront()
{
    SessionFixture fixture;
    auto session = fixture.session();
    LogModel model;
    model.setSession(session.get());
    session->receive(numberedLines(0, int(BoxSession::maxLines) - 5));
    QTRY_COMPARE(model.rowCount(), BoxSession::maxLines - 5);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy arrived(&model, &LogModel::linesArrived);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    session->receive(numberedLines(int(BoxSession::maxLines) - 5, 20));
    // Until the next frame the dropped rows are still listed, and read as nothing.
    QCOMPARE(model.index(0).data(LogModel::TextRole), QVariant());
    QTRY_COMPARE(arrived.size(), 1);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), 0);
    QCOMPARE(removed[0][2].toInt(), 14);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(model.rowCount(), BoxSession::maxLines);
    QCOMPARE(model.index(0).data(LogModel::TextRole).toString(), "line 15");
    // At the cap the count stays the same, yet new lines still move a following list.
    session->receive("one more\n");
    QTRY_COMPARE(arrived.size(), 2);
    QCOMPARE(model.totalCount(), BoxSession::maxLines);
    QCOMPARE(model.index(model.rowCount() - 1).data(LogModel::TextRole).toString(), "one more");
}

// Lines that arrive while a search is active pass the same test as a full recompute.
void TestLog::linesArrivingDuringASearch_data()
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

void TestLog::linesArrivingDuringASearch()
{
    QFETCH(QString, query);
    QFETCH(LogFilter, filter);
    QFETCH(QStringList, shown);
    SessionFixture fixture;
    auto session = fixture.session();
    session->receive("heap=100\nrssi=-60\n");
    LogModel model;
    model.setSession(session.get());
    model.setQuery(query);
    model.setFilterIndex(int(LogFilters::all().indexOf(filter)));
    QSignalSpy arrived(&model, &LogModel::linesArrived);
    session->receive("heap=120\nuptime=5\n");
    session->receive("E (9) HEAP low\nE (9) other\n");
    QTRY_VERIFY(arrived.size() >= 1);
    QCOMPARE(model.totalCount(), 6);
    QCOMPARE(texts(model.shown()), shown);
    QCOMPARE(model.rowCount(), shown.size());
    // A full recompute agrees.
    model.setQuery(QString());
    model.setQuery(query);
    QCOMPARE(texts(model.shown()), shown);
}

void TestLog::filterAndSearchRecompute()
{
    SessionFixture fixture;
    auto session = fixture.session();
    QByteArray chunk;
    for (int i = 0; i < 3000; ++i)
        chunk += (i % 250 == 0 ? "E (1) failure " : "ok ") + QByteArray::number(i) + '\n';
    session->receive(chunk);
    LogModel model;
    model.setSession(session.get());
    QSignalSpy counts(&model, &LogModel::countsChanged);
    model.setFilterIndex(int(LogFilters::all().indexOf(LogFilter::errors)));
    QCOMPARE(model.shownCount(), 12);
    QCOMPARE(model.totalCount(), 3000);
    QCOMPARE(model.countText(), QString("12 of 3000 lines"));
    QVERIFY(counts.size() >= 1);
    model.setQuery("FAILURE 2");
    QCOMPARE(model.shownCount(), 5); // 250, 2000, 2250, 2500, 2750
    model.setQuery(QString());
    model.setFilterIndex(0);
    QCOMPARE(model.shownCount(), 3000);
    model.setFilterIndex(99);
    QCOMPARE(model.filter(), LogFilter::all);
}

void TestLog::copyAndSaveTheShownLines()
{
    SessionFixture fixture;
    auto session = fixture.session();
    session->receive("from the box\n");
    session->send("info"); // not connected: a notice, nothing sent
    LogModel model;
    model.setSession(session.get());
    QCOMPARE(model.shownCount(), 2);

    model.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), BoxSession::logText(session->lines()));

    QTemporaryDir dir;
    const QString path = dir.filePath("console.log");
    model.setFilterIndex(int(LogFilters::all().indexOf(LogFilter::events)));
    QCOMPARE(model.shownCount(), 1);
    QVERIFY(model.save(QUrl::fromLocalFile(path)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), BoxSession::logText({session->lines().last()}));
    file.close();
    // A folder that does not exist, or no local file at all: nothing written, and the window is
    // told where.
    QSignalSpy failed(&model, &LogModel::saveFailed);
    QVERIFY(!model.save(QUrl::fromLocalFile(dir.filePath("missing/console.log"))));
    QVERIFY(!model.save(QUrl("http://example.com/x.log")));
    QCOMPARE(failed.size(), 2);
    QVERIFY(failed.at(0).at(0).toString().contains(dir.filePath("missing/console.log")));
    QVERIFY(failed.at(1).at(0).toString().contains("http://example.com/x.log"));
    QCOMPARE(model.proposedSaveUrl().fileName(), "larkspan-console.log");
}

void TestLog::clearEmptiesTheLog()
{
    SessionFixture fixture;
    auto session = fixture.session();
    session->receive("dev=LN-5\nsecond\n");
    const qint64 lastId = session->lines().last().id;
    LogModel model;
    model.setSession(session.get());
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(session->lines().isEmpty());
    QCOMPARE(model.countText(), QString("0 of 0 lines"));
    // The parsed state stays; the next line keeps counting.
    QCOMPARE(session->state().value("dev"), std::optional<QString>("LN-5"));
    session->receive("third\n");
    QTRY_COMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data(LogModel::IdRole).toLongLong(), lastId + 1);
    QCOMPARE(model.totalCount(), 1);
}

void TestLog::undoClear()
{
    SessionFixture fixture;
    auto session = fixture.session();
    session->receive("dev=LN-5\nE (1) fault\nthird\n");
    const QList<LogLine> before = session->lines();
    LogModel model;
    model.setSession(session.get());
    model.setTimings({1h, 1h});
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.canUndo());
    QCOMPARE(model.brief(), qtTrId("log.cleared", 3));

    // Lines arrive while Clear can be undone; Undo puts the cleared ones back in front of them,
    // exactly as they were.
    session->receive("fourth\n");
    session->receive("E (2) fifth\n");
    QTRY_COMPARE(model.rowCount(), 2);
    const QList<LogLine> meanwhile = session->lines();
    model.setFilterIndex(int(LogFilters::all().indexOf(LogFilter::errors)));
    model.undoClear();
    QCOMPARE(session->lines(), before + meanwhile);
    QCOMPARE(texts(model.shown()), (QStringList{"E (1) fault", "E (2) fifth"}));
    QCOMPARE(model.totalCount(), 5);
    QVERIFY(!model.canUndo());
    QCOMPARE(model.brief(), QString());
    // Undo once only; the next line follows the newest.
    model.undoClear();
    QCOMPARE(model.totalCount(), 5);
    session->receive("E (3) sixth\n");
    QTRY_COMPARE(model.shownCount(), 3);
    QCOMPARE(session->lines().last().id, meanwhile.last().id + 1);

    // Cleared twice within the note's time: Undo brings back both.
    model.setFilterIndex(0);
    const QList<LogLine> all = session->lines();
    model.clear();
    session->receive("seventh\n");
    QTRY_COMPARE(model.rowCount(), 1);
    const QList<LogLine> seventh = session->lines();
    model.clear();
    QCOMPARE(model.brief(), qtTrId("log.cleared", 7));
    model.undoClear();
    QCOMPARE(session->lines(), all + seventh);
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(model.index(6).data(LogModel::TextRole).toString(), "seventh");
}

void TestLog::undoAtTheCaps()
{
    // Put back in front of a log that filled up again, the oldest cleared lines go first.
    SessionFixture fixture;
    auto session = fixture.session();
    LogModel model;
    model.setSession(session.get());
    model.setTimings({1h, 1h});
    session->receive(numberedLines(0, 20000));
    model.clear();
    session->receive(numberedLines(20000, 15000));
    QTRY_COMPARE(model.rowCount(), 15000);
    model.undoClear();
    QCOMPARE(session->lines().size(), BoxSession::maxLines);
    QCOMPARE(session->lines().first().text, "line 5000");
    QCOMPARE(session->lines().last().text, "line 34999");
    QCOMPARE(model.rowCount(), BoxSession::maxLines);
    QCOMPARE(model.index(0).data(LogModel::TextRole).toString(), "line 5000");
}

void TestLog::clearedForGoodAfterTheNote()
{
    SessionFixture fixture;
    auto session = fixture.session();
    session->receive("first\nsecond\n");
    LogModel model;
    model.setSession(session.get());
    model.setTimings({1h, 20ms});
    QSignalSpy brief(&model, &LogModel::briefChanged);
    model.clear();
    QVERIFY(model.canUndo());
    QTRY_VERIFY(!model.canUndo());
    QCOMPARE(model.brief(), QString());
    model.undoClear();
    QVERIFY(session->lines().isEmpty());
    QCOMPARE(model.rowCount(), 0);

    // Another note takes the place of Undo: the cleared lines are gone then too.
    session->receive("third\n");
    QTRY_COMPARE(model.rowCount(), 1);
    model.setTimings({1h, 1h});
    model.clear();
    model.copy();
    QVERIFY(!model.canUndo());
    model.undoClear();
    QVERIFY(session->lines().isEmpty());
    // Clearing an empty log has nothing to undo and says nothing.
    brief.clear();
    model.clear();
    QCOMPARE(brief.size(), 0);
}

void TestLog::sendQuickWhileConnected()
{
    SessionFixture fixture;
    fixture.startBox("ttyACM1");
    auto session = fixture.session();
    session->refreshPorts();
    session->setSelectedPort(fixture.path("ttyACM1"));
    session->connect();
    QVERIFY(session->conn().isConnected());
    LogModel model;
    model.setSession(session.get());
    QSignalSpy refused(&model, &LogModel::refused);

    model.setInput("token abc");
    QVERIFY(model.canSend());
    model.sendQuick();
    QCOMPARE(refused.size(), 1);
    QCOMPARE(model.note(), Strings::text("log.service_only"));
    QCOMPARE(model.input(), "token abc");
    QVERIFY(!session->lastCommand());

    // Spaces alone: nothing at all, the note stays.
    model.setInput("   ");
    model.sendQuick();
    QCOMPARE(model.note(), Strings::text("log.service_only"));
    QVERIFY(!session->lastCommand());

    model.setInput("  info\t");
    model.sendQuick();
    QCOMPARE(session->lastCommand(), std::optional<QString>("info"));
    QCOMPARE(model.input(), QString());
    QCOMPARE(model.note(), QString());
    QVERIFY(!model.canSend());
    QTRY_VERIFY_WITH_TIMEOUT(session->lines(session->lastCommandAt().value()).size() > 0, 5000);
    session->disconnect();
}

void TestLog::sendQuickWhileDisconnected()
{
    SessionFixture fixture;
    auto session = fixture.session();
    LogModel model;
    model.setSession(session.get());
    model.setInput("info");
    QVERIFY(!model.canSend());
    // Return in the field still sends: the session notes that it is not connected.
    model.sendQuick();
    QCOMPARE(model.input(), QString());
    QCOMPARE(session->lines().last().text, noticeText("log.not_connected"));
}

// A line the session would not send stays in the field with a note saying why.
void TestLog::quickLineHeldBack_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("flashing"); // a firmware update holds the line
    QTest::addColumn<QString>("noteKey");
    QTest::newRow("pasted second line") << "info\ntoken SECRET" << false << "log.line_break";
    QTest::newRow("carriage return") << "info\rtoken SECRET" << false << "log.line_break";
    QTest::newRow("line break during an update")
        << "info\ntoken SECRET" << true << "log.line_break";
    QTest::newRow("plain line during an update") << "info" << true << "log.line_owned";
}

void TestLog::quickLineHeldBack()
{
    QFETCH(QString, input);
    QFETCH(bool, flashing);
    QFETCH(QString, noteKey);
    SessionFixture fixture;
    BoxConsole *box = fixture.startBox("ttyACM2");
    QVERIFY(box);
    auto session = fixture.session();
    session->setSelectedPort(fixture.path("ttyACM2"));
    session->connect();
    QVERIFY(session->conn().isConnected());
    LogModel model;
    model.setSession(session.get());
    QSignalSpy refused(&model, &LogModel::refused);

    std::optional<BoxSession::LineClaim> claim;
    if (flashing)
        claim = session->claimLineForFlash();
    model.setInput(input);
    model.sendQuick();
    QCOMPARE(refused.size(), 1);
    QCOMPARE(model.note(), Strings::text(noteKey));
    QCOMPARE(model.input(), input);
    QCOMPARE(session->lines().last().text, noticeText(qPrintable(noteKey)));
    QVERIFY(!session->lastCommand());

    // The line free again, the next line is the first the box hears.
    claim.reset();
    model.setInput("ver");
    model.sendQuick();
    QCOMPARE(model.note(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(box->received(), QStringList{"ver"}, 5000);
    for (const LogLine &line : session->lines())
        QVERIFY(!line.text.contains("SECRET"));
    session->disconnect();
}

// Up and Down in the quick line. Keys: U up, D down, T the user types "t". `seen` is the field
// after each key.
void TestLog::quickHistory_data()
{
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("seen");
    QTest::newRow("newest first, stopping at the oldest")
        << QStringList{"info", "sd", "evse"} << "prov"
        << "UUUU" << QStringList{"evse", "sd", "info", "info"};
    QTest::newRow("down comes back to the typed line")
        << QStringList{"info", "sd"} << "pr"
        << "UUDDD" << QStringList{"sd", "info", "sd", "pr", "pr"};
    QTest::newRow("typing ends the walk")
        << QStringList{"info", "sd"} << ""
        << "UUTUD" << QStringList{"sd", "info", "infot", "sd", "infot"};
    QTest::newRow("nothing sent yet") << QStringList{} << "x"
                                      << "UD" << QStringList{"x", "x"};
    QTest::newRow("a line sent twice is kept once") << QStringList{"info", "sd", "info"} << ""
                                                    << "UUU" << QStringList{"sd", "info", "info"};
    QTest::newRow("kept as sent, trimmed") << QStringList{"  info\t"} << ""
                                           << "U" << QStringList{"info"};
    QTest::newRow("a secret comes back masked")
        << QStringList{"wifi Home two words", "evse creds admin pa ss"} << ""
        << "UU" << QStringList{"evse creds admin " + Redactor::mask, "wifi Home " + Redactor::mask};
    QTest::newRow("lines not sent are not kept")
        << QStringList{"info", "token abc", "ver\ntoken SECRET", "ver"} << ""
        << "UUU" << QStringList{"ver", "info", "info"};
}

void TestLog::quickHistory()
{
    QFETCH(QStringList, sent);
    QFETCH(QString, typed);
    QFETCH(QString, keys);
    QFETCH(QStringList, seen);
    // Not connected: the session notes each line in the log, and the field still keeps it.
    SessionFixture fixture;
    auto session = fixture.session();
    LogModel model;
    model.setSession(session.get());
    for (const QString &line : sent) {
        model.setInput(line);
        model.sendQuick();
    }
    model.setInput(typed);
    QStringList shown;
    for (const QChar key : keys) {
        if (key == u'U')
            model.historyUp();
        else if (key == u'D')
            model.historyDown();
        else
            model.setInput(model.input() + u't');
        shown.append(model.input());
    }
    QCOMPARE(shown, seen);
    for (const QString &entry : model.history())
        QVERIFY(!entry.contains("SECRET") && !entry.contains("words") && !entry.contains("ss"));
}

QTEST_MAIN(TestLog)
#include "tst_log.moc"

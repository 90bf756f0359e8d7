// The log page's view model: filters and search, follow-up of the session a chunk at a time, the
// quick console line, and copy, save and clear of the shown lines.
#include "CommandCatalog.h"
#include "ConsoleLines.h"
#include "LogModel.h"
#include "LogShown.h"
#include "SessionFixture.h"
#include "Strings.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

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
    void quickLineRefusal_data();
    void quickLineRefusal();
    void rowsFollowTheSessionPerFrame();
    void droppedLinesLeaveFromTheFront();
    void filterAndSearchRecompute();
    void copyAndSaveTheShownLines();
    void clearEmptiesTheLog();
    void sendQuickWhileConnected();
    void sendQuickWhileDisconnected();
    void quickLineHeldBack_data();
    void quickLineHeldBack();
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
    QCOMPARE(model.countText(), Strings::format("log.count", {"12", "3000"}));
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
    QCOMPARE(model.countText(), Strings::format("log.count", {"0", "0"}));
    // The parsed state stays; the next line keeps counting.
    QCOMPARE(session->state().value("dev"), std::optional<QString>("LN-5"));
    session->receive("third\n");
    QTRY_COMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data(LogModel::IdRole).toLongLong(), lastId + 1);
    QCOMPARE(model.totalCount(), 1);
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

QTEST_MAIN(TestLog)
#include "tst_log.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PtyPair.h"
#include "Redactor.h"
#include "SessionFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <thread>

#include <poll.h>
#include <unistd.h>

// Received bytes becoming log entries and state, sending lines, answers, and the log's export.
// Received traffic is fed straight to receive() where the port adds nothing to the case; sending
// goes through a real pseudo-terminal.
class TestSessionTraffic : public QObject
{
    Q_OBJECT
private slots:
    void chunkBecomesEntries();
    void emptyLinesAreNoAnswer();
    void logKeepsNewest();
    void logBoundedByBytes();
    void sendWritesAndLogsMasked();
    void sendWhileDisconnected();
    void sendOnClosedDescriptor();
    void rawWriteWaitsForRoom();
    void slowLineEndsTheSend();
    void awaitingAnswerFollowsTime();
    void rebootAfterConnect_data();
    void rebootAfterConnect();
    void linesSince();
    void logText();
    void badInputIsBounded();
};

void TestSessionTraffic::chunkBecomesEntries()
{
    SessionFixture fixture;
    ManualClock clock;
    auto session = fixture.session(clock.function());
    QSignalSpy linesSpy(session.get(), &BoxSession::linesChanged);
    QSignalSpy stateSpy(session.get(), &BoxSession::stateChanged);

    session->receive("E (12) boom\r\n\nfw=1.4.2\n\x1b[0;32mI (5) hi\x1b[0m\npart");
    const QList<LogLine> &lines = session->lines();
    QCOMPARE(texts(lines), (QStringList{"E (12) boom", "fw=1.4.2", "I (5) hi"}));
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(lines[i].id, i);
        QCOMPARE(lines[i].at, clock.now);
        QVERIFY(!lines[i].sent);
    }
    QCOMPARE(lines[0].level, LineLevel::error);
    QCOMPARE(lines[1].level, LineLevel::plain);
    QCOMPARE(session->state().value("fw"), QString("1.4.2"));
    QCOMPARE(session->lastAnswerAt(), clock.now);
    QCOMPARE(linesSpy.count(), 1);
    QCOMPARE(stateSpy.count(), 1);

    // The partial line waits for its end, in a later chunk with a later time.
    clock.advance(10);
    session->receive("ial\n");
    QCOMPARE(session->lines().last().text, QString("partial"));
    QCOMPARE(session->lines().last().id, 3);
    QCOMPARE(session->lines().last().at, clock.now);
}

void TestSessionTraffic::emptyLinesAreNoAnswer()
{
    SessionFixture fixture;
    ManualClock clock;
    auto session = fixture.session(clock.function());
    session->receive("one\n");
    const QDateTime first = clock.now;
    clock.advance(500);
    QSignalSpy linesSpy(session.get(), &BoxSession::linesChanged);
    QSignalSpy answerSpy(session.get(), &BoxSession::lastAnswerAtChanged);
    session->receive("\n\r\n\n");
    QCOMPARE(session->lines().size(), 1);
    QCOMPARE(session->lastAnswerAt(), first);
    QCOMPARE(linesSpy.count(), 0);
    QCOMPARE(answerSpy.count(), 0);
}

void TestSessionTraffic::logKeepsNewest()
{
    SessionFixture fixture;
    auto session = fixture.session();
    QByteArray chunk;
    for (int i = 0; i < 1000; ++i)
        chunk += "line " + QByteArray::number(i) + '\n';
    for (int i = 0; i < 30; ++i)
        session->receive(chunk);
    QCOMPARE(session->lines().size(), BoxSession::maxLines);
    QCOMPARE(session->lines().first().id, 0);

    session->receive("one more\n");
    QCOMPARE(session->lines().size(), BoxSession::maxLines);
    QCOMPARE(session->lines().first().id, 1);
    QCOMPARE(session->lines().first().text, QString("line 1"));
    QCOMPARE(session->lines().last().id, 30000);
    // Notices go through the same log and take the next ids.
    session->send("info");
    QCOMPARE(session->lines().last().id, 30001);
    QCOMPARE(session->lines().first().id, 2);
    for (qsizetype i = 1; i < session->lines().size(); ++i)
        QVERIFY(session->lines()[i].id == session->lines()[i - 1].id + 1);
}

// A console that never ends its lines gives entries of 8 to 12 KiB: the log is bounded by its
// size long before it holds 30000 of them, and the ids keep counting.
void TestSessionTraffic::logBoundedByBytes()
{
    SessionFixture fixture;
    auto session = fixture.session();
    const QByteArray chunk(SerialPort::chunkSize, 'x');
    qint64 received = 0;
    while (received < 3 * BoxSession::maxLogBytes / 2) {
        session->receive(chunk);
        received += chunk.size();
    }
    session->receive("\nlast\n");

    const QList<LogLine> &lines = session->lines();
    qint64 textBytes = 0;
    for (const LogLine &line : lines)
        textBytes += line.text.size() * qint64(sizeof(QChar));
    QVERIFY2(textBytes <= BoxSession::maxLogBytes, qPrintable(QString::number(textBytes)));
    QVERIFY(textBytes > BoxSession::maxLogBytes / 2);
    QVERIFY(lines.size() < BoxSession::maxLines);
    QCOMPARE(lines.last().text, QString("last"));
    // Every line the box sent got its id, dropped or not.
    const qint64 made = lines.last().id + 1;
    QVERIFY(made > lines.size());
    QCOMPARE(lines.first().id, made - lines.size());
    for (qsizetype i = 1; i < lines.size(); ++i)
        QCOMPARE(lines[i].id, lines[i - 1].id + 1);
}

void TestSessionTraffic::sendWritesAndLogsMasked()
{
    SessionFixture fixture;
    PtyPair pty;
    auto session = fixture.session();
    QVERIFY(connectTo(*session, pty.slavePath()));
    QSignalSpy linesSpy(session.get(), &BoxSession::linesChanged);

    QCOMPARE(session->send("wifi Office secret123"), SendResult::sent);
    QCOMPARE(session->send(""), SendResult::sent);
    QCOMPARE(session->send("прошивка"), SendResult::sent);
    const QByteArray expected = "wifi Office secret123\n\n" + QString("прошивка\n").toUtf8();
    QCOMPARE(pty.readAtLeast(expected.size()), expected);

    const QList<LogLine> sent = session->lines().mid(1);
    const QString masked = "→ wifi Office " + QString(Redactor::mask);
    QCOMPARE(texts(sent), (QStringList{masked, "→ ", "→ прошивка"}));
    for (const LogLine &line : sent) {
        QVERIFY(line.sent);
        QCOMPARE(line.level, LineLevel::plain);
    }
    QCOMPARE(session->lastCommand(), QString("прошивка"));
    QVERIFY(session->lastCommandAt().has_value());
    QCOMPARE(linesSpy.count(), 3);

    // Raw bytes go to the same descriptor unlogged.
    QVERIFY(session->writeRaw(QByteArray("\x00\x01\xff", 3)));
    QCOMPARE(pty.readAtLeast(3), QByteArray("\x00\x01\xff", 3));
    QCOMPARE(session->lines().size(), 4);

    // The last command is the line as logged, masked: a passphrase of several words too.
    QCOMPARE(session->send("wifi Office correct horse battery staple"), SendResult::sent);
    QCOMPARE(session->lastCommand(), "wifi Office " + Redactor::mask);
    QCOMPARE(session->lines().last().text, "→ wifi Office " + Redactor::mask);
}

void TestSessionTraffic::sendWhileDisconnected()
{
    SessionFixture fixture;
    ManualClock clock;
    auto session = fixture.session(clock.function());
    QCOMPARE(session->send("info"), SendResult::notConnected);
    QCOMPARE(texts(session->lines()), QStringList{noticeText("log.not_connected")});
    QCOMPARE(session->lines().first().level, LineLevel::event);
    QCOMPARE(session->lastCommand(), std::nullopt);
    QCOMPARE(session->lastCommandAt(), std::nullopt);
    QVERIFY(!session->writeRaw("x"));
    clock.advance(60000);
    QVERIFY(!session->awaitingAnswer());
}

void TestSessionTraffic::sendOnClosedDescriptor()
{
    SessionFixture fixture;
    PtyPair pty;
    auto session = fixture.session();
    QVERIFY(connectTo(*session, pty.slavePath()));
    session->port()->close(); // the port closed under the session; conn still says connected
    QVERIFY(session->conn().isConnected());
    QCOMPARE(session->send("info"), SendResult::writeFailed);
    QCOMPARE(texts(session->lines().mid(1)),
             (QStringList{"→ info", noticeText("log.write_failed")}));
    QCOMPARE(session->lastCommand(), QString("info"));
    QVERIFY(!session->writeRaw("x"));
}

// A full line is waited out only while it keeps moving: with nobody reading, the write gives up
// once the retries are used up; with a reader that drains slowly, every bit of progress starts
// the count anew and the whole block goes through, though the pauses add up to many more
// retries than the limit.
void TestSessionTraffic::rawWriteWaitsForRoom()
{
    SessionFixture fixture;
    PtyPair pty;
    BoxSession::Options options = fixture.options();
    options.timings.writeRetrySleep = std::chrono::milliseconds(1);
    options.timings.writeRetries = 200;
    BoxSession session(options);
    QVERIFY(connectTo(session, pty.slavePath()));
    QByteArray bytes(256 * 1024, 'x');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);

    // Nobody reads: the pty fills up.
    QVERIFY(!session.writeRaw(bytes));
    while (!pty.read(100).isEmpty()) {
    }

    // A reader taking 4 KiB every 10 ms.
    std::atomic_bool stop = false;
    QByteArray drained;
    std::thread reader([&] {
        char buffer[4096];
        while (!stop || drained.size() < bytes.size()) {
            pollfd fd{pty.masterFd(), POLLIN, 0};
            if (::poll(&fd, 1, 100) <= 0) {
                if (stop)
                    return;
                continue;
            }
            const ssize_t n = ::read(pty.masterFd(), buffer, sizeof buffer);
            if (n > 0)
                drained.append(buffer, n);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const bool written = session.writeRaw(bytes);
    stop = true;
    reader.join();
    QVERIFY(written);
    QCOMPARE(drained, bytes);
}

// A console line on a line that drains slowly but steadily: the retries alone would wait it out
// for as long as it moves; the send gives up at its limit and says the write failed.
void TestSessionTraffic::slowLineEndsTheSend()
{
    SessionFixture fixture;
    PtyPair pty;
    BoxSession::Options options = fixture.options();
    options.timings.writeRetrySleep = std::chrono::milliseconds(1);
    options.timings.sendLimit = std::chrono::milliseconds(50);
    BoxSession session(options);
    QVERIFY(connectTo(session, pty.slavePath()));
    std::atomic_bool stop = false;
    std::thread reader([&] {
        char buffer[512];
        while (!stop) {
            pollfd fd{pty.masterFd(), POLLIN, 0};
            if (::poll(&fd, 1, 20) > 0)
                (void)!::read(pty.masterFd(), buffer, sizeof buffer);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // 4 MiB at 512 bytes every 5 ms would take 40 s.
    const SendResult result = session.send(QString(4 * 1024 * 1024, u'x'));
    stop = true;
    reader.join();
    QCOMPARE(result, SendResult::writeFailed);
    QCOMPARE(session.lines().last().text, noticeText("log.write_failed"));
}

void TestSessionTraffic::awaitingAnswerFollowsTime()
{
    SessionFixture fixture;
    PtyPair pty;
    ManualClock clock;
    auto session = fixture.session(clock.function());
    QVERIFY(connectTo(*session, pty.slavePath()));
    QVERIFY(!session->awaitingAnswer());
    session->send("info");
    clock.advance(4000);
    QVERIFY(!session->awaitingAnswer());
    clock.advance(1);
    QVERIFY(session->awaitingAnswer());
    clock.advance(60000);
    QVERIFY(session->awaitingAnswer());
    session->receive("answer\n");
    QVERIFY(!session->awaitingAnswer());
    clock.advance(60000);
    QVERIFY(!session->awaitingAnswer());
    // An answer within the millisecond the command went out in is an answer.
    session->send("provision");
    session->receive("answer\n");
    clock.advance(5000);
    QVERIFY(!session->awaitingAnswer());

    // The property notifies when the answer time-out passes, on its own.
    BoxSession::Options options = fixture.options();
    options.timings.answerTimeout = std::chrono::milliseconds(50);
    BoxSession timed(options);
    PtyPair timedPty; // the first session holds the other for itself
    QVERIFY(connectTo(timed, timedPty.slavePath()));
    QSignalSpy spy(&timed, &BoxSession::awaitingAnswerChanged);
    timed.send("info");
    QVERIFY(spy.wait(5000));
    QVERIFY(timed.awaitingAnswer());
    timed.receive("answer\n");
    QCOMPARE(spy.count(), 2);
    QVERIFY(!timed.awaitingAnswer());
}

void TestSessionTraffic::rebootAfterConnect_data()
{
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<bool>("reboot");
    QTest::newRow("2 s") << 2000 << true;
    QTest::newRow("3.9 s") << 3900 << true;
    QTest::newRow("4.1 s") << 4100 << false;
}

void TestSessionTraffic::rebootAfterConnect()
{
    QFETCH(int, afterMs);
    QFETCH(bool, reboot);
    SessionFixture fixture;
    PtyPair pty;
    ManualClock clock;
    auto session = fixture.session(clock.function());
    session->receive("ESP-ROM:esp32s3-20210327\n"); // before any connect: not a reboot
    QVERIFY(!session->rebootAfterConnect());
    QVERIFY(connectTo(*session, pty.slavePath()));
    QCOMPARE(session->connectedAt(), clock.now);
    clock.advance(afterMs);
    QVERIFY(pty.write("rst:0xc (RTC_SW_CPU_RST),boot:0x8\n"));
    QTRY_COMPARE_WITH_TIMEOUT(session->lines().last().level, LineLevel::boot, 5000);
    QCOMPARE(session->rebootAfterConnect(), reboot);

    // The notice belongs to the connection: it goes when the connection ends.
    session->disconnect();
    QVERIFY(!session->rebootAfterConnect());
}

void TestSessionTraffic::linesSince()
{
    SessionFixture fixture;
    PtyPair pty;
    ManualClock clock;
    auto session = fixture.session(clock.function());
    session->receive("old\n");
    clock.advance(1);
    const QDateTime sentAt = clock.now;
    QVERIFY(connectTo(*session, pty.slavePath()));
    session->send("info");
    session->receive("fw=1\nheap=2\n");
    clock.advance(1);
    session->receive("later\n");
    QCOMPARE(
        texts(session->lines(sentAt)),
        (QStringList{noticeText("log.connected", pty.slavePath()), "fw=1", "heap=2", "later"}));
    QCOMPARE(session->lines(clock.now.addMSecs(1)), QList<LogLine>());
}

void TestSessionTraffic::logText()
{
    const QDateTime at(QDate(2024, 5, 1), QTime(9, 5, 3, 7), Qt::LocalTime);
    QCOMPARE(BoxSession::logText({}), QString());
    QCOMPARE(BoxSession::logText({{0, at, "abc", LineLevel::plain, false}}),
             QString("09:05:03.007 abc"));
    QCOMPARE(BoxSession::logText({{0, at, "abc", LineLevel::plain, false},
                                  {1, at.addSecs(3600), "→ info", LineLevel::plain, true}}),
             QString("09:05:03.007 abc\n10:05:03.007 → info"));
    // A time kept in UTC is shown in local time.
    QCOMPARE(BoxSession::logText({{0, at.toUTC(), "x", LineLevel::plain, false}}),
             QString("09:05:03.007 x"));
}

void TestSessionTraffic::badInputIsBounded()
{
    SessionFixture fixture;
    PtyPair pty;
    auto session = fixture.session();
    QVERIFY(connectTo(*session, pty.slavePath()));
    // Garbage, an endless line and NUL bytes: lines are cut, nothing piles up.
    QByteArray garbage;
    for (int i = 0; i < 20000; ++i)
        garbage += char((i * 131) % 256 == '\n' ? 'x' : (i * 131) % 256);
    QVERIFY(pty.write(garbage));
    QVERIFY(pty.write(QByteArray(100000, 'y')));
    QVERIFY(pty.write(QByteArray("\nstill here\n")));
    QTRY_COMPARE_WITH_TIMEOUT(session->lines().last().text, QString("still here"), 10000);
    for (const LogLine &line : session->lines())
        QVERIFY(line.text.size() <= LineAssembler::defaultMaxLine + SerialPort::chunkSize);
    QVERIFY(session->lines().size() > 10);
    QVERIFY(session->conn().isConnected());
}

QTEST_GUILESS_MAIN(TestSessionTraffic)
#include "tst_sessiontraffic.moc"

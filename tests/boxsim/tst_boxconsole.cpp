// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated box's console, seen from the host side through plain POSIX terminal calls.

#include "BoxConsole.h"
#include "ConsoleScript.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int waitMs = 10000;

// The host's end of the cable: opened like a serial port, read while the box's event loop runs.
class Terminal
{
public:
    explicit Terminal(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios tio{};
        if (m_fd >= 0 && ::tcgetattr(m_fd, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::cfsetspeed(&tio, B115200);
            ::tcsetattr(m_fd, TCSANOW, &tio);
        }
    }
    ~Terminal()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }
    QStringList lines() const { return m_lines; }

    void send(QByteArray bytes)
    {
        QDeadlineTimer deadline(waitMs);
        while (!bytes.isEmpty() && !deadline.hasExpired()) {
            const ssize_t n = ::write(m_fd, bytes.constData(), size_t(bytes.size()));
            if (n > 0)
                bytes.remove(0, n);
            else
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QVERIFY2(bytes.isEmpty(), "the box does not take input");
    }

    // Reads until a line satisfies `match` (returned), the box hangs up or time runs out.
    std::optional<QString> waitFor(const std::function<bool(const QString &)> &match,
                                   int timeoutMs = waitMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            while (m_next < m_lines.size()) {
                const QString &line = m_lines.at(m_next++);
                if (match(line))
                    return line;
            }
            if (m_closed || deadline.hasExpired())
                return std::nullopt;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                m_closed = true; // hang-up: the box vanished
                continue;
            }
            if (n > 0)
                split(QByteArray(buffer, n));
        }
    }
    std::optional<QString> waitForLine(const QString &exact, int timeoutMs = waitMs)
    {
        return waitFor([&](const QString &l) { return l == exact; }, timeoutMs);
    }
    // Reads whatever still comes until the box hangs up; false if it stays.
    bool waitForHangUp()
    {
        waitFor([](const QString &) { return false; });
        return m_closed;
    }

private:
    void split(const QByteArray &bytes)
    {
        m_partial += bytes;
        qsizetype end;
        while ((end = m_partial.indexOf('\n')) >= 0) {
            m_lines << QString::fromUtf8(m_partial.left(end)).remove(u'\r');
            m_partial.remove(0, end + 1);
        }
    }

    int m_fd = -1;
    bool m_closed = false;
    QByteArray m_partial;
    QStringList m_lines;
    qsizetype m_next = 0;
};

bool isProtocolReply(const QString &line)
{
    static const QRegularExpression reply(
        QStringLiteral("^(READY|OK|DONE|FAIL.*|PONG .*|UID .*)$"));
    return reply.match(line).hasMatch();
}

QByteArray testImage(qsizetype size)
{
    QByteArray image(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        image[i] = char('a' + (i * 7) % 26); // no line feeds, so stray bytes never form a command
    return image;
}

} // namespace

class TestBoxConsole : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    BoxConsole::Options options(const QString &name, bool banner = true)
    {
        BoxConsole::Options o;
        o.linkPath = m_dir.filePath(name);
        o.bootBanner = banner;
        return o;
    }

private slots:
    void bannerStatusAndUnknownCommand()
    {
        BoxConsole box(options(QStringLiteral("status")));
        QSignalSpy received(&box, &BoxConsole::lineReceived);
        QVERIFY2(box.start(), qPrintable(box.errorString()));
        QVERIFY(QFileInfo(box.linkPath()).isSymLink());
        Terminal host(box.linkPath());
        QVERIFY(host.isOpen());
        QVERIFY(host.waitFor([](const QString &l) { return l.startsWith(u"ESP-ROM:esp32s3"); }));

        host.send("info\nprovision\nfoo 42\n");
        QVERIFY(host.waitForLine(QStringLiteral("!! невідома команда: foo 42")));
        QCOMPARE(box.received(), QStringList({"info", "provision", "foo 42"}));
        QCOMPARE(received.count(), 3);

        // The answers carry every status field the tool shows, under the box's own keys.
        static const QRegularExpression pair(QStringLiteral("([\\p{L}\\p{N}_'\\-]+)=([^\\s|]+)"));
        QMap<QString, QString> fields;
        for (const QString &line : host.lines()) {
            if (line.startsWith(u">>") || line.startsWith(u"!!"))
                continue;
            for (const auto &m : pair.globalMatch(line))
                fields[m.captured(1)] = m.captured(2);
        }
        for (const char *key : {"dev", "fw", "налаштовано", "мережа", "ip", "rssi", "time", "вікно",
                                "мережі", "NVS", "токен", "claim_secret", "api", "скид",
                                "завантажень", "heap", "BLE", "status", "uid"})
            QVERIFY2(fields.contains(QString::fromUtf8(key)), key);
        QCOMPARE(fields.value("dev"), QStringLiteral("LN-SIM0001"));
        QVERIFY(std::any_of(host.lines().cbegin(), host.lines().cend(), [](const QString &l) {
            return l.startsWith(u">> status: {\"dev\":\"LN-SIM0001\"");
        }));
    }

    void everyCatalogueCommandIsAnswered_data()
    {
        QTest::addColumn<QString>("line");
        for (const char *line : {"info",
                                 "provision",
                                 "sd",
                                 "sd probe",
                                 "regmap",
                                 "profiles",
                                 "sampler",
                                 "evse",
                                 "wifi ps",
                                 "help",
                                 "read 3 0 10",
                                 "busprobe loopdiag",
                                 "wscan",
                                 "wifi ps on",
                                 "wifi ps off",
                                 "netkick",
                                 "update",
                                 "scan",
                                 "dump",
                                 "sweep",
                                 "bus stop",
                                 "bus auto",
                                 "sampler on",
                                 "sampler off",
                                 "testmode on",
                                 "testmode off",
                                 "evse scan",
                                 "evse scan seq",
                                 "evse scan?",
                                 "evse on",
                                 "evse off",
                                 "evse cur 16",
                                 "evse one 1",
                                 "evse host 192.168.1.50",
                                 "evse creds admin s3cret!",
                                 "evse deny 192.168.1.50",
                                 "evse deny",
                                 "bank ble_seplos AA:BB:CC:DD:EE:FF 0",
                                 "bank ble_tianpwr AA:BB:CC:DD:EE:FF",
                                 "bank off",
                                 "netdrop 30",
                                 "tmdrop 30",
                                 "debuglog 192.168.1.10:5140",
                                 "debuglog off",
                                 "sd retry",
                                 "sd format",
                                 "forget",
                                 "evse phase reset",
                                 "evse deny clear",
                                 "provision reset",
                                 "sd wipe",
                                 "fact reset CONFIRM",
                                 "wifi Office passphrase1"})
            QTest::newRow(line) << QString::fromUtf8(line);
    }
    void everyCatalogueCommandIsAnswered()
    {
        QFETCH(QString, line);
        BoxProfile box;
        const ConsoleScript::Answer answer = ConsoleScript::answer(box, line, 1000);
        QVERIFY(!answer.lines.isEmpty());
        for (const QString &out : answer.lines) {
            QVERIFY2(!out.startsWith(u"!!"), qPrintable(out));
            // What the user typed as a secret never comes back.
            QVERIFY(!out.contains(u"s3cret!") && !out.contains(u"passphrase1"));
        }
    }

    void vanishAndReappearAtTheSamePath()
    {
        BoxConsole box(options(QStringLiteral("vanish")));
        QVERIFY(box.start());
        const QString firstSlave = box.slavePath();
        Terminal before(box.linkPath());
        QVERIFY(before.waitFor([](const QString &l) { return l.startsWith(u"dev="); }));

        box.vanish();
        QVERIFY(!QFileInfo::exists(box.linkPath()) && !QFileInfo(box.linkPath()).isSymLink());
        QVERIFY(before.waitForHangUp());

        QVERIFY(box.reappear());
        QVERIFY(QFileInfo(box.linkPath()).isSymLink());
        QVERIFY(box.slavePath() != firstSlave);
        Terminal after(box.linkPath());
        after.send("PING\n");
        QVERIFY(after.waitForLine(QStringLiteral("PONG 1.4.2")));
    }

    void flashingExchangeWithReboot()
    {
        BoxConsole::Options o = options(QStringLiteral("flash"));
        o.nextVersion = QStringLiteral("1.5.0");
        o.faults.interleaveLogs = true;
        o.faults.rebootDelayMs = 20;
        o.faults.rebootVanishes = true;
        o.faults.rebootGoneMs = 200;
        BoxConsole box(o);
        QSignalSpy images(&box, &BoxConsole::imageReceived);
        QVERIFY(box.start());
        Terminal host(box.linkPath());

        host.send("UID\n");
        QVERIFY(host.waitForLine(QStringLiteral("UID LN-SIM0001")));
        host.send("PING\n");
        QVERIFY(host.waitForLine(QStringLiteral("PONG 1.4.2")));

        const QByteArray image = testImage(2500);
        host.send("UPDATE 2500\n");
        QVERIFY(host.waitForLine(QStringLiteral("READY")));
        for (qsizetype at = 0; at < image.size(); at += 1024) {
            host.send(image.mid(at, 1024));
            QVERIFY(host.waitFor([](const QString &l) {
                return l == u"OK" || l.startsWith(u"FAIL");
            }) == QStringLiteral("OK"));
        }
        QVERIFY(host.waitForLine(QStringLiteral("DONE")));
        QCOMPARE(images.count(), 1);
        const QByteArray md5 = QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex();
        QCOMPARE(images.at(0).at(1).toByteArray(), md5);
        QCOMPARE(box.receivedImageMd5(), md5);
        QCOMPARE(box.receivedImage(), image);
        QCOMPARE(box.blocksAcknowledged(), 3);
        const QStringList replies = host.lines().filter(QRegularExpression("^(READY|OK|DONE)$"));
        QCOMPARE(replies, QStringList({"READY", "OK", "OK", "OK", "DONE"}));

        // The reboot takes the port away; it returns at the same path on the new version.
        QVERIFY(host.waitForHangUp());
        QTRY_VERIFY_WITH_TIMEOUT(box.isPresent(), waitMs);
        Terminal back(box.linkPath());
        QVERIFY(back.waitFor(
            [](const QString &l) { return l.startsWith(u"rst:0xc (RTC_SW_CPU_RST)"); }));
        back.send("PING\n");
        QVERIFY(back.waitForLine(QStringLiteral("PONG 1.5.0")));
    }

    // A box on a thread of its own serves the blocks without going round its event loop for
    // each; queued calls still get in while the host pauses (here a fault set mid-transfer).
    void flashingOnItsOwnThread()
    {
        BoxConsole::Options o = options(QStringLiteral("own-thread"), false);
        o.ownThread = true;
        QThread thread;
        auto *box = new BoxConsole(o);
        box->moveToThread(&thread);
        connect(&thread, &QThread::finished, box, &QObject::deleteLater);
        thread.start();
        const auto onBox = [box](auto call) {
            QMetaObject::invokeMethod(box, call, Qt::BlockingQueuedConnection);
        };
        bool started = false;
        onBox([&] { started = box->start(); });
        QVERIFY(started);
        Terminal host(o.linkPath);

        const QByteArray image = testImage(64 * 1024 + 100);
        host.send("UPDATE " + QByteArray::number(image.size()) + '\n');
        QVERIFY(host.waitForLine(QStringLiteral("READY")));
        for (int block = 0; block <= 40; ++block) {
            if (block == 30) {
                FlashFaults faults;
                faults.failAt = FlashFaults::Step::block;
                faults.failBlock = 40;
                onBox([&] { box->setFaults(faults); });
            }
            host.send(image.mid(block * 1024, 1024));
            const std::optional<QString> reply =
                host.waitFor([](const QString &l) { return l == u"OK" || l.startsWith(u"FAIL"); });
            QCOMPARE(reply.value_or(QString()).startsWith(u"FAIL"), block == 40);
        }
        QByteArray received;
        onBox([&] { received = box->receivedImage(); });
        QCOMPARE(received, image.first(41 * 1024));
        thread.quit();
        thread.wait();
    }

    void flashingFaults_data()
    {
        QTest::addColumn<FlashFaults>("faults");
        QTest::addColumn<QStringList>(
            "expected"); // protocol replies; a final PONG means "ping after"
        FlashFaults f;
        f.failAt = FlashFaults::Step::block;
        f.failBlock = 2;
        QTest::newRow("FAIL at the last block")
            << f << QStringList{"READY", "OK", "OK", "FAIL write error at 0x10800", "PONG 1.4.2"};
        f = {};
        f.failAt = FlashFaults::Step::update;
        f.failReason = QStringLiteral("begin: no partition");
        QTest::newRow("FAIL with a reason instead of READY")
            << f << QStringList{"FAIL begin: no partition", "PONG 1.4.2"};
        f = {};
        f.dropOkAt = 1;
        QTest::newRow("missing OK") << f << QStringList{"READY", "OK", "OK", "DONE"};
        f = {};
        f.noDone = true;
        QTest::newRow("missing DONE") << f << QStringList{"READY", "OK", "OK", "OK", "PONG 1.4.2"};
        f = {};
        f.failAt = FlashFaults::Step::done;
        QTest::newRow("FAIL instead of DONE")
            << f << QStringList{"READY", "OK", "OK", "OK", "FAIL end: image invalid", "PONG 1.4.2"};
        f = {};
        f.failAt = FlashFaults::Step::ping;
        QTest::newRow("FAIL to PING") << f << QStringList{"FAIL"};
    }
    void flashingFaults()
    {
        QFETCH(FlashFaults, faults);
        QFETCH(QStringList, expected);
        BoxConsole::Options o = options(QStringLiteral("faults"), false);
        o.faults = faults;
        BoxConsole box(o);
        QVERIFY(box.start());
        Terminal host(box.linkPath());
        const bool pingAfter = expected.last().startsWith(u"PONG") || expected.last() == u"FAIL";
        if (expected.first() != u"FAIL") {
            host.send("UPDATE 3000\n");
            if (expected.first() == u"READY")
                host.send(testImage(3000));
        }
        QStringList replies;
        const auto collect = [&](qsizetype count) {
            while (replies.size() < count) {
                const auto line = host.waitFor(isProtocolReply);
                if (!line)
                    return;
                replies << *line;
            }
        };
        collect(expected.size() - (pingAfter ? 1 : 0));
        if (pingAfter) {
            host.send("PING\n");
            collect(expected.size());
        }
        QCOMPARE(replies, expected);
    }

    void vanishingMidTransferComesBackOnTheOldImage()
    {
        BoxConsole::Options o = options(QStringLiteral("midway"));
        o.nextVersion = QStringLiteral("9.9.9");
        o.faults.vanishAtBlock = 1;
        o.faults.vanishReturnMs = 100;
        BoxConsole box(o);
        QVERIFY(box.start());
        Terminal host(box.linkPath());
        host.send("UPDATE 4096\n");
        QVERIFY(host.waitForLine(QStringLiteral("READY")));
        host.send(testImage(2048));
        QVERIFY(host.waitForHangUp());
        QCOMPARE(box.blocksAcknowledged(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(box.isPresent(), waitMs);
        Terminal back(box.linkPath());
        back.send("PING\n");
        QVERIFY(back.waitForLine(QStringLiteral("PONG 1.4.2")));
    }

    void pacedModeCarriesAtUartSpeed()
    {
        BoxConsole::Options o = options(QStringLiteral("paced"), false);
        o.paced = true;
        BoxConsole box(o);
        QVERIFY(box.start());
        Terminal host(box.linkPath());
        host.send("UPDATE 2048\n");
        QVERIFY(host.waitForLine(QStringLiteral("READY")));
        QElapsedTimer clock;
        clock.start();
        host.send(testImage(2048));
        QVERIFY(host.waitForLine(QStringLiteral("DONE")));
        // 2048 bytes at 11520 bytes a second take at least 170 ms, less a FIFO's worth.
        QVERIFY2(clock.elapsed() >= 150, qPrintable(QString::number(clock.elapsed())));
    }

    void floodDeliversEveryLine()
    {
        BoxConsole::Options o = options(QStringLiteral("flood"), false);
        BoxConsole box(o);
        QSignalSpy finished(&box, &BoxConsole::floodFinished);
        QVERIFY(box.start());
        Terminal host(box.linkPath());
        box.flood(20000);
        int seen = 0;
        QVERIFY(host.waitFor([&](const QString &l) { return !l.isEmpty() && ++seen == 20000; }));
        QCOMPARE(host.lines().size(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, waitMs);
    }
};

QTEST_GUILESS_MAIN(TestBoxConsole)
#include "tst_boxconsole.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionFixture.h"
#include "net/LanClient.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

// The kitewell-boxsim program as a technician runs it beside Kitewell: it names its console on
// standard output, the session finds that path through KITEWELL_EXTRA_PORT, and everything the
// program is told on its control input (garbage, an endless line, a flood, vanishing and coming
// back) reaches the session over a real pseudo-terminal.
namespace {

class Simulator
{
public:
    explicit Simulator(const QStringList &arguments)
    {
        m_process.setProgram(qEnvironmentVariable("KITEWELL_BOXSIM"));
        m_process.setArguments(arguments);
        m_process.start();
    }
    ~Simulator()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

    // The text after prefix on the next line of standard output that starts with it. The event
    // loop runs meanwhile, so the session goes on taking in what the simulator prints.
    std::optional<QString> waitForLine(const QString &prefix, int timeoutMs = 10000)
    {
        QDeadlineTimer deadline(timeoutMs);
        // Made before the first look, so output that comes in between is not missed.
        QSignalSpy output(&m_process, &QProcess::readyReadStandardOutput);
        for (;;) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (line.startsWith(prefix))
                    return line.mid(prefix.size());
            }
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return std::nullopt;
            if (output.isEmpty())
                output.wait(int(qMax<qint64>(1, deadline.remainingTime())));
            output.clear();
        }
    }
    void control(const QByteArray &line) { m_process.write(line + '\n'); }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};

} // namespace

class TestBoxsimProgram : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        if (!QFileInfo(qEnvironmentVariable("KITEWELL_BOXSIM")).isExecutable())
            QSKIP("KITEWELL_BOXSIM does not name the simulator program");
    }
    void helpDescribesOptionsAndOutput();
    void sessionLivesThroughTheSimulator();
    void lanAddressReachesItsApi();
};

void TestBoxsimProgram::helpDescribesOptionsAndOutput()
{
    Simulator simulator({"--help"});
    QVERIFY(simulator.process().waitForFinished(10000));
    QCOMPARE(simulator.process().exitCode(), 0);
    const QString help = QString::fromUtf8(simulator.process().readAllStandardOutput());
    QVERIFY(help.contains("console: <path>"));
    for (const char *option :
         {"--link", "--uid", "--no-banner", "--chatter", "--flood", "--garbage", "--endless",
          "--vanish-after", "--vanish-for", "--control", "--fail-at", "--offer-port", "--lan-port"})
        QVERIFY2(help.contains(QLatin1StringView(option)), option);

    Simulator wrong({"--chatter", "often"});
    QVERIFY(wrong.process().waitForFinished(10000));
    QCOMPARE(wrong.process().exitCode(), 2);
}

void TestBoxsimProgram::sessionLivesThroughTheSimulator()
{
    SessionFixture fixture;
    QTemporaryDir dir;
    const QString uid = "LN-0A1B2C3D4E5F";
    Simulator simulator({"--link", dir.filePath("box"), "--uid", uid, "--control"});
    const QString path = simulator.waitForLine("console: ").value_or(QString());
    QCOMPARE(path, dir.filePath("box"));

    qputenv("KITEWELL_EXTRA_PORT", path.toUtf8());
    auto session = fixture.session();
    QCOMPARE(session->ports(), QStringList{path});
    QCOMPARE(session->selectedPort(), path);
    QCOMPARE(session->identities().value(path).chip, UsbChip::unknown);
    session->connect();
    QCOMPARE(session->conn(), ConnState::connected(path));

    // Its status report fills every field of the status page and names the box.
    QCOMPARE(session->send("info"), SendResult::sent);
    QCOMPARE(session->send("provision"), SendResult::sent);
    QTRY_COMPARE_WITH_TIMEOUT(session->identities().value(path).learnedUid, uid, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(session->state().value("claim_secret").has_value(), 10000);
    for (const BoxState::CuratedField &field : BoxState::curated())
        QVERIFY2(session->state().value(field.field).has_value(), qPrintable(field.field));
    QVERIFY(session->state().lastStatusJSON.has_value());
    QVERIFY(!session->state().boots.isEmpty());

    // A flood of its console chatter: Wi-Fi drops, errors and status reports, at full speed.
    const qint64 before = session->lines().last().id;
    simulator.control("flood 5000");
    QVERIFY(simulator.waitForLine("flood: done"));
    QTRY_VERIFY_WITH_TIMEOUT(session->lines().last().id >= before + 5000, 10000);
    QVERIFY(session->state().wifiDrops.size() > 100);
    QVERIFY(session->state().errors > 100);

    // Garbage and a line that never ends: cut, logged, and the session goes on.
    simulator.control("garbage");
    simulator.control("endless 100000");
    simulator.control("line"); // ends the endless line's last piece
    simulator.control("line still here");
    QTRY_COMPARE_WITH_TIMEOUT(session->lines().last().text, QString("still here"), 10000);
    QCOMPARE(texts(session->lines()).filter(QString(QChar::ReplacementCharacter)).size(), 1);
    // Pieces of an endless line are cut after the chunk that passed the bound.
    for (const LogLine &line : session->lines())
        QVERIFY(line.text.toUtf8().size() <= LineAssembler::defaultMaxLine + SerialPort::chunkSize);
    QVERIFY(session->conn().isConnected());

    // Unplugged and plugged in again at the same path.
    simulator.control("vanish");
    QTRY_COMPARE_WITH_TIMEOUT(session->conn(), ConnState::waitingReturn(path), 10000);
    // The extra port stays listed while the box is away; the session waits for its return all
    // the same and tries nothing meanwhile.
    for (int i = 0; i < 3; ++i)
        session->tick();
    QCOMPARE(session->ports(), QStringList{path});
    QCOMPARE(session->conn(), ConnState::waitingReturn(path));
    simulator.control("reappear");
    QTRY_COMPARE_WITH_TIMEOUT(session->conn(), ConnState::connected(path), 10000);
    QCOMPARE(texts(session->lines()).count(noticeText("log.port_vanished")), 1);
    QCOMPARE(texts(session->lines()).count(noticeText("log.connected", path)), 2);
    QCOMPARE(session->send("PING"), SendResult::sent);
    QTRY_COMPARE_WITH_TIMEOUT(session->lines().last().text, QString("PONG 1.4.2"), 10000);
    qunsetenv("KITEWELL_EXTRA_PORT");
}

// As the scripts start it: the console reports the loopback address, so the address the box
// printed and the LAN port setting reach its LAN API; that API may name another box.
void TestBoxsimProgram::lanAddressReachesItsApi()
{
    SessionFixture fixture;
    QTemporaryDir dir;
    Simulator simulator({"--link", dir.filePath("box"), "--uid", "LN-0A1B2C3D4E5F", "--ip",
                         "127.0.0.1", "--lan-port", "0", "--lan-uid", "LN-99887766",
                         "--lan-fw-version", "2.3.0"});
    QVERIFY(simulator.waitForLine("console: "));
    const QString lan = simulator.waitForLine("lan: ").value_or(QString());
    const std::optional<quint16> port = LanClient::portSetting(lan.section(u':', 1));
    QVERIFY2(port, qPrintable(lan));

    qputenv("KITEWELL_EXTRA_PORT", dir.filePath("box").toUtf8());
    auto session = fixture.session();
    session->connect();
    qunsetenv("KITEWELL_EXTRA_PORT");
    QVERIFY(session->conn().isConnected());
    QCOMPARE(session->send("info"), SendResult::sent);
    QTRY_COMPARE_WITH_TIMEOUT(session->state().lanIP(), std::optional<QString>("127.0.0.1"), 10000);

    const std::optional<BoxAddress> address =
        LanClient::boxAddress(*session->state().lanIP(), true);
    QVERIFY(address);
    const LanResult answer =
        QCoro::waitFor(LanClient::get(address->host(port), QStringLiteral("/api")));
    QVERIFY(answer.ok());
    QCOMPARE(answer.status, 200);
    const QString overview = LanClient::pretty(answer.body);
    QVERIFY2(overview.contains(R"("dev": "LN-99887766")"), qPrintable(overview));
    QVERIFY(overview.contains(R"("fw": "2.3.0")"));
    QVERIFY(overview.contains(R"("ip": "127.0.0.1")"));
}

QTEST_GUILESS_MAIN(TestBoxsimProgram)
#include "tst_boxsimprogram.moc"

#include "SessionFixture.h"
#include "serial/PortWatch.h"

#include <QTest>

#include <cerrno>

using namespace std::chrono_literals;

// The port watch on its own, stepped by tick(): a vanished port is reopened only while the
// session waits for it and only once its device is there again; a returning port that refuses
// is tried again for the grace period, said once, then given up.
class TestPortWatch : public QObject
{
    Q_OBJECT
private slots:
    void reopensOnlyWhatIsAwaited();
    void refusalGrace_data();
    void refusalGrace();
};

namespace {

// The hooks a test drives: what is awaited, what reopen answers, and what the watch said.
struct Recorder
{
    std::optional<QString> awaited;
    std::optional<PortError> refusal;
    QStringList reopened;
    QStringList retrying;
    QStringList gaveUp;

    PortWatch::Hooks hooks()
    {
        PortWatch::Hooks h;
        h.awaited = [this] { return awaited; };
        h.reopen = [this](const QString &path) {
            reopened.append(path);
            return refusal;
        };
        h.retrying = [this](const QString &path) { retrying.append(path); };
        h.gaveUp = [this](const QString &path, const PortError &) { gaveUp.append(path); };
        return h;
    }
};

PortWatch::Options options(SessionFixture &fixture, std::chrono::milliseconds grace)
{
    return {fixture.devDir(), fixture.sysfs().root(), 1h, grace, std::nullopt};
}

} // namespace

void TestPortWatch::reopensOnlyWhatIsAwaited()
{
    SessionFixture fixture;
    Recorder recorder;
    PortWatch watch(options(fixture, 1h), recorder.hooks());
    const QString path = fixture.path("ttyACM0");

    watch.tick(); // nothing awaited, nothing listed
    recorder.awaited = path;
    watch.tick(); // awaited but not there
    QCOMPARE(recorder.reopened, QStringList());

    fixture.addFile("ttyACM0");
    recorder.awaited.reset();
    watch.tick(); // there, but nobody waits for it
    QCOMPARE(watch.ports(), QStringList{path});
    QCOMPARE(recorder.reopened, QStringList());

    recorder.awaited = path;
    watch.tick();
    QCOMPARE(recorder.reopened, QStringList{path});
    QCOMPARE(recorder.retrying, QStringList());

    // A listed path whose device is gone (the extra port from the environment) is not tried.
    fixture.removeFile("ttyACM0");
    qputenv("KITEWELL_EXTRA_PORT", path.toUtf8());
    watch.tick();
    qunsetenv("KITEWELL_EXTRA_PORT");
    QCOMPARE(watch.ports(), QStringList{path});
    QCOMPARE(recorder.reopened.size(), 1);
}

void TestPortWatch::refusalGrace_data()
{
    QTest::addColumn<int>("graceMs");
    QTest::addColumn<bool>("resetBetween"); // the session's open or vanish starts the grace anew
    QTest::addColumn<int>("retries");       // "trying again" said
    QTest::addColumn<int>("givenUp");
    QTest::newRow("within the grace") << 3600000 << false << 1 << 0;
    QTest::newRow("grace over") << 0 << false << 1 << 2;
    QTest::newRow("grace over, started anew each time") << 0 << true << 3 << 0;
}

void TestPortWatch::refusalGrace()
{
    QFETCH(int, graceMs);
    QFETCH(bool, resetBetween);
    QFETCH(int, retries);
    QFETCH(int, givenUp);
    SessionFixture fixture;
    fixture.addFile("ttyACM0");
    Recorder recorder;
    recorder.awaited = fixture.path("ttyACM0");
    recorder.refusal = PortError(PortError::Kind::open, EACCES);
    PortWatch watch(options(fixture, std::chrono::milliseconds(graceMs)), recorder.hooks());
    for (int i = 0; i < 3; ++i) {
        watch.tick();
        if (resetBetween)
            watch.resetGrace();
    }
    QCOMPARE(recorder.reopened.size(), 3);
    QCOMPARE(recorder.retrying.size(), retries);
    QCOMPARE(recorder.gaveUp.size(), givenUp);
}

QTEST_GUILESS_MAIN(TestPortWatch)
#include "tst_portwatch.moc"

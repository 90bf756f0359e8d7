// SPDX-License-Identifier: GPL-3.0-or-later
// Command cards under a console flood. A page of 12 cards (the status page's diagnostics) sits on
// a session whose log is full (30000 entries); the box floods it at 10000 lines a second, which
// the port hands over in 4096-byte chunks of about 55 lines, so about 180 chunks a second. Per
// chunk, the session notifies once and every card brings its answer up to date: a binary search
// on the log's ids for the first entry it has not seen, then only the new entries, and nothing at
// all once it holds its 80 lines. The page reads each changed answer, as its bindings do.
//
// Measured per chunk, from the session's notification to the last card's answer read (the
// session's own work on the chunk is reported beside it as receive_us):
//   idle     the cards never ran: the notification reaches 12 cards that have nothing to do
//   full     every card holds its 80 lines: the steady state of a flood after a send
//   filling  every card was sent again just before the chunk: each takes the chunk's lines into
//            its answer and the page reads the joined text (the worst chunk after a send)
// Goal: 0.2 ms per chunk for the page of 12 cards.
//
// Peer, BM_ScanPerChunk: the same page if each card asked the session for its received lines
// since its send (BoxSession::lines(since), a pass over all 30000 entries) and kept the first 80,
// after every chunk.

#include "BenchMain.h"
#include "CommandCatalog.h"
#include "cards/CommandCardModel.h"
#include "common/DialogAsker.h"
#include "serial/BoxSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

// A pseudo-terminal for the session to write to; the benchmark throws away what arrives.
class Sink
{
public:
    Sink()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_slave = QString::fromLocal8Bit(ptsname(m_master));
    }
    ~Sink()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    QString slave() const { return m_slave; }
    void drain() const
    {
        char buffer[4096];
        while (::read(m_master, buffer, sizeof buffer) > 0) {
        }
    }

private:
    int m_master = -1;
    QString m_slave;
};

QByteArray chunkOfLines(qint64 &counter)
{
    QByteArray chunk;
    while (true) {
        const QByteArray line = "I (" + QByteArray::number(counter) +
                                ") inverter: P=" + QByteArray::number(counter % 5000) +
                                "W U=230.1V мережа=Lab rssi=-61 heap=180000\n";
        if (chunk.size() + line.size() > 4096)
            return chunk;
        chunk += line;
        ++counter;
    }
}

struct Page
{
    QTemporaryDir dev;
    Sink sink;
    std::unique_ptr<BoxSession> session;
    // Answered at once, as a click on yes would.
    DialogAsker asker;
    std::vector<std::unique_ptr<CommandCardModel>> cards;
    QElapsedTimer clock;
    qint64 cardsNs = 0;
    qint64 lineCounter = 0;

    bool setUp()
    {
        const QString path = dev.filePath(QStringLiteral("ttyACM0"));
        if (sink.slave().isEmpty() || !QFile::link(sink.slave(), path))
            return false;
        BoxSession::Options options;
        options.devDir = dev.path();
        options.sysfsRoot = dev.path();
        options.timings.refreshAfterConnect = std::chrono::hours(1);
        session = std::make_unique<BoxSession>(options);
        session->setSelectedPort(path);
        session->connect();
        if (!session->conn().isConnected())
            return false;
        while (session->lines().size() < BoxSession::maxLines) {
            const QByteArray chunk = chunkOfLines(lineCounter);
            session->receive(chunk);
        }
        // Connected before the cards and after them, so the two stamps hold exactly the
        // cards' share of each notification.
        QObject::connect(session.get(), &BoxSession::linesChanged, [this] { clock.start(); });
        for (const BoxCommand &command : CommandCatalog::inSection(CmdSection::diagnostics)) {
            auto card = std::make_unique<CommandCardModel>();
            card->setSession(session.get());
            card->setAsker(&asker);
            card->setCommandId(command.id);
            card->setValue(QStringLiteral("addr"), QStringLiteral("512"));
            card->setValue(QStringLiteral("qty"), QStringLiteral("4"));
            CommandCardModel *raw = card.get();
            QObject::connect(raw, &CommandCardModel::answerChanged, [raw] {
                benchmark::DoNotOptimize(raw->hasAnswer());
                benchmark::DoNotOptimize(raw->answer());
            });
            cards.push_back(std::move(card));
        }
        QObject::connect(session.get(), &BoxSession::linesChanged,
                         [this] { cardsNs += clock.nsecsElapsed(); });
        return cards.size() == 12;
    }

    void runAll()
    {
        for (auto &card : cards) {
            card->start();
            asker.yes(); // the one change command on the page asks; the others do not
        }
        sink.drain();
    }
};

void BM_CardsPerChunk(benchmark::State &state)
{
    Page page;
    if (!page.setUp()) {
        state.SkipWithError("session or pseudo-terminal did not start");
        return;
    }
    const int scenario = int(state.range(0));
    if (scenario >= 1) {
        page.runAll();
        for (int i = 0; i < 3; ++i)
            page.session->receive(chunkOfLines(page.lineCounter));
    }
    qint64 receiveNs = 0;
    qint64 chunks = 0;
    for (auto _ : state) {
        if (scenario == 2)
            page.runAll();
        const QByteArray chunk = chunkOfLines(page.lineCounter);
        page.cardsNs = 0;
        QElapsedTimer whole;
        whole.start();
        page.session->receive(chunk);
        receiveNs += whole.nsecsElapsed();
        state.SetIterationTime(double(page.cardsNs) / 1e9);
        ++chunks;
    }
    state.counters["receive_us"] = double(receiveNs) / double(chunks) / 1000.0;
    state.counters["log_entries"] = double(page.session->lines().size());
    qsizetype held = 0;
    for (const auto &card : page.cards)
        held += card->answerLines().size();
    state.counters["answer_lines"] = double(held);
}
BENCHMARK(BM_CardsPerChunk)
    ->ArgName("idle_full_filling")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_ScanPerChunk(benchmark::State &state)
{
    Page page;
    if (!page.setUp()) {
        state.SkipWithError("session or pseudo-terminal did not start");
        return;
    }
    const QDateTime since = page.session->lines().at(BoxSession::maxLines - 100).at;
    for (auto _ : state) {
        page.session->receive(chunkOfLines(page.lineCounter));
        QElapsedTimer clock;
        clock.start();
        for (int card = 0; card < 12; ++card) {
            QStringList texts;
            for (const LogLine &line : page.session->lines(since).mid(0, 80))
                texts.append(line.text);
            benchmark::DoNotOptimize(texts.join(u'\n'));
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_ScanPerChunk)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The LAN page facing a box that answers with a huge JSON document: the real window on a private
// X server (Xvfb), the answer served from another thread over loopback, the page's "Overview"
// read run as its button runs it. While the answer comes in, is prepared and shown, a second
// thread posts an input event to the window every 5 ms and the window's event filter notes how
// long each waited: the worst wait is the window's input latency. Goal: under 100 ms, whatever
// the size (the page shows a bounded preview; the whole answer waits for Copy or Save).
//
// answer/<MiB>  the page reads an answer of that many MiB (up to 40, under the client's 64 MiB
//               cap).
//
// Counters: worst_input_ms (the figure for the goal), peak_rss_mb (the process's high-water mark
// after the run; the window alone, before it, is start_rss_mb), shown_kib (what the answer area
// holds), answer_s (from the click to the preview on the page).
#include "WindowBenchMain.h"
#include "firmware/FirmwareFlasher.h"
#include "lan/LanPageModel.h"
#include "serial/BoxSession.h"
#include "shell/AppWindow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

using Clock = std::chrono::steady_clock;

// The process's resident high-water mark, in MB.
double peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// An array of objects, compact, as a box's history of a few months would come.
QByteArray hugeJson(qsizetype bytes)
{
    QByteArray out = "[";
    out.reserve(bytes + 256);
    for (int i = 0; out.size() < bytes; ++i) {
        if (i)
            out += ',';
        out += R"({"h":)" + QByteArray::number(i) + R"(,"pv_wh":)" +
               QByteArray::number(1200 + i % 977) + R"(,"ev_wh":)" + QByteArray::number(i % 300) +
               R"(,"note":"sampled on schedule"})";
    }
    return out + ']';
}

// One answer on loopback from a thread of its own: every connection gets the same reply.
class AnswerServer
{
public:
    explicit AnswerServer(QByteArray body) : m_body(std::move(body))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_listener, 4) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~AnswerServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        if (m_thread.joinable())
            m_thread.join();
    }
    quint16 port() const { return m_port; }

private:
    void serve()
    {
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                "Connection: close\r\nContent-Length: " +
                                QByteArray::number(m_body.size()) + "\r\n\r\n";
        while (true) {
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                return;
            char request[4096];
            QByteArray seen;
            while (!seen.contains("\r\n\r\n")) {
                const ssize_t n = ::read(connection, request, sizeof request);
                if (n <= 0)
                    break;
                seen.append(request, n);
            }
            const QByteArray reply = head + m_body;
            for (qsizetype at = 0; at < reply.size();) {
                const ssize_t n = ::write(connection, reply.constData() + at, reply.size() - at);
                if (n <= 0)
                    break;
                at += n;
            }
            ::close(connection);
        }
    }

    QByteArray m_body;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
};

// An input event stamped with the moment it was posted.
class Probe : public QEvent
{
public:
    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
    explicit Probe(Clock::time_point posted) : QEvent(type()), posted(posted) {}
    Clock::time_point posted;
};

// Notes the longest wait of the probes the window handled.
class LatencyFilter : public QObject
{
public:
    Clock::duration worst{};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != Probe::type())
            return QObject::eventFilter(watched, event);
        worst = std::max(worst, Clock::now() - static_cast<Probe *>(event)->posted);
        return true;
    }
};

void runEventsUntil(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void answer(benchmark::State &state)
{
    const qsizetype bytes = qsizetype(state.range(0)) << 20;
    AnswerServer server(hugeJson(bytes));
    if (!server.port()) {
        state.SkipWithError("no loopback server");
        return;
    }
    QTemporaryDir dev;
    BoxSession::Options options;
    options.devDir = dev.path();
    options.sysfsRoot = dev.path();
    options.lanPort = server.port();
    BoxSession session(options);
    FirmwareFlasher flasher(session);
    qputenv("KITEWELL_PAGE", "lan");
    QQmlApplicationEngine engine;
    QQuickWindow *window = AppWindow::open(engine, &session, &flasher);
    QObject *pageItem = window ? window->findChild<QObject *>(QStringLiteral("lanPage")) : nullptr;
    auto *page = pageItem ? pageItem->property("model").value<LanPageModel *>() : nullptr;
    if (!page) {
        state.SkipWithError("no LAN page");
        return;
    }
    window->show();
    runEventsUntil([] { return false; }, 1000);
    const double startRss = peakRssMb();

    LatencyFilter filter;
    window->installEventFilter(&filter);
    double answerSeconds = 0;
    for (auto _ : state) {
        page->setHost(QStringLiteral("127.0.0.1"));
        filter.worst = {};
        std::atomic<bool> probing{true};
        std::thread poster([window, &probing] {
            while (probing) {
                QCoreApplication::postEvent(window, new Probe(Clock::now()));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        QElapsedTimer clock;
        clock.start();
        page->start(QStringLiteral("api"));
        runEventsUntil([page] { return !page->working(); }, 120000);
        answerSeconds = double(clock.nsecsElapsed()) / 1e9;
        // The answer area lays the preview out and the window draws it.
        runEventsUntil([] { return false; }, 3000);
        probing = false;
        poster.join();
        QCoreApplication::processEvents();
        state.SetIterationTime(answerSeconds);
    }
    state.counters["worst_input_ms"] =
        double(std::chrono::duration_cast<std::chrono::microseconds>(filter.worst).count()) /
        1000.0;
    state.counters["start_rss_mb"] = startRss;
    state.counters["peak_rss_mb"] = peakRssMb();
    state.counters["shown_kib"] = double(page->output().size() * 2) / 1024.0;
    state.counters["answer_s"] = answerSeconds;
    window->removeEventFilter(&filter);
}
BENCHMARK(answer)->Arg(2)->Arg(40)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return runWindowBenchmarks(argc, argv);
}

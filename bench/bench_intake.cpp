// SPDX-License-Identifier: GPL-3.0-or-later
// Console intake throughput: bytes through the line assembler in serial-sized chunks and every
// line through the box state, on a generated console that looks like the box's own.
#include "BoxState.h"
#include "LineAssembler.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDateTime>
#include <QRandomGenerator>

namespace {

// Whole lines are appended until the size reaches targetBytes, so the result can run past it by
// the last line or banner. The fixed seed gives both benchmarks, and every run, the same bytes.
QByteArray generatedConsole(qsizetype targetBytes)
{
    const QByteArray esc("\x1b");
    const QList<QByteArray> banner = {
        "ets Jun  8 2016 00:22:57",
        "rst:0xc (SW_CPU_RESET),boot:0x13 (SPI_FAST_FLASH_BOOT)",
        "ESP-ROM:esp32s3-20210327",
        "Build:Mar 27 2021",
        "I (29) boot: ESP-IDF v5.1.2 2nd stage bootloader",
    };
    const QList<QByteArray> tags = {"wifi", "esp_netif_handler", "inverter", "evse", "bms", "nvs"};
    const QList<QByteArray> reasons = {"NO_AP_FOUND", "BEACON_TIMEOUT", "AUTH_FAIL",
                                       "4WAY_HANDSHAKE_TIMEOUT", "ASSOC_LEAVE"};
    QRandomGenerator random(42);
    QByteArray console;
    // The size is checked only before a line is added, so the spare 512 bytes take the final
    // overshoot without a reallocation.
    console.reserve(targetBytes + 512);
    qint64 uptime = 1000;
    while (console.size() < targetBytes) {
        // The upper bound is exclusive: steps are 1 to 399 ms, so the printed uptimes strictly
        // increase.
        uptime += random.bounded(1, 400);
        const QByteArray ms = QByteArray::number(uptime);
        const QByteArray tag = tags[random.bounded(tags.size())];
        // One draw from 0 to 99 picks the line kind through rising thresholds, so each share is
        // the gap to the previous one. A draw of 50 fails < 48 and passes < 52: an error line, 4 %
        // of draws.
        const int kind = random.bounded(100);
        QByteArray line;
        if (kind < 40) {
            line = esc + "[0;32mI (" + ms + ") " + tag + ": tick " +
                   QByteArray::number(random.bounded(100000)) + " ok" + esc + "[0m";
        } else if (kind < 48) {
            line = esc + "[0;33mW (" + ms + ") " + tag + ": повільна відповідь, спроба " +
                   QByteArray::number(random.bounded(5)) + esc + "[0m";
        } else if (kind < 52) {
            line = esc + "[0;31mE (" + ms + ") " + tag +
                   ": помилка code=" + QByteArray::number(random.bounded(300)) + esc + "[0m";
        } else if (kind < 64) {
            line = ">> інвертор: навантаження " + QByteArray::number(random.bounded(5000)) +
                   " Вт, батарея " + QByteArray::number(random.bounded(100)) + "%";
        } else if (kind < 67) {
            line = "!! BMS не відповідає, повтор через " + QByteArray::number(random.bounded(30)) +
                   " с";
        } else if (kind < 82) {
            line = "dev=LN-7F3A9C fw=2.4.1 налаштовано=так мережа=Kitewell-Site | ip=192.168.1." +
                   QByteArray::number(random.bounded(2, 250)) + " rssi=-" +
                   QByteArray::number(random.bounded(40, 90)) +
                   " time=12:" + QByteArray::number(random.bounded(10, 59)) +
                   " вікно=закрите мережі=NVS heap=" + QByteArray::number(random.bounded(90000)) +
                   " BLE=off status=up";
        } else if (kind < 86) {
            line = R"(>> status: {"wifi":"up","rssi":-61,"heap":123456,"uptime":)" + ms + "}";
        } else if (kind < 91) {
            // The digit 0 to 5 lands right after "20", giving codes 200 to 205. The reason name is
            // drawn separately, so code and name need not match.
            line = ">> STA відвалився: причина 20" + QByteArray::number(random.bounded(6)) + " (" +
                   reasons[random.bounded(reasons.size())] + "), RSSI був -" +
                   QByteArray::number(random.bounded(50, 95)) + ", BSSID AA:BB:CC:00:11:22";
        } else if (kind < 93) {
            for (const QByteArray &b : banner)
                console += b + "\r\n";
            // The banner lines already carry their own line ends; falling through would append an
            // extra empty line.
            continue;
        } else {
            line = "I (" + ms + ") " + tag + ": токен=•••• api=https://api.example/v1 скид=SW";
        }
        console += line + "\r\n";
    }
    return console;
}

void BM_ConsoleIntake(benchmark::State &state)
{
    // Built before the timed loop, so generating the text does not count towards the throughput.
    const QByteArray console = generatedConsole(4 * 1024 * 1024);
    const QDateTime start = QDateTime::currentDateTimeUtc();
    constexpr qsizetype chunkSize = 4096; // what the serial reader hands over at most
    for (auto _ : state) {
        // A fresh assembler and box each iteration keep a partial line or accumulated state from
        // carrying over into the next measurement.
        LineAssembler assembler;
        BoxState box;
        QDateTime at = start;
        for (qsizetype offset = 0; offset < console.size(); offset += chunkSize) {
            at = at.addMSecs(350); // one stamp per chunk, as the session does
            // A view, so no bytes are copied here. Cuts ignore line ends and can split a two-byte
            // Cyrillic letter; qMin shortens the last chunk, since sliced must stay within the
            // data.
            const QByteArrayView chunk =
                QByteArrayView(console).sliced(offset, qMin(chunkSize, console.size() - offset));
            for (const QString &line : assembler.feed(chunk)) {
                if (!line.isEmpty())
                    box.ingest(line, at);
            }
        }
        // Using the results keeps the compiler from discarding the work that produced them.
        benchmark::DoNotOptimize(box.errors);
        benchmark::DoNotOptimize(box.fields.size());
    }
    state.SetBytesProcessed(state.iterations() * console.size());
}
BENCHMARK(BM_ConsoleIntake)->Unit(benchmark::kMillisecond);

// Same input and chunk size as BM_ConsoleIntake but without the box, so the gap between the two is
// roughly the cost of stamping and ingesting lines.
void BM_AssemblerOnly(benchmark::State &state)
{
    const QByteArray console = generatedConsole(4 * 1024 * 1024);
    constexpr qsizetype chunkSize = 4096;
    for (auto _ : state) {
        LineAssembler assembler;
        // Counts every returned line, including the empty ones that BM_ConsoleIntake skips.
        qsizetype lines = 0;
        for (qsizetype offset = 0; offset < console.size(); offset += chunkSize)
            lines += assembler
                         .feed(QByteArrayView(console).sliced(
                             offset, qMin(chunkSize, console.size() - offset)))
                         .size();
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * console.size());
}
BENCHMARK(BM_AssemblerOnly)->Unit(benchmark::kMillisecond);

} // namespace

// Expands to main, which has to sit outside the unnamed namespace.
BENCHMARK_MAIN();

// SPDX-License-Identifier: GPL-3.0-or-later
// What hostile text costs: the box's console and its LAN answers come from outside, and no line
// or answer may cost more than its size in time and memory.
//
// - Pair extraction on a console line of n "=" (a noisy or wrong-baud console prints such runs)
//   against an ordinary line of pairs of the same length: both grow linearly with n and stay
//   within a small factor of each other. Measured on a loaded machine: 16384 "=" take 0.13 ms
//   against 0.23 ms for the ordinary line; before the value scan was skipped for signs without
//   a key, the run took 206 ms (4096: 12 ms), growing with n squared.
// - Pretty-printing a LAN answer of nested JSON arrays against a flat answer of the same size:
//   indentation grows with the depth, so the nested one is measured against the size bound and
//   shown as it came. 200 KB nested: 24 ms and 198 k characters shown, against 8 ms for the
//   flat answer (289 k characters, indented). Printed in full, the nested answer made 404 M
//   characters (3 GB, 15 s).
#include "ConsoleParser.h"
#include "LanCatalog.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

namespace {

void BM_PairsEqualsRun(benchmark::State &state)
{
    const QString line(state.range(0), u'=');
    for (auto _ : state)
        benchmark::DoNotOptimize(ConsoleParser::keyValues(line).size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PairsEqualsRun)->RangeMultiplier(4)->Range(512, 32768)->Complexity(benchmark::oN);

void BM_PairsOrdinaryLine(benchmark::State &state)
{
    QString line;
    while (line.size() < state.range(0))
        line += QStringLiteral("heap=123456 ");
    line.truncate(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ConsoleParser::keyValues(line).size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PairsOrdinaryLine)->RangeMultiplier(4)->Range(512, 32768)->Complexity(benchmark::oN);

// Arrays nested 1000 deep (within the JSON parser's own limit), repeated to the given size.
QByteArray nestedAnswer(qsizetype size)
{
    const QByteArray one = QByteArray(1000, '[') + QByteArray(1000, ']');
    QByteArray inner;
    while (inner.size() + one.size() + 1 < size)
        inner += (inner.isEmpty() ? "" : ",") + one;
    return '[' + inner + ']';
}

QByteArray flatAnswer(qsizetype size)
{
    QByteArray inner;
    for (int i = 0; inner.size() < size; ++i)
        inner += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":" + QByteArray::number(i);
    return '{' + inner + '}';
}

void measurePretty(benchmark::State &state, const QByteArray &answer)
{
    qsizetype shown = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(shown = LanCatalog::pretty(answer).size());
    state.counters["shown_chars"] = double(shown);
    state.SetBytesProcessed(state.iterations() * answer.size());
}

void BM_PrettyNested(benchmark::State &state)
{
    measurePretty(state, nestedAnswer(state.range(0)));
}
BENCHMARK(BM_PrettyNested)->Arg(200 * 1000)->Unit(benchmark::kMillisecond);

void BM_PrettyFlat(benchmark::State &state)
{
    measurePretty(state, flatAnswer(state.range(0)));
}
BENCHMARK(BM_PrettyFlat)->Arg(200 * 1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

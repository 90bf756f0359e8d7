// SPDX-License-Identifier: GPL-3.0-or-later
// Console lines through the parser and into the box state. The pairs found match the pattern
// they stand for ("key=value", the value ending at white space or "|", a trailing comma not
// part of it); the state keeps its bounds, its field order, the counts it promises and the
// newest value of every field a line reports.

#include "BoxState.h"
#include "ConsoleParser.h"
#include "FuzzCheck.h"
#include "LineAssembler.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

bool isHorizontalSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space;
}

// The pairs as the pattern finds them, left to right without overlap.
QList<KeyValue> pairsByPattern(const QString &line)
{
    static const QRegularExpression pair(QStringLiteral("([\\p{L}\\p{N}_'\\-]+)=([^\\s|]+)"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QList<KeyValue> pairs;
    QRegularExpressionMatchIterator it = pair.globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QString value = match.captured(2);
        while (value.endsWith(u','))
            value.chop(1);
        if (!value.isEmpty())
            pairs.append({match.captured(1), value});
    }
    return pairs;
}

void checkParser(const QString &line)
{
    const QStringView t = ConsoleParser::trimmed(line);
    FUZZ_CHECK(ConsoleParser::trimmed(t) == t);
    FUZZ_CHECK(t.isEmpty() || (!isHorizontalSpace(t.front()) && !isHorizontalSpace(t.back())));
    FUZZ_CHECK(ConsoleParser::level(line) == ConsoleParser::level(t));
    if (ConsoleParser::isBootMarker(t))
        FUZZ_CHECK(ConsoleParser::level(line) == LineLevel::boot);

    const QList<KeyValue> pairs = ConsoleParser::keyValues(line);
    // The pattern engine needs well-formed text; a lone surrogate is only checked for bounds.
    if (line.isValidUtf16())
        FUZZ_CHECK(pairs == pairsByPattern(line));
    for (const auto &[key, value] : pairs) {
        FUZZ_CHECK(!key.isEmpty() && !value.isEmpty() && !value.endsWith(u','));
        FUZZ_CHECK(line.contains(key + u'=' + value));
    }

    if (const std::optional<QString> json = ConsoleParser::statusJSON(line))
        FUZZ_CHECK(json->startsWith(u'{') && line.contains(*json));
    if (const std::optional<WifiDrop> drop = ConsoleParser::wifiDrop(line)) {
        FUZZ_CHECK(line.contains(u"STA відвалився: причина "));
        FUZZ_CHECK(line.contains(drop->reasonName));
        FUZZ_CHECK(drop->reason >= 0);
    }
}

void checkState(const BoxState &state)
{
    FUZZ_CHECK(state.fieldOrder.size() == state.fields.size());
    for (const QString &key : state.fieldOrder)
        FUZZ_CHECK(state.fields.contains(key));
    // The box's own fields pass the cap, so they may stand above it.
    FUZZ_CHECK(state.fields.size() <= BoxState::maxFields + BoxState::curated().size() + 1);
    FUZZ_CHECK(state.wifiDrops.size() <= BoxState::maxWifiDrops);
    FUZZ_CHECK(state.errors >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    FuzzRandom random(input);
    LineAssembler assembler;
    QStringList lines = assembler.feed(input);
    if (const std::optional<QString> rest = assembler.flushPartial())
        lines.append(*rest);

    BoxState state;
    QDateTime at = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    qint64 linesSinceAfresh = 0;
    for (const QString &line : std::as_const(lines)) {
        checkParser(line);

        // Mostly forward in small steps, sometimes a long pause, now and then a clock set back.
        const qsizetype step = random.below(8);
        at = at.addMSecs(step == 0   ? -random.below(5000)
                         : step == 1 ? random.below(60000)
                                     : random.below(1500));
        const qint64 errorsBefore = state.errors;
        const qsizetype bootsBefore = state.boots.size();
        const QStringList orderBefore = state.fieldOrder;
        const LineLevel level = ConsoleParser::level(line);
        const bool afresh = state.ingest(line, at);
        checkState(state);
        FUZZ_CHECK(state.lastLineAt == at);
        if (afresh) {
            FUZZ_CHECK(level != LineLevel::boot);
            linesSinceAfresh = 0;
        }
        ++linesSinceAfresh;
        FUZZ_CHECK(state.errors <= linesSinceAfresh);
        if (!afresh) {
            FUZZ_CHECK(state.errors == errorsBefore + (level == LineLevel::error ? 1 : 0));
            const qsizetype newBoots = state.boots.size() - bootsBefore;
            FUZZ_CHECK(newBoots == 0 || (newBoots == 1 && level == LineLevel::boot));
            // Fields already held keep their place; new ones go at the end.
            FUZZ_CHECK(state.fieldOrder.mid(0, orderBefore.size()) == orderBefore);
        }

        // A line that reports fields leaves each one it names at its last value in the line.
        const QStringView t = ConsoleParser::trimmed(line);
        if (level == LineLevel::boot || t.startsWith(u">>") || t.startsWith(u"!!") ||
            ConsoleParser::statusJSON(line))
            continue;
        QHash<QString, QString> newest;
        for (const auto &[key, value] : ConsoleParser::keyValues(line))
            newest.insert(key, value);
        for (auto it = newest.cbegin(); it != newest.cend(); ++it) {
            if (state.fields.contains(it.key()))
                FUZZ_CHECK(state.fields.value(it.key()) == it.value());
            else
                FUZZ_CHECK(state.fields.size() >= BoxState::maxFields &&
                           !BoxState::isOwnField(it.key()));
        }
    }
    FUZZ_CHECK(QSet<QString>(state.fieldOrder.cbegin(), state.fieldOrder.cend()).size() ==
               state.fieldOrder.size());
    return 0;
}

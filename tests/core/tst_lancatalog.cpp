// SPDX-License-Identifier: GPL-3.0-or-later
#include "LanCatalog.h"

#include <QJsonDocument>
#include <QSet>
#include <QTest>

// Checks the action list of LanCatalog and the two ways it turns an answer's bytes into text, in
// full or cut to a limit. The tests call its static functions directly and share no state, so they
// may run in any order. A test with a _data partner runs once per row of that table, which is
// where its inputs live. Objects and arrays must come out indented while that form fits the limit;
// past it, or when the bytes are not JSON, they must come out as they came, decoded as UTF-8.
class TestLanCatalog : public QObject
{
    Q_OBJECT

private slots:
    void listsTheActionsInButtonOrder();
    void buildsKeysFromTheId();
    void prettyPrints_data();
    void prettyPrints();
    void prettySortsKeysAndIndents();
    void prettyStopsAtItsLimit_data();
    void prettyStopsAtItsLimit();
    void previewIsBounded_data();
    void previewIsBounded();
    void deeplyNestedAnswerIsShownAsItCame();
};

void TestLanCatalog::listsTheActionsInButtonOrder()
{
    using K = LanAction::Kind;
    // The list is compared element by element, so an action that is added, moved or given another
    // risk in the catalogue needs the same change here.
    const QList<LanAction> expected{
        {"api", "/api", K::read, Risk::read},
        {"errors", "/api/errors", K::read, Risk::read},
        {"history", "/api/history", K::read, Risk::read},
        {"cfg", "/api/cfg", K::read, Risk::read},
        {"time", "/api/time", K::read, Risk::read},
        {"regs", "/api/regs", K::read, Risk::read},
        {"prov_info", "/provision/info", K::read, Risk::read},
        {"prov_status", "/provision/status", K::read, Risk::read},
        {"ui_list", "/api/ui/list", K::read, Risk::read},
        {"coredump", "/api/coredump", K::download, Risk::read},
        {"restart", "/api/restart", K::action, Risk::change},
        {"errclear", "/api/errclear", K::action, Risk::destructive},
        {"coredump_erase", "/api/coredump?erase=1", K::action, Risk::destructive},
        {"ui_clear", "/api/ui/clear", K::action, Risk::destructive},
    };
    QCOMPARE(LanCatalog::all(), expected);
    // Built once: every call hands out the same list.
    QCOMPARE(&LanCatalog::all(), &LanCatalog::all());

    // The set drops duplicates, so equal sizes mean that no two actions share an id. A lookup by
    // id could reach just one of such a pair.
    QSet<QString> ids;
    for (const LanAction &a : LanCatalog::all())
        ids.insert(a.id);
    QCOMPARE(ids.size(), LanCatalog::all().size());

    // The query belongs to the path and has to survive the lookup: without it this would be the
    // path of the coredump download.
    QCOMPARE(LanCatalog::action("coredump_erase")->path, QString("/api/coredump?erase=1"));
    QCOMPARE(LanCatalog::action("nope"), std::nullopt);
}

void TestLanCatalog::buildsKeysFromTheId()
{
    const LanAction restart = *LanCatalog::action("restart");
    QCOMPARE(restart.titleKey(), QString("lan.restart.title"));
    QCOMPARE(restart.detailKey(), QString("lan.restart.detail"));
}

void TestLanCatalog::prettyPrints_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QByteArray() << QString();
    // Single values gain neither indentation nor a final line feed, unlike objects and arrays.
    QTest::newRow("number") << QByteArray("42") << QString("42");
    QTest::newRow("quoted string") << QByteArray("\"hi\"") << QString("\"hi\"");
    QTest::newRow("plain text") << QByteArray("uptime 5 s\n") << QString("uptime 5 s\n");
    // Input that does not parse is shown as it is, not turned into an error or an empty text.
    QTest::newRow("broken json") << QByteArray("{\"a\":") << QString("{\"a\":");
    // Each of the two bad bytes becomes one U+FFFD, and the text around them is kept.
    QTest::newRow("invalid utf-8")
        << QByteArray("ok \xff\xfe end") << QString("ok \ufffd\ufffd end");
    QTest::newRow("cyrillic") << QByteArray("мережа") << QString("мережа");
}

void TestLanCatalog::prettyPrints()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);
    QCOMPARE(LanCatalog::pretty(data), expected);
}

void TestLanCatalog::prettySortsKeysAndIndents()
{
    // Members come out sorted by key at each level, whatever order the input had.
    const QString object = LanCatalog::pretty(R"({"b":1,"a":{"d":true,"c":"мережа"}})");
    QCOMPARE(object, QString("{\n"
                             "    \"a\": {\n"
                             "        \"c\": \"мережа\",\n"
                             "        \"d\": true\n"
                             "    },\n"
                             "    \"b\": 1\n"
                             "}\n"));

    // Elements keep their order. Each level adds four spaces, so the member inside the inner
    // object stands eight in.
    const QString array = LanCatalog::pretty("[1,{\"token\":\"abc\"}]");
    QCOMPARE(array, QString("[\n"
                            "    1,\n"
                            "    {\n"
                            "        \"token\": \"abc\"\n"
                            "    }\n"
                            "]\n"));
}

// The pretty form is shown up to the limit, to the byte; past it the answer comes as it came.
void TestLanCatalog::prettyStopsAtItsLimit_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("object") << QByteArray(R"({"b":1,"a":{"d":true,"c":"мережа"}})");
    QTest::newRow("empty containers") << QByteArray(R"({"e":{},"f":[],"g":[{}]})");
    QTest::newRow("nested arrays") << QByteArray("[[[[[[1,2]]],[]]]]");
    QTest::newRow("escapes and spaces")
        << QByteArray("{ \"q\\\"\" : \"\\u0001/\\u00e9\" , \"n\": null }");
    QTest::newRow("empty array") << QByteArray("[]");
}

void TestLanCatalog::prettyStopsAtItsLimit()
{
    QFETCH(QByteArray, data);
    // Qt's own indented form is the reference. Its size in bytes must be accepted as the limit,
    // and one byte less must bring back the input.
    const QByteArray indented = QJsonDocument::fromJson(data).toJson(QJsonDocument::Indented);
    QVERIFY(!indented.isEmpty());
    QCOMPARE(LanCatalog::pretty(data, indented.size()), QString::fromUtf8(indented));
    QCOMPARE(LanCatalog::pretty(data, indented.size() - 1), QString::fromUtf8(data));
}

// Arrays nested 1000 deep, 200 KB of them: indented they would make hundreds of millions of
// characters. Shown as they came.
void TestLanCatalog::deeplyNestedAnswerIsShownAsItCame()
{
    // One group takes 2001 bytes with its bracket or comma. 99 groups make 198099 bytes, still
    // under 200000, so the loop ends with 100.
    const QByteArray one = QByteArray(1000, '[') + QByteArray(1000, ']');
    QByteArray answer = "[" + one;
    while (answer.size() < 200 * 1000)
        answer += "," + one;
    answer += "]";
    QVERIFY(!QJsonDocument::fromJson(answer).isNull()); // within the parser's own depth limit
    QCOMPARE(LanCatalog::pretty(answer), QString::fromLatin1(answer));
}

void TestLanCatalog::previewIsBounded_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    QTest::newRow("fits") << QByteArray(R"({"b":1,"a":2})") << 100
                          << "{\n    \"a\": 2,\n    \"b\": 1\n}\n"
                          << false;
    // A text that just fills the limit is not cut.
    QTest::newRow("exactly") << QByteArray("abcd") << 4 << "abcd" << false;
    // The limit counts the pretty form, not the input: brace, line feed, four spaces, quote and
    // letter make 8 bytes.
    QTest::newRow("pretty form cut") << QByteArray(R"({"b":1,"a":2})") << 8 << "{\n    \"a" << true;
    // "ї" is two bytes: a limit inside it keeps the character out whole.
    QTest::newRow("between characters") << QString("abї").toUtf8() << 3 << "ab" << true;
    QTest::newRow("empty") << QByteArray() << 10 << "" << false;
    // Past the pretty-printing limit, the answer's start as it came, never parsed.
    QTest::newRow("too large to parse")
        << QByteArray("[" + QByteArray(LanCatalog::prettyLimit, ' ') + "1]") << 3 << "[  " << true;
}

void TestLanCatalog::previewIsBounded()
{
    QFETCH(QByteArray, data);
    QFETCH(int, limit);
    QFETCH(QString, text);
    QFETCH(bool, cut);
    const LanCatalog::Preview preview = LanCatalog::preview(data, limit);
    QCOMPARE(preview.text, text);
    QCOMPARE(preview.cut, cut);
}

QTEST_APPLESS_MAIN(TestLanCatalog)
#include "tst_lancatalog.moc"

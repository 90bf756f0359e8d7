// SPDX-License-Identifier: GPL-3.0-or-later
// The status page's view model: summary cards, the curated grid, the recent drops, every field and
// the warnings, over a real session fed with console text.
#include "PtyPair.h"
#include "SessionFixture.h"
#include "WithoutCapabilities.h"
#include "common/Callout.h"
#include "common/FrameThrottle.h"
#include "common/Strings.h"
#include "status/LastHeard.h"
#include "status/StatusCards.h"
#include "status/StatusModel.h"

#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

const QString dash = QStringLiteral("\u2014");

// "value | dot | note", the dot as green, orange or grey and an absent note as "-".
QString describe(const SummaryCard &card)
{
    const QString dot = !card.ok   ? QStringLiteral("grey")
                        : *card.ok ? QStringLiteral("green")
                                   : QStringLiteral("orange");
    return card.value + " | " + dot + " | " + card.note.value_or(QStringLiteral("-"));
}

BoxState stateOf(const QStringList &lines)
{
    BoxState s;
    const QDateTime at = QDateTime::currentDateTime();
    for (const QString &line : lines)
        s.ingest(line, at);
    return s;
}

QString dropLine(int reason, const QString &name, int rssi)
{
    return QStringLiteral("W (1) wifi_mgr: STA відвалився: причина %1 (%2), RSSI був %3, BSSID "
                          "24:a4:3c:11:22:33")
        .arg(reason)
        .arg(name)
        .arg(rssi);
}

QStringList calloutIcons(const StatusModel &model)
{
    QStringList icons;
    for (const Callout &callout : model.callouts().rows())
        icons.append(callout.icon);
    return icons;
}

// A row of a test model: one text.
struct TextRow
{
    QString text;
    bool operator==(const TextRow &) const = default;
    QVariantMap toVariant() const { return {{QStringLiteral("text"), text}}; }
};

// "first-last" of each dataChanged signal a spy caught.
QStringList changedRanges(const QSignalSpy &spy)
{
    QStringList ranges;
    for (const QList<QVariant> &args : spy)
        ranges.append(QStringLiteral("%1-%2")
                          .arg(args.at(0).toModelIndex().row())
                          .arg(args.at(1).toModelIndex().row()));
    return ranges;
}

QList<TextRow> textRows(const QString &letters)
{
    QList<TextRow> rows;
    for (QChar c : letters)
        rows.append({QString(c)});
    return rows;
}

// The rows' texts as the view reads them.
QString shownText(const RowsModel<TextRow> &model)
{
    QString shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown += model.data(model.index(row), Qt::UserRole).toString();
    return shown;
}

// A language and its conventions for the lifetime of the object: the catalogue is put in front
// of the one installed, and the default locale follows.
class LanguageScope
{
public:
    explicit LanguageScope(const QString &language)
    {
        if (language == u"en")
            return;
        QVERIFY(m_catalogue.load(QStringLiteral(":/i18n/kitewell_") + language +
                                 QStringLiteral(".qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        QLocale::setDefault(QLocale(language));
    }
    ~LanguageScope()
    {
        QCoreApplication::removeTranslator(&m_catalogue);
        QLocale::setDefault(m_locale);
    }
    LanguageScope(const LanguageScope &) = delete;
    LanguageScope &operator=(const LanguageScope &) = delete;

private:
    QTranslator m_catalogue;
    QLocale m_locale;
};

} // namespace

class TestStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsModelSignalsOnlyChanges_data();
    void rowsModelSignalsOnlyChanges();
    void cards_data();
    void cards();
    void curatedGrid();
    void newestThirtyDropsFirst();
    void allFieldsInOrder();
    void modelFollowsTheSession();
    void warnings();
    void orphanWarning();
    void connectTrouble();
    void lastHeardTexts_data();
    void lastHeardTexts();
    void lastHeardCadence_data();
    void lastHeardCadence();
    void lastHeardWhileSilentOrGone();
    void pacesEndTogether_data();
    void pacesEndTogether();
    void promptAfterQuiet_data();
    void promptAfterQuiet();
};

void TestStatus::initTestCase()
{
    // Texts are compared with the English catalogue's; formats need their placeholders. Times
    // of day are written as in Britain.
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void TestStatus::rowsModelSignalsOnlyChanges_data()
{
    // Rows are letters; the signals the view receives are listed as "changed 1-2",
    // "inserted 0-0", "removed 3-3".
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("unchanged") << "abcd"
                               << "abcd" << QStringList{};
    QTest::newRow("one row changed") << "abcd"
                                     << "abXd" << QStringList{"changed 2-2"};
    QTest::newRow("two runs changed") << "abcde"
                                      << "XbcYZ" << QStringList{"changed 0-0", "changed 3-4"};
    QTest::newRow("added at the end") << "ab"
                                      << "abcd" << QStringList{"inserted 2-3"};
    QTest::newRow("dropped at the end") << "abcd"
                                        << "ab" << QStringList{"removed 2-3"};
    QTest::newRow("newest first, oldest falls off")
        << "cba"
        << "dcb" << QStringList{"removed 2-2", "inserted 0-0"};
    QTest::newRow("two new at the top") << "ba"
                                        << "dcba" << QStringList{"inserted 0-1"};
    QTest::newRow("new at the top, others changed") << "cba"
                                                    << "dcX" << QStringList{"changed 0-2"};
    QTest::newRow("all new") << "abc"
                             << "xyz" << QStringList{"changed 0-2"};
    QTest::newRow("from empty") << ""
                                << "ab" << QStringList{"inserted 0-1"};
    QTest::newRow("to empty") << "ab"
                              << "" << QStringList{"removed 0-1"};
}

void TestStatus::rowsModelSignalsOnlyChanges()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, expected);

    RowsModel<TextRow> model({"text"});
    model.setRows(textRows(before));
    // Read once, so that a row's text kept from before would show.
    QCOMPARE(shownText(model), before);
    QStringList seen;
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex &from, const QModelIndex &to) {
                seen.append(QStringLiteral("changed %1-%2").arg(from.row()).arg(to.row()));
            });
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex &, int a, int b) {
                seen.append(QStringLiteral("inserted %1-%2").arg(a).arg(b));
            });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [&](const QModelIndex &, int a, int b) {
        seen.append(QStringLiteral("removed %1-%2").arg(a).arg(b));
    });
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { seen.append("reset"); });
    model.setRows(textRows(after));
    QCOMPARE(seen, expected);
    QCOMPARE(model.rows(), textRows(after));
    QCOMPARE(shownText(model), after);
}

void TestStatus::cards_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected"); // Wi-Fi, cloud, binding, drops

    const QString none = Strings::text("summary.wifi.none");
    const QString zero = QStringLiteral("Boots: 0 · errors: 0");
    const QString timeOk = Strings::text("summary.cloud.time_ok");
    const QString noTime = Strings::text("summary.cloud.no_time");
    const QString bound = Strings::text("summary.binding.ok");
    const QString unbound = Strings::text("summary.binding.none");

    QTest::newRow("nothing yet") << QStringList{}
                                 << QStringList{dash + " | grey | -", dash + " | grey | -",
                                                dash + " | grey | -", dash + " | grey | " + zero};
    QTest::newRow("address but not identified")
        << QStringList{"ip=10.0.0.5"}
        << QStringList{"\u2713 | grey | -", dash + " | grey | -", dash + " | grey | -",
                       dash + " | grey | " + zero};
    QTest::newRow("identified and online, no network name")
        << QStringList{"dev=LN-0123456789AB", "ip=10.0.0.5"}
        << QStringList{"\u2713 | green | -", dash + " | grey | -",
                       dash + " | grey | LN-0123456789AB", "0 | green | " + zero};
    QTest::newRow("network saved, offline")
        << QStringList{"dev=LN-1 мережа=Home ip=-"}
        << QStringList{none + " | orange | Saved: Home", dash + " | grey | -",
                       dash + " | grey | LN-1", "0 | green | " + zero};
    QTest::newRow("identified by uid only, offline")
        << QStringList{"uid=LN-2 ip=1.2.3"}
        << QStringList{dash + " | orange | -", dash + " | grey | -", dash + " | grey | LN-2",
                       "0 | green | " + zero};
    QTest::newRow("online with signal")
        << QStringList{"dev=LN-1 мережа=Home ip=192.168.1.7 rssi=-65"}
        << QStringList{"Home | green | -65 dBm · " + Strings::text("signal.fair"),
                       dash + " | grey | -", dash + " | grey | LN-1", "0 | green | " + zero};
    QTest::newRow("rssi 0 is no signal")
        << QStringList{"мережа=Home rssi=0"}
        << QStringList{dash + " | grey | Saved: Home", dash + " | grey | -", dash + " | grey | -",
                       dash + " | grey | " + zero};
    QTest::newRow("time ok, bound, dev before uid")
        << QStringList{"uid=LN-U dev=LN-D time=ok api=200 токен=є"}
        << QStringList{none + " | orange | -", timeOk + " | green | 200", bound + " | green | LN-D",
                       "0 | green | " + zero};
    QTest::newRow("time in capitals, token missing")
        << QStringList{"time=OK токен=немає"}
        << QStringList{dash + " | grey | -", noTime + " | orange | -", unbound + " | orange | -",
                       dash + " | grey | " + zero};
    QTest::newRow("drops before identification")
        << QStringList{dropLine(201, "NO_AP_FOUND", -70), "ets Jun  8 2016 00:22:57",
                       "E (10) x: fail"}
        << QStringList{dash + " | grey | -", dash + " | grey | -", dash + " | grey | -",
                       dash + " | grey | Boots: 1 · errors: 1"};
    QTest::newRow("drops once identified")
        << QStringList{dropLine(201, "NO_AP_FOUND", -70), dropLine(8, "ASSOC_LEAVE", -60),
                       "dev=LN-1"}
        << QStringList{none + " | orange | -", dash + " | grey | -", dash + " | grey | LN-1",
                       "2 | orange | " + zero};
}

void TestStatus::cards()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    const QList<SummaryCard> cards = StatusCards::cards(stateOf(lines));
    QCOMPARE(cards.size(), 4);
    const QStringList titles{"summary.wifi", "summary.cloud", "summary.binding", "summary.drops"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(cards[i].titleKey, titles[i]);
        QCOMPARE(describe(cards[i]), expected[i]);
    }
}

void TestStatus::curatedGrid()
{
    const QString unknown = Strings::text("status.unknown");
    const auto rows = StatusCards::curatedRows(stateOf({"rssi=0 fw=1.4.2 extra=1"}));
    // Every curated row, in the table's order, also for fields the box never printed.
    QCOMPARE(rows.size(), BoxState::curated().size());
    QCOMPARE(rows[0], (FieldRow{Strings::text("field.dev"), unknown, false}));
    QCOMPARE(rows[1], (FieldRow{Strings::text("field.fw"), "1.4.2", true}));
    QCOMPARE(rows[5], (FieldRow{Strings::text("field.rssi"), unknown, false}));
    QCOMPARE(StatusCards::curatedRows(stateOf({"rssi=-61"}))[5].value, "-61");
    QCOMPARE(rows.last().label, Strings::text("field.wifi_status"));
}

void TestStatus::newestThirtyDropsFirst()
{
    QStringList lines;
    for (int i = 0; i < 45; ++i)
        lines.append(dropLine(200 + (i % 6), QStringLiteral("R%1").arg(i), -50 - i));
    lines.append("dev=LN-1");
    lines.append("W (1) wifi_mgr: STA відвалився: причина 15 (HANDSHAKE)");
    const BoxState s = stateOf(lines);
    const auto drops = StatusCards::recentDrops(s);
    QCOMPARE(drops.size(), 30);
    // The newest is the one without RSSI and BSSID; then the 45th, 44th, ...
    QVERIFY(drops[0].line().endsWith(" · 15 HANDSHAKE · RSSI " + dash + " · " + dash));
    QCOMPARE(drops[0].reason(), Strings::text("wifi.reason.handshake"));
    QVERIFY(drops[1].line().contains(" · 202 R44 · RSSI -94 · 24:a4:3c:11:22:33"));
    QVERIFY(drops[29].line().contains(" R16 "));
    const QString time = TimeText::timeOfDay(s.wifiDrops.last().at);
    QVERIFY(drops[0].line().startsWith(time + " · "));
    QCOMPARE(StatusCards::cards(s)[3].value, "46");
}

void TestStatus::allFieldsInOrder()
{
    const BoxState s = stateOf({"b=2 a=1", "b=3", ">> status: {\"x\":1}"});
    QStringList texts;
    for (const FieldLine &line : StatusCards::allFieldLines(s))
        texts.append(line.text());
    QCOMPARE(texts, (QStringList{"b = 3", "a = 1", "status = {\"x\":1}"}));
    QVERIFY(StatusCards::allFieldLines(BoxState()).isEmpty());
}

void TestStatus::modelFollowsTheSession()
{
    SessionFixture fixture;
    auto session = fixture.session();
    StatusModel model;
    model.setSession(session.get());
    // The first rows are there at once, for the page's first frame.
    QVERIFY(!model.connected());
    QVERIFY(!model.showFields());
    QCOMPARE(model.fieldRows().rowCount(), BoxState::curated().size());
    QCOMPARE(model.cards().rowCount(), 4);

    // Chunks that arrive between two frames are shown together, once.
    QSignalSpy cards(&model.cards(), &QAbstractItemModel::dataChanged);
    for (const char *chunk : {"dev=LN-7\n", "ip=10.1.1.1\n", "мережа=Lab\n"})
        session->receive(chunk);
    QCOMPARE(cards.size(), 0);
    QTRY_VERIFY(model.showFields());
    // Wi-Fi, then binding and drops (the box is identified), each once.
    QCOMPARE(changedRanges(cards), (QStringList{"0-0", "2-3"}));
    const SummaryCard wifi = model.cards().rows().first();
    QCOMPARE(wifi.value, "Lab");
    QCOMPARE(wifi.ok, true);
    QCOMPARE(wifi.note, "Saved: Lab");
    // Not connected: the values stay, their dots are grey.
    QVERIFY(!wifi.live);
    QCOMPARE(wifi.toVariant().value("dot").value<QColor>(), QColor(0x80, 0x80, 0x86, 102));

    // Only the rows whose text changed are redrawn: a new signal reading changes one grid row
    // and the Wi-Fi card; a line that shows nothing new changes nothing.
    cards.clear();
    QSignalSpy fields(&model.fieldRows(), &QAbstractItemModel::dataChanged);
    QSignalSpy drops(&model.drops(), &QAbstractItemModel::dataChanged);
    session->receive("I (5) app: idle\n");
    session->receive("rssi=-65\n");
    QTRY_COMPARE(model.fieldRows().rows().at(5).value, "-65");
    QCOMPARE(changedRanges(fields), QStringList{"5-5"});
    QCOMPARE(changedRanges(cards), QStringList{"0-0"});
    QCOMPARE(drops.size(), 0);

    // Every field is listed only while its disclosure is open.
    QCOMPARE(model.allFields().rowCount(), 0);
    model.setAllFieldsOpen(true);
    QCOMPARE(model.allFields().rowCount(), 4);
    QCOMPARE(model.allFields().rows().last().text(), "rssi = -65");
    model.setAllFieldsOpen(false);
    QCOMPARE(model.allFields().rowCount(), 0);

    // The refresh button does nothing while disconnected.
    model.refresh();
    QVERIFY(session->lastCommand() == std::nullopt);
}

void TestStatus::warnings()
{
    SessionFixture fixture;
    ManualClock clock;
    BoxSession::Options options = fixture.options(clock.function());
    options.timings.answerTimeout = std::chrono::milliseconds(300);
    BoxSession session(options);
    StatusModel model;
    model.setSession(&session);

    PtyPair box;
    QVERIFY(box.isValid());
    const QString path = fixture.path("ttyACM5");
    QVERIFY(QFile::link(box.slavePath(), path));
    session.refreshPorts();
    session.setSelectedPort(path);

    // Disconnected: an unanswered command is no warning, however long it goes unanswered.
    QCOMPARE(session.send("info"), SendResult::notConnected);
    clock.advance(400);
    QVERIFY(!session.awaitingAnswer());
    QVERIFY(calloutIcons(model).isEmpty());

    session.connect();
    QVERIFY(model.connected());
    // Connected, the dots show what the values say.
    QTRY_VERIFY(model.cards().rows().first().live);
    box.write("rst:0x1 (POWERON_RESET),boot:0x8\n");
    QTRY_COMPARE_WITH_TIMEOUT(calloutIcons(model), QStringList{"arrow.clockwise.circle"}, 5000);
    QCOMPARE(session.send("info"), SendResult::sent);
    clock.advance(400);
    QTRY_COMPARE_WITH_TIMEOUT(calloutIcons(model),
                              (QStringList{"arrow.clockwise.circle", "hourglass"}), 5000);
    const Callout noAnswer = model.callouts().rows().last();
    QCOMPARE(noAnswer.text, Strings::text("status.no_answer"));
    QCOMPARE(noAnswer.tint, Tint::orange());
    box.write("ok\n");
    QTRY_COMPARE_WITH_TIMEOUT(calloutIcons(model), QStringList{"arrow.clockwise.circle"}, 5000);
    session.disconnect();
    QFile::remove(path);
}

// The adapter's warning names its driver: to be loaded, or loaded and yet without a port.
void TestStatus::orphanWarning()
{
    SessionFixture fixture;
    fixture.sysfs().addUsb({1, "3", 0x10c4, 0xea60, std::nullopt, 0});
    auto session = fixture.session();
    StatusModel model;
    model.setSession(session.get());
    const QList<Callout> callouts = model.callouts().rows();
    QCOMPARE(callouts.size(), 1);
    const Callout orphan = callouts.first();
    QCOMPARE(orphan.icon, "cable.connector.slash");
    const QStringList args{Strings::text("port.chip.cp210x"), "cp210x"};
    QCOMPARE(orphan.text, Strings::format("port.orphan.driver", args));
    fixture.sysfs().addModule("cp210x");
    QTRY_COMPARE_WITH_TIMEOUT(model.callouts().rows().first().text,
                              Strings::format("port.orphan.claimed", args), 5000);
}

// A port that refuses: "How to connect" begins with the port and the advice, until the next
// connection state.
void TestStatus::connectTrouble()
{
    SessionFixture fixture;
    fixture.addFile("ttyUSB3");
    const QString path = fixture.path("ttyUSB3");
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    auto session = fixture.session();
    StatusModel model;
    model.setSession(session.get());
    QCOMPARE(model.connectTrouble(), QStringList());
    QSignalSpy changed(&model, &StatusModel::connectTroubleChanged);
    {
        WithoutCapabilities plainUser{CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};
        if (!plainUser.ok())
            QSKIP("cannot give up the file permission override of the superuser");
        session->setSelectedPort(path);
        session->connect();
    }
    // The file lets nobody in but its owner: joining its group would not help. The advice
    // follows the failure from a worker.
    QTRY_COMPARE_WITH_TIMEOUT(model.connectTrouble(),
                              (QStringList{Strings::format("help.connect.failed", {path}),
                                           Strings::format("trouble.denied.mode", {path})}),
                              10000);
    QVERIFY(!changed.isEmpty());
    changed.clear();
    session->disconnect();
    QCOMPARE(model.connectTrouble(), QStringList());
    QCOMPARE(changed.size(), 1);
}

void TestStatus::lastHeardTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<QString>("expected");

    constexpr qint64 s = 1000;
    constexpr qint64 min = 60 * s;
    constexpr qint64 h = 60 * min;
    constexpr qint64 d = 24 * h;
    // The box was last heard on 15 December 2026 at 14:32:10 local time.
    const QString en = QStringLiteral("Last heard from the box ");
    QTest::newRow("en, under a second") << "en" << 999LL << en + "just now";
    QTest::newRow("en, a clock that went back") << "en" << -5 * s << en + "just now";
    QTest::newRow("en, 1 second") << "en" << s << en + "1 second ago";
    QTest::newRow("en, 59 seconds") << "en" << min - 1 << en + "59 seconds ago";
    QTest::newRow("en, 1 minute") << "en" << min << en + "1 minute ago";
    QTest::newRow("en, 59 minutes") << "en" << h - 1 << en + "59 minutes ago";
    QTest::newRow("en, 1 hour") << "en" << h << en + "at 14:32, 1 hour ago";
    QTest::newRow("en, 23 hours") << "en" << d - 1 << en + "at 14:32, 23 hours ago";
    QTest::newRow("en, 2 days") << "en" << 2 * d + 5 * h
                                << en + "on 15/12/2026 at 14:32, 2 days ago";

    // Ukrainian counts take three forms: 1 and 21, 2 to 4 and 22, 5 to 20 and 11.
    const QString uk = QStringLiteral("Пристрій востаннє виходив на зв’язок ");
    QTest::newRow("uk, under a second") << "uk" << 0LL << uk + "щойно";
    QTest::newRow("uk, 1 second") << "uk" << s << uk + "1 секунду тому";
    QTest::newRow("uk, 2 seconds") << "uk" << 2 * s << uk + "2 секунди тому";
    QTest::newRow("uk, 5 seconds") << "uk" << 5 * s << uk + "5 секунд тому";
    QTest::newRow("uk, 11 seconds") << "uk" << 11 * s << uk + "11 секунд тому";
    QTest::newRow("uk, 21 seconds") << "uk" << 21 * s << uk + "21 секунду тому";
    QTest::newRow("uk, 1 minute") << "uk" << min << uk + "1 хвилину тому";
    QTest::newRow("uk, 22 minutes") << "uk" << 22 * min << uk + "22 хвилини тому";
    QTest::newRow("uk, 5 minutes") << "uk" << 5 * min << uk + "5 хвилин тому";
    QTest::newRow("uk, 21 minutes") << "uk" << 21 * min << uk + "21 хвилину тому";
    QTest::newRow("uk, 2 hours") << "uk" << 2 * h << uk + "о 14:32, 2 години тому";
    QTest::newRow("uk, 5 hours") << "uk" << 5 * h << uk + "о 14:32, 5 годин тому";
    QTest::newRow("uk, 21 hours") << "uk" << 21 * h << uk + "о 14:32, 21 годину тому";
    QTest::newRow("uk, 1 day") << "uk" << d << uk + "15.12.26 о 14:32, 1 день тому";
    QTest::newRow("uk, 5 days") << "uk" << 5 * d << uk + "15.12.26 о 14:32, 5 днів тому";
}

void TestStatus::lastHeardTexts()
{
    QFETCH(QString, language);
    QFETCH(qint64, ageMs);
    QFETCH(QString, expected);

    LanguageScope scope(language);
    const QDateTime at(QDate(2026, 12, 15), QTime(14, 32, 10));
    QCOMPARE(LastHeard::text(at, at.addMSecs(ageMs)), expected);
}

void TestStatus::lastHeardCadence_data()
{
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<qint64>("unchangedMs");

    // Once a second under a minute, then once a minute, each at the moment the text changes.
    QTest::newRow("just heard") << 0LL << 1000LL;
    QTest::newRow("between two seconds") << 1500LL << 500LL;
    QTest::newRow("the last second before a minute") << 59999LL << 1LL;
    QTest::newRow("a minute") << 60000LL << 60000LL;
    QTest::newRow("between two minutes") << 61500LL << 58500LL;
    // Also hours and days: the clock may have jumped meanwhile (a suspended computer).
    QTest::newRow("hours") << 3 * 3600000LL + 10000LL << 50000LL;
    QTest::newRow("days") << 3 * 86400000LL << 60000LL;
    QTest::newRow("a clock that went back") << -5000LL << 1000LL;
}

void TestStatus::lastHeardCadence()
{
    QFETCH(qint64, ageMs);
    QFETCH(qint64, unchangedMs);

    const QDateTime at(QDate(2026, 12, 15), QTime(14, 32, 10), Qt::UTC);
    QCOMPARE(LastHeard::unchangedFor(at, at.addMSecs(ageMs)).count(), unchangedMs);
}

// Shown only while the box is silent or the connection is gone, and kept up to date by the
// model's own timer: the test moves the clock to just before the text changes, so the timer
// fires within milliseconds.
void TestStatus::lastHeardWhileSilentOrGone()
{
    SessionFixture fixture;
    ManualClock clock;
    BoxSession::Options options = fixture.options(clock.function());
    options.timings.answerTimeout = std::chrono::milliseconds(50);
    BoxSession session(options);
    StatusModel model;
    model.setClock(clock.function());
    model.setSession(&session);
    QSignalSpy changes(&model, &StatusModel::lastHeardChanged);

    PtyPair box;
    QVERIFY(box.isValid());
    const QString path = fixture.path("ttyACM6");
    QVERIFY(QFile::link(box.slavePath(), path));
    QVERIFY(connectTo(session, path));
    QVERIFY(model.lastHeard().isEmpty());

    // Connected and silent from the start.
    QCOMPARE(session.send("info"), SendResult::sent);
    clock.advance(100);
    QTRY_COMPARE(model.lastHeard(), "Nothing heard from the box yet.");

    // Lines arriving: nothing to say.
    QVERIFY(box.write("I (1) app: hello\n"));
    QTRY_VERIFY(model.lastHeard().isEmpty());
    clock.advance(5890);

    // Silent again: counted from the last line, in seconds, then in minutes.
    QCOMPARE(session.send("info"), SendResult::sent);
    clock.advance(100);
    QTRY_COMPARE(model.lastHeard(), "Last heard from the box 5 seconds ago");
    clock.advance(54010);
    QTRY_COMPARE(model.lastHeard(), "Last heard from the box 1 minute ago");

    // The box answers: the text goes, and so does its timer.
    QVERIFY(box.write("ok\n"));
    QTRY_VERIFY(model.lastHeard().isEmpty());

    // The connection gone: the time of day joins the count after an hour.
    clock.advance(3 * 3600000 - 5);
    session.disconnect();
    QTRY_COMPARE(model.lastHeard(), "Last heard from the box at 09:06, 2 hours ago");
    clock.advance(5);
    QTRY_COMPARE(model.lastHeard(), "Last heard from the box at 09:06, 3 hours ago");
    // Each text was announced once.
    QCOMPARE(changes.size(), 7);
    QFile::remove(path);
}

void TestStatus::pacesEndTogether_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("wait");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("on a boundary: a whole wait") << qint64(1000) << qint64(250) << qint64(250);
    QTest::newRow("just after one") << qint64(1001) << qint64(250) << qint64(249);
    QTest::newRow("just before one") << qint64(1249) << qint64(250) << qint64(1);
    QTest::newRow("a second's wait") << qint64(61130) << qint64(1000) << qint64(870);
    QTest::newRow("a clock below zero") << qint64(-30) << qint64(100) << qint64(30);
}

// The readings' quarter-second waits and the timeline's second end on the same boundaries, so
// the page's changes share a frame, however far apart they were asked for.
void TestStatus::pacesEndTogether()
{
    QFETCH(qint64, now);
    QFETCH(qint64, wait);
    QFETCH(qint64, expected);
    const qint64 until = FrameThrottle::untilBoundary(now, std::chrono::milliseconds(wait)).count();
    QCOMPARE(until, expected);
    QCOMPARE((now + until) % wait, 0);
    for (const qint64 divisor : {wait / 4, wait / 2}) {
        if (divisor > 0 && wait % divisor == 0)
            QCOMPARE((now + until) % divisor, 0);
    }
}

void TestStatus::promptAfterQuiet_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("lastStep"); // -1: none yet
    QTest::addColumn<qint64>("wait");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("first change: next frame")
        << qint64(1010) << qint64(-1) << qint64(250) << qint64(16);
    QTest::newRow("after a quiet wait: next frame")
        << qint64(1300) << qint64(1000) << qint64(250) << qint64(16);
    QTest::newRow("a wait shorter than a frame")
        << qint64(1300) << qint64(-1) << qint64(10) << qint64(10);
    QTest::newRow("flooding: the next boundary")
        << qint64(1010) << qint64(1000) << qint64(250) << qint64(240);
    QTest::newRow("a prompt step just before a boundary skips it")
        << qint64(1245) << qint64(1240) << qint64(250) << qint64(255);
}

// A change after a quiet spell shows at the next frame; changes that keep coming are held to the
// wait, at most one step per boundary.
void TestStatus::promptAfterQuiet()
{
    QFETCH(qint64, now);
    QFETCH(qint64, lastStep);
    QFETCH(qint64, wait);
    QFETCH(qint64, expected);
    const std::optional<qint64> last =
        lastStep < 0 ? std::nullopt : std::optional<qint64>(lastStep);
    QCOMPARE(FrameThrottle::delay(now, last, std::chrono::milliseconds(wait)).count(), expected);
}

QTEST_MAIN(TestStatus)
#include "tst_status.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Command cards without a window: what a card sends for each risk, the errors it shows, its
// confirmation state, the answer it keeps and the secrets it keeps out of everything but the
// line to the box. The box is a pseudo-terminal the test plays, or the simulated box.
#include "CommandCatalog.h"
#include "ConsoleLines.h"
#include "PtyPair.h"
#include "SessionFixture.h"
#include "cards/CardAnswer.h"
#include "cards/CommandCardModel.h"
#include "cards/CommandListModel.h"
#include "common/Callout.h"
#include "common/DialogAsker.h"
#include "common/Strings.h"

#include <QCoro/QCoroTask>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

using namespace std::chrono_literals;

namespace {

// A session connected to a pseudo-terminal on which the test plays the box.
struct Line
{
    // Members are destroyed in reverse order of declaration, so the session goes first, while the
    // pseudo-terminal and the fixture it was opened on still exist. Keep this order.
    SessionFixture fixture;
    PtyPair box;
    std::unique_ptr<BoxSession> session;

    explicit Line(BoxSession::Options options = {})
    {
        const QString path = fixture.path(QStringLiteral("ttyACM5"));
        // The link gives the slave end of the pseudo-terminal a port name inside the fixture. It
        // has to exist before connect(), which goes to the path selected below.
        QFile::link(box.slavePath(), path);
        // A devDir of /dev is taken to mean that the caller prepared nothing, and the fixture's
        // options then replace the whole object. Options with another devDir pass through with the
        // caller's changes, such as a shorter timing.
        if (options.devDir == u"/dev")
            options = fixture.options();
        session = std::make_unique<BoxSession>(options);
        session->setSelectedPort(path);
        session->connect();
    }
    bool connected() const { return session->conn().isConnected(); }
    // The lines the session logged as sent, without their arrow.
    QStringList sent() const
    {
        QStringList out;
        for (const LogLine &line : session->lines()) {
            // mid(2) cuts the first two characters of the logged text, which leaves the bare
            // command, such as "info", for the comparisons.
            if (line.sent)
                out.append(line.text.mid(2));
        }
        return out;
    }
};

// Builds a card in the order its setters need: the id first, then the values, so that a given
// value replaces a picker's default. For "read" the default fc=3 is there once the id is set, and
// "fc=4" then overrides it. Session and asker are passed as plain pointers, so callers declare
// them before the model and they outlive it.
std::unique_ptr<CommandCardModel> card(BoxSession *session, const QString &id,
                                       const QStringList &values = {}, Asker *asker = nullptr)
{
    auto model = std::make_unique<CommandCardModel>();
    model->setSession(session);
    model->setAsker(asker);
    model->setCommandId(id);
    // Each pair is split at its first "=" only: the name is section 0 and the value is all that
    // follows, so "pass=a=b" would set pass to "a=b".
    for (const QString &pair : values)
        model->setValue(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    return model;
}

// Joins the text of the error and the label of the input it concerns, as the card does, so a row
// fails if either the reason or the named input is wrong.
QString refusal(const char *key, const char *param)
{
    return Strings::text(QString::fromLatin1(key)) + QStringLiteral(" — ") +
           Strings::text(QString::fromLatin1(param));
}

// Installs one language's catalogue for the life of the object.
class Language
{
public:
    explicit Language(const QString &lang)
    {
        // "uk" loads :/i18n/kitewell_uk.qm. Qt asks the translator installed last first, so a
        // second Language covers the one below it until it is destroyed. A failed load installs
        // nothing and is not reported here.
        if (m_translator.load(QStringLiteral(":/i18n/kitewell_") + lang + QStringLiteral(".qm")))
            QCoreApplication::installTranslator(&m_translator);
    }
    // Removing the translator brings back whatever was installed before it, which for these tests
    // is the English catalogue of initTestCase().
    ~Language() { QCoreApplication::removeTranslator(&m_translator); }

private:
    QTranslator m_translator;
};

} // namespace

// Qt Test runs initTestCase() first and then the other private slots in the order they are
// declared. A slot with a matching _data function runs once for each row, with all its local
// objects built anew.
class TestCards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startByRisk_data();
    void startByRisk();
    void wordInTheChosenLanguage_data();
    void wordInTheChosenLanguage();
    void sheetStartsEmptyAgain();
    void inputsOfACard();
    void answerArea();
    void answerEndsWhenTheBoxFallsQuiet();
    void answerFollowsTheLogsIds_data();
    void answerFollowsTheLogsIds();
    void progressEndsOnASilentBox();
    void runsOnlyWhenConnected();
    void secretStaysOnTheLine();
    void everyPageGetsTheBoxsAnswer_data();
    void everyPageGetsTheBoxsAnswer();

private:
    // A member rather than a local, so the English texts stay installed after initTestCase()
    // returns and for all the tests that follow.
    std::unique_ptr<Language> m_english;
};

void TestCards::initTestCase()
{
    m_english = std::make_unique<Language>(QStringLiteral("en"));
    // Language keeps quiet about a catalogue that did not load, so this comparison is what catches
    // it. The rows that type "erase" also rely on this word.
    QCOMPARE(Strings::text("confirm.word"), "ERASE");
}

void TestCards::startByRisk_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("asked"); // after start: "", "confirm" or "word"
    QTest::addColumn<QString>("reply"); // then: "confirm", "cancel", "erase:<typed word>"
    QTest::addColumn<QString>("sent");  // the line that went out, empty for none
    QTest::addColumn<QString>("error");

    QTest::newRow("read without parameters goes at once") << "info" << QStringList{} << ""
                                                          << ""
                                                          << "info"
                                                          << "";
    // No fc is given, so the 3 in the sent line comes from the picker's default. The parameters go
    // out in the order fc, addr, qty, whatever order they were set in.
    QTest::newRow("read: the fc picker sends 3 untouched")
        << "read" << QStringList{"addr=100", "qty=10"} << ""
        << ""
        << "read 3 100 10"
        << "";
    // The address is set as " 100 " and goes out as "100": spaces around a value are cut before
    // the line is built.
    QTest::newRow("read: the picked fc")
        << "read" << QStringList{"fc=4", "addr= 100 ", "qty=10"} << ""
        << ""
        << "read 4 100 10"
        << "";
    QTest::newRow("read: empty addr is refused with its label")
        << "read" << QStringList{"qty=10"} << ""
        << ""
        << "" << refusal("err.param.missing", "param.addr");
    QTest::newRow("read: qty out of range") << "read" << QStringList{"addr=1", "qty=33"} << ""
                                            << ""
                                            << "" << refusal("err.param.range", "param.qty");
    // The value is checked before the question is asked. The row expects an error and an empty
    // "asked", so the user never confirms something that would then be refused.
    QTest::newRow("change: invalid value, no dialog")
        << "evse_cur" << QStringList{"amps=81"} << ""
        << ""
        << "" << refusal("err.param.range", "param.amps");
    QTest::newRow("change: yes sends") << "evse_cur" << QStringList{"amps= 16 "} << "confirm"
                                       << "confirm"
                                       << "evse cur 16"
                                       << "";
    QTest::newRow("change: cancel sends nothing") << "evse_on" << QStringList{} << "confirm"
                                                  << "cancel"
                                                  << ""
                                                  << "";
    QTest::newRow("change: the picker's default") << "busprobe" << QStringList{} << "confirm"
                                                  << "confirm"
                                                  << "busprobe loopdiag"
                                                  << "";
    // The type comes from the picker's default and the slot is left out altogether. The line ends
    // right after the MAC address, with no trailing space.
    QTest::newRow("change: an optional slot left empty")
        << "bank_add" << QStringList{"mac=AA:BB:CC:DD:EE:FF"} << "confirm"
        << "confirm"
        << "bank ble_seplos AA:BB:CC:DD:EE:FF"
        << "";
    // The password is given so that the login is the one input missing. Its field shows "admin" as
    // a hint, and that hint must not stand in for a typed value.
    QTest::newRow("a text field's placeholder is never sent")
        << "evse_creds" << QStringList{"pass=x"} << ""
        << ""
        << "" << refusal("err.param.missing", "param.login");
    // The typed text is "  erase" followed by a tab; it matches "ERASE" once the case and the
    // spaces around it are ignored. The CONFIRM in the sent line belongs to the command and is not
    // what the user typed.
    QTest::newRow("destructive: the word in lower case with spaces")
        << "fact_reset" << QStringList{} << "word"
        << "erase:  erase\t"
        << "fact reset CONFIRM"
        << "";
    QTest::newRow("destructive: a wrong word sends nothing")
        << "fact_reset" << QStringList{} << "word"
        << "erase:eras"
        << ""
        << "";
    QTest::newRow("destructive: cancel") << "sd_wipe" << QStringList{} << "word"
                                         << "cancel"
                                         << ""
                                         << "";
}

// Each row is checked in three stages: what start() did by itself, what the question says while it
// is open, and what happened after the reply. A refused or unconfirmed command must leave no sent
// line and no progress behind.
void TestCards::startByRisk()
{
    QFETCH(QString, id);
    QFETCH(QStringList, values);
    QFETCH(QString, asked);
    QFETCH(QString, reply);
    QFETCH(QString, sent);
    QFETCH(QString, error);
    Line line;
    QVERIFY(line.connected());
    DialogAsker asker;
    auto model = card(line.session.get(), id, values, &asker);

    // start() takes effect before it returns, so the error and the question are compared at once,
    // without waiting for events.
    model->start();
    QCOMPARE(model->error(), error);
    QCOMPARE(asker.asking(), asked);
    if (asked == u"confirm") {
        // Named after the command, with what it does and what it risks.
        QCOMPARE(asker.title(), Strings::format("confirm.ask", {model->title()}));
        QCOMPARE(asker.message(), model->detail() + "\n\n" + model->risks());
        QCOMPARE(asker.yesText(), model->title());
        QVERIFY(!model->risks().isEmpty());
        QVERIFY(!asker.destructive());
    } else if (asked == u"word") {
        QCOMPARE(asker.title(), model->title());
        QCOMPARE(asker.message(), model->detail());
        QCOMPARE(asker.erases(), model->erases());
        QVERIFY(!asker.erases().isEmpty());
    }
    // While a question is open, nothing may have gone out yet. This has to be checked before the
    // reply below, which may send the line.
    if (!asked.isEmpty())
        QCOMPARE(line.sent(), QStringList());

    // An empty reply means there was no question to answer. For "erase:" the typed word starts at
    // the seventh character, and erase() returns whether it was accepted, which must agree with
    // the row having a line to send.
    if (reply == u"confirm")
        asker.yes();
    else if (reply == u"cancel")
        asker.no();
    else if (reply.startsWith(u"erase:"))
        QCOMPARE(asker.erase(reply.mid(6)), !sent.isEmpty());
    QCOMPARE(line.sent(), sent.isEmpty() ? QStringList() : QStringList{sent});
    // The extra byte is the newline that ends a command: "info" is read as five bytes. The rows
    // here send plain ASCII, so the number of characters equals the number of bytes.
    if (!sent.isEmpty())
        QCOMPARE(line.box.readAtLeast(sent.size() + 1), (sent + u'\n').toUtf8());
    // A wrong word leaves the sheet open; everything else closes it.
    QCOMPARE(asker.asking(), reply == u"erase:eras" ? "word" : "");
    // The spinner runs only after a line went out; a refusal, a cancel or a wrong word does not
    // start it.
    QCOMPARE(model->inProgress(), !sent.isEmpty());
}

void TestCards::wordInTheChosenLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sends");
    QTest::newRow("English word") << "en"
                                  << "Erase" << true;
    QTest::newRow("Ukrainian word in lower case") << "uk"
                                                  << " стерти " << true;
    // The word follows the language of the window, and the English one is no second choice: on a
    // Ukrainian window "ERASE" is refused and nothing is sent.
    QTest::newRow("the English word on a Ukrainian window") << "uk"
                                                            << "ERASE" << false;
}

void TestCards::wordInTheChosenLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, typed);
    QFETCH(bool, sends);
    // Installed on top of the English catalogue and removed at the end of the row, so the next row
    // starts from English again.
    Language chosen(language);
    Line line;
    DialogAsker asker;
    auto model = card(line.session.get(), "sd_format", {}, &asker);
    model->start();
    QCOMPARE(asker.asking(), "word");
    QCOMPARE(asker.erase(typed), sends);
    QCOMPARE(line.sent(), sends ? QStringList{"sd format"} : QStringList());
}

void TestCards::sheetStartsEmptyAgain()
{
    Line line;
    DialogAsker asker;
    auto model = card(line.session.get(), "provision_reset", {}, &asker);
    model->start();
    model->start(); // a second press while the sheet is open asks nothing more
    // One no() is enough to close the sheet, which shows that the second start() left no further
    // question waiting behind it.
    asker.no();
    QCOMPARE(asker.asking(), "");
    model->start();
    QCOMPARE(asker.asking(), "word");
    // Nothing typed the first time carries over: an empty field erases nothing.
    QVERIFY(!asker.erase(QString()));
    asker.no();
    QCOMPARE(asker.asking(), "");
    QCOMPARE(line.sent(), QStringList());
}

void TestCards::inputsOfACard()
{
    // This session is never connected: a card has its inputs, defaults and labels without a line
    // to a box.
    auto session = SessionFixture().session();
    // Reads one input's description by its position in the card. at() needs a valid index, so the
    // number of inputs is compared first where it matters.
    const auto param = [](const CommandCardModel &model, int i) {
        return model.params().at(i).toMap();
    };
    auto creds = card(session.get(), "evse_creds");
    QCOMPARE(creds->params().size(), 2);
    QCOMPARE(param(*creds, 0).value("masked").toBool(), false);
    QCOMPARE(param(*creds, 0).value("placeholder").toString(), "admin");
    QCOMPARE(param(*creds, 0).value("kind").toString(), "field");
    QCOMPARE(param(*creds, 1).value("masked").toBool(), true);
    QCOMPARE(param(*creds, 1).value("label").toString(), Strings::text("param.password"));
    // Placeholders stay hints: nothing is in the values until the user types.
    QCOMPARE(creds->values(), QVariantMap());

    auto bank = card(session.get(), "bank_add");
    QCOMPARE(param(*bank, 0).value("kind").toString(), "choice");
    QCOMPARE(param(*bank, 0).value("choices").toStringList(),
             (QStringList{"ble_seplos", "ble_tianpwr"}));
    // An optional input carries the note in its label: the slot's own name, a space, then the text
    // for "optional".
    QCOMPARE(param(*bank, 2).value("label").toString(),
             Strings::text("param.slot") + ' ' + Strings::text("param.optional"));
    // A picker's default is in the values from the start; text fields are not.
    QCOMPARE(bank->values(), (QVariantMap{{"type", "ble_seplos"}}));
    QCOMPARE(card(session.get(), "read")->values(), (QVariantMap{{"fc", "3"}}));

    QCOMPARE(card(session.get(), "info")->runLabel(), Strings::text("cmd.run.read"));
    QCOMPARE(bank->runLabel(), Strings::text("cmd.run"));
    QCOMPARE(card(session.get(), "sd_wipe")->erases(), Strings::text("cmd.sd_wipe.erases"));
    QCOMPARE(card(session.get(), "sd_wipe")->riskIcon(), "exclamationmark.triangle.fill");
}

// Follows one card through a log whose length is known at each step, so the answer can be compared
// with exact positions in it. It covers lines before the send, the limit of 80, a cleared log, a
// second send and a line sent by someone else.
void TestCards::answerArea()
{
    Line line;
    auto model = card(line.session.get(), "help");
    // Long enough that silence cannot end the answer during the test. What ends it here is the
    // limit, a new send or another sender's line.
    model->setQuietPeriod(std::chrono::minutes(5));
    QSignalSpy answers(model.get(), &CommandCardModel::answerChanged);
    // Counting from here keeps the expected totals independent of how many notices the session
    // wrote while connecting.
    const qsizetype start = line.session->lines().size(); // the session's own notices
    line.box.write(numberedLines(0, 5));
    QTRY_COMPARE(line.session->lines().size(), start + 5);
    QVERIFY(!model->hasAnswer());

    model->start();
    QVERIFY(!model->hasAnswer()); // its own sent line is no answer
    QVERIFY(model->inProgress());
    line.box.write(numberedLines(5, 100));
    // 5 lines from before the send, the sent line itself and 100 lines after it make 106.
    QTRY_COMPARE(line.session->lines().size(), start + 106);
    QCOMPARE(model->answerLines().size(), 80);
    QCOMPARE(model->answerLines().first(), "line 5");
    QCOMPARE(model->answerLines().last(), "line 84");
    // Positions start to start + 4 hold the early lines and start + 5 the sent one, so the answer
    // begins at start + 6.
    QCOMPARE(model->answer(), texts(line.session->lines().mid(start + 6, 80)).join('\n'));
    const qsizetype answered = answers.size();
    line.box.write(numberedLines(105, 10));
    // Waiting for the ten lines to reach the log makes the next check meaningful: they have been
    // processed and the card still signalled no change.
    QTRY_COMPARE(line.session->lines().size(), start + 116);
    QCOMPARE(answers.size(), answered); // a full answer costs nothing more

    // The answer stays with the card when the log is cleared.
    line.session->clearLines();
    QCOMPARE(model->answerLines().size(), 80);

    // A new send shows only what came after it, also on an empty log.
    model->start();
    QVERIFY(!model->hasAnswer());
    line.box.write("again\n");
    QTRY_COMPARE(model->answerLines(), QStringList{"again"});

    // Another sender's line ends the card's answer: what the box prints next answers that line.
    QSignalSpy progress(model.get(), &CommandCardModel::inProgressChanged);
    // Sent through the session and not through the card, as another part of the program would do.
    line.session->send("info");
    QVERIFY(!model->inProgress());
    QCOMPARE(progress.size(), 1);
    line.box.write("the answer to info\n");
    // The line has to be in the log before the answer is compared; otherwise the comparison would
    // pass simply because nothing had arrived yet.
    QTRY_VERIFY(line.session->lines().constLast().text == "the answer to info");
    QCOMPARE(model->answerLines(), QStringList{"again"});
}

// The box has answered and fallen quiet: the card's answer is over, and the spinner with it,
// long before the command's own time is up; later lines are not the card's.
void TestCards::answerEndsWhenTheBoxFallsQuiet()
{
    Line line;
    auto model = card(line.session.get(), "scan"); // waits half a minute for the box
    // Far below the command's own half minute, and that half minute is longer than QTRY_VERIFY
    // waits by default. If the spinner stops in time, it was the silence that stopped it.
    model->setQuietPeriod(50ms);
    model->run();
    QVERIFY(model->inProgress());
    line.box.write("found\n");
    QTRY_COMPARE(model->answerLines(), QStringList{"found"});
    QTRY_VERIFY(!model->inProgress());
    line.box.write("telemetry\n");
    // Waits until the late line is in the log, so that the unchanged answer below is a result and
    // not just an early look.
    QTRY_VERIFY(line.session->lines().constLast().text == "telemetry");
    QCOMPARE(model->answerLines(), QStringList{"found"});
}

// A log of entries with ids from..to; every id in `sent` is a line the tool sent.
static QList<LogLine> logOf(qint64 from, qint64 to, const QList<qint64> &sent = {})
{
    QList<LogLine> log;
    // Both ends are included: logOf(6, 8) gives l6, l7 and l8. The text repeats the id, so an
    // expected answer shows which entries were picked.
    for (qint64 id = from; id <= to; ++id)
        log.append(
            {id, QDateTime(), QStringLiteral("l%1").arg(id), LineLevel::plain, sent.contains(id)});
    return log;
}

void TestCards::answerFollowsTheLogsIds_data()
{
    QTest::addColumn<qint64>("nextId");        // the id the log gives next when the card sends
    QTest::addColumn<QList<LogLine>>("after"); // the log at the next chunk
    QTest::addColumn<QStringList>("answer");
    // Entry 5 is the card's own sent line and is skipped; 6 and 7 are the answer.
    QTest::newRow("only what came after the send")
        << qint64(5) << logOf(0, 7, {5}) << QStringList{"l6", "l7"};
    // The log holds entries 0 to 9 again, but their ids are below 10, so they stay out although
    // they are present at the next chunk.
    QTest::newRow("cleared lines put back before the send do not count")
        << qint64(10) << logOf(0, 11) << QStringList{"l10", "l11"};
    // The log now begins at 6, so entry 5 is gone and a position counted at the send would point
    // to the wrong place. Ids still work: 6 is a sent line and is skipped, 7 and 8 remain.
    QTest::newRow("the log dropped its head meanwhile")
        << qint64(5) << logOf(6, 8, {6}) << QStringList{"l7", "l8"};
    QTest::newRow("nothing new") << qint64(5) << logOf(0, 4) << QStringList{};
    // Entries 1 to 200 all come after the send and the first 80 are kept, l1 to l80. The lambda is
    // called on the spot to build that list.
    QTest::newRow("at most 80 lines") << qint64(1) << logOf(0, 200) << [] {
        QStringList first;
        for (int id = 1; id <= 80; ++id)
            first.append(QStringLiteral("l%1").arg(id));
        return first;
    }();
}

void TestCards::answerFollowsTheLogsIds()
{
    QFETCH(qint64, nextId);
    QFETCH(QList<LogLine>, after);
    QFETCH(QStringList, answer);
    CardAnswer card;
    QVERIFY(!card.update(after)); // before a send nothing counts
    card.start(nextId);
    // update() returns whether the answer gained lines, so the row with nothing new expects false
    // here.
    QCOMPARE(card.update(after), !answer.isEmpty());
    QCOMPARE(card.lines(), answer);
    QVERIFY(!card.update(after)); // the same chunk again adds nothing
    QCOMPARE(card.lines(), answer);
}

void TestCards::progressEndsOnASilentBox()
{
    Line line;
    auto model = card(line.session.get(), "sd_probe");
    // Replaces the command's own time, and is set before start() so that it applies to this send.
    // The box never writes anything, so this time is what ends the progress.
    model->setProgressDuration(50ms);
    QSignalSpy progress(model.get(), &CommandCardModel::inProgressChanged);
    model->start();
    QVERIFY(model->inProgress());
    QTRY_VERIFY(!model->inProgress());
    // Exactly two changes: on at the send and off when the time ran out.
    QCOMPARE(progress.size(), 2);
    QVERIFY(!model->hasAnswer());
}

// Takes one card and one page on the same session through unconnected, connected, claimed for
// flashing, released and disconnected. The session is built by hand because Line connects in its
// constructor, and the first checks need it unconnected.
void TestCards::runsOnlyWhenConnected()
{
    SessionFixture fixture;
    PtyPair box;
    const QString path = fixture.path("ttyACM5");
    QVERIFY(QFile::link(box.slavePath(), path));
    auto session = fixture.session();
    session->setSelectedPort(path);
    auto model = card(session.get(), "info");
    CommandListModel page;
    page.setSession(session.get());
    page.setSection("charger");
    page.setPage("charger");
    // Reads the page's callouts afresh at each call, so each comparison sees the state of that
    // moment.
    const auto calloutIcons = [&page] {
        QStringList icons;
        for (const QVariant &callout : page.callouts())
            icons.append(callout.value<Callout>().icon);
        return icons;
    };

    QVERIFY(!model->canRun());
    QCOMPARE(calloutIcons(), QStringList{"cable.connector"});
    model->start();
    QVERIFY(session->lines().isEmpty()); // not even the session's refusal: nothing was sent

    // Created before connect(), so it counts from the unconnected state: one change here, and
    // three by the end of the claim.
    QSignalSpy canRun(model.get(), &CommandCardModel::canRunChanged);
    session->connect();
    QVERIFY(model->canRun());
    QCOMPARE(canRun.size(), 1);
    QCOMPARE(calloutIcons(), QStringList());

    // A firmware update holds the line: the card waits, and the page says why.
    {
        // The claim lasts as long as this object. The end of the block destroys it, which frees
        // the line and lets the card run again.
        BoxSession::LineClaim claim = session->claimLineForFlash();
        QVERIFY(claim.held());
        QVERIFY(!model->canRun());
        QCOMPARE(calloutIcons(), QStringList{"arrow.down.circle"});
        QCOMPARE(page.callouts().first().value<Callout>().text, Strings::text("cmd.line_owned"));
        // start() on a claimed line must leave the log as it was, with neither a sent line nor a
        // refusal in it.
        const qsizetype logged = session->lines().size();
        model->start();
        QCOMPARE(session->lines().size(), logged);
    }
    QVERIFY(model->canRun());
    // One change for connecting, one for the claim and one for its release.
    QCOMPARE(canRun.size(), 3);
    QCOMPARE(calloutIcons(), QStringList());

    session->disconnect();
    QVERIFY(!model->canRun());

    QCOMPARE(page.title(), Strings::text("page.charger"));
    QCOMPARE(page.intro(), Strings::text("section.charger.intro"));
    // Counts the commands on the charger page; adding one to the page or removing one changes this
    // number.
    QCOMPARE(page.commandIds().size(), 11);
    QCOMPARE(page.commandIds().first(), "evse_scan");
}

void TestCards::secretStaysOnTheLine()
{
    const QString secret = QStringLiteral("Tr0ub4dor&3");
    SessionFixture fixture;
    BoxSession::Options options = fixture.options();
    // Shorter pacing keeps the wait for buildReport() below short.
    options.timings.reportPacing = 10ms;
    Line line(options);
    QVERIFY(line.connected());
    DialogAsker asker;
    auto model = card(line.session.get(), "evse_creds", {"user=admin", "pass=" + secret}, &asker);
    model->start();
    // The question is compared before it is answered, because the password must not be shown there
    // either.
    QVERIFY(!asker.message().contains(secret));
    asker.yes();
    const QByteArray sent = ("evse creds admin " + secret + "\n").toUtf8();
    // The one place where the password has to appear in full: the bytes that reached the box.
    QVERIFY(line.box.readAtLeast(sent.size()).contains(sent));
    line.box.write(">> evse: облікові дані збережено (user=admin)\n");
    QTRY_VERIFY(model->hasAnswer());

    const QString report = QCoro::waitFor(line.session->buildReport(std::nullopt));
    // Proves that the report does contain the command with its login. Without this, a report that
    // left the command out would also pass the search for the password.
    QVERIFY(report.contains("evse creds admin"));
    QStringList places{texts(line.session->lines()).join('\n'),
                       line.session->lastCommand().value_or(QString()), model->answer(), report};
    // Reads every file below the settings folder, subfolders included, so that anything written to
    // disk is searched too.
    QDirIterator files(line.fixture.settingsPath(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        places.append(QString::fromUtf8(file.readAll()));
    }
    // On failure the first 200 characters of the text are printed, which is enough to tell which
    // place it was.
    for (const QString &place : places)
        QVERIFY2(!place.contains(secret), qPrintable(place.left(200)));
}

void TestCards::everyPageGetsTheBoxsAnswer_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("line");   // what the box received
    QTest::addColumn<QString>("answer"); // a piece of what the box printed in answer
    // The expected piece stops right after "0x", so the row does not depend on the value that the
    // box reports.
    QTest::newRow("status page") << "read" << QStringList{"addr=512", "qty=4"} << "read 3 512 4"
                                 << "read fc=3 addr=512 qty=4: 0x";
    QTest::newRow("inverter") << "dump" << QStringList{} << "dump"
                              << ">> bus: дамп 0x0200";
    QTest::newRow("charger") << "evse_host" << QStringList{"ip=192.168.1.50"}
                             << "evse host 192.168.1.50"
                             << "хост=192.168.1.50";
    // The MAC address goes out in lower case as it was typed; the upper-case one in
    // startByRisk_data() also stays as typed.
    QTest::newRow("battery") << "bank_add" << QStringList{"mac=aa:bb:cc:dd:ee:ff", "slot=2"}
                             << "bank ble_seplos aa:bb:cc:dd:ee:ff 2"
                             << ">> bank: ble_seplos aa:bb:cc:dd:ee:ff слот=2 додано";
    QTest::newRow("network") << "debuglog_on" << QStringList{"target=192.168.1.10:5140"}
                             << "debuglog 192.168.1.10:5140"
                             << "udp://192.168.1.10:5140";
    QTest::newRow("cleanup") << "sd_format" << QStringList{} << "sd format"
                             << ">> sd: форматування FAT32";
}

void TestCards::everyPageGetsTheBoxsAnswer()
{
    QFETCH(QString, id);
    QFETCH(QStringList, values);
    QFETCH(QString, line);
    QFETCH(QString, answer);
    SessionFixture fixture;
    // The boot banner is switched off so that its lines cannot mix with the answer the test waits
    // for.
    BoxConsole::Options quiet;
    quiet.bootBanner = false;
    BoxConsole *box = fixture.startBox(QStringLiteral("ttyACM0"), quiet);
    QVERIFY(box);
    auto session = fixture.session();
    session->setSelectedPort(fixture.path("ttyACM0"));
    session->connect();
    QVERIFY(session->conn().isConnected());
    DialogAsker asker;
    auto model = card(session.get(), id, values, &asker);
    model->start();
    // Whatever its risk asks: nothing, a yes, or the typed word.
    if (asker.asking() == u"confirm")
        asker.yes();
    else if (asker.asking() == u"word")
        QVERIFY(asker.erase(Strings::text("confirm.word")));
    // Whichever way the command was confirmed, no question may be left open before the wait for
    // the answer begins.
    QCOMPARE(asker.asking(), QString());
    // The answer may arrive in several chunks, so the whole text is searched again until the piece
    // turns up or five seconds have passed.
    QTRY_VERIFY_WITH_TIMEOUT(model->answer().contains(answer), 5000);
    // Compares the complete list, so an extra or repeated line to the box fails the row as well.
    QCOMPARE(box->received(), QStringList{line});
}

// QTEST_MAIN supplies main(). The .moc file included after it holds the meta-object code of the
// Q_OBJECT class declared in this .cpp, and the program would not link without it.
QTEST_MAIN(TestCards)
#include "tst_cards.moc"

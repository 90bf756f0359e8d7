// SPDX-License-Identifier: GPL-3.0-or-later
// The command pages in the real window, offscreen, connected to the simulated box: the sheet and
// the dialog driven by keys and buttons, the masked password field, Return in a card's last
// field, and the run buttons and notice without a connection.
#include "CommandCatalog.h"
#include "OpenWindow.h"
#include "cards/CommandCardModel.h"
#include "common/DialogAsker.h"
#include "common/Strings.h"

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

// The window on one page, connected to a simulated box without its boot chatter.
struct Page
{
    explicit Page(const QByteArray &page, bool connect = true)
    {
        BoxConsole::Options quiet;
        quiet.bootBanner = false;
        box = fixture.startBox(QStringLiteral("ttyACM0"), quiet);
        w = std::make_unique<Window>(fixture, page);
        w->window->show();
        exposed = QTest::qWaitForWindowExposed(w->window);
        if (connect) {
            w->session->setSelectedPort(fixture.path(QStringLiteral("ttyACM0")));
            w->session->connect();
        }
    }
    // Cards below the first few are made over the frames after the page's first; waits until one
    // is made completely.
    QQuickItem *card(const QString &id) const
    {
        const QByteArray name = "card_" + id.toLatin1();
        QQuickItem *found = nullptr;
        const bool done = QTest::qWaitFor([&] {
            found = in(w->window->contentItem(), name);
            return made(found);
        });
        return done ? found : nullptr;
    }
    template <typename T = QQuickItem> T *in(QObject *parent, const char *name) const
    {
        return qobject_cast<T *>(Window::findIn(parent, QString::fromLatin1(name)));
    }
    // The input of one parameter: its text field, or its picker.
    QQuickItem *input(const QString &id, const QString &param, const char *kind = "field") const
    {
        QQuickItem *found = nullptr;
        const bool made = QTest::qWaitFor([&] {
            found = in(in(card(id), qPrintable(QStringLiteral("param_") + param)), kind);
            return found != nullptr;
        });
        return made ? found : nullptr;
    }
    // The items of that name that are made completely (a card still being made is not shown
    // yet).
    QList<QQuickItem *> shown(QObject *root, const char *name) const
    {
        QList<QQuickItem *> out;
        for (QObject *object : Window::findAllIn(root, QString::fromLatin1(name))) {
            auto *item = qobject_cast<QQuickItem *>(object);
            if (made(item))
                out.append(item);
        }
        return out;
    }
    void press(QQuickItem *item, Qt::Key key = Qt::Key_Space) const
    {
        item->forceActiveFocus();
        QTest::keyClick(w->window, key);
    }
    void type(const QString &text) const { w->type(text); }
    // The window's one set of dialogs, and what they are asking.
    QObject *dialog(const char *name) const { return in<QObject>(w->window, name); }
    DialogAsker *asker() const
    {
        return in<QObject>(w->window, "askHost")->property("asker").value<DialogAsker *>();
    }
    // The lines the session has sent, at once (the box reads them a moment later).
    QStringList sent() const
    {
        QStringList out;
        for (const LogLine &line : w->session->lines()) {
            if (line.sent)
                out.append(line.text.mid(2));
        }
        return out;
    }

    SessionFixture fixture;
    BoxConsole *box = nullptr;
    std::unique_ptr<Window> w;
    bool exposed = false;
};

} // namespace

class TestCardPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void destructiveSheet_data();
    void destructiveSheet();
    void changeDialog_data();
    void changeDialog();
    void passwordFieldIsMasked();
    void returnInTheLastField_data();
    void returnInTheLastField();
    void withoutConnection();
    void whileAFlashHoldsTheLine();
    void statusPageEndsWithDiagnostics();
    void diagnosticsStayPutWhileTheBoxDrops();
    void spinnerEndsWhenAnotherLineIsSent();
    void leavingAPageWhileItsCardsAreMade();
};

void TestCardPages::initTestCase()
{
    QCOMPARE(Strings::install(qApp, {QStringLiteral("en")}), "en");
}

void TestCardPages::destructiveSheet_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sends");
    QTest::newRow("the word in lower case") << "erase" << true;
    QTest::newRow("a wrong word") << "erose" << false;
}

void TestCardPages::destructiveSheet()
{
    QFETCH(QString, typed);
    QFETCH(bool, sends);
    Page p("cleanup");
    QVERIFY(p.w->window);
    QTRY_VERIFY(p.w->session->conn().isConnected());
    QQuickItem *card = p.card("fact_reset");
    QVERIFY(card);
    QTRY_VERIFY(p.in(card, "runButton")->isEnabled());
    p.press(p.in(card, "runButton"));
    QObject *sheet = p.dialog("typedWordSheet");
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->property("opened").toBool());
    QVERIFY(!p.in(sheet, "sheetErase")->isEnabled());
    p.type(typed); // the cursor is in the sheet's field
    QCOMPARE(p.in(sheet, "sheetErase")->isEnabled(), sends);
    QTest::keyClick(p.w->window, Qt::Key_Return);
    if (sends) {
        QTRY_COMPARE(p.box->received(), QStringList{"fact reset CONFIRM"});
        QTRY_VERIFY(!sheet->property("opened").toBool());
    } else {
        // Still asking: the card sends only once the sheet has answered.
        QVERIFY(sheet->property("opened").toBool());
        QCOMPARE(p.asker()->asking(), "word");
        QCOMPARE(p.sent(), QStringList());
    }
}

void TestCardPages::changeDialog_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("received");
    QTest::newRow("cancel button") << "confirmCancel" << QStringList{};
    QTest::newRow("Escape") << "Escape" << QStringList{};
    QTest::newRow("yes button") << "confirmYes" << QStringList{"evse on"};
}

void TestCardPages::changeDialog()
{
    QFETCH(QString, how);
    QFETCH(QStringList, received);
    Page p("charger");
    QTRY_VERIFY(p.w->session->conn().isConnected());
    QQuickItem *card = p.card("evse_on");
    QTRY_VERIFY(p.in(card, "runButton")->isEnabled());
    p.press(p.in(card, "runButton"));
    QObject *dialog = p.dialog("confirmDialog");
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(p.in(dialog, "confirmMessage")->property("text").toString(),
             Strings::text("cmd.evse_on.detail") + "\n\n" + Strings::text("cmd.evse_on.risk"));
    if (how == u"Escape")
        QTest::keyClick(p.w->window, Qt::Key_Escape);
    else
        QMetaObject::invokeMethod(p.in(dialog, qPrintable(how)), "clicked");
    QTRY_VERIFY(!dialog->property("opened").toBool());
    // Answered: the card has sent what it will send.
    QCOMPARE(p.asker()->asking(), "");
    QCOMPARE(p.sent(), received);
    QTRY_COMPARE(p.box->received(), received);
}

void TestCardPages::passwordFieldIsMasked()
{
    Page p("charger", false);
    QQuickItem *user = p.input("evse_creds", "user");
    QQuickItem *pass = p.input("evse_creds", "pass");
    QVERIFY(user && pass);
    QCOMPARE(user->property("echoMode").toInt(), 0); // TextInput.Normal
    QCOMPARE(user->property("placeholderText").toString(), "admin");
    QCOMPARE(user->property("text").toString(), QString());
    QCOMPARE(pass->property("echoMode").toInt(), 2); // TextInput.Password
    QCOMPARE(pass->property("placeholderText").toString(), QString());
}

void TestCardPages::returnInTheLastField_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QStringList>("received");
    QTest::newRow("the last field runs the card") << "qty" << QStringList{"read 3 7 2"};
    QTest::newRow("an earlier field does not") << "addr" << QStringList{};
}

void TestCardPages::returnInTheLastField()
{
    QFETCH(QString, param);
    QFETCH(QStringList, received);
    Page p("status");
    QTRY_VERIFY(p.w->session->conn().isConnected());
    const qsizetype before = p.box->received().size();
    const qsizetype sentBefore = p.sent().size();
    QQuickItem *addr = p.input("read", "addr");
    QQuickItem *qty = p.input("read", "qty");
    addr->forceActiveFocus();
    p.type("7");
    qty->forceActiveFocus();
    p.type("2");
    QCOMPARE(qty->property("text").toString(), "2");
    p.press(p.input("read", param), Qt::Key_Return);
    // A read goes out as Return is pressed.
    QCOMPARE(p.sent().mid(sentBefore), received);
    QTRY_COMPARE(p.box->received().mid(before), received);
}

void TestCardPages::withoutConnection()
{
    for (const char *page : {"inverter", "charger", "battery", "network", "cleanup"}) {
        Page p(page, false);
        QCOMPARE(p.w->pageName(), "commandPage");
        QObject *content = p.w->window->contentItem();
        QCOMPARE(p.in(content, "commandPageTitle")->property("text").toString(),
                 Strings::text(QStringLiteral("page.") + page));
        QCOMPARE(p.in<QObject>(content, "commandCallouts")->property("count").toInt(), 1);
        QCOMPARE(p.in(content, "calloutText")->property("text").toString(),
                 Strings::text("cmd.need_connection"));
        const qsizetype count =
            CommandCatalog::inSection(*cmdSectionFromRaw(QString::fromLatin1(page))).size();
        QTRY_COMPARE(p.shown(content, "runButton").size(), count);
        // A card still being made has not bound its button yet; once made, none is enabled.
        const auto enabled = [&] {
            qsizetype n = 0;
            for (QQuickItem *button : p.shown(content, "runButton"))
                n += button->isEnabled();
            return n;
        };
        QTRY_COMPARE(enabled(), 0);
    }
}

void TestCardPages::whileAFlashHoldsTheLine()
{
    Page p("inverter");
    QTRY_VERIFY(p.w->session->conn().isConnected());
    QObject *content = p.w->window->contentItem();
    QQuickItem *run = p.in(p.card("scan"), "runButton");
    QTRY_VERIFY(run->isEnabled());
    QCOMPARE(p.in<QObject>(content, "commandCallouts")->property("count").toInt(), 0);
    {
        BoxSession::LineClaim claim = p.w->session->claimLineForFlash();
        QVERIFY(!run->isEnabled());
        QCOMPARE(p.in(content, "calloutText")->property("text").toString(),
                 Strings::text("cmd.line_owned"));
    }
    QVERIFY(run->isEnabled());
    QCOMPARE(p.in<QObject>(content, "commandCallouts")->property("count").toInt(), 0);
}

void TestCardPages::statusPageEndsWithDiagnostics()
{
    Page p("status", false);
    QObject *block = p.in<QObject>(p.w->window->contentItem(), "diagnosticsBlock");
    QVERIFY(block);
    // Made after the page's first frame, all of them in order.
    QTRY_COMPARE(p.shown(block, "runButton").size(), 12);
    QObjectList cards;
    for (const BoxCommand &command : CommandCatalog::inSection(CmdSection::diagnostics))
        cards.append(p.in<QObject>(block, qPrintable("card_" + command.id)));
    QVERIFY(!cards.contains(nullptr));
}

// The box's Wi-Fi drops come in while the user reaches for a diagnostics button: the buttons stay
// where they were.
void TestCardPages::diagnosticsStayPutWhileTheBoxDrops()
{
    Page p("status");
    p.w->window->resize(980, 640);
    QTRY_VERIFY(p.w->session->conn().isConnected());
    // The box has told its state (the fields, the signal) before the user looks.
    p.w->session->refreshState();
    QTRY_VERIFY(p.w->session->state().value("dev").has_value());
    QTRY_VERIFY(p.w->session->state().rssi().has_value());
    QObject *block = p.in<QObject>(p.w->window->contentItem(), "diagnosticsBlock");
    QVERIFY(block);
    QTRY_COMPARE(p.shown(block, "runButton").size(), 12);
    const auto positions = [&] {
        QList<QPointF> out;
        for (QQuickItem *button : p.shown(block, "runButton"))
            out.append(button->mapToScene(QPointF(0, 0)));
        return out;
    };
    // The page shows what the box told (a tenth of a second later): its fields and its signal.
    QTRY_VERIFY(p.in(p.w->window->contentItem(), "fieldsGrid")->isVisible());
    QTRY_VERIFY(p.in(p.w->window->contentItem(), "timelineChart")->isVisible());
    QVERIFY(QQuickTest::qWaitForPolish(p.w->window));
    QVERIFY(nextFrame(p.w->window));
    const QList<QPointF> before = positions();

    for (int drop = 0; drop < 10; ++drop)
        p.box->writeLine(QStringLiteral("W (%1) wifi_mgr: STA відвалився: причина 201 "
                                        "(NO_AP_FOUND), RSSI був -70, BSSID 24:a4:3c:11:22:33")
                             .arg(drop));
    QTRY_COMPARE(p.w->session->state().wifiDrops.size(), 10);
    auto *drops = p.in<QQuickItem>(p.w->window->contentItem(), "dropList");
    QTRY_COMPARE(drops->property("count").toInt(), 10);
    QVERIFY(QQuickTest::qWaitForPolish(p.w->window));
    QVERIFY(nextFrame(p.w->window));
    QCOMPARE(positions(), before);
}

// "Find the inverter" waits up to half a minute for the box. Its spinner runs while its answer
// window is open: the next line sent by anyone ends it, and what the box prints after that is not
// the card's.
void TestCardPages::spinnerEndsWhenAnotherLineIsSent()
{
    Page p("inverter");
    QTRY_VERIFY(p.w->session->conn().isConnected());
    QQuickItem *card = p.card("scan");
    QVERIFY(card);
    auto *model = card->property("model").value<CommandCardModel *>();
    QVERIFY(model);
    // Only another send ends the window here.
    model->setQuietPeriod(std::chrono::minutes(5));
    QTRY_VERIFY(p.in(card, "runButton")->isEnabled());
    p.w->click(p.in(card, "runButton"));
    QObject *dialog = p.dialog("confirmDialog");
    QTRY_VERIFY(dialog->property("opened").toBool());
    QMetaObject::invokeMethod(p.in(dialog, "confirmYes"), "clicked");
    QTRY_VERIFY(p.in(card, "progress")->isVisible());
    QTRY_VERIFY(model->answer().contains("знайдено профіль"));

    p.w->session->refreshState();
    QTRY_VERIFY(!p.in(card, "progress")->isVisible());
    QVERIFY(!model->inProgress());
    const QStringList answer = model->answerLines();
    // The box's answer to the refresh is the session's, not the card's.
    QTRY_COMPARE(p.box->received().count("provision"), 1);
    QTRY_VERIFY(!p.w->session->lines().constLast().sent);
    QCOMPARE(model->answerLines(), answer);
}

void TestCardPages::leavingAPageWhileItsCardsAreMade()
{
    Page p("status");
    QTRY_VERIFY(p.w->session->conn().isConnected());
    // Sidebar rows of the pages with cards, switched faster than their cards are made.
    const QList<int> rows{0, 4, 5, 6, 7, 8};
    // Between switches: none, the events already posted, or a drawn frame.
    for (int round = 0; round < 30; ++round) {
        p.w->selectPage(rows[round % rows.size()]);
        if (round % 3 == 1)
            QCoreApplication::processEvents();
        else if (round % 3 == 2)
            QVERIFY(nextFrame(p.w->window));
    }
    p.w->selectPage(8);
    QQuickItem *last = p.card("fact_reset");
    QVERIFY(last);
    QVERIFY(p.in(last, "runButton")->isEnabled());
}

QTEST_MAIN(TestCardPages)
#include "tst_cardpages.moc"

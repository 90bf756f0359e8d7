// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader and a keyboard meet it, offscreen at its smallest size, in English
// and in Ukrainian: every control has a name, every icon that carries meaning says it, no text is
// hidden from the reader, and the keyboard alone walks the window in reading order.
#include "SmallWindow.h"
#include "common/Callout.h"
#include "common/KeyboardNavigation.h"
#include "common/Strings.h"
#include "shell/Page.h"
#include "status/TintMeaning.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

// The item's Accessible attached object, when the item has one.
QObject *accessibleOf(const QQuickItem *item)
{
    for (QObject *child : item->children()) {
        if (inheritsClass(child, "QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

QString accessible(const QQuickItem *item, const char *property)
{
    const QObject *attached = accessibleOf(item);
    return attached ? attached->property(property).toString().trimmed() : QString();
}

bool ignored(const QQuickItem *item)
{
    const QObject *attached = accessibleOf(item);
    return attached && attached->property("ignored").toBool();
}

// Controls a user operates: each needs a name of its own.
bool isControl(const QQuickItem *item)
{
    for (const char *kind :
         {"QQuickAbstractButton", "QQuickTextField", "QQuickTextArea", "QQuickComboBox",
          "QQuickSpinBox", "QQuickSlider", "QQuickProgressBar"}) {
        if (inheritsClass(item, kind))
            return true;
    }
    return false;
}

bool isIcon(const QQuickItem *item)
{
    const QObject *attached = accessibleOf(item);
    return inheritsClass(item, "QQuickImage") ||
           (attached && attached->property("role").toInt() == QAccessible::Graphic);
}

// Written in one of the window's own files (not inside a control's style).
bool ours(const QQuickItem *item)
{
    const QQmlContext *context = qmlContext(item);
    return context && context->baseUrl().toString().startsWith(u"qrc:/Kitewell/");
}

// What a screen reader would miss below root.
void collectFaults(const QQuickItem *item, bool insideControl, QStringList &faults)
{
    if (!item->isVisible())
        return;
    const bool mine = ours(item);
    if (isControl(item) && (mine || !insideControl)) {
        if (accessible(item, "name").isEmpty())
            faults.append(QStringLiteral("control without a name: ") + where(item));
        insideControl = true;
    } else if (mine && !insideControl && !ignored(item)) {
        if (isIcon(item)) {
            if (accessible(item, "name").isEmpty() || accessible(item, "description").isEmpty())
                faults.append(QStringLiteral("icon that does not say what it means: ") +
                              where(item));
        } else if ((inheritsClass(item, "QQuickText") || inheritsClass(item, "QQuickTextEdit")) &&
                   !item->property("text").toString().trimmed().isEmpty() &&
                   accessible(item, "name").isEmpty()) {
            faults.append(QStringLiteral("text hidden from screen readers: ") + where(item));
        }
    }
    for (const QQuickItem *child : item->childItems())
        collectFaults(child, insideControl, faults);
}

// Whether Tab from a to b follows reading order: b lies lower down or on the same line, or at the
// top of a column further right. Rectangles are taken before anything scrolled.
bool readsOnTo(const QRectF &a, const QRectF &b)
{
    return b.top() >= a.top() - 1 || b.left() >= a.right() - 1;
}

void tabStopsBelow(QQuickItem *item, QList<QQuickItem *> &stops)
{
    if (!item->isVisible() || !item->isEnabled())
        return;
    if (item->activeFocusOnTab()) {
        stops.append(item);
        return; // a control's own parts are not stops of their own
    }
    for (QQuickItem *child : item->childItems())
        tabStopsBelow(child, stops);
}

// Whether the item lies inside every scrolling area around it.
bool inView(QQuickItem *item)
{
    const QRectF r = item->mapRectToScene(item->boundingRect());
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (!inheritsClass(p, "QQuickFlickable") || !p->clip())
            continue;
        const QRectF view = p->mapRectToScene(p->boundingRect());
        if (r.top() < view.top() - 0.5 || r.bottom() > view.bottom() + 0.5)
            return false;
    }
    return true;
}

// A list takes the focus on its current row.
bool hasFocus(const QQuickItem *stop, const QQuickItem *focused)
{
    return stop == focused || (stop && stop->isAncestorOf(focused));
}

QString names(const QList<QQuickItem *> &items)
{
    QStringList out;
    for (const QQuickItem *item : items)
        out.append(where(item));
    return out.join(u"\n  ");
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void everyPageSaysWhatItShows_data();
    void everyPageSaysWhatItShows();
    void statusReadsAsShown();
    void runButtonsNameTheirCard_data();
    void runButtonsNameTheirCard();
    void tintsSayWhatTheyMean_data();
    void tintsSayWhatTheyMean();
    void tabFromTheStart();
    void everyPageInReadingOrder_data();
    void everyPageInReadingOrder();
    void dialogsTakeTheFocusAndGiveItBack_data();
    void dialogsTakeTheFocusAndGiveItBack();
    void cleanupTestCase() { useLanguage(QStringLiteral("en")); }
};

void TestAccessibility::everyPageSaysWhatItShows_data()
{
    addEveryPageRows();
}

// Every page of the page table, as it lands: controls, icons, texts and the popups on the page.
void TestAccessibility::everyPageSaysWhatItShows()
{
    checkEveryPage(
        [](SmallWindow &s, QStringList &faults) {
            collectFaults(s.window()->contentItem(), false, faults);
            QVERIFY(eachPopup(s.window()->contentItem(), [&](QObject *popup, QQuickItem *item) {
                collectFaults(item, false, faults);
                if (inheritsClass(popup, "QQuickDialog") && accessible(item, "name").isEmpty())
                    faults.append(QStringLiteral("dialog without a name: ") +
                                  popup->metaObject()->className());
            }));
        },
        "the window hides the above from screen readers");
}

namespace {

void visibleNamed(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (!item->isVisible())
        return;
    if (item->objectName() == objectName)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        visibleNamed(child, objectName, found);
}

// The title of the command card around item, empty outside one.
QString cardTitle(const QQuickItem *item)
{
    for (const QQuickItem *p = item; p; p = p->parentItem()) {
        if (p->objectName().startsWith(u"card_")) {
            const QObject *model = p->property("model").value<QObject *>();
            return model ? model->property("title").toString() : QString();
        }
    }
    return {};
}

} // namespace

void TestAccessibility::runButtonsNameTheirCard_data()
{
    addEveryPageRows();
}

// A list of cards read aloud: every run button says which card it runs (its name holds the
// card's title), and no two on a page sound alike.
void TestAccessibility::runButtonsNameTheirCard()
{
    qsizetype buttons = 0;
    checkEveryPage(
        [&buttons](SmallWindow &s, QStringList &faults) {
            QList<QQuickItem *> found;
            visibleNamed(s.window()->contentItem(), QStringLiteral("runButton"), found);
            QStringList names;
            for (const QQuickItem *button : std::as_const(found)) {
                const QString name = accessible(button, "name");
                const QString title = cardTitle(button);
                if (title.isEmpty() || !name.contains(title))
                    faults.append(
                        QStringLiteral("run button \"%1\" without its card's title \"%2\"")
                            .arg(name, title));
                if (names.contains(name))
                    faults.append(QStringLiteral("two run buttons named \"%1\"").arg(name));
                names.append(name);
            }
            buttons += found.size();
        },
        "run buttons a screen reader cannot tell apart");
    QVERIFY(buttons > 0);
}

namespace {

// The texts drawn below item, in the order of the scene.
QStringList shownTexts(const QQuickItem *item)
{
    QStringList texts;
    if (!item->isVisible())
        return texts;
    if (inheritsClass(item, "QQuickText") || inheritsClass(item, "QQuickTextEdit"))
        texts.append(item->property("text").toString());
    for (const QQuickItem *child : item->childItems())
        texts.append(shownTexts(child));
    return texts;
}

} // namespace

// What a screen reader hears of the status page is what it shows: each summary card as "title:
// value" with what its dot says and its note, each key field as "name: value", and a notice
// with what its colour means first.
void TestAccessibility::statusReadsAsShown()
{
    useLanguage(QStringLiteral("en"));
    SmallWindow s(true);
    QVERIFY(s.window());
    QTRY_VERIFY(s.w->session->conn().isConnected());
    s.w->session->refreshState();
    QTRY_VERIFY(s.w->session->state().value(QStringLiteral("dev")).has_value());
    // The page takes the session's changes a moment later.
    QQuickItem *grid = s.item("fieldsGrid");
    QTRY_VERIFY(grid->isVisible());
    QVERIFY(QQuickTest::qWaitForPolish(s.window()));

    const QMap<QString, QString> dotWords{{QColor(Tint::green()).name(), "in order"},
                                          {QColor(Tint::orange()).name(), "needs attention"}};
    int cards = 0;
    for (QQuickItem *card : s.item("summaryCards")->childItems()) {
        if (!accessibleOf(card))
            continue;
        ++cards;
        const QStringList shown = shownTexts(card); // title, value, note
        QCOMPARE(shown.size(), 3);
        QCOMPARE(accessible(card, "name"), shown.at(0) + ": " + shown.at(1));
        auto *dot = qobject_cast<QQuickItem *>(Window::findIn(card, QStringLiteral("cardDot")));
        QStringList detail;
        const QString word = dotWords.value(dot->property("color").value<QColor>().name());
        if (!word.isEmpty())
            detail.append(word);
        if (!shown.at(2).trimmed().isEmpty())
            detail.append(shown.at(2));
        QCOMPARE(accessible(card, "description"), detail.join(" · "));
    }
    QCOMPARE(cards, 4);

    // Each value with the name shown on its line; the names are not read a second time.
    QList<QQuickItem *> names;
    QList<QQuickItem *> values;
    for (QQuickItem *cell : grid->childItems().last()->childItems()) {
        if (inheritsClass(cell, "QQuickTextEdit"))
            values.append(cell);
        else if (inheritsClass(cell, "QQuickText"))
            names.append(cell);
    }
    QVERIFY(values.size() >= 2);
    QCOMPARE(names.size(), values.size());
    const auto middle = [](QQuickItem *i) { return i->mapRectToScene(i->boundingRect()).center(); };
    for (QQuickItem *value : std::as_const(values)) {
        const auto name = std::find_if(names.cbegin(), names.cend(), [&](QQuickItem *n) {
            return qAbs(middle(n).y() - middle(value).y()) < 2 && middle(n).x() < middle(value).x();
        });
        QVERIFY(name != names.cend());
        QVERIFY(ignored(*name));
        QCOMPARE(accessible(value, "name"),
                 (*name)->property("text").toString() + ": " + value->property("text").toString());
    }

    s.w->session->disconnect();
    s.w->selectPage(int(Pages::all().indexOf(Page::firmware)));
    QQuickItem *notice = s.item("connectionNotice");
    QTRY_VERIFY(notice && notice->isVisible());
    QCOMPARE(accessible(notice, "name"), "Warning: " + Strings::text("cmd.need_connection"));
}

void TestAccessibility::tintsSayWhatTheyMean_data()
{
    QTest::addColumn<QColor>("tint");
    QTest::addColumn<QString>("meaning");
    QTest::newRow("red") << Tint::red() << "Error";
    QTest::newRow("orange") << Tint::orange() << "Warning";
    QTest::newRow("QML's orange") << QColor("orange") << "Warning";
    QTest::newRow("yellow") << QColor("#ffcc00") << "Warning";
    QTest::newRow("green") << Tint::green() << "Done";
    QTest::newRow("blue") << Tint::blue() << "Note";
    QTest::newRow("purple") << Tint::purple() << "Note";
    QTest::newRow("grey") << Tint::secondary() << "Note";
    QTest::newRow("pale red") << QColor("#f4d6d4") << "Note";
    QTest::newRow("invalid") << QColor() << "Note";
}

// Notices and badges say what their colour means.
void TestAccessibility::tintsSayWhatTheyMean()
{
    QFETCH(QColor, tint);
    QFETCH(QString, meaning);
    useLanguage(QStringLiteral("en"));
    QCOMPARE(Strings::text(TintMeaning::key(tint)), meaning);
}

// From the window's start, Tab goes through the connection bar to the connect button, then to the
// sidebar and on into the page; Shift+Tab comes back the same way.
void TestAccessibility::tabFromTheStart()
{
    useLanguage(QStringLiteral("en"));
    SmallWindow s(false);
    QVERIFY(s.window());
    QVERIFY(QTest::qWaitForWindowExposed(s.window()));
    QTRY_VERIFY(s.item("connectButton")->isEnabled());
    const QList<QQuickItem *> expected{s.item("portPicker"), s.item("connectButton"),
                                       s.item("reportButton"), s.item("sidebar")};
    QList<QQuickItem *> reached;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(s.window(), Qt::Key_Tab);
        reached.append(s.focused());
    }
    QVERIFY2(reached.size() == expected.size() &&
                 std::equal(reached.begin(), reached.end(), expected.begin(),
                            [](QQuickItem *got, QQuickItem *stop) { return hasFocus(stop, got); }),
             qPrintable(names(reached)));
    // On into the status page.
    QTest::keyClick(s.window(), Qt::Key_Tab);
    QVERIFY(s.item("pageBody")->isAncestorOf(s.focused()));
    QTest::keyClick(s.window(), Qt::Key_Backtab);
    QVERIFY(hasFocus(s.item("sidebar"), s.focused()));
    QTest::keyClick(s.window(), Qt::Key_Backtab);
    QCOMPARE(s.focused(), s.item("reportButton"));
}

void TestAccessibility::everyPageInReadingOrder_data()
{
    QTest::addColumn<int>("index");
    for (qsizetype i = 0; i < Pages::all().size(); ++i)
        QTest::newRow(qPrintable(Pages::rawValue(Pages::all().at(i)))) << int(i);
}

// The sidebar follows the arrow keys; Tab from it walks the chosen page in reading order, every
// control shown in view with its focus frame, and then comes back round to the connection bar.
void TestAccessibility::everyPageInReadingOrder()
{
    QFETCH(int, index);
    useLanguage(QStringLiteral("en"));
    SmallWindow s(true);
    QVERIFY(s.window());
    QVERIFY(QTest::qWaitForWindowExposed(s.window()));
    QTRY_VERIFY(s.w->session->conn().isConnected());
    QQuickItem *sidebar = s.item("sidebar");
    sidebar->forceActiveFocus(Qt::TabFocusReason);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(s.window(), Qt::Key_Down);
    QCOMPARE(sidebar->property("currentIndex").toInt(), index);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(settled(s.window()));
    QVERIFY(hasFocus(sidebar, s.focused()));

    QList<QQuickItem *> stops;
    tabStopsBelow(s.item("pageBody"), stops);
    QHash<QQuickItem *, QRectF> places;
    for (QQuickItem *stop : std::as_const(stops))
        places.insert(stop, stop->mapRectToScene(stop->boundingRect()));
    QList<QQuickItem *> reached;
    QStringList unseen;
    for (qsizetype i = 0; i <= stops.size(); ++i) {
        QTest::keyClick(s.window(), Qt::Key_Tab);
        QQuickItem *now = s.focused();
        if (now == s.item("portPicker"))
            break;
        reached.append(now);
        QVERIFY(QQuickTest::qWaitForPolish(s.window()));
        if (!inView(now))
            unseen.append(where(now));
        if (now->property("visualFocus").isValid() && !now->property("visualFocus").toBool())
            unseen.append(QStringLiteral("no focus frame: ") + where(now));
    }
    // Every control once, none going back up the column it is in.
    QVERIFY2(QSet<QQuickItem *>(reached.cbegin(), reached.cend()) ==
                     QSet<QQuickItem *>(stops.cbegin(), stops.cend()) &&
                 reached.size() == stops.size(),
             qPrintable(QStringLiteral("\nreached:\n  ") + names(reached) +
                        QStringLiteral("\nthe page's controls:\n  ") + names(stops)));
    for (qsizetype i = 1; i < reached.size(); ++i) {
        QVERIFY2(
            readsOnTo(places.value(reached.at(i - 1)), places.value(reached.at(i))),
            qPrintable(where(reached.at(i - 1)) + QStringLiteral(" -> ") + where(reached.at(i))));
    }
    QCOMPARE(s.focused(), s.item("portPicker"));
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(u'\n')));
}

void TestAccessibility::dialogsTakeTheFocusAndGiveItBack_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("confirmation") << QByteArray("charger") << "evse_on"
                                  << "confirmDialog";
    QTest::newRow("typed word") << QByteArray("cleanup") << "fact_reset"
                                << "typedWordSheet";
}

// A card's dialog opens from the keyboard with the focus inside it, names everything it shows,
// keeps Tab inside, and Escape closes it with the focus back on the card's run button.
void TestAccessibility::dialogsTakeTheFocusAndGiveItBack()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, card);
    QFETCH(QString, dialog);
    useLanguage(QStringLiteral("uk"));
    SmallWindow s(true, page);
    QVERIFY(s.window());
    QVERIFY(QTest::qWaitForWindowExposed(s.window()));
    QTRY_VERIFY(s.w->session->conn().isConnected());
    QVERIFY(settled(s.window()));
    QQuickItem *cardItem = qobject_cast<QQuickItem *>(
        Window::findIn(s.window()->contentItem(), QStringLiteral("card_") + card));
    QVERIFY(cardItem);
    auto *run = qobject_cast<QQuickItem *>(Window::findIn(cardItem, QStringLiteral("runButton")));
    QTRY_VERIFY(run->isEnabled());
    run->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(s.window(), Qt::Key_Space);
    // The window's one dialog of that kind.
    QObject *popup = Window::findIn(s.window(), dialog);
    QVERIFY(popup);
    QTRY_VERIFY(popup->property("opened").toBool());
    QQuickItem *inside = popupItem(popup);
    QVERIFY(inside->isAncestorOf(s.focused()));

    QStringList faults;
    collectFaults(inside, false, faults);
    if (accessible(inside, "name").isEmpty())
        faults.append(QStringLiteral("dialog without a name"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(s.window(), Qt::Key_Tab);
        QVERIFY(inside->isAncestorOf(s.focused()));
    }

    QTest::keyClick(s.window(), Qt::Key_Escape);
    QTRY_VERIFY(!popup->property("visible").toBool());
    QCOMPARE(s.focused(), run);
    QVERIFY(s.box->received().isEmpty());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

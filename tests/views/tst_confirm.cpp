// SPDX-License-Identifier: GPL-3.0-or-later
// The confirmation dialog and the typed-word sheet, in a real offscreen window, driven by keys
// and clicks as a user drives them.
#include "common/ConfirmWord.h"
#include "common/Strings.h"

#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Checks the rule for a typed confirmation word on its own, then two QML popups that ask the user
// to confirm. The word rows need no window; the remaining tests build a Scene, which loads the QML
// text below into a window that holds both popups, open one through its ask function and act on it
// with keys, clicks or property writes. Results are read back from QML properties, looked up by
// object name, and from two counters on the window that both popups share. The plugin import links
// the statically built Kitewell module in, so that the scene's own import can find it.
Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

// Both components in one window; the window counts what they report.
const char *const scene = R"(
import QtQuick
import Kitewell
Window {
    id: win
    width: 900; height: 640; visible: true
    property int accepted: 0
    property int rejected: 0
    ConfirmDialog {
        objectName: "confirm"
        title: "Title"; message: "Message"
        onAccepted: win.accepted++
        onRejected: win.rejected++
    }
    TypedWordSheet {
        objectName: "sheet"
        title: "Erase it"; detail: "Detail"; erases: "Everything"; word: "ERASE"
        onAccepted: win.accepted++
        onRejected: win.rejected++
    }
}
)";

// Owns the engine and the window made from the scene text. The helpers below, apart from
// openSheet(), use the window without a null check, so a test has to verify it first.
struct Scene
{
    // Leaves window null when the QML does not load or its root is not a window, and prints the
    // component's errors. The component can be a local because the object it created lives on
    // without it.
    Scene()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(scene, QUrl(QStringLiteral("qrc:/tst_confirm.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window)
            qWarning() << component.errorString();
    }
    // Looks up by objectName at any depth and gives null for an unknown name. Asking for a plain
    // QObject finds the popups whether or not they are items; item() finds visual items only.
    QObject *popup(const QString &name) const { return window->findChild<QObject *>(name); }
    QQuickItem *item(const QString &name) const { return window->findChild<QQuickItem *>(name); }
    int accepted() const { return window->property("accepted").toInt(); }
    int rejected() const { return window->property("rejected").toInt(); }
    // Follows the popup's own "opened" property, which may change some time after ask or a key, so
    // the tests mostly poll it rather than read it once.
    bool isOpen(const QString &name) const { return popup(name)->property("opened").toBool(); }
    // The sheet, open on a window that shows.
    QObject *openSheet() const
    {
        // The null check comes first, so a scene that failed to load ends here instead of being
        // waited on.
        if (!window || !QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        QObject *sheet = popup(QStringLiteral("sheet"));
        // ask is called by name because the QML type has no C++ header to call it through.
        QMetaObject::invokeMethod(sheet, "ask");
        // Handles events until the sheet reports itself open. Null means it did not open in time,
        // so callers verify the pointer before they type.
        return QTest::qWaitFor([&] { return isOpen(QStringLiteral("sheet")); }) ? sheet : nullptr;
    }
    void type(const QString &text) const
    {
        // Keys go to the window, which hands them to whatever has focus, so typing works only if
        // the popup focused its field. toLatin1() turns a character outside Latin-1 into 0, so
        // Cyrillic text cannot be typed this way and is set as a property instead.
        for (const QChar c : text)
            QTest::keyClick(window.get(), c.toLatin1());
    }
    void click(const QString &name) const
    {
        // Half the button's size is its centre in its own coordinates, which mapToScene turns into
        // window coordinates: a 100 by 40 button at (200, 300) is clicked at (250, 320). The click
        // is sent even to a disabled button, which the wrong-word row relies on.
        QQuickItem *button = item(name);
        const QPointF centre = button->mapToScene(QPointF(button->width(), button->height()) / 2);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    QQmlEngine engine;
    // Declared after the engine so that it is destroyed before it; QML objects must not outlive
    // the engine that runs their bindings.
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

// QtTest runs initTestCase first, then the other slots in this order, and calls a slot once for
// each row that the slot of the same name plus _data supplies.
class TestConfirm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wordMatches_data();
    void wordMatches();
    void keysAndButtons_data();
    void keysAndButtons();
    void sheetStartsEmptyEachTime();
    void eraseButtonFollowsTheWord();
    void sheetLooksAsItStands();
};

void TestConfirm::initTestCase()
{
    // Later checks compare against English text, so the language is fixed here. A failure in
    // initTestCase keeps the tests after it from running.
    QCOMPARE(Strings::install(qApp, {QStringLiteral("en")}), "en");
}

void TestConfirm::wordMatches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("matches");
    QTest::newRow("exact") << "ERASE"
                           << "ERASE" << true;
    QTest::newRow("lower case, spaces and tabs around") << " \terase  "
                                                        << "ERASE" << true;
    // Case is ignored beyond ASCII too, so the Cyrillic word matches in lower case.
    QTest::newRow("Ukrainian in lower case") << " стерти"
                                             << "СТЕРТИ" << true;
    QTest::newRow("space inside") << "ER ASE"
                                  << "ERASE" << false;
    // Spaces and tabs around the word are dropped, but a line break is not, so this text differs
    // from the word.
    QTest::newRow("line break after") << "ERASE\n"
                                      << "ERASE" << false;
    QTest::newRow("prefix only") << "ERAS"
                                 << "ERASE" << false;
    QTest::newRow("longer") << "ERASED"
                            << "ERASE" << false;
    QTest::newRow("the other language's word") << "ERASE"
                                               << "СТЕРТИ" << false;
    QTest::newRow("empty") << ""
                           << "ERASE" << false;
    // Once trimmed, both sides would be empty and therefore equal. The expected false keeps a
    // blank word from being confirmed by typing nothing.
    QTest::newRow("no word to type never matches") << ""
                                                   << " " << false;
}

void TestConfirm::wordMatches()
{
    QFETCH(QString, typed);
    QFETCH(QString, word);
    QFETCH(bool, matches);
    QCOMPARE(ConfirmWord::matches(typed, word), matches);
    // The same row goes through the object with separate word and typed properties, so it cannot
    // drift from the plain function.
    WordCheck check;
    check.setWord(word);
    check.setTyped(typed);
    QCOMPARE(check.matches(), matches);
}

// In these rows accepted plus rejected is 0 or 1. A sum of 0 also says that the popup has to stay
// open, which keysAndButtons() derives from it.
void TestConfirm::keysAndButtons_data()
{
    QTest::addColumn<QString>("popup");
    QTest::addColumn<bool>("destructive"); // the dialog's flag
    QTest::addColumn<QString>("typed");    // into the sheet's field
    QTest::addColumn<QString>("action");   // a key or the objectName of a button
    QTest::addColumn<int>("accepted");
    QTest::addColumn<int>("rejected");
    // Values are streamed in the order the columns were added above; a new column needs its place
    // in both.
    const auto row = [](const char *name, const char *popup, bool destructive, const char *typed,
                        const char *action, int accepted, int rejected) {
        QTest::newRow(name) << popup << destructive << typed << action << accepted << rejected;
    };
    row("dialog: Return says yes", "confirm", false, "", "Return", 1, 0);
    row("dialog: yes button", "confirm", false, "", "confirmYes", 1, 0);
    row("dialog: Escape cancels", "confirm", false, "", "Escape", 0, 1);
    row("dialog: cancel button", "confirm", false, "", "confirmCancel", 0, 1);
    // A destructive dialog must not be confirmed by a stray Return: nothing is counted and it
    // stays open. The next row shows that its button still works.
    row("destructive dialog: Return does nothing", "confirm", true, "", "Return", 0, 0);
    row("destructive dialog: yes button", "confirm", true, "", "confirmYes", 1, 0);
    row("destructive dialog: Escape cancels", "confirm", true, "", "Escape", 0, 1);
    row("sheet: the word, Return", "sheet", false, "ERASE", "Return", 1, 0);
    row("sheet: lower case with spaces, Return", "sheet", false, "  erase ", "Return", 1, 0);
    row("sheet: the word, erase button", "sheet", false, "erase", "sheetErase", 1, 0);
    row("sheet: wrong word, Return stays", "sheet", false, "ERAS", "Return", 0, 0);
    row("sheet: wrong word, erase button stays", "sheet", false, "nope", "sheetErase", 0, 0);
    row("sheet: the word, Escape cancels", "sheet", false, "ERASE", "Escape", 0, 1);
    row("sheet: cancel button", "sheet", false, "", "sheetCancel", 0, 1);
}

void TestConfirm::keysAndButtons()
{
    QFETCH(QString, popup);
    QFETCH(bool, destructive);
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(int, accepted);
    QFETCH(int, rejected);
    Scene s;
    QVERIFY(s.window);
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    // Only the dialog gets the flag, and before ask, so that it opens already in the mode under
    // test.
    if (popup == u"confirm")
        s.popup(popup)->setProperty("destructive", destructive);
    QMetaObject::invokeMethod(s.popup(popup), "ask");
    QTRY_VERIFY(s.isOpen(popup));
    if (popup == u"confirm")
        QCOMPARE(s.item("confirmMessage")->property("text").toString(), "Message");
    // Dialog rows have an empty text here, which sends no keys.
    s.type(typed);
    // The field keeps the text exactly as typed, as with "  erase " and its spaces; trimming
    // belongs to the comparison, not to the field.
    if (popup == u"sheet")
        QCOMPARE(s.item("sheetField")->property("text").toString(), typed);
    if (action == u"Return")
        QTest::keyClick(s.window.get(), Qt::Key_Return);
    else if (action == u"Escape")
        QTest::keyClick(s.window.get(), Qt::Key_Escape);
    else
        s.click(action);
    // Polled because closing may take a moment. Escape gives 0 + 1, so the popup must be closed; a
    // wrong word gives 0 + 0, so it must still be open.
    QTRY_COMPARE(s.isOpen(popup), accepted + rejected == 0);
    // Exact counts also catch a popup that reports one answer twice.
    QCOMPARE(s.accepted(), accepted);
    QCOMPARE(s.rejected(), rejected);
}

void TestConfirm::sheetStartsEmptyEachTime()
{
    Scene s;
    QObject *sheet = s.openSheet();
    QVERIFY(sheet);
    s.type("ERASE");
    // The word has to be complete before Escape, otherwise the second opening would have nothing
    // left over to clear.
    QVERIFY(sheet->property("canErase").toBool());
    QTest::keyClick(s.window.get(), Qt::Key_Escape);
    QTRY_VERIFY(!s.isOpen("sheet"));
    // The same sheet object is opened again, since a new Scene would start empty anyway.
    QMetaObject::invokeMethod(sheet, "ask");
    QTRY_VERIFY(s.isOpen("sheet"));
    QCOMPARE(sheet->property("typed").toString(), QString());
    QVERIFY(!sheet->property("canErase").toBool());
    // Return on the empty field erases nothing.
    QTest::keyClick(s.window.get(), Qt::Key_Return);
    QVERIFY(s.isOpen("sheet"));
    QCOMPARE(s.accepted(), 0);
}

void TestConfirm::eraseButtonFollowsTheWord()
{
    Scene s;
    // This test writes properties instead of sending keys, so it needs the window to exist but
    // does not wait for it to be exposed.
    QVERIFY(s.window);
    QObject *sheet = s.popup("sheet");
    QMetaObject::invokeMethod(sheet, "ask");
    QQuickItem *erase = s.item("sheetErase");
    QVERIFY(!erase->isEnabled());
    sheet->setProperty("typed", "erase");
    QVERIFY(erase->isEnabled());
    // A word in another language: the erase button follows the word shown.
    sheet->setProperty("word", QStringLiteral("СТЕРТИ"));
    // The typed text is still "erase", which matched a moment ago; changing the word alone must
    // disable the button.
    QVERIFY(!erase->isEnabled());
    sheet->setProperty("typed", QStringLiteral(" стерти "));
    QVERIFY(erase->isEnabled());
    QVERIFY(s.item("sheetPrompt")->property("text").toString().contains(QStringLiteral("СТЕРТИ")));
}

// The sheet as the user reads it: a sentence that says what goes for good, an empty field that
// does not look filled in, and an erase button that looks pressable only once it is.
void TestConfirm::sheetLooksAsItStands()
{
    Scene s;
    QVERIFY(s.openSheet());
    QCOMPARE(s.item("sheetErases")->property("text").toString(),
             Strings::format("confirm.erases", {"Everything"}));

    QQuickItem *field = s.item("sheetField");
    const QString hint = field->property("placeholderText").toString();
    // A hint that held the word, in any case, could pass for a field already filled in.
    QVERIFY2(!hint.isEmpty() && !hint.contains("ERASE", Qt::CaseInsensitive), qPrintable(hint));
    QVERIFY(field->property("font").value<QFont>().italic());
    QVERIFY(field->property("placeholderTextColor").value<QColor>() !=
            field->property("color").value<QColor>());
    // One letter is enough to end the italic look, which belongs to the hint.
    s.type("E");
    QVERIFY(!field->property("font").value<QFont>().italic());

    QQuickItem *erase = s.item("sheetErase");
    // Takes the label's colour and the button's opacity as values, so the first reading stays as
    // it was when the button changes later.
    const auto look = [erase] {
        const auto *label = erase->property("contentItem").value<QQuickItem *>();
        return std::pair{label->property("color").value<QColor>(), erase->opacity()};
    };
    QVERIFY(!erase->isEnabled());
    const auto disabled = look();
    // Adds to the "E" already in the field and so completes ERASE.
    s.type("RASE");
    QVERIFY(erase->isEnabled());
    const auto enabled = look();
    QVERIFY(disabled.first != enabled.first);
    // Both signs are required: another label colour, and a lower opacity while disabled.
    QVERIFY(disabled.second < enabled.second);
}

// Supplies main() and the application object that initTestCase() passes on as qApp. The moc
// include after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestConfirm)
#include "tst_confirm.moc"

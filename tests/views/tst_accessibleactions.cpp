// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls as a screen reader works them, through the same accessibility interface
// the desktop's bridge uses: every button answers the Press action as it answers a click, the
// unlock switch's toggle unlocks the console, and the password field says what it is.
#include "SmallWindow.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

// Takes the links a button opens, so that none reaches the desktop's browser.
class LinkCatcher : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl &url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

bool doAction(QQuickItem *item, const QString &action)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
    if (!iface || !iface->actionInterface() ||
        !iface->actionInterface()->actionNames().contains(action))
        return false;
    iface->actionInterface()->doAction(action);
    return true;
}

// The buttons a user can press below root, written in the window's own files.
QList<QQuickItem *> buttonsBelow(QQuickItem *root)
{
    QList<QQuickItem *> found;
    if (!root->isVisible())
        return found;
    const QQmlContext *context = qmlContext(root);
    if (inheritsClass(root, "QQuickAbstractButton") && root->isEnabled() && context &&
        context->baseUrl().toString().startsWith(u"qrc:/Kitewell/"))
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found.append(buttonsBelow(child));
    return found;
}

// A button told apart from the others by where it is and what it says, also once its page was
// made again.
QString keyOf(QQuickItem *item)
{
    const QRectF r = item->mapRectToScene(item->boundingRect());
    return where(item) + QStringLiteral(" @%1,%2").arg(r.x()).arg(r.y());
}

// A dialog's cancelling button (DialogButtonBox.RejectRole).
bool rejects(const QQuickItem *button)
{
    for (const QObject *child : button->children()) {
        if (inheritsClass(child, "QQuickDialogButtonBoxAttached"))
            return child->property("buttonRole").toInt() == 1;
    }
    return false;
}

QObjectList openPopups(QQuickWindow *window)
{
    return Window::findAllIn(window, [](const QObject *o) {
        return inheritsClass(o, "QQuickPopup") && o->property("opened").toBool();
    });
}

} // namespace

class TestAccessibleActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyButtonAnswersPress();
    void disconnectByPress();
    void unlockSwitchUnlocks_data();
    void unlockSwitchUnlocks();
    void passwordFieldSaysWhatItIs();
    void cleanupTestCase();

private:
    LinkCatcher m_links;
};

void TestAccessibleActions::initTestCase()
{
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_links, "open");
    useLanguage(QStringLiteral("en"));
}

void TestAccessibleActions::cleanupTestCase()
{
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

// Every page, with no box on the line (so that no press sends anything): each button shown and
// enabled, the sidebar's and the connection bar's among them, emits clicked when pressed through
// accessibility, and so does each button of a dialog that a press opens (its cancelling button
// where it has one). The LAN page is given an address so that its actions can be pressed.
void TestAccessibleActions::everyButtonAnswersPress()
{
    SessionFixture fixture; // no box: ports, LAN and offers go nowhere
    Window w(fixture);
    QVERIFY(w.window);
    w.window->resize(980, 640);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));

    QStringList pressed;
    QStringList faults;
    const auto press = [&](QQuickItem *button) {
        QSignalSpy clicked(button, SIGNAL(clicked()));
        const QString key = keyOf(button);
        const bool wasChecked = button->property("checked").toBool();
        pressed.append(key);
        if (!doAction(button, QAccessibleActionInterface::pressAction()))
            faults.append(QStringLiteral("no Press action: ") + key);
        else if (inheritsClass(button, "QQuickSwitch")) {
            // A switch applies itself from checked, which Qt's own toggle turns.
            if (button->property("checked").toBool() == wasChecked)
                faults.append(QStringLiteral("Press did not turn: ") + key);
        } else if (clicked.count() != 1)
            faults.append(QStringLiteral("Press did not click: ") + key);
    };
    // Presses the buttons of the dialogs that a press opened, then closes what is still open.
    const auto answerPopups = [&] {
        for (QObject *popup : openPopups(w.window)) {
            QList<QQuickItem *> buttons = buttonsBelow(popupItem(popup));
            const auto reject = std::find_if(buttons.cbegin(), buttons.cend(), rejects);
            if (reject != buttons.cend())
                buttons = {*reject};
            for (QQuickItem *button : std::as_const(buttons)) {
                if (popup->property("opened").toBool() && !pressed.contains(keyOf(button)))
                    press(button);
            }
            QMetaObject::invokeMethod(popup, "close");
            QTRY_VERIFY(!popup->property("visible").toBool());
        }
    };

    for (qsizetype index = 0; index < Pages::all().size(); ++index) {
        const auto land = [&] {
            w.selectPage(int(index));
            QVERIFY(settled(w.window));
            if (Pages::all().at(index) == Page::lan)
                w.page()->property("model").value<QObject *>()->setProperty("host", "127.0.0.1");
            QVERIFY(QQuickTest::qWaitForPolish(w.window));
        };
        land();
        if (QTest::currentTestFailed())
            return;
        for (;;) {
            const QList<QQuickItem *> shown = buttonsBelow(w.window->contentItem());
            const auto next = std::find_if(shown.cbegin(), shown.cend(), [&](QQuickItem *b) {
                return !pressed.contains(keyOf(b));
            });
            if (next == shown.cend())
                break;
            press(*next);
            answerPopups();
            // A page at work (a LAN request going nowhere) holds its other buttons till it ends.
            QTRY_VERIFY(
                !w.page()->property("model").value<QObject *>() ||
                !w.page()->property("model").value<QObject *>()->property("working").toBool());
            if (QTest::currentTestFailed())
                return;
            // A sidebar row goes to its page: come back to the one being walked.
            if (w.find<QObject>("sidebar")->property("currentIndex").toInt() != index)
                land();
            if (QTest::currentTestFailed())
                return;
        }
    }
    // The walk reached the pages' own buttons, the LAN actions among them.
    QVERIFY2(pressed.filter(u"lanAction_").size() > 1, qPrintable(pressed.join(u'\n')));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// Connected, the connection bar's Disconnect goes by Press too.
void TestAccessibleActions::disconnectByPress()
{
    SmallWindow s(true);
    QVERIFY(s.window());
    QTRY_VERIFY(s.w->session->conn().isConnected());
    QQuickItem *disconnect = s.item("disconnectButton");
    QTRY_VERIFY(disconnect->isVisible());
    QVERIFY(doAction(disconnect, QAccessibleActionInterface::pressAction()));
    QTRY_VERIFY(!s.w->session->conn().isConnected());
    QTRY_VERIFY(s.item("connectButton")->isVisible());
}

void TestAccessibleActions::unlockSwitchUnlocks_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction();
    QTest::newRow("press") << QAccessibleActionInterface::pressAction();
}

// However the switch turns, the console follows it, and back again.
void TestAccessibleActions::unlockSwitchUnlocks()
{
    QFETCH(QString, action);
    SmallWindow s(true, "service");
    QVERIFY(s.window());
    QVERIFY(settled(s.window()));
    QObject *console = s.w->page()->property("model").value<QObject *>();
    QVERIFY(console);
    QQuickItem *unlock = s.item("unlockSwitch");
    QVERIFY(!console->property("unlocked").toBool());

    QVERIFY(doAction(unlock, action));
    QVERIFY(unlock->property("checked").toBool());
    QTRY_VERIFY(console->property("unlocked").toBool());
    QTRY_VERIFY(s.item("unlockedPart")->isVisible());

    QVERIFY(doAction(unlock, action));
    QVERIFY(!unlock->property("checked").toBool());
    QTRY_VERIFY(!console->property("unlocked").toBool());
}

// Qt keeps a password field's name from the reader; what it is must reach the reader anyway.
void TestAccessibleActions::passwordFieldSaysWhatItIs()
{
    SmallWindow s(true, "wifi");
    QVERIFY(s.window());
    QVERIFY(settled(s.window()));
    QQuickItem *field = s.item("passwordField");
    QVERIFY(made(field));
    // A screen reader comes: the controls shown set up their accessible side (the offscreen
    // platform keeps QAccessible inactive, yet tells the controls).
    QAccessible::setActive(true);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
    QVERIFY(iface);
    QVERIFY(iface->state().passwordEdit);
    const QString said = iface->text(QAccessible::Name) + iface->text(QAccessible::Description);
    QVERIFY2(said.contains(Strings::text("wifi.password")), qPrintable(said));
}

QTEST_MAIN(TestAccessibleActions)
#include "tst_accessibleactions.moc"

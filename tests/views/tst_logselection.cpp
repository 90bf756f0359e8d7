// SPDX-License-Identifier: GPL-3.0-or-later
// Working with the log in the real window: a selection made with the mouse and with Shift and the
// arrows, copied with Ctrl+C; a line's context menu; follow paused by scrolling, with the button
// that counts the new lines and goes back to them; the keyboard's way into the log and through it.
#include "OpenWindow.h"
#include "common/Strings.h"
#include "log/LogModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>

class TestLogSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void selectAndCopy();
    void contextMenu();
    void newLinesButton();
    void keyboard();
    void plainUntilNeeded_data();
    void plainUntilNeeded();
};

namespace {

struct LogWindow : Window
{
    explicit LogWindow(SessionFixture &fixture) : Window(fixture, "log")
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        list = find("logList");
        log = find("logPage")->property("model").value<LogModel *>();
    }
    // A row in view.
    QQuickItem *line(int row) const
    {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, row));
        return item;
    }
    // The text of a row in view.
    QQuickItem *lineText(int row) const
    {
        QQuickItem *item = line(row);
        return item ? item->property("textItem").value<QQuickItem *>() : nullptr;
    }
    // Numbered lines, more than the list shows; waits until it has followed them to its end.
    void fill(int count) const
    {
        QByteArray lines;
        for (int i = 0; i < count; ++i)
            lines += "line " + QByteArray::number(i) + '\n';
        session->receive(lines);
        QTRY_VERIFY_WITH_TIMEOUT(top() > 0 && atEnd(), 5000);
    }
    qreal top() const { return list->property("contentY").toReal(); }
    bool atEnd() const { return list->property("atYEnd").toBool(); }
    // The window's point at a character of a row, from the row's editor (as the pointer's places
    // are found).
    QPoint at(int row, int offset) const
    {
        QVariant editor;
        QMetaObject::invokeMethod(line(row), "editor", Q_RETURN_ARG(QVariant, editor));
        auto *text = editor.value<QQuickItem *>();
        QRectF box;
        QMetaObject::invokeMethod(text, "positionToRectangle", Q_RETURN_ARG(QRectF, box),
                                  Q_ARG(int, offset));
        return text->mapToScene(QPointF(box.x() + 1, box.center().y())).toPoint();
    }
    void rightClick(int row, int offset) const
    {
        QTest::mouseClick(window, Qt::RightButton, {}, at(row, offset));
    }
    // A context menu entry, clicked.
    void choose(const char *name) const
    {
        QObject *menu = window->findChild<QObject *>("lineMenu");
        QTRY_VERIFY(menu->property("opened").toBool());
        auto *entry = item(name);
        QVERIFY(entry && entry->isVisible() && entry->isEnabled());
        click(entry);
        QTRY_VERIFY(!menu->property("visible").toBool());
    }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    QQuickItem *list = nullptr;
    LogModel *log = nullptr;
};

} // namespace

void TestLogSelection::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

void TestLogSelection::selectAndCopy()
{
    SessionFixture fixture;
    LogWindow w(fixture);
    w.session->receive("alpha one\nbeta two\ngamma three\n");
    QTRY_VERIFY(w.lineText(2));

    // Pressed in "one", dragged into "gamma three", let go: copied across the three lines.
    QTest::mousePress(w.window, Qt::LeftButton, {}, w.at(0, 6));
    QTest::mouseMove(w.window, w.at(1, 3));
    QTest::mouseMove(w.window, w.at(2, 5));
    QTest::mouseRelease(w.window, Qt::LeftButton, {}, w.at(2, 5));
    QVERIFY(w.log->selection()->active());
    QCOMPARE(w.lineText(1)->property("selectedText").toString(), "beta two");
    QCOMPARE(w.lineText(0)->property("selectedText").toString(), "one");
    QTest::keyClick(w.window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w.clipboard(), "one\nbeta two\ngamma");

    // Shift and the arrows move the selection's end: two characters on, then a line up.
    QTest::keyClick(w.window, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w.window, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w.window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w.clipboard(), "one\nbeta two\ngamma t");
    QTest::keyClick(w.window, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(w.window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w.clipboard(), "one\nbeta tw");
    // Back over the start of the line: the end of the line above.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(w.window, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(w.window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w.clipboard(), "one");
    QCOMPARE(w.lineText(1)->property("selectedText").toString(), QString());

    // New lines leave the selection where it is; a new search ends it.
    w.session->receive("delta four\n");
    QTRY_COMPARE(w.log->rowCount(), 4);
    QTest::keyClick(w.window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w.clipboard(), "one");
    w.log->setQuery("a");
    QVERIFY(!w.log->selection()->active());
}

void TestLogSelection::contextMenu()
{
    SessionFixture fixture;
    LogWindow w(fixture);
    w.session->receive("I (1) wifi: connected to aa:bb:cc:dd:ee:ff\nE (2) disk failed\n");
    w.session->send("info"); // not connected: a notice
    QTRY_VERIFY(w.lineText(2));

    // Copy line: its time and text, as the Copy button writes them.
    w.rightClick(0, 2);
    w.choose("copyLineItem");
    QCOMPARE(w.clipboard(), BoxSession::logText({w.session->lines().first()}));

    // Search for this: the word under the pointer, or the selection within one line.
    w.rightClick(0, 28);
    QCOMPARE(w.item("searchThisItem")->property("text").toString(),
             "Search for “aa:bb:cc:dd:ee:ff”");
    QVERIFY(!w.item("copySelectionItem")->isEnabled());
    w.choose("searchThisItem");
    QCOMPARE(w.log->query(), "aa:bb:cc:dd:ee:ff");
    QCOMPARE(w.log->shownCount(), 1);
    w.log->setQuery({});
    QTRY_VERIFY(w.lineText(2));
    QTest::mousePress(w.window, Qt::LeftButton, {}, w.at(1, 6));
    QTest::mouseMove(w.window, w.at(1, 10));
    QTest::mouseRelease(w.window, Qt::LeftButton, {}, w.at(1, 10));
    w.rightClick(1, 2);
    QVERIFY(w.item("copySelectionItem")->isEnabled());
    w.choose("copySelectionItem");
    QCOMPARE(w.clipboard(), "disk");
    w.rightClick(1, 2);
    w.choose("searchThisItem");
    QCOMPARE(w.log->query(), "disk");
    w.log->setQuery({});
    QTRY_VERIFY(w.lineText(2));

    // Show only this class: the error line's, the notice's; a plain line has none.
    struct Case
    {
        int row;
        LogFilter filter;
    };
    for (const Case &c : {Case{1, LogFilter::errors}, Case{2, LogFilter::events}}) {
        w.log->setFilter(LogFilter::all);
        QTRY_VERIFY(w.lineText(2));
        w.rightClick(c.row, 2);
        w.choose("onlyClassItem");
        QCOMPARE(w.log->filter(), c.filter);
    }
    w.log->setFilter(LogFilter::all);
    w.session->receive("plain words\n");
    QTRY_VERIFY(w.lineText(3));
    w.rightClick(3, 2);
    QVERIFY(!w.item("onlyClassItem")->isEnabled());
}

// Scrolled up, the list stays and counts what comes; the button goes back to the newest and
// follows again.
void TestLogSelection::newLinesButton()
{
    SessionFixture fixture;
    LogWindow w(fixture);
    w.fill(200);
    const auto atEnd = [&w] { return w.atEnd(); };
    auto *button = w.item("newLinesButton");
    QVERIFY(!button->isVisible());

    const QPointF middle = w.list->mapToScene(QPointF(w.list->width() / 2, w.list->height() / 2));
    QWheelEvent wheel(middle, w.window->mapToGlobal(middle), QPoint(), QPoint(0, 360), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    wheel.setTimestamp(100); // Flickable takes the wheel's speed from the events' times
    QGuiApplication::sendEvent(w.window, &wheel);
    QTRY_VERIFY_WITH_TIMEOUT(!w.log->follow(), 5000);
    QVERIFY(!w.find("followToggle")->property("checked").toBool());
    w.session->receive("new a\nnew b\nnew c\n");
    QTRY_VERIFY(button->isVisible());
    QCOMPARE(w.log->follower()->newLines(), 3);
    QCOMPARE(button->property("text").toString(), "↓ 3 new lines");
    QVERIFY(!atEnd());

    w.click(button);
    QVERIFY(w.log->follow());
    QVERIFY(!button->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(atEnd(), 5000);
    w.session->receive("after\n");
    QTRY_COMPARE(w.log->rowCount(), 204);
    QTRY_VERIFY_WITH_TIMEOUT(atEnd(), 5000);
    QCOMPARE(w.log->follower()->newLines(), 0);
}

// Tab goes from the search into the list, which shows its focus frame (a click does not); the
// arrows, the page keys, Home and End move the view, moving off the newest line pauses follow
// and End follows again.
void TestLogSelection::keyboard()
{
    SessionFixture fixture;
    LogWindow w(fixture);
    w.fill(200);
    const auto top = [&w] { return w.top(); };
    const auto atEnd = [&w] { return w.atEnd(); };
    const auto atStart = [&w] { return w.list->property("atYBeginning").toBool(); };
    auto *frame = w.item("logFocusFrame");
    QVERIFY(!frame->isVisible());

    QTest::keyClick(w.window, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(w.find("searchField")->hasActiveFocus());
    // On past the toolbar's buttons.
    for (int i = 0; i < 20 && !w.list->hasActiveFocus(); ++i)
        QTest::keyClick(w.window, Qt::Key_Tab);
    QVERIFY(w.list->hasActiveFocus());
    QVERIFY(frame->isVisible());

    // Up: the row above comes into view whole, follow pauses.
    const qreal end = top();
    QTest::keyClick(w.window, Qt::Key_Up);
    QVERIFY(top() < end);
    QVERIFY(!w.log->follow());
    QTest::keyClick(w.window, Qt::Key_Up);
    const qreal twoUp = top();
    QTest::keyClick(w.window, Qt::Key_Down);
    QVERIFY(top() > twoUp && top() < end);
    QVERIFY(!w.log->follow());
    // Home at the first line, a page further down, the newest line with End.
    QTest::keyClick(w.window, Qt::Key_Home);
    QTRY_VERIFY(atStart());
    const qreal height = w.list->height();
    QTest::keyClick(w.window, Qt::Key_PageDown);
    QVERIFY(qAbs(top() - w.list->property("originY").toReal() - height) < 1);
    QTest::keyClick(w.window, Qt::Key_PageUp);
    QTRY_VERIFY(atStart());
    QVERIFY(!w.log->follow());
    QTest::keyClick(w.window, Qt::Key_End);
    QVERIFY(w.log->follow());
    QTRY_VERIFY_WITH_TIMEOUT(atEnd(), 5000);
    // Down from a line above the newest one back to it follows again, as scrolling there does.
    QTest::keyClick(w.window, Qt::Key_Up);
    QVERIFY(!w.log->follow());
    QTest::keyClick(w.window, Qt::Key_Down);
    QVERIFY(atEnd());
    QVERIFY(w.log->follow());
    w.session->receive("after\n");
    QTRY_COMPARE(w.log->rowCount(), 201);
    QTRY_VERIFY_WITH_TIMEOUT(atEnd(), 5000);
    // Shift and the arrows still select.
    QTest::keyClick(w.window, Qt::Key_Up, Qt::ShiftModifier);
    QVERIFY(w.log->selection()->active());

    // Focus taken by a click shows no frame; Tab away and back shows it again.
    QTest::keyClick(w.window, Qt::Key_Tab);
    QVERIFY(!w.list->hasActiveFocus());
    QVERIFY(!frame->isVisible());
    QTest::mouseClick(w.window, Qt::LeftButton, {}, w.at(200, 2));
    QVERIFY(w.list->hasActiveFocus());
    QVERIFY(!frame->isVisible());
    QTest::keyClick(w.window, Qt::Key_Tab);
    QTest::keyClick(w.window, Qt::Key_Backtab);
    QVERIFY(w.list->hasActiveFocus());
    QVERIFY(frame->isVisible());
}

void TestLogSelection::plainUntilNeeded_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << "I (12) boot: ok";
    QTest::newRow("words that wrap") << QString("wifi: scan done, ").repeated(30).trimmed();
    QTest::newRow("a token that breaks anywhere") << QString("0123456789abcdef").repeated(40);
    QTest::newRow("cyrillic and emoji")
        << QString::fromUtf16(u"мережа \U0001F4F6 підключена ").repeated(12).trimmed();
    QTest::newRow("tabs") << "a\tb\t\tc";
}

// A line is a plain Text until it needs an editor (a part of the selection), and looks the same
// either way: the row keeps its height, so selecting moves nothing.
void TestLogSelection::plainUntilNeeded()
{
    QFETCH(QString, text);
    SessionFixture fixture;
    LogWindow w(fixture);
    w.session->receive("before\n" + text.toUtf8() + "\nafter\n");
    QTRY_VERIFY(w.lineText(2));
    const auto editing = [&w](int row) { return inheritsClass(w.lineText(row), "QQuickTextEdit"); };
    const auto height = [&w] { return w.line(1)->height(); };
    QVERIFY(!editing(0) && !editing(1) && !editing(2));
    const qreal plainHeight = height();

    // Shift and the arrows from the end of "after": the last two lines take a part of the
    // selection.
    w.list->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window, Qt::Key_Up, Qt::ShiftModifier);
    QVERIFY(w.log->selection()->active());
    QVERIFY(!editing(0) && editing(1) && editing(2));
    QCOMPARE(w.lineText(1)->property("selectedText").toString(), text.mid(5));
    QCOMPARE(height(), plainHeight);
    // Cleared, the lines are plain again.
    QTest::keyClick(w.window, Qt::Key_Escape);
    QVERIFY(!w.log->selection()->active());
    QVERIFY(!editing(0) && !editing(1) && !editing(2));
    QCOMPARE(height(), plainHeight);
}

QTEST_MAIN(TestLogSelection)
#include "tst_logselection.moc"

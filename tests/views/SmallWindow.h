// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window at its smallest size, in a chosen language, walked page by page and popup by popup
// the way a user meets it.
#include "OpenWindow.h"
#include "common/KeyboardNavigation.h"
#include "common/Strings.h"
#include "shell/Page.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTranslator>
#include <QtQuickTest/quicktest.h>

#include <functional>
#include <memory>

inline void useLanguage(const QString &language)
{
    auto *app = QCoreApplication::instance();
    for (QTranslator *translator : app->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QCOMPARE(Strings::install(app, {language}), language);
}

// The window at its smallest size, over a session of its own.
struct SmallWindow
{
    explicit SmallWindow(bool connected, const QByteArray &page = {})
    {
        BoxConsole::Options quiet;
        quiet.bootBanner = false;
        box = fixture.startBox(QStringLiteral("ttyACM0"), quiet);
        w = std::make_unique<Window>(fixture, page);
        if (!w->window)
            return;
        w->window->resize(980, 640);
        w->window->show();
        w->session->setSelectedPort(fixture.path(QStringLiteral("ttyACM0")));
        if (connected)
            w->session->connect();
    }
    QQuickWindow *window() const { return w->window; }
    QQuickItem *focused() const { return w->window->activeFocusItem(); }
    QQuickItem *item(const char *name) const { return w->find(name); }

    SessionFixture fixture;
    BoxConsole *box = nullptr;
    std::unique_ptr<Window> w;
};

// Where an item is, for a failure message: its file, type, name and the start of its text.
inline QString where(const QQuickItem *item)
{
    QString type = QString::fromLatin1(item->metaObject()->className());
    type = type.section(QStringLiteral("_QMLTYPE_"), 0, 0).section(QStringLiteral("_QML_"), 0, 0);
    QString place = type;
    if (const QQmlContext *context = qmlContext(item))
        place = context->baseUrl().fileName() + QLatin1Char(' ') + type;
    if (!item->objectName().isEmpty())
        place += QStringLiteral(" \"") + item->objectName() + QLatin1Char('"');
    const QString symbol = item->property("name").toString();
    if (!symbol.isEmpty())
        place += QStringLiteral(" name=") + symbol;
    const QString text = item->property("text").toString();
    if (!text.isEmpty())
        place += QStringLiteral(" text=\"") + text.left(40) + QLatin1Char('"');
    return place;
}

// Pages make some of their parts over the frames after the first: waits until all are made.
inline bool settled(QQuickWindow *window)
{
    const auto loading = [window] {
        return !Window::findAllIn(window->contentItem(), stillLoading).isEmpty();
    };
    return QTest::qWaitFor([&] { return !loading(); }, 10000) && QQuickTest::qWaitForPolish(window);
}

// The popup's own item, the one placed in the window's overlay while it is open.
inline QQuickItem *popupItem(QObject *popup)
{
    auto *content = popup->property("contentItem").value<QQuickItem *>();
    return content ? content->parentItem() : nullptr;
}

// Opens every popup below root in turn (dialogs, and the lists of the pickers) and hands each
// to look while it shows. False when one would not open or close.
inline bool eachPopup(QObject *root, const std::function<void(QObject *, QQuickItem *)> &look)
{
    QObjectList popups = Window::findAllIn(root, [](const QObject *o) {
        return inheritsClass(o, "QQuickPopup") || inheritsClass(o, "QQuickComboBox");
    });
    for (QObject *&popup : popups) {
        if (inheritsClass(popup, "QQuickComboBox"))
            popup = popup->property("popup").value<QObject *>();
    }
    popups.removeAll(nullptr);
    for (QObject *popup : std::as_const(popups)) {
        if (popup->property("opened").toBool())
            continue;
        QMetaObject::invokeMethod(popup, "open");
        if (!QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 2000))
            return false;
        if (QQuickItem *item = popupItem(popup))
            look(popup, item);
        QMetaObject::invokeMethod(popup, "close");
        if (!QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 2000))
            return false;
    }
    return true;
}

// The rows of a test that looks at every page: each language, disconnected and connected.
inline void addEveryPageRows()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("connected");
    for (const char *language : {"en", "uk"}) {
        QTest::addRow("%s, not connected", language) << language << false;
        QTest::addRow("%s, connected to a box", language) << language << true;
    }
}

// Every page of the page table in turn, in the row's language, disconnected or connected to a box
// that has told its state, each handed to look once it has settled. Fails with what look found,
// each fault on a line of its own after its page's name.
inline void checkEveryPage(const std::function<void(SmallWindow &, QStringList &)> &look,
                           const char *failure)
{
    QFETCH(QString, language);
    QFETCH(bool, connected);
    useLanguage(language);
    SmallWindow s(connected);
    QVERIFY(s.window());
    QVERIFY(QTest::qWaitForWindowExposed(s.window()));
    if (connected) {
        QTRY_VERIFY(s.w->session->conn().isConnected());
        s.w->session->refreshState();
        QTRY_VERIFY(!s.w->session->state().fieldOrder.isEmpty());
    }
    QStringList faults;
    for (qsizetype index = 0; index < Pages::all().size(); ++index) {
        s.w->selectPage(int(index));
        QVERIFY(settled(s.window()));
        QStringList pageFaults;
        look(s, pageFaults);
        if (QTest::currentTestFailed())
            return;
        for (const QString &fault : std::as_const(pageFaults))
            faults.append(Pages::rawValue(Pages::all().at(index)) + QStringLiteral(": ") + fault);
    }
    faults.removeDuplicates();
    for (const QString &fault : std::as_const(faults))
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), failure);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SessionFixture.h"
#include "common/KeyboardNavigation.h"
#include "firmware/FirmwareFlasher.h"
#include "shell/AppWindow.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

// A user's hand on the real window: a click in the middle of an item, text typed key by key
// (any characters, not only those with a key of their own).
inline void click(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

inline void type(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Waits for the window's next frame: one asked for now is drawn after the events already posted
// (a list scrolled to its end a turn later, say) have been handled.
inline bool nextFrame(QQuickWindow *window)
{
    QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
    window->update();
    return drawn.wait(10000);
}

// One window over its own session, as the program opens it.
struct Window
{
    // tune changes the session's options (a LAN port, say) before it is made.
    explicit Window(SessionFixture &fixture, const QByteArray &page = {},
                    const std::function<void(BoxSession::Options &)> &tune = {})
        : session(made(fixture, tune)), flasher(*session)
    {
        if (page.isNull())
            qunsetenv("KITEWELL_PAGE");
        else
            qputenv("KITEWELL_PAGE", page);
        window = AppWindow::open(engine, session.get(), &flasher);
        qunsetenv("KITEWELL_PAGE");
    }

    static std::unique_ptr<BoxSession> made(SessionFixture &fixture,
                                            const std::function<void(BoxSession::Options &)> &tune)
    {
        BoxSession::Options options = fixture.options();
        if (tune)
            tune(options);
        return std::make_unique<BoxSession>(options);
    }

    template <typename T = QQuickItem> T *find(const char *name) const
    {
        return window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    // Every object of that name below root, once each, also items that a Repeater made, which
    // are children of their parent item only.
    static QObjectList findAllIn(QObject *root, const QString &name)
    {
        return findAllIn(root, [&name](const QObject *o) { return o->objectName() == name; });
    }
    // Every object below root that matches, once each.
    static QObjectList findAllIn(QObject *root, const std::function<bool(const QObject *)> &match)
    {
        QObjectList found;
        QSet<QObject *> seen;
        QObjectList todo{root};
        while (!todo.isEmpty()) {
            QObject *object = todo.takeFirst();
            if (!object || seen.contains(object))
                continue;
            seen.insert(object);
            if (match(object))
                found.append(object);
            todo.append(object->children());
            if (auto *item = qobject_cast<QQuickItem *>(object)) {
                for (QQuickItem *child : item->childItems())
                    todo.append(child);
            }
        }
        return found;
    }
    static QObject *findIn(QObject *root, const QString &name)
    {
        const QObjectList found = findAllIn(root, name);
        return found.isEmpty() ? nullptr : found.first();
    }
    // An item by name anywhere in the window, also one a Repeater made.
    template <typename T = QQuickItem> T *item(const char *name) const
    {
        return window ? qobject_cast<T *>(findIn(window->contentItem(), QString::fromLatin1(name)))
                      : nullptr;
    }
    QObject *page() const { return find("pageBody")->property("item").value<QObject *>(); }
    QString pageName() const { return page()->objectName(); }
    // The shown page's view model, as the page hands it out.
    template <typename T> T *pageModel() const
    {
        return page()->property("model").template value<T *>();
    }
    // A click in the middle of an item.
    void click(QQuickItem *target) const
    {
        const QPointF centre = target->mapToScene(QPointF(target->width(), target->height()) / 2);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
    // Keys for plain ASCII text, to whatever has the focus.
    void type(const QString &text) const
    {
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }
    void selectPage(int index) const
    {
        find<QObject>("sidebar")->setProperty("currentIndex", index);
        // The page left behind goes away at the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<BoxSession> session;
    FirmwareFlasher flasher;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
};

// A loader still making its item (Loader.Loading).
inline bool stillLoading(const QObject *object)
{
    return inheritsClass(object, "QQuickLoader") && object->property("status").toInt() == 2;
}

// Whether an item is made completely. A part made over later frames is in the window, named,
// before its bindings have all run (a field without its placeholder yet); its loader says when
// it is done.
inline bool made(const QQuickItem *item)
{
    if (!item || !item->window())
        return false;
    for (const QQuickItem *above = item; above; above = above->parentItem()) {
        if (stillLoading(above))
            return false;
    }
    return true;
}

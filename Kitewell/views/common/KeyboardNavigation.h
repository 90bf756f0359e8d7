// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// Whether object is of the named class or of one derived from it. Qt Quick's controls are known
// to the program by their class names only.
bool inheritsClass(const QObject *object, const char *className);

// How the keyboard travels through the window.
//
// Tab and Shift+Tab visit the regions in the order they are listed, each region's controls in
// their own order, and wrap from the last control back to the first. The regions need not follow
// the order of the items in the scene: the window lists the connection bar first, then the
// sidebar, then the page, although the sidebar is the first item of the split view. Focus inside
// a dialog or any other popup stays with Qt's own handling, which keeps Tab inside the popup.
//
// Whichever control takes the focus, by the keyboard or otherwise, is scrolled into view in every
// scrolling area around it, so the focus frame is never off screen.
//
//   KeyboardNavigation {
//       scope: split
//       regions: [connectionBar, sidebar, body]
//   }
class KeyboardNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Tab is handled here while the focus is on this item or below it.
    Q_PROPERTY(QQuickItem *scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(QQmlListProperty<QQuickItem> regions READ regions)

public:
    explicit KeyboardNavigation(QObject *parent = nullptr);

    QQuickItem *scope() const { return m_scope; }
    void setScope(QQuickItem *scope);
    QQmlListProperty<QQuickItem> regions();

    // The controls Tab visits, in travel order.
    QList<QQuickItem *> tabStops() const;
    // The control after (or before) `from`; null when nothing takes the focus.
    QQuickItem *next(QQuickItem *from, bool forward) const;

    // Scrolls every scrolling area around item so that the item is in view, with a small margin.
    static void bringIntoView(QQuickItem *item);

signals:
    void scopeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QQuickWindow *window);
    bool inScope(const QQuickItem *item) const;
    qsizetype regionOf(const QQuickItem *item) const;

    QPointer<QQuickItem> m_scope;
    QList<QQuickItem *> m_regions;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_focusWatch;
};

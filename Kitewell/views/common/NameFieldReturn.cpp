// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/NameFieldReturn.h"

#include <QKeyEvent>
#include <QQuickItem>

namespace {

// The field's name in Qt's file dialog, and the button box beside it in the dialog's footer.
constexpr char nameField[] = "fileNameTextField";

QObject *buttonBoxBeside(const QQuickItem *field)
{
    if (!field->parentItem())
        return nullptr;
    for (QQuickItem *item : field->parentItem()->childItems()) {
        if (item->inherits("QQuickDialogButtonBox"))
            return item;
    }
    return nullptr;
}

} // namespace

void NameFieldReturn::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    emit windowChanged();
}

bool NameFieldReturn::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: a window being destroyed still sends its hide event through here, and
    // reading the QPointer then would take a QWindow for a QQuickWindow.
    if (event->type() != QEvent::KeyPress || watched != m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const QQuickItem *focused = m_window->activeFocusItem();
    if (!focused || focused->objectName() != QLatin1StringView(nameField) ||
        focused->property("text").toString().trimmed().isEmpty())
        return false;
    QObject *box = buttonBoxBeside(focused);
    if (!box)
        return false;
    // The dialog acts on its buttons' clicks, not on the box's accepted().
    for (QObject *button : box->findChildren<QObject *>()) {
        if (button->inherits("QQuickAbstractButton") &&
            button->property("text").toString() == m_acceptText &&
            button->property("enabled").toBool()) {
            QMetaObject::invokeMethod(button, "clicked");
            return true;
        }
    }
    return false;
}

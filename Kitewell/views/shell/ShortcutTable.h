// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The window's keyboard shortcuts, in one table: the window's Shortcut items take their keys
// from it, the tooltips of the buttons they press name them, and the shortcuts list shows it.
// A constant table, so one object serves every file.
class ShortcutTable : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The list's rows, in order: {keys: "Ctrl+S" in the desktop's words, text: what it does}.
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)

public:
    using QObject::QObject;

    QVariantList rows() const;
    // The key sequence of an action ("save"), as Shortcut.sequence takes it; empty when the
    // table has no such action.
    Q_INVOKABLE static QString keys(const QString &action);
    // A button's tooltip: its text and, in brackets, the keys of the action.
    Q_INVOKABLE static QString tooltip(const QString &text, const QString &action);
};

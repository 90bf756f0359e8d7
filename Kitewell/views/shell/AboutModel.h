// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the About dialog says: the version and build (as the support report gives them), the Qt
// the program runs on, its licence and the folders it keeps things in.
class AboutModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString qtVersion READ qtVersion CONSTANT)
    Q_PROPERTY(QString licence READ licence CONSTANT)
    Q_PROPERTY(QString settingsFile READ settingsFile CONSTANT)
    Q_PROPERTY(QString logFolder READ logFolder CONSTANT)

public:
    using QObject::QObject;

    static QString version();
    static QString qtVersion();
    static QString licence() { return QStringLiteral("GPL-3.0-or-later"); }
    static QString settingsFile();
    // $XDG_STATE_HOME/kitewell/logs, ~/.local/state when the variable is unset or not absolute.
    static QString logFolder();
};

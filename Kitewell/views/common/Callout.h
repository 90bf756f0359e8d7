// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Palette.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// One notice row shared by several pages: a symbol in a tint colour beside a text that the
// caller has already localised. The QML component Callout.qml draws it.
struct Callout
{
    Q_GADGET
    QML_VALUE_TYPE(callout)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QColor tint MEMBER tint)
    Q_PROPERTY(QString text MEMBER text)

public:
    QString icon;
    QColor tint;
    QString text;

    bool operator==(const Callout &) const = default;
    QVariantMap toVariant() const
    {
        return {{QStringLiteral("icon"), icon},
                {QStringLiteral("tint"), tint},
                {QStringLiteral("text"), text}};
    }
};

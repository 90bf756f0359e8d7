#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The tint colours of the window's symbols, badges and notices.
namespace Tint {

inline QColor green()
{
    return QColor(0x28, 0xa7, 0x45);
}
inline QColor orange()
{
    return QColor(0xf0, 0x8c, 0x00);
}
inline QColor red()
{
    return QColor(0xe0, 0x35, 0x2b);
}
inline QColor purple()
{
    return QColor(0xa0, 0x4c, 0xd0);
}
inline QColor blue()
{
    return QColor(0x00, 0x7a, 0xff);
}
// The neutral secondary text colour.
inline QColor secondary()
{
    return QColor(0x80, 0x80, 0x86);
}

} // namespace Tint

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

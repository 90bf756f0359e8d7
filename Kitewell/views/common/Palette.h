// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The window's colours in one place: the tints of symbols, status dots and notice backgrounds, and
// the shades that coloured and secondary text takes so that it reads on the window's backgrounds
// (a contrast of at least 4.5:1), on a light palette and on a dark one.

// The tint colours of the window's symbols, badges and notices. Not for text: a text in one of
// these tones takes its Ink shade.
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
// The neutral grey of an unknown state.
inline QColor secondary()
{
    return QColor(0x80, 0x80, 0x86);
}

} // namespace Tint

namespace Ink {

// The tones text is drawn in besides the palette's own text colour.
enum class Tone
{
    red,
    orange,
    green,
    purple,
    accent,
    secondary
};
QList<Tone> tones();
const char *name(Tone tone);

// Whether a background is dark enough to want light text.
bool isDark(const QColor &background);
// The shade of a tone for text on that background.
QColor text(Tone tone, const QColor &background);
// The tone of one of the tint colours above (also blue for the accent), if it is one.
std::optional<Tone> toneOf(const QColor &tint);
// The fill behind highlighted (white) text: the selected page, a default button.
QColor highlight();
// A search match in a log line: dark text on yellow, whatever the line's own colour and the
// palette.
QColor matchText();
QColor matchFill();

// The contrast of two colours as the web's accessibility guidelines define it, 1 to 21.
double contrast(const QColor &a, const QColor &b);
// A colour with transparency laid over an opaque background.
QColor over(const QColor &fill, const QColor &background);

} // namespace Ink

// The text shades for QML, for the background they are drawn on: set `background` (the
// palette's window colour), read a tone; `textFor(tint)` gives the text shade of a tint colour.
class InkColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY backgroundChanged)
    Q_PROPERTY(QColor red READ red NOTIFY backgroundChanged)
    Q_PROPERTY(QColor orange READ orange NOTIFY backgroundChanged)
    Q_PROPERTY(QColor green READ green NOTIFY backgroundChanged)
    Q_PROPERTY(QColor purple READ purple NOTIFY backgroundChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY backgroundChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY backgroundChanged)
    Q_PROPERTY(QColor highlight READ highlight CONSTANT)

public:
    explicit InkColors(QObject *parent = nullptr);

    QColor background() const { return m_background; }
    void setBackground(const QColor &background);
    QColor red() const { return Ink::text(Ink::Tone::red, m_background); }
    QColor orange() const { return Ink::text(Ink::Tone::orange, m_background); }
    QColor green() const { return Ink::text(Ink::Tone::green, m_background); }
    QColor purple() const { return Ink::text(Ink::Tone::purple, m_background); }
    QColor accent() const { return Ink::text(Ink::Tone::accent, m_background); }
    QColor secondary() const { return Ink::text(Ink::Tone::secondary, m_background); }
    QColor highlight() const { return Ink::highlight(); }
    // The text shade of a tint colour; any other colour as it is.
    Q_INVOKABLE QColor textFor(const QColor &tint) const;

signals:
    void backgroundChanged();

private:
    QColor m_background = Qt::white;
};

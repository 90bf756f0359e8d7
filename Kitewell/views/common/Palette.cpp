// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Palette.h"

#include <QtMath>

#include <algorithm>

namespace Ink {

namespace {

// Picks text shades that stay readable on a given background. A table row ties each tone to its
// tint and to two text shades, and the luminance of the background decides which of the two is
// used. InkColors keeps one background and looks a shade up on each read, so a new background
// needs no recomputing, only the one change signal that makes QML read the tones again.
struct Shades
{
    Tone tone;
    const char *name;
    QColor tint;
    QColor onLight;
    QColor onDark;
};

// Each shade reads at 4.5:1 or better on the palette's window and base colours and on the light
// fills drawn over them (cards, drop rows, notices); the test of the palette checks every pair.
const QList<Shades> &table()
{
    // A row's place must equal its tone's numeric value, because shadesOf() uses that value as the
    // index; a new tone needs its row where the enum has it.
    static const QList<Shades> shades{
        {Tone::red, "red", Tint::red(), QColor(0xb3, 0x26, 0x1e), QColor(0xff, 0x8a, 0x80)},
        {Tone::orange, "orange", Tint::orange(), QColor(0x8a, 0x47, 0x00),
         QColor(0xff, 0xb4, 0x54)},
        {Tone::green, "green", Tint::green(), QColor(0x17, 0x69, 0x2c), QColor(0x6f, 0xdc, 0x8c)},
        {Tone::purple, "purple", Tint::purple(), QColor(0x7b, 0x2f, 0xa8),
         QColor(0xd7, 0xa6, 0xff)},
        {Tone::accent, "accent", Tint::blue(), QColor(0x0b, 0x5c, 0xad), QColor(0x8c, 0xc4, 0xff)},
        {Tone::secondary, "secondary", Tint::secondary(), QColor(0x5c, 0x5c, 0x63),
         QColor(0xb4, 0xb4, 0xba)},
    };
    return shades;
}

const Shades &shadesOf(Tone tone)
{
    const Shades &shades = table().at(qsizetype(tone));
    Q_ASSERT(shades.tone == tone); // the table is in the order of the tones
    return shades;
}

double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : qPow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

} // namespace

QList<Tone> tones()
{
    QList<Tone> all;
    for (const Shades &s : table())
        all.append(s.tone);
    return all;
}

const char *name(Tone tone)
{
    return shadesOf(tone).name;
}

bool isDark(const QColor &background)
{
    // Around 0.18 white text has a contrast of 1.05/0.23 and black text 0.23/0.05, both about 4.6,
    // and below it light text wins. Grey 0x70 comes to about 0.16 and counts as dark, 0x80 to
    // about 0.22 and does not.
    return luminance(background) < 0.18;
}

QColor text(Tone tone, const QColor &background)
{
    const Shades &s = shadesOf(tone);
    return isDark(background) ? s.onDark : s.onLight;
}

std::optional<Tone> toneOf(const QColor &tint)
{
    // rgb() leaves out the alpha, so a translucent tint still finds its tone.
    const QRgb rgb = tint.rgb();
    const auto found = std::find_if(table().cbegin(), table().cend(),
                                    [rgb](const Shades &s) { return s.tint.rgb() == rgb; });
    return found == table().cend() ? std::nullopt : std::optional<Tone>(found->tone);
}

QColor highlight()
{
    return QColor(0x2a, 0x6f, 0xb8);
}

QColor matchText()
{
    return QColor(0x1a, 0x1a, 0x1a);
}

QColor matchFill()
{
    return QColor(0xff, 0xdf, 0x5e);
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter; black and
    // white give 1.05/0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor over(const QColor &fill, const QColor &background)
{
    // Only the fill's alpha counts and the result is opaque: black at 0.25 over white gives 0.75
    // in each channel.
    const double a = fill.alphaF();
    const auto mix = [a](double f, double b) { return a * f + (1 - a) * b; };
    return QColor::fromRgbF(float(mix(fill.redF(), background.redF())),
                            float(mix(fill.greenF(), background.greenF())),
                            float(mix(fill.blueF(), background.blueF())));
}

} // namespace Ink

InkColors::InkColors(QObject *parent) : QObject(parent) {}

void InkColors::setBackground(const QColor &background)
{
    if (m_background == background)
        return;
    m_background = background;
    emit backgroundChanged();
}

QColor InkColors::textFor(const QColor &tint) const
{
    const auto tone = Ink::toneOf(tint);
    return tone ? Ink::text(*tone, m_background) : tint;
}

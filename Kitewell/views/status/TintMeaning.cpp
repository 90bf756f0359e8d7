// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/TintMeaning.h"

#include "common/Strings.h"

namespace TintMeaning {

QString key(const QColor &tint)
{
    // Greys and faint shades carry no alarm.
    const int hue = tint.hsvHue();
    // Qt reports a hue of -1 for greys, which have none.
    if (hue < 0 || tint.hsvSaturationF() < 0.3 || tint.valueF() < 0.3)
        return QStringLiteral("a11y.tone.note");
    // Red lies on both sides of 0 on the colour circle, so 350 and 10 are both errors.
    if (hue <= 15 || hue >= 330)
        return QStringLiteral("a11y.tone.error");
    if (hue <= 65)
        return QStringLiteral("a11y.tone.warning");
    // Hues from 66 to 74, between yellow and green, fall through to a note.
    if (hue >= 75 && hue <= 170)
        return QStringLiteral("a11y.tone.done");
    return QStringLiteral("a11y.tone.note");
}

} // namespace TintMeaning

TintWord::TintWord(QObject *parent) : QObject(parent) {}

void TintWord::setTint(const QColor &tint)
{
    if (m_tint == tint)
        return;
    m_tint = tint;
    emit tintChanged();
}

QString TintWord::text() const
{
    return Strings::text(TintMeaning::key(m_tint));
}

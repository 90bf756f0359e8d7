// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Theme.h"

#include <QFontDatabase>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTheme, "kitewell.views.theme")

namespace {

// A font that decides only its size and weight; the control it is set on gives the rest.
QFont sized(int pixelSize, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixelSize);
    if (bold)
        font.setBold(true);
    return font;
}

QFont fixedSized(int pixelSize)
{
    QFont font = Theme::fixedFamily();
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

Theme::Theme(QObject *parent)
    : QObject(parent), m_title(sized(24, true)), m_sectionTitle(sized(22, true)),
      m_subtitle(sized(18, true)), m_heading(sized(17, true)), m_headline(sized(15, true)),
      m_body(sized(13)), m_callout(sized(12)), m_caption(sized(11)), m_footnote(sized(10)),
      m_fixed(fixedFamily()), m_fixedCaption(fixedSized(m_caption.pixelSize())),
      m_fixedCallout(fixedSized(m_callout.pixelSize())),
      m_fixedBody(fixedSized(m_body.pixelSize())), m_consoleLine(m_fixedCallout)
{
    m_consoleLine.setStyleStrategy(
        QFont::StyleStrategy(m_consoleLine.styleStrategy() | QFont::PreferNoShaping));
}

QFont Theme::fixedFamily()
{
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFont font;
    // A platform without a fixed font of its own answers with its general font.
    if (system.families() == QFontDatabase::systemFont(QFontDatabase::GeneralFont).families()) {
        qCDebug(lcTheme) << "the desktop names no fixed-width font; using fontconfig's monospace";
        font.setFamilies({QStringLiteral("monospace")});
        font.setStyleHint(QFont::TypeWriter);
    } else {
        font.setFamilies(system.families());
    }
    return font;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Symbols.h"

#include <QFontDatabase>
#include <QHash>
#include <QLoggingCategory>

// Turns symbol names into one-character strings to be drawn in the bundled icon font. glyph()
// looks the code point up in a fixed table and fontFamily() registers the font on its first call;
// a caller needs both, since the character has its intended picture only in that family.
// SymbolGlyph holds a name and signals when it changes.
Q_LOGGING_CATEGORY(lcSymbols, "kitewell.views.symbols")

namespace {

// Symbol name as the pages use it -> code point in the icon font (its name in the font's own
// list in the comment).
const QHash<QString, char32_t> &table()
{
    // Built on the first call and shared by names() and glyph(). The code points lie in Unicode's
    // private use area, where other fonts may have no picture or a different one, so each value
    // has to match the bundled font.
    static const QHash<QString, char32_t> map{
        {QStringLiteral("stethoscope"), 0xf109},                       // medical_services
        {QStringLiteral("text.alignleft"), 0xe236},                    // format_align_left
        {QStringLiteral("wifi"), 0xe63e},                              // wifi
        {QStringLiteral("arrow.down.circle"), 0xf181},                 // arrow_circle_down
        {QStringLiteral("bolt.horizontal"), 0xea0b},                   // bolt
        {QStringLiteral("ev.charger"), 0xe56d},                        // ev_station
        {QStringLiteral("battery.75percent"), 0xebd4},                 // battery_5_bar
        {QStringLiteral("antenna.radiowaves.left.and.right"), 0xebba}, // cell_tower
        {QStringLiteral("trash"), 0xe872},                             // delete
        {QStringLiteral("network"), 0xeb2f},                           // lan
        {QStringLiteral("wrench.and.screwdriver"), 0xf10b},            // handyman
        {QStringLiteral("circle.fill"), 0xef4a},                       // circle
        {QStringLiteral("circle"), 0xe836},                            // radio_button_unchecked
        {QStringLiteral("arrow.triangle.2.circlepath"), 0xe627},       // sync
        {QStringLiteral("exclamationmark.triangle.fill"), 0xe002},     // warning
        {QStringLiteral("exclamationmark.triangle"), 0xf083},          // warning_amber
        {QStringLiteral("exclamationmark.octagon.fill"), 0xe160},      // report
        {QStringLiteral("xmark.octagon"), 0xe99a},                     // dangerous
        {QStringLiteral("cable.connector"), 0xe1e0},                   // usb
        {QStringLiteral("cable.connector.slash"), 0xe4fa},             // usb_off
        {QStringLiteral("doc.text.magnifyingglass"), 0xe880},          // find_in_page
        {QStringLiteral("arrow.down.doc"), 0xe2c4},                    // file_download
        {QStringLiteral("arrow.clockwise"), 0xe5d5},                   // refresh
        {QStringLiteral("arrow.clockwise.circle"), 0xf053},            // restart_alt
        {QStringLiteral("hourglass"), 0xe88b},                         // hourglass_empty
        {QStringLiteral("clock"), 0xe8b5},                             // schedule
        {QStringLiteral("eye"), 0xe8f4},                               // visibility
        {QStringLiteral("slider.horizontal.3"), 0xe429},               // tune
        {QStringLiteral("checkmark.seal"), 0xe8e8},                    // verified_user
        {QStringLiteral("checkmark.seal.fill"), 0xef76},               // verified
        {QStringLiteral("chevron.right"), 0xe5cc},                     // chevron_right
        {QStringLiteral("chevron.down"), 0xe5cf},                      // expand_more
        {QStringLiteral("keyboard"), 0xe312},                          // keyboard
        {QStringLiteral("info.circle"), 0xe88e},                       // info
    };
    return map;
}

} // namespace

namespace Symbols {

QStringList names()
{
    QStringList list = table().keys();
    // A QHash returns its keys in no fixed order; sorting makes the list the same on each run.
    list.sort();
    return list;
}

QString glyph(const QString &name)
{
    const auto it = table().constFind(name);
    // An unknown name gives an empty string, with no warning logged.
    if (it == table().constEnd())
        return {};
    const char32_t cp = *it;
    // The length of 1 is needed: cp is a single value with no terminating zero, which fromUcs4()
    // would otherwise search for past its end.
    return QString::fromUcs4(&cp, 1);
}

QString fontFamily()
{
    // The lambda runs once, so the font is registered once however often the family is asked for.
    // A failure is kept as well: the family then stays empty until the program ends, and the
    // warning appears a single time. The first call needs a running QGuiApplication, as the font
    // database depends on it.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/Kitewell/fonts/KitewellSymbols.ttf"));
        // addApplicationFont() returns -1 when it fails, and that id has no families, so the one
        // check for an empty list covers a failed load too.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            qCWarning(lcSymbols) << "the icon font could not be loaded";
            return QString();
        }
        return families.first();
    }();
    return family;
}

} // namespace Symbols

SymbolGlyph::SymbolGlyph(QObject *parent) : QObject(parent) {}

void SymbolGlyph::setName(const QString &name)
{
    // Setting the same name again emits nothing, which keeps bindings from being evaluated without
    // need. The name is not checked against the table here.
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

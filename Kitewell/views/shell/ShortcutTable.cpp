// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ShortcutTable.h"

#include "common/Strings.h"

#include <QKeySequence>
#include <QVariantMap>

#include <array>

namespace {

struct Row
{
    const char *action;
    // Qt's portable form; several keys of one action are listed together.
    const char *keys;
    const char *textKey;
};

// Ctrl+1 … Ctrl+9 are the first nine pages of the sidebar: the list shows them as one row.
constexpr std::array<Row, 13> table{{
    {"help", "F1", "shortcut.help"},
    {"pages", "Ctrl+1, Ctrl+9", "shortcut.pages"},
    {"previous", "Ctrl+PgUp", "shortcut.previous"},
    {"next", "Ctrl+PgDown", "shortcut.next"},
    {"refresh", "F5", "shortcut.refresh"},
    {"report", "Ctrl+Shift+R", "shortcut.report"},
    {"find", "Ctrl+F", "shortcut.find"},
    {"save", "Ctrl+S", "shortcut.save"},
    {"clear", "Ctrl+L", "shortcut.clear"},
    {"undo", "Ctrl+Z", "shortcut.undo"},
    {"close", "Esc", "shortcut.close"},
    {"quit", "Ctrl+Q", "shortcut.quit"},
    {"default", "Return", "shortcut.default"},
}};

const Row *find(const QString &action)
{
    for (const Row &row : table) {
        if (action == QLatin1StringView(row.action))
            return &row;
    }
    return nullptr;
}

// In the desktop's words ("Ctrl+PgDown"); the pages' row as a range.
QString shown(const Row &row)
{
    const QString keys = QKeySequence(QString::fromLatin1(row.keys), QKeySequence::PortableText)
                             .toString(QKeySequence::NativeText);
    if (QLatin1StringView(row.action) != u"pages")
        return keys;
    return keys.section(u',', 0, 0) + QStringLiteral(" … ") + keys.section(u',', 1).trimmed();
}

} // namespace

QVariantList ShortcutTable::rows() const
{
    QVariantList rows;
    for (const Row &row : table) {
        rows.append(
            QVariantMap{{QStringLiteral("keys"), shown(row)},
                        {QStringLiteral("text"), Strings::text(QString::fromLatin1(row.textKey))}});
    }
    return rows;
}

QString ShortcutTable::keys(const QString &action)
{
    const Row *row = find(action);
    return row ? QString::fromLatin1(row->keys) : QString();
}

QString ShortcutTable::tooltip(const QString &text, const QString &action)
{
    const Row *row = find(action);
    return row ? Strings::format(QStringLiteral("shortcut.tooltip"), {text, shown(*row)}) : text;
}

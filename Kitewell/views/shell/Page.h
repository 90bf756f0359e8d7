// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The window's pages, in sidebar order. The raw value of each case is its name.
enum class Page
{
    status,
    log,
    wifi,
    firmware,
    inverter,
    charger,
    battery,
    network,
    cleanup,
    lan,
    service
};

namespace Pages {

// Every page in sidebar order; built once.
const QList<Page> &all();
QString rawValue(Page page);
// Exact, case-sensitive match of a raw value; anything else is absent.
std::optional<Page> fromRawValue(QStringView raw);
// Name of the page's symbol image (see Symbols).
QString icon(Page page);
// The QML file that shows the page (a bare name, as the QML module knows it).
QString file(Page page);
// Key of the sidebar title: "page." + raw value.
QString titleKey(Page page);

} // namespace Pages

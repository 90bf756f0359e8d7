// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PortAdvice.h"

#include <QString>
#include <QStringList>

class QCoreApplication;

// The application's string table: id-based catalogues (English, Ukrainian) compiled from
// i18n/*.ts. A key without a text shows the key itself.
namespace Strings {

// Installs the catalogue of the first language of the list (in order of preference, named as
// QLocale::uiLanguages() names them) that has one ("uk-UA" falls back to "uk"), else the English
// one, and Qt's own catalogue of that language when the system has it; returns the catalogue's
// language, empty when none was found.
QString install(QCoreApplication *app, const QStringList &languages);
// The same for the system's user-interface languages.
QString install(QCoreApplication *app);

// The localised text of a key.
QString text(const QString &key);
// The localised text of a key used as a format: %1, %2... take the arguments in order.
// Placeholders without an argument stay; arguments without a placeholder are dropped.
QString format(const QString &key, const QStringList &args);
// The localised text of a sentence that was handed on as its key and arguments (see Advice).
QString text(const Advice &advice);
// Placeholder substitution alone, for texts that are already localised.
QString substitute(const QString &pattern, const QStringList &args);

} // namespace Strings

// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Strings.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Strings {

namespace {

bool installCatalogue(QCoreApplication *app, const QString &file)
{
    auto *translator = new QTranslator(app);
    if (translator->load(file)) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    delete translator;
    return false;
}

} // namespace

QString install(QCoreApplication *app, const QStringList &languages)
{
    // A language without a catalogue falls back to English rather than to raw keys.
    for (const QString &language : languages + QStringList{QStringLiteral("en")}) {
        // "uk-UA" names the catalogue "uk_UA", then "uk".
        const QString lang = QString(language).replace(u'-', u'_');
        for (const QString &name : {lang, lang.section(u'_', 0, 0)}) {
            const QString file = QStringLiteral(":/i18n/kitewell_") + name + QStringLiteral(".qm");
            if (!QFile::exists(file) || !installCatalogue(app, file))
                continue;
            // The words of Qt's own file dialog that Qt's catalogues lack, then Qt's own words
            // (the file dialog, standard buttons, system errors) in the same language, from the
            // system's Qt translations when they are installed; the last one installed is asked
            // first.
            installCatalogue(app,
                             QStringLiteral(":/i18n/qtdialogs_") + name + QStringLiteral(".qm"));
            installCatalogue(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                      QStringLiteral("/qt_") + name + QStringLiteral(".qm"));
            return name;
        }
    }
    return {};
}

QString install(QCoreApplication *app)
{
    // On Linux the system's languages are the LANGUAGE variable's list first, then the locale's.
    return install(app, QLocale::system().uiLanguages());
}

QString text(const QString &key)
{
    return qtTrId(key.toUtf8().constData());
}

QString substitute(const QString &pattern, const QStringList &args)
{
    return substitutePlaceholders(pattern, args);
}

QString format(const QString &key, const QStringList &args)
{
    return adviceText({key, args});
}

QString text(const Advice &advice)
{
    return adviceText(advice);
}

} // namespace Strings

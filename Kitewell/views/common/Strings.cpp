#include "common/Strings.h"

#include "PortAdvice.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Strings {

QStringList preferredLanguages(const QString &languageVariable, const QStringList &system)
{
    QStringList langs = languageVariable.split(u':', Qt::SkipEmptyParts);
    langs.append(system);
    langs.append(QStringLiteral("en"));
    for (QString &lang : langs) {
        // "uk_UA.UTF-8" and "uk-UA" both name the catalogue "uk_UA" (then "uk").
        lang = lang.section(u'.', 0, 0).section(u'@', 0, 0);
        lang.replace(u'-', u'_');
    }
    langs.removeAll(QString());
    langs.removeAll(QStringLiteral("C"));
    langs.removeAll(QStringLiteral("POSIX"));
    langs.removeDuplicates();
    return langs;
}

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
    for (const QString &lang : languages) {
        for (const QString &name : {lang, lang.section(u'_', 0, 0)}) {
            const QString file = QStringLiteral(":/i18n/kitewell_") + name + QStringLiteral(".qm");
            if (!QFile::exists(file) || !installCatalogue(app, file))
                continue;
            // Qt's own words (the file dialog, standard buttons, system errors) in the same
            // language, from the system's Qt translations when they are installed.
            installCatalogue(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                      QStringLiteral("/qt_") + name + QStringLiteral(".qm"));
            return name;
        }
    }
    return {};
}

QString install(QCoreApplication *app)
{
    return install(
        app, preferredLanguages(qEnvironmentVariable("LANGUAGE"), QLocale::system().uiLanguages()));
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
    return substitute(text(key), args);
}

} // namespace Strings

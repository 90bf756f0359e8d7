// SPDX-License-Identifier: GPL-3.0-or-later
// The window's navigation, symbols and string catalogues, without a window.
#include "BoxState.h"
#include "CommandCatalog.h"
#include "ConsoleParser.h"
#include "FirmwareFlash.h"
#include "LanCatalog.h"
#include "PortIdentity.h"
#include "common/Strings.h"
#include "common/Symbols.h"
#include "desktop/Preferences.h"
#include "log/LogShown.h"
#include "serial/SerialPort.h"
#include "shell/Page.h"
#include "shell/ShellModel.h"
#include "shell/ShortcutTable.h"
#include "shell/WindowMemory.h"

#include "PrivateSettings.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <algorithm>
#include <tuple>

// Checks page navigation, window placement, shortcuts, symbols and the two language catalogues by
// calling the models and tables directly and comparing their results. Table-driven tests come in
// pairs: the _data function fills named columns and its partner fetches them by the same names.
// State that could leak between tests is kept apart: preferences are cleared before each one, and
// a catalogue installed on the application is removed again before the results are compared. Some
// tests rely on no catalogue being installed, because they expect bare keys back.
// languageFromEnvironment starts this same executable again to run languageOfThisProcess, and the
// catalogue tests read the source tree named by KITEWELL_SOURCE_DIR.
class TestShell : public QObject
{
    Q_OBJECT

    // The user's own preferences are never read or written.
    PrivateSettings m_settings;

private slots:
    // Every test starts without preferences.
    void init() { Preferences::open().clear(); }
    void startPage_data();
    void startPage();
    void remembersTheUsersChoice();
    void windowPlacement_data();
    void windowPlacement();
    void shortcutTable();
    void pagesInSidebarOrder();
    void clearedSelectionShowsStatus();
    void everySymbolHasAGlyphInTheFont();
    void languageFromEnvironment_data();
    void languageFromEnvironment();
    void languageOfThisProcess();
    void everyKeyHasBothTexts();
    void bothTextsTakeTheSameArguments();
    void countedTextsHaveEveryPluralForm();
    void countsTakeTheirPluralForm_data();
    void countsTakeTheirPluralForm();
    void missingKeyShowsTheKey();
    void formatFillsPlaceholdersInOrder();
};

void TestShell::startPage_data()
{
    QTest::addColumn<QString>("chosenLast"); // empty: never chosen
    QTest::addColumn<QString>("start");      // the explicit start page's raw value
    QTest::addColumn<QString>("page");
    QTest::newRow("first start") << ""
                                 << ""
                                 << "status";
    QTest::newRow("chosen last") << "lan"
                                 << ""
                                 << "lan";
    QTest::newRow("explicit") << ""
                              << "service"
                              << "service";
    QTest::newRow("explicit wins") << "lan"
                                   << "log"
                                   << "log";
    // Raw values match by exact case: "Log" names no page, so the remembered "wifi" is used
    // instead.
    QTest::newRow("capital") << "wifi"
                             << "Log"
                             << "wifi";
    // An unknown start page with nothing remembered ends at the same default as a first start.
    QTest::newRow("unknown") << ""
                             << "settings"
                             << "status";
    // The value is not trimmed either, so " log" counts as unknown.
    QTest::newRow("padded") << "wifi"
                            << " log"
                            << "wifi";
}

// The window opens on the page asked for explicitly, else on the one the user chose last.
void TestShell::startPage()
{
    QFETCH(QString, chosenLast);
    QFETCH(QString, start);
    QFETCH(QString, page);
    // With an empty chosenLast no earlier model is made, so the preferences stay as empty as
    // init() left them.
    if (!chosenLast.isEmpty()) {
        // This model stands for the previous run. It is gone before the next one is built, so the
        // choice can reach that one only through what was stored.
        ShellModel before;
        before.setPage(chosenLast);
    }
    ShellModel shell;
    // Called for empty values too: an empty start page must leave the remembered or default page
    // in place.
    shell.setStartPage(start);
    QCOMPARE(shell.page(), page);
    QCOMPARE(shell.shownPage(), page);
    // The selected row is the page's position in Pages::all(), so the sidebar highlight agrees
    // with the page shown.
    QCOMPARE(shell.currentIndex(), Pages::all().indexOf(*Pages::fromRawValue(page)));
}

// Only the user's own choice is remembered: an explicit start page (a script's, a screenshot's)
// leaves the next start as it was. The LAN address outlives the model too.
void TestShell::remembersTheUsersChoice()
{
    {
        ShellModel shell;
        // Selecting a row is how the user chooses a page, so this is stored; setStartPage below is
        // not.
        shell.setCurrentIndex(Pages::all().indexOf(Page::firmware));
        shell.setLanAddress("192.168.4.7");
    }
    {
        ShellModel shell;
        QCOMPARE(shell.page(), "firmware");
        QCOMPARE(shell.lanAddress(), "192.168.4.7");
        shell.setStartPage("service");
        QCOMPARE(shell.page(), "service");
    }
    // A third start tells the two apart: had setStartPage("service") been stored, this model would
    // open on "service".
    ShellModel shell;
    QCOMPARE(shell.page(), "firmware");
    // Clearing the selection shows the status page and forgets nothing.
    shell.setCurrentIndex(-1);
    // A fresh model reads the stored choice while the other one still has its selection cleared,
    // which shows that -1 was not written over "firmware".
    QCOMPARE(ShellModel().page(), "firmware");
}

// The saved rectangle is used again only if it lies wholly inside one available screen and is not
// below the minimum size. Otherwise the position is dropped and the size starts again from the
// preferred one, limited by the screen and then by the minimum.
void TestShell::windowPlacement_data()
{
    QTest::addColumn<QRect>("saved"); // invalid: nothing saved
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QList<QRect>>("screens"); // available areas, the primary first
    QTest::addColumn<QRect>("geometry");       // invalid: the size only
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("reopenMaximized");

    // This must equal the preferred size that windowPlacement() passes to place(), or the rows
    // that expect it fail.
    const QSize preferred(1180, 760);
    const QList<QRect> big{QRect(0, 0, 1920, 1050)};
    const QList<QRect> two{QRect(0, 0, 1920, 1050), QRect(1920, 0, 1280, 1000)};
    const QList<QRect> small{QRect(0, 32, 1024, 736)};
    QTest::newRow("first start") << QRect() << false << big << QRect() << preferred << false;
    // Width and height are limited separately to the available area: 1180 becomes 1024 and 760
    // becomes 736.
    QTest::newRow("first start, small screen")
        << QRect() << false << small << QRect() << QSize(1024, 736) << false;
    // The minimum is applied after the screen's limit, so 960 by 600 is raised to 980 by 640 even
    // though that is larger than the screen.
    QTest::newRow("first start, screen below the minimum")
        << QRect() << false << QList<QRect>{QRect(0, 0, 960, 600)} << QRect() << QSize(980, 640)
        << false;
    QTest::newRow("restored") << QRect(100, 80, 1300, 900) << false << big
                              << QRect(100, 80, 1300, 900) << QSize(1300, 900) << false;
    // The second screen covers x from 1920 to 3199, and the window from 2000 to 3099 fits inside
    // it.
    QTest::newRow("on the second screen")
        << QRect(2000, 50, 1100, 800) << false << two << QRect(2000, 50, 1100, 800)
        << QSize(1100, 800) << false;
    QTest::newRow("second screen gone")
        << QRect(2000, 50, 1100, 800) << false << big << QRect() << preferred << false;
    // The window spans x from 1500 to 2599 and crosses the border at 1920. Neither screen holds it
    // whole, so its saved size is dropped along with its position.
    QTest::newRow("across two screens")
        << QRect(1500, 50, 1100, 800) << false << two << QRect() << preferred << false;
    // The saved 1400 by 900 is not shrunk in place: the position is dropped, and 1024 by 736 is
    // the preferred size cut to the screen.
    QTest::newRow("larger than the screen now")
        << QRect(0, 32, 1400, 900) << false << small << QRect() << QSize(1024, 736) << false;
    // A saved size that is too small is replaced by the preferred size, not raised to the minimum
    // of 980 by 640.
    QTest::newRow("below the minimum")
        << QRect(10, 40, 600, 400) << false << big << QRect() << preferred << false;
    // The normal geometry is kept beside the maximised flag, so the window has a size to return to
    // when it is no longer maximised.
    QTest::newRow("maximised") << QRect(100, 80, 1300, 900) << true << big
                               << QRect(100, 80, 1300, 900) << QSize(1300, 900) << true;
    // The flag survives although the geometry does not: the window reopens maximised, with the
    // preferred size behind it.
    QTest::newRow("maximised, screen gone")
        << QRect(2000, 50, 1100, 800) << true << big << QRect() << preferred << true;
}

void TestShell::windowPlacement()
{
    QFETCH(QRect, saved);
    QFETCH(bool, maximized);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, geometry);
    QFETCH(QSize, size);
    QFETCH(bool, reopenMaximized);
    std::optional<WindowMemory::Saved> stored;
    // A default QRect is invalid, which is how a row says that nothing was saved; stored then
    // stays empty, whatever the maximized column holds.
    if (saved.isValid())
        stored = WindowMemory::Saved{saved, maximized};
    const auto placement = WindowMemory::place(stored, screens, QSize(1180, 760), QSize(980, 640));
    // A missing geometry is compared as an invalid QRect, the same mark the table uses for "the
    // size only".
    QCOMPARE(placement.geometry.value_or(QRect()), geometry);
    QCOMPARE(placement.size, size);
    QCOMPARE(placement.maximized, reopenMaximized);
}

void TestShell::pagesInSidebarOrder()
{
    ShellModel shell;
    // The order is part of the check: it gives the sidebar rows, and other code reaches pages by
    // row number. The icons below are matched to these ids by position.
    const QStringList ids{"status",  "log",     "wifi",    "firmware", "inverter", "charger",
                          "battery", "network", "cleanup", "lan",      "service"};
    const QStringList icons{"stethoscope",
                            "text.alignleft",
                            "wifi",
                            "arrow.down.circle",
                            "bolt.horizontal",
                            "ev.charger",
                            "battery.75percent",
                            "antenna.radiowaves.left.and.right",
                            "trash",
                            "network",
                            "wrench.and.screwdriver"};
    QCOMPARE(shell.rowCount(), ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        const QModelIndex index = shell.index(i);
        QCOMPARE(index.data(ShellModel::IdRole).toString(), ids[i]);
        QCOMPARE(index.data(ShellModel::IconRole).toString(), icons[i]);
        // Without a catalogue the title is its key: "page." + raw value.
        QCOMPARE(index.data(ShellModel::TitleRole).toString(), "page." + ids[i]);
        // Raw values must survive the round trip to a page and back, since the chosen page is
        // named by its raw value.
        QCOMPARE(Pages::rawValue(*Pages::fromRawValue(ids[i])), ids[i]);
        // The window makes the body from this file: it must be in the QML module.
        const QString file = Pages::file(Pages::all().at(i));
        // The ":/" path looks in the resources built into the program, so a QML file left out of
        // the module fails here and not when its page is first opened.
        QVERIFY2(QFile::exists(":/Kitewell/" + file), qPrintable(file));
        shell.setCurrentIndex(i);
        QCOMPARE(shell.shownFile(), file);
    }
    // Pages may share a QML file: this one has a general command list and no view of its own.
    QCOMPARE(Pages::file(Page::charger), "CommandListView.qml");
}

void TestShell::clearedSelectionShowsStatus()
{
    ShellModel shell;
    QSignalSpy changed(&shell, &ShellModel::pageChanged);
    // Row 9, counted from 0, is "lan" in the sidebar order.
    shell.setCurrentIndex(9);
    QCOMPARE(shell.page(), "lan");
    // Selecting the current row again must not announce a change, so the count below stays at 1.
    shell.setCurrentIndex(9);
    QCOMPARE(changed.size(), 1);
    shell.setCurrentIndex(-1);
    // With no selection page() is empty while shownPage() falls back to "status", so the window
    // still has a body to show.
    QCOMPARE(shell.page(), QString());
    QCOMPARE(shell.shownPage(), "status");
    QCOMPARE(changed.size(), 2);
}

// The keys the window's shortcuts take are the ones the tooltips and the list name.
void TestShell::shortcutTable()
{
    QCOMPARE(ShortcutTable::keys("save"), "Ctrl+S");
    QCOMPARE(ShortcutTable::keys("report"), "Ctrl+Shift+R");
    // An unknown action gives empty keys, which tooltip() below relies on to return its text
    // without brackets.
    QCOMPARE(ShortcutTable::keys("no such action"), QString());
    QTranslator catalogue;
    // The list's texts are looked up by key. Without a catalogue they would come back as the keys
    // themselves and fail the "shortcut." check below.
    QVERIFY(catalogue.load(QStringLiteral(":/i18n/kitewell_uk.qm")));
    QCoreApplication::installTranslator(&catalogue);
    const QString tooltip = ShortcutTable::tooltip("Зберегти", "save");
    const QVariantList rows = ShortcutTable().rows();
    // The results are taken first and compared afterwards, because a failing QCOMPARE returns at
    // once and would skip this removal.
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(tooltip, "Зберегти (Ctrl+S)");
    QCOMPARE(ShortcutTable::tooltip("Copy", "no such action"), "Copy");
    QStringList keys;
    for (const QVariant &row : rows) {
        keys.append(row.toMap().value("keys").toString());
        QVERIFY(!row.toMap().value("text").toString().startsWith("shortcut."));
    }
    // The list may hold more rows than these. The texts are decoded as UTF-8 because of the
    // ellipsis in "Ctrl+1 … Ctrl+9".
    for (const char *expected :
         {"F1", "Ctrl+1 … Ctrl+9", "Ctrl+PgUp", "Ctrl+PgDown", "F5", "Ctrl+Shift+R", "Ctrl+F",
          "Ctrl+S", "Ctrl+L", "Ctrl+Z", "Esc", "Ctrl+Q"})
        QVERIFY2(keys.contains(QString::fromUtf8(expected)), expected);
}

void TestShell::everySymbolHasAGlyphInTheFont()
{
    // A family of its own: a desktop's copy of the original font never stands in for it.
    QCOMPARE(Symbols::fontFamily(), "Kitewell Symbols");
    // A raw font answers for this one file, without the fallback to other installed fonts that
    // could hide a missing glyph.
    QRawFont font(QStringLiteral(":/Kitewell/fonts/KitewellSymbols.ttf"), 16);
    QVERIFY(font.isValid());
    QStringList names = Symbols::names();
    // An icon named by a page but absent from the symbol table would leave its sidebar row without
    // a picture.
    for (Page page : Pages::all())
        QVERIFY2(names.contains(Pages::icon(page)), qPrintable(Pages::icon(page)));
    for (const QString &name : names) {
        const QString glyph = Symbols::glyph(name);
        // The emptiness test comes first because first() needs a non-empty list. toUcs4() gives a
        // whole code point where a QChar could hold just half of a surrogate pair.
        QVERIFY2(!glyph.isEmpty() && font.supportsCharacter(glyph.toUcs4().first()),
                 qPrintable(name));
    }
    QVERIFY(Symbols::glyph(QStringLiteral("no.such.symbol")).isEmpty());
}

void TestShell::languageFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("language"); // the LANGUAGE variable
    QTest::addColumn<QByteArray>("locale");   // the LANG variable
    QTest::addColumn<QString>("installed");
    QTest::newRow("system ukrainian") << QByteArray() << QByteArray("uk_UA.UTF-8") << "uk";
    // LANGUAGE takes precedence over LANG, so a Ukrainian system can still show English.
    QTest::newRow("LANGUAGE overrides") << QByteArray("en") << QByteArray("uk_UA.UTF-8") << "en";
    QTest::newRow("ukrainian with region")
        << QByteArray("uk_UA.UTF-8") << QByteArray("en_US.UTF-8") << "uk";
    // The list is tried in order: "de" has no catalogue, so "uk" is taken before "en".
    QTest::newRow("first known of a list")
        << QByteArray("de:uk:en") << QByteArray("en_US.UTF-8") << "uk";
    QTest::newRow("C locale") << QByteArray() << QByteArray("C") << "en";
    // A language without a catalogue falls back to English rather than to raw keys.
    QTest::newRow("unknown") << QByteArray("de") << QByteArray("fr_FR.UTF-8") << "en";
}

// The language as the program chooses it, from the environment as the system's locale reads it
// (once per process): each case runs languageOfThisProcess in a process of its own.
void TestShell::languageFromEnvironment()
{
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, locale);
    QFETCH(QString, installed);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LC_MESSAGES outrank LANG and would hide the row's value if the caller had set
    // them. LANGUAGE is removed so that an empty column really means unset.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    if (!language.isEmpty())
        env.insert("LANGUAGE", QString::fromLatin1(language));
    env.insert("LANG", QString::fromLatin1(locale));
    // This carries the expected language and is also the signal that stops the child from skipping
    // its test.
    env.insert("KITEWELL_EXPECT_LANGUAGE", installed);
    QProcess child;
    child.setProcessEnvironment(env);
    // Failure messages from both channels end up in one text, which the parent prints if the child
    // fails.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Qt Test takes a function name as an argument and runs that test alone, so the child does not
    // start further processes.
    child.start(QCoreApplication::applicationFilePath(), {"languageOfThisProcess"});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    // Both checks are needed: exitStatus() tells of a crash, while a failed test ends normally
    // with a non-zero exit code.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
}

void TestShell::languageOfThisProcess()
{
    const QString installed = qEnvironmentVariable("KITEWELL_EXPECT_LANGUAGE");
    // In an ordinary run the variable is unset, and installing a language here would leave it in
    // place for the later tests that expect bare keys.
    if (installed.isEmpty())
        QSKIP("run by languageFromEnvironment in a process of its own");
    QCOMPARE(Strings::install(QCoreApplication::instance()), installed);
    const QString title = Strings::text(QStringLiteral("page.status"));
    QCOMPARE(title, installed == u"uk" ? QStringLiteral("Стан") : QStringLiteral("Status"));
    // Qt's own words (the file dialog's buttons) follow the same language.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
             installed == u"uk" ? QStringLiteral("Скасувати") : QStringLiteral("Cancel"));
}

// Every key the program looks up has an English and a Ukrainian text: the keys built from the
// catalogues and tables, and every literal key in the sources.
void TestShell::everyKeyHasBothTexts()
{
    QStringList keys;
    for (Page page : Pages::all())
        keys.append(Pages::titleKey(page));
    for (LogFilter f : LogFilters::all())
        keys.append(LogFilters::labelKey(f));
    for (UsbChip chip : allUsbChips())
        keys.append(labelKey(chip));
    for (const BoxCommand &c : CommandCatalog::all()) {
        keys << c.titleKey() << c.detailKey();
        // The extra text depends on the risk: a destructive command needs ".erases", a changing
        // one ".risk", and other levels need neither. A destructive command with id "x" therefore
        // adds "cmd.x.erases".
        if (c.risk == Risk::destructive)
            keys.append("cmd." + c.id + ".erases");
        if (c.risk == Risk::change)
            keys.append("cmd." + c.id + ".risk");
    }
    for (CmdSection section : allCmdSections())
        keys << "section." + rawValue(section) + ".title"
             << "section." + rawValue(section) + ".intro";
    for (const LanAction &a : LanCatalog::all())
        keys << a.titleKey() << a.detailKey();
    for (LineMode mode : allLineModes())
        keys.append("service.line_mode." + rawValue(mode));
    for (const BoxState::CuratedField &f : BoxState::curated())
        keys.append(f.labelKey);
    // Reason codes and signal readings are numbers turned into keys, so sample values are passed
    // through the functions. Codes that share a key do no harm, as duplicates are removed later.
    for (int code : {1, 2, 4, 5, 15, 200, 201, 202, 203})
        keys.append(ConsoleParser::wifiReasonKey(code));
    for (int rssi : {-50, -65, -75, -90})
        keys.append(BoxState::signalKey(rssi));
    keys.append(FirmwareFlash::failKeys());

    // Literal keys in the sources, by their prefixes.
    static const QRegularExpression literal(QStringLiteral(
        "\"((?:log|bar|cmd|confirm|err|fw|lan|page|param|port|section|service|about|shortcut|"
        "status|summary|wifi|field|signal|help|report|file|close|notice|dialog)\\.[a-z0-9_.]*[a-z0-"
        "9_])\""));
    // Without the source directory the scan would have nothing to read, so an unset variable fails
    // the test outright.
    const QString root = qEnvironmentVariable("KITEWELL_SOURCE_DIR");
    QVERIFY(!root.isEmpty());
    for (const char *dir : {"KitewellCore", "Kitewell"}) {
        QDirIterator it(root + u'/' + QLatin1StringView(dir), {"*.cpp", "*.h", "*.qml"},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // A match needs a quoted string of lower-case letters, digits, underscores and dots
            // that does not end in a dot. "page.status" is taken, but a fragment such as
            // "section." is not, which is why the keys built from parts are collected above.
            auto matches = literal.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext())
                keys.append(matches.next().captured(1));
        }
    }
    keys.removeDuplicates();
    // Guards against a scan that quietly found little: a wrong directory yields no files and no
    // error, and the check below would then pass on too few keys.
    QVERIFY(keys.size() > 300);

    for (const char *language : {"en", "uk"}) {
        QTranslator catalogue;
        QVERIFY(catalogue.load(QStringLiteral(":/i18n/kitewell_%1.qm").arg(language)));
        QStringList missing;
        for (const QString &key : keys) {
            // The catalogue is asked directly, without being installed. Its texts are found by id
            // alone, hence no context, and an entry left empty counts as missing just like an
            // absent one.
            if (catalogue.translate(nullptr, key.toUtf8().constData()).isEmpty())
                missing.append(key);
        }
        // The missing keys are gathered first, so one failure names them all for that language.
        QVERIFY2(missing.isEmpty(),
                 qPrintable(language + QStringLiteral(": ") + missing.join(u' ')));
    }
}

namespace {

// One catalogue source: key to text, and key to the plural forms of each counted text.
struct Catalogue
{
    // For a counted text this holds its plural forms joined together, so a placeholder found in
    // one form counts for the whole text.
    QHash<QString, QString> texts;
    QHash<QString, QStringList> forms;
};

// Walks the XML once and remembers the id and kind of the latest message, which the translation
// elements inside it then use. A file that cannot be opened gives an empty catalogue; the callers
// notice through their checks on size or on a known key.
Catalogue readCatalogue(const QString &path)
{
    Catalogue out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QString id;
    bool counted = false;
    // atEnd() is also true after a parse error, so a malformed file ends the loop with the entries
    // read up to that point.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"message") {
            id = xml.attributes().value("id").toString();
            // A counted message keeps its words in numerusform children. Its translation element
            // must be left unread below, because readElementText() would reach those children and
            // fail.
            counted = xml.attributes().value("numerus") == u"yes";
        } else if (xml.name() == u"translation" && !counted) {
            out.texts.insert(id, xml.readElementText());
        } else if (xml.name() == u"numerusform") {
            out.forms[id].append(xml.readElementText());
            // Every form's placeholders count.
            out.texts[id] += out.forms[id].last();
        }
    }
    return out;
}

QStringList placeholders(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("%(\\d+|n)"));
    QStringList found;
    auto matches = number.globalMatch(text);
    while (matches.hasNext())
        found.append(matches.next().captured());
    // Sorting and removing duplicates leaves which placeholders occur, not where or how often: "%2
    // of %1" and "%1 %2 %1" both give %1 and %2, so a translation may reorder its words.
    found.sort();
    found.removeDuplicates();
    return found;
}

} // namespace

// A translation that loses a placeholder drops a value (a count, a path) from the window.
void TestShell::bothTextsTakeTheSameArguments()
{
    const QString dir = qEnvironmentVariable("KITEWELL_SOURCE_DIR") + QStringLiteral("/i18n/");
    const auto english = readCatalogue(dir + QStringLiteral("kitewell_en.ts")).texts;
    const auto ukrainian = readCatalogue(dir + QStringLiteral("kitewell_uk.ts")).texts;
    // Two unreadable files would give two equal, empty catalogues and pass the comparison below.
    QVERIFY(english.size() > 300);
    // The same keys are required first, so the loop below can walk the English texts alone without
    // overlooking a Ukrainian one.
    QCOMPARE(QSet<QString>(english.keyBegin(), english.keyEnd()),
             QSet<QString>(ukrainian.keyBegin(), ukrainian.keyEnd()));
    QStringList differ;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        if (placeholders(it.value()) != placeholders(ukrainian.value(it.key())))
            differ.append(it.key());
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(u' ')));
}

// English has two plural forms (1 line, 2 lines), Ukrainian three (1 і 21 рядок, 2 рядки, 5
// рядків): a counted text lacking one shows another form's words, or nothing, for some counts.
void TestShell::countedTextsHaveEveryPluralForm()
{
    const QString dir = qEnvironmentVariable("KITEWELL_SOURCE_DIR") + QStringLiteral("/i18n/");
    const auto english = readCatalogue(dir + QStringLiteral("kitewell_en.ts")).forms;
    const auto ukrainian = readCatalogue(dir + QStringLiteral("kitewell_uk.ts")).forms;
    // A known counted key shows that plural forms were read at all; empty results for both
    // languages would otherwise agree.
    QVERIFY(english.contains(QStringLiteral("log.count")));
    QCOMPARE(QSet<QString>(english.keyBegin(), english.keyEnd()),
             QSet<QString>(ukrainian.keyBegin(), ukrainian.keyEnd()));
    QStringList faults;
    for (const auto &[language, catalogue, count] :
         {std::tuple{"en", &english, 2}, std::tuple{"uk", &ukrainian, 3}}) {
        for (auto it = catalogue->cbegin(); it != catalogue->cend(); ++it) {
            // Each form is checked for %n by itself. The placeholder test cannot see this, since
            // it works on the joined forms, where one form's %n hides its absence from another.
            const bool counted = std::all_of(
                it->cbegin(), it->cend(), [](const QString &form) { return form.contains(u"%n"); });
            if (it->size() != count || !counted)
                faults.append(QLatin1StringView(language) + u' ' + it.key());
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u", ")));
}

void TestShell::countsTakeTheirPluralForm_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // The leading 1 is the substituted argument, and the number after "of" is the count that
    // chooses the plural form.
    QTest::newRow("en 1") << "en" << 1 << "1 of 1 line";
    QTest::newRow("en 21") << "en" << 21 << "1 of 21 lines";
    QTest::newRow("en 0") << "en" << 0 << "1 of 0 lines";
    QTest::newRow("uk 1") << "uk" << 1 << "1 з 1 рядка";
    // 21 takes the same form as 1 in Ukrainian, but 11 below does not, so a rule that looked at
    // the last digit alone would fail one of these rows.
    QTest::newRow("uk 21") << "uk" << 21 << "1 з 21 рядка";
    // After "з" the words for 2 and for 5 are spelt alike, so these rows cannot tell those two
    // forms apart.
    QTest::newRow("uk 2") << "uk" << 2 << "1 з 2 рядків";
    QTest::newRow("uk 5") << "uk" << 5 << "1 з 5 рядків";
    QTest::newRow("uk 11") << "uk" << 11 << "1 з 11 рядків";
    QTest::newRow("uk 0") << "uk" << 0 << "1 з 0 рядків";
}

// The log's count, as the Log page shows it.
void TestShell::countsTakeTheirPluralForm()
{
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(QString, text);
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/i18n/kitewell_%1.qm").arg(language)));
    QCoreApplication::installTranslator(&catalogue);
    // qtTrId goes first: it picks the form for the count and fills %n, leaving %1 for substitute.
    // For "en" and 21 the result is "1 of 21 lines".
    const QString shown = Strings::substitute(qtTrId("log.count", count), {"1"});
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(shown, text);
}

void TestShell::missingKeyShowsTheKey()
{
    QCOMPARE(Strings::text(QStringLiteral("no.such.key")), QStringLiteral("no.such.key"));
    // Arguments without a placeholder to fill are dropped, so a missing key still comes back
    // unchanged.
    QCOMPARE(Strings::format(QStringLiteral("no.such.key"), {"x"}), QStringLiteral("no.such.key"));
}

void TestShell::formatFillsPlaceholdersInOrder()
{
    QCOMPARE(Strings::substitute("%2 of %1", {"a", "b"}), "b of a");
    // A placeholder may be used more than once, and one without an argument stays visible: two
    // values leave %3 as it is.
    QCOMPARE(Strings::substitute("%1%1 %3", {"x", "y"}), "xx %3");
    // Inserted values are not searched again, so a value that itself contains "%2" is shown as
    // written, and a percent sign without a number is left alone.
    QCOMPARE(Strings::substitute("100% %1", {"%2"}), "100% %2");
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Saving through the window's real save dialog: Qt's own file dialog (there is no native one
// offscreen), driven as a user would: type a name, press Save, find the file. A save that fails
// shows an alert that says where and why.
#include "OpenWindow.h"
#include "common/Strings.h"
#include "log/LogModel.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

QQuickItem *visibleItem(QQuickWindow *window, const char *objectName)
{
    for (QQuickItem *item : window->findChildren<QQuickItem *>(QString::fromLatin1(objectName))) {
        if (item->isVisible())
            return item;
    }
    return nullptr;
}

// Qt's own file dialog, once it is open: its name field and its buttons by their text.
struct OpenDialog
{
    QQuickItem *nameField = nullptr;
    QHash<QString, QQuickItem *> buttons;

    static OpenDialog find(QQuickWindow *window)
    {
        OpenDialog dialog;
        dialog.nameField = visibleItem(window, "fileNameTextField");
        if (!dialog.nameField)
            return dialog;
        // The buttons sit in the dialog's footer, beside the name field.
        for (QQuickItem *item : dialog.nameField->parentItem()->findChildren<QQuickItem *>()) {
            if (item->inherits("QQuickAbstractButton") && item->isVisible())
                dialog.buttons.insert(item->property("text").toString(), item);
        }
        return dialog;
    }
};

} // namespace

class TestSaveDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typedNameIsSaved_data();
    void typedNameIsSaved();
    void replacingAFileAsksFirst_data();
    void replacingAFileAsksFirst();
    void failedSaveIsShown_data();
    void failedSaveIsShown();
    void dialogWordsInTheLanguage_data();
    void dialogWordsInTheLanguage();

private:
    // Opens the page's save dialog: the log page's Save button, or the report button.
    OpenDialog openDialog(Window &w, const QString &what);
    // Opens it over a log of one line, types the name over the proposed one and presses Save.
    bool saveAs(Window &w, const QString &what, const QString &name);
    QString home() const { return m_home.path(); }
    // The program's texts and Qt's own in one language, instead of the ones installed before.
    static QString useLanguage(const QString &language);

    QTemporaryDir m_home;
};

void TestSaveDialog::initTestCase()
{
    // The dialog starts in the documents folder, else at home: here, an empty folder.
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(".config").toUtf8());
}

void TestSaveDialog::init()
{
    QCOMPARE(useLanguage("en"), "en");
}

void TestSaveDialog::cleanup()
{
    for (const QString &name : QDir(home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QFileInfo(m_home.filePath(name)).isDir() ? QDir(m_home.filePath(name)).removeRecursively()
                                                 : QFile::remove(m_home.filePath(name));
}

QString TestSaveDialog::useLanguage(const QString &language)
{
    auto *app = QCoreApplication::instance();
    for (QTranslator *translator : app->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    return Strings::install(app, {language});
}

OpenDialog TestSaveDialog::openDialog(Window &w, const QString &what)
{
    if (!w.window)
        return {};
    w.window->show();
    if (!QTest::qWaitForWindowExposed(w.window))
        return {};
    click(w.window, w.find(what == u"log" ? "saveButton" : "reportButton"));
    OpenDialog dialog;
    const bool open = QTest::qWaitFor([&] {
        dialog = OpenDialog::find(w.window);
        return dialog.nameField && dialog.buttons.size() >= 2;
    });
    return open ? dialog : OpenDialog{};
}

bool TestSaveDialog::saveAs(Window &w, const QString &what, const QString &name)
{
    w.session->receive("first line\n");
    const OpenDialog dialog = openDialog(w, what);
    if (!dialog.nameField || !dialog.buttons.contains("Save"))
        return false;
    dialog.nameField->forceActiveFocus();
    QMetaObject::invokeMethod(dialog.nameField, "selectAll");
    type(w.window, name);
    click(w.window, dialog.buttons.value("Save"));
    return true;
}

// The name typed into the dialog is the file written, with all of the page's text.
void TestSaveDialog::typedNameIsSaved_data()
{
    QTest::addColumn<QString>("what"); // the log page's Save, or the report button
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("proposed"); // how the proposed name begins

    QTest::newRow("log") << "log"
                         << "typed.log"
                         << "larkspan-console-";
    QTest::newRow("log into a subfolder") << "log"
                                          << "sub/typed.log"
                                          << "larkspan-console-";
    QTest::newRow("log, hash and letters") << "log"
                                           << "звіт #2.log"
                                           << "larkspan-console-";
    QTest::newRow("report") << "report"
                            << "report.txt"
                            << "larkspan-LN-42-";
}

void TestSaveDialog::typedNameIsSaved()
{
    QFETCH(QString, what);
    QFETCH(QString, typed);
    QFETCH(QString, proposed);
    SessionFixture fixture;
    QVERIFY(QDir(home()).mkdir("sub"));
    Window w(fixture, "log");
    w.session->receive("dev=LN-42\nfirst line\nsecond line\n");

    const OpenDialog dialog = openDialog(w, what);
    QVERIFY(dialog.nameField);
    QVERIFY2(dialog.nameField->property("text").toString().startsWith(proposed),
             qPrintable(dialog.nameField->property("text").toString()));
    QVERIFY2(dialog.buttons.contains("Save"), qPrintable(dialog.buttons.keys().join(u',')));

    dialog.nameField->forceActiveFocus();
    QMetaObject::invokeMethod(dialog.nameField, "selectAll");
    type(w.window, typed);
    click(w.window, dialog.buttons.value("Save"));

    const QString path = m_home.filePath(typed);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 10000);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString expected = what == u"log" ? BoxSession::logText(w.session->lines()) + u'\n'
                                            : QGuiApplication::clipboard()->text();
    QVERIFY(expected.contains("second line"));
    QCOMPARE(QString::fromUtf8(file.readAll()), expected);
    QVERIFY(!visibleItem(w.window, "saveFailedAlert"));
}

// Qt's own dialog replaces a file without a word: the program asks once itself, and a no leaves
// the file as it was.
void TestSaveDialog::replacingAFileAsksFirst_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("answer"); // the button of the program's question
    QTest::addColumn<bool>("replaced");
    QTest::newRow("log, kept") << "log"
                               << "confirmCancel" << false;
    QTest::newRow("log, replaced") << "log"
                                   << "confirmYes" << true;
    QTest::newRow("report, kept") << "report"
                                  << "confirmCancel" << false;
}

void TestSaveDialog::replacingAFileAsksFirst()
{
    QFETCH(QString, what);
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    SessionFixture fixture;
    const QString path = m_home.filePath("there.txt");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("what was there\n");
    old.close();
    Window w(fixture, "log");
    QVERIFY(saveAs(w, what, "there.txt"));

    auto *question = w.window->findChild<QObject *>("confirmDialog");
    QVERIFY(question);
    QTRY_VERIFY(question->property("opened").toBool());
    const QString message = Window::findIn(question, "confirmMessage")->property("text").toString();
    QVERIFY2(message.contains("there.txt"), qPrintable(message));
    QMetaObject::invokeMethod(Window::findIn(question, qPrintable(answer)), "clicked");
    QTRY_VERIFY(!question->property("opened").toBool());
    // Read anew each time: a save puts a new file in the old one's place.
    const auto content = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    if (replaced)
        QTRY_VERIFY(content().contains("first line"));
    else
        QCOMPARE(content(), QByteArray("what was there\n"));
    QVERIFY(!visibleItem(w.window, "saveFailedAlert"));
}

// A save that fails shows an alert in the window with the place and the cause; the report's
// says that the report is still on the clipboard.
void TestSaveDialog::failedSaveIsShown_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("log") << "log";
    QTest::newRow("report") << "report";
}

void TestSaveDialog::failedSaveIsShown()
{
    QFETCH(QString, what);
    SessionFixture fixture;
    Window w(fixture, "log");
    QVERIFY(saveAs(w, what, "missing/x.txt"));

    QQuickItem *text = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((text = visibleItem(w.window, "saveFailedText")), 10000);
    const QString message = text->property("text").toString();
    QVERIFY2(message.contains(m_home.filePath("missing/x.txt")), qPrintable(message));
    QVERIFY2(message.contains("No such file or directory"), qPrintable(message));
    QCOMPARE(message.endsWith("The report is still on the clipboard."), what == u"report");
    QVERIFY(!QFile::exists(m_home.filePath("missing")));
}

// The dialog's own words follow the program's language, also those Qt's catalogue lacks; the
// accept button says Save.
void TestSaveDialog::dialogWordsInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("accept");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QStringList>("labels"); // beside the name field and the filter
    QTest::newRow("en") << "en"
                        << "Save"
                        << "Cancel" << QStringList{"File name", "Filter"};
    QTest::newRow("uk") << "uk"
                        << "Зберегти"
                        << "Скасувати" << QStringList{"Назва файлу", "Фільтр"};
}

void TestSaveDialog::dialogWordsInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, accept);
    QFETCH(QString, cancel);
    QFETCH(QStringList, labels);
    SessionFixture fixture;
    QCOMPARE(useLanguage(language), language);

    Window w(fixture, "log");
    const OpenDialog dialog = openDialog(w, "log");
    QVERIFY(dialog.nameField);
    QStringList texts;
    for (QQuickItem *item : dialog.nameField->parentItem()->findChildren<QQuickItem *>()) {
        if (item->inherits("QQuickLabel"))
            texts.append(item->property("text").toString());
    }
    for (const QString &label : labels)
        QVERIFY2(texts.contains(label), qPrintable(texts.join(u',')));
    QCOMPARE(QSet<QString>(dialog.buttons.keyBegin(), dialog.buttons.keyEnd()),
             (QSet<QString>{accept, cancel}));
    click(w.window, dialog.buttons.value(cancel));
    QTRY_VERIFY(!visibleItem(w.window, "fileNameTextField"));
    QVERIFY(QDir(home()).isEmpty());
}

QTEST_MAIN(TestSaveDialog)
#include "tst_savedialog.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnsweringAsker.h"
#include "Redactor.h"
#include "SessionFixture.h"
#include "bar/ReportSaver.h"
#include "cards/CommandCardModel.h"
#include "common/ConsoleInput.h"
#include "common/DialogAsker.h"
#include "common/Strings.h"
#include "log/LogModel.h"
#include "service/ServiceConsoleModel.h"
#include "wifi/WifiModel.h"

#include <QClipboard>
#include <QDirIterator>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;

namespace {

// Everything the program prints while the test runs, through its logging categories too.
QStringList g_messages;
QtMessageHandler g_previousHandler = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The simulated box's own notes are the box's, not the program's.
    if (!QByteArrayView(context.category ? context.category : "").startsWith("kitewell.boxsim"))
        g_messages.append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// A secret as a user might type one: printable ASCII (quotes and backslashes too), Cyrillic
// letters and single spaces between words, bytes UTF-8 bytes long; no space at either end.
QString randomSecret(QRandomGenerator &random, qsizetype bytes)
{
    QString secret;
    qsizetype size = 0;
    while (size < bytes) {
        const quint32 pick = random.bounded(100);
        const bool roomForTwo = size + 2 <= bytes;
        const bool spaceFits = !secret.isEmpty() && !secret.endsWith(u' ') && size + 1 < bytes;
        QChar c;
        if (pick < 12 && spaceFits)
            c = u' ';
        else if (pick < 40 && roomForTwo)
            c = QChar(0x0430 + random.bounded(32)); // а..я
        else
            c = QChar(char16_t(random.bounded(33, 127)));
        secret.append(c);
        size += QString(c).toUtf8().size();
    }
    return secret;
}

// A save dialog that names the file it is told.
class FileTarget : public AnsweringAsker
{
public:
    QString path;

protected:
    QCoro::Task<QUrl> askFile(FileQuestion) override { co_return QUrl::fromLocalFile(path); }
};

} // namespace

// Secrets typed into every field that takes one never come out in clear: not in the log, the
// last command, a history, a confirmation, an answer shown, the report, a saved file, the
// preferences or the program's own messages, also when the box echoes every line it gets.
class TestSecretLeak : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void typedSecretsStayHidden();
    void shortSecretsHiddenInTheirEcho_data();
    void shortSecretsHiddenInTheirEcho();

private:
    quint32 m_seed = 0;
};

void TestSecretLeak::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
    // KITEWELL_SEED repeats a failed run.
    bool given = false;
    m_seed = qEnvironmentVariableIntValue("KITEWELL_SEED", &given);
    if (!given)
        m_seed = QRandomGenerator::global()->generate();
    g_previousHandler = qInstallMessageHandler(keepMessage);
}

void TestSecretLeak::cleanupTestCase()
{
    qInstallMessageHandler(g_previousHandler);
}

void TestSecretLeak::typedSecretsStayHidden()
{
    QRandomGenerator random(m_seed);
    const QString seedNote = QStringLiteral("seed %1 (KITEWELL_SEED=%1 repeats it)").arg(m_seed);

    BoxConsole::Options boxOptions;
    boxOptions.echo = true;
    boxOptions.bootBanner = false;
    ConnectedBox rig(boxOptions, [](BoxSession::Timings &timings) {
        timings.reportPacing = 30ms;
        timings.answerTimeout = 1h;
    });
    QVERIFY(rig.box);
    QTRY_VERIFY_WITH_TIMEOUT(rig.session->conn().isConnected(), 10000);
    BoxSession &session = *rig.session;

    // The questions are answered as the user would, after the test has read them.
    DialogAsker asker;
    WifiModel wifi;
    wifi.setSession(&session);
    wifi.setAsker(&asker);
    wifi.setFollowUp(1h);
    CommandCardModel charger;
    charger.setSession(&session);
    charger.setAsker(&asker);
    charger.setCommandId(QStringLiteral("evse_creds"));
    ServiceConsoleModel console;
    console.setSession(&session);
    console.setAsker(&asker);
    console.setUnlocked(true);
    LogModel log;
    log.setSession(&session);
    ConsoleInput quick;
    quick.setSession(&session);

    QStringList secrets;
    QStringList shown; // texts the pages showed along the way
    // Each field once: types the secret and sends it as the user would, then the line that must
    // have reached the box.
    const QList<std::pair<const char *, std::function<QString(const QString &)>>> fields{
        {"Wi-Fi passphrase",
         [&](const QString &secret) {
             wifi.setSsid(QStringLiteral("Site-Net"));
             wifi.setPassword(secret);
             wifi.start();
             shown << asker.message() << wifi.ssidError() << wifi.passwordError();
             asker.yes();
             shown << wifi.outcome();
             return QStringLiteral("wifi Site-Net ") + secret;
         }},
        {"charger password",
         [&](const QString &secret) {
             charger.setValue(QStringLiteral("user"), QStringLiteral("admin"));
             charger.setValue(QStringLiteral("pass"), secret);
             charger.start();
             shown << charger.detail() << charger.error();
             asker.yes();
             return QStringLiteral("evse creds admin ") + secret;
         }},
        {"token",
         [&](const QString &secret) {
             console.input()->setText(QStringLiteral("token ") + secret);
             console.input()->submit();
             shown << asker.message();
             asker.yes();
             return QStringLiteral("token ") + secret;
         }},
        {"hardware write",
         [&](const QString &secret) {
             console.input()->setText(QStringLiteral("hw write ") + secret);
             console.input()->submit();
             shown << asker.message();
             asker.yes();
             return QStringLiteral("hw write ") + secret;
         }},
        {"quick line, Wi-Fi",
         [&](const QString &secret) {
             quick.setText(QStringLiteral("wifi Site-Net ") + secret);
             quick.submit();
             shown << quick.note();
             return QStringLiteral("wifi Site-Net ") + secret;
         }},
        {"quick line, charger",
         [&](const QString &secret) {
             quick.setText(QStringLiteral("evse creds admin ") + secret);
             quick.submit();
             shown << quick.note();
             return QStringLiteral("evse creds admin ") + secret;
         }},
    };

    constexpr int rounds = 4;
    for (int round = 0; round < rounds; ++round) {
        for (const auto &[name, typeAndSend] : fields) {
            const QString secret = randomSecret(random, random.bounded(8, 64));
            secrets.append(secret);
            const qsizetype received = rig.box->received().size();
            const QString line = typeAndSend(secret);
            // The box got the line, and its echo and answer are in the log.
            QTRY_VERIFY2_WITH_TIMEOUT(
                rig.box->received().size() > received,
                qPrintable(QStringLiteral("%1 not sent; %2").arg(QLatin1String(name), seedNote)),
                10000);
            QCOMPARE(rig.box->received().last(), line);
            QTRY_VERIFY_WITH_TIMEOUT(!session.lines().last().sent, 10000);
            shown << wifi.answer() << charger.answer();
        }
    }

    // The report, saved, and the log, saved.
    QTemporaryDir saved;
    FileTarget target;
    target.path = saved.filePath(QStringLiteral("report.txt"));
    ReportSaver saver(&session, &target);
    QCoro::waitFor(saver.save());
    target.path = saved.filePath(QStringLiteral("console.log"));
    log.setAsker(&target);
    QVERIFY(QCoro::waitFor(log.save()));
    QSettings(QStringLiteral("Larkspan"), QStringLiteral("Kitewell")).sync();

    QList<std::pair<QString, QString>> sinks{
        {"log", BoxSession::logText(session.lines())},
        {"last command", session.lastCommand().value_or(QString())},
        {"service console history", console.input()->history().join(u'\n')},
        {"quick line history", quick.history().join(u'\n')},
        {"confirmations, notes and answers", shown.join(u'\n')},
        {"clipboard", QGuiApplication::clipboard()->text()},
        {"messages", g_messages.join(u'\n')},
    };
    for (const QString &root : {saved.path(), rig.fixture.settingsPath()}) {
        QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            sinks.append({file.fileName(), QString::fromUtf8(file.readAll())});
        }
    }
    QVERIFY(QFile::exists(target.path));
    QVERIFY(QGuiApplication::clipboard()->text().startsWith("LARKSPAN KITEWELL REPORT\n"));

    for (const QString &secret : secrets) {
        for (const auto &[where, text] : sinks)
            QVERIFY2(
                !text.contains(secret),
                qPrintable(QStringLiteral("\"%1\" in the %2; %3").arg(secret, where, seedNote)));
    }
}

void TestSecretLeak::shortSecretsHiddenInTheirEcho_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("echoShown");
    QTest::newRow("one-letter charger password")
        << "evse creds admin x" << QStringLiteral("evse creds admin ") + Redactor::mask;
    QTest::newRow("two-letter passphrase")
        << "wifi Site-Net ab" << QStringLiteral("wifi Site-Net ") + Redactor::mask;
    QTest::newRow("three-letter token") << "token a1b" << QStringLiteral("token ") + Redactor::mask;
}

// A secret too short to be looked for alone (it would hide ordinary text) is still hidden where
// the box prints back the whole line that carried it.
void TestSecretLeak::shortSecretsHiddenInTheirEcho()
{
    QFETCH(QString, line);
    QFETCH(QString, echoShown);
    BoxConsole::Options boxOptions;
    boxOptions.echo = true;
    boxOptions.bootBanner = false;
    ConnectedBox rig(boxOptions);
    QVERIFY(rig.box);
    QTRY_VERIFY_WITH_TIMEOUT(rig.session->conn().isConnected(), 10000);
    BoxSession &session = *rig.session;

    QCOMPARE(session.send(line), SendResult::sent);
    QTRY_VERIFY_WITH_TIMEOUT(rig.box->received().contains(line), 10000);
    const auto echoed = [&session, &echoShown] {
        for (const LogLine &logged : session.lines()) {
            if (!logged.sent && logged.text == echoShown)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(echoed(), 10000);
    QVERIFY(!BoxSession::logText(session.lines()).contains(line));
}

QTEST_MAIN(TestSecretLeak)
#include "tst_secretleak.moc"

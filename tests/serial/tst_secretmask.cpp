// SPDX-License-Identifier: GPL-3.0-or-later
#include "Redactor.h"
#include "serial/SecretMask.h"

#include <QTest>

// What the box prints back of a sent secret is hidden: the whole sent line by its masked form,
// the secret alone where it is long enough, the longest first, the newest sixteen lines only.
class TestSecretMask : public QObject
{
    Q_OBJECT
private slots:
    void hides_data();
    void hides();
    void keepsTheNewest();
};

void TestSecretMask::hides_data()
{
    const QString mask = Redactor::mask;
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("shown");
    QTest::newRow("echo of the line")
        << QStringList{"wifi Office secret123"} << "wifi Office secret123"
        << Redactor::redactSent("wifi Office secret123");
    QTest::newRow("the secret alone")
        << QStringList{"wifi Office secret123"} << "joined with secret123 ok"
        << "joined with " + mask + " ok";
    QTest::newRow("a short secret alone stays") << QStringList{"wifi Office abc"} << "abc is a word"
                                                << "abc is a word";
    QTest::newRow("a short secret in its echoed line goes")
        << QStringList{"wifi Office abc"} << "> wifi Office abc"
        << "> " + Redactor::redactSent("wifi Office abc");
    // The longer secret first: the shorter one inside it would leave its rest showing.
    QTest::newRow("a secret inside another")
        << QStringList{"wifi A pass", "wifi B password99"} << "got password99"
        << "got " + mask;
    QTest::newRow("a line without a secret is not remembered") << QStringList{"info"} << "info"
                                                               << "info";
    // A line separator the box takes for a space: the echo is one line that no single sent
    // line matches, a short secret in it too.
    const QString ls(QChar(0x2028));
    QTest::newRow("separated text echoed as one line")
        << QStringList{"info" + ls + "token SECRET"} << "?? info token SECRET"
        << "?? info token " + mask;
    QTest::newRow("short secret echoed as one line")
        << QStringList{"info" + QString(QChar(0x85)) + "token abc"} << "?? info token abc"
        << "?? info token " + mask;
    QTest::newRow("secret on the line after its command")
        << QStringList{"token" + ls + "abc"} << "?? token abc"
        << "?? token " + mask;
    // Or the box ends a line there and echoes each.
    QTest::newRow("separated text echoed line by line")
        << QStringList{"info\x1btoken abc"} << "> token abc"
        << "> token " + mask;
    QTest::newRow("the other lines stay") << QStringList{"info" + ls + "token abc"} << "> info"
                                          << "> info";
}

void TestSecretMask::hides()
{
    QFETCH(QStringList, sent);
    QFETCH(QString, received);
    QFETCH(QString, shown);
    SecretMask secrets;
    for (const QString &line : sent)
        secrets.remember(line);
    QCOMPARE(secrets.hide(received), shown);
}

void TestSecretMask::keepsTheNewest()
{
    SecretMask secrets;
    QVERIFY(secrets.isEmpty());
    secrets.remember(QStringLiteral("info"));
    QVERIFY(secrets.isEmpty());
    const auto secret = [](int i) {
        return QStringLiteral("secret%1x").arg(QString::number(i).rightJustified(3, u'0'));
    };
    const auto line = [&](int i) { return QStringLiteral("wifi Net ") + secret(i); };
    for (int i = 0; i <= SecretMask::maxSecrets; ++i)
        secrets.remember(line(i));
    QVERIFY(!secrets.isEmpty());
    // The first is forgotten; the other sixteen are still hidden.
    QCOMPARE(secrets.hide(QStringLiteral("secret000x")), QStringLiteral("secret000x"));
    for (int i = 1; i <= SecretMask::maxSecrets; ++i)
        QCOMPARE(secrets.hide(secret(i)), Redactor::mask);
    // Sent again, a line counts as the newest and is not kept twice.
    secrets.remember(line(1));
    secrets.remember(line(100));
    QCOMPARE(secrets.hide(QStringLiteral("secret001x")), Redactor::mask);
    QCOMPARE(secrets.hide(QStringLiteral("secret002x")), QStringLiteral("secret002x"));
}

QTEST_GUILESS_MAIN(TestSecretMask)
#include "tst_secretmask.moc"

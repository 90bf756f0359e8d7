#include "Redactor.h"

#include <QTest>

namespace {
const QString M = Redactor::mask;
}

class TestRedactor : public QObject
{
    Q_OBJECT

private slots:
    void maskIsFourBullets();
    void redactsSentLines_data();
    void redactsSentLines();
};

void TestRedactor::maskIsFourBullets()
{
    QCOMPARE(Redactor::mask, QString(4, QChar(0x2022)));
    QCOMPARE(Redactor::mask.toUtf8().size(), 12);
}

void TestRedactor::redactsSentLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("wifi") << "wifi Office secret123"
                          << "wifi Office " + M;
    QTest::newRow("wifi two-word passphrase") << "wifi Office pass word"
                                              << "wifi Office " + M;
    QTest::newRow("wifi passphrase with leading space") << "wifi Office  secret123"
                                                        << "wifi Office " + M;
    QTest::newRow("wifi empty name") << "wifi  secret123"
                                     << "wifi  " + M;
    QTest::newRow("wifi ps") << "wifi ps"
                             << "wifi ps";
    QTest::newRow("wifi ps on") << "wifi ps on"
                                << "wifi ps on";
    QTest::newRow("wifi ps off") << "wifi ps off"
                                 << "wifi ps off";
    QTest::newRow("wifi psnet") << "wifi psnet secret123"
                                << "wifi psnet " + M;
    QTest::newRow("wifi name only") << "wifi Office"
                                    << "wifi Office";
    QTest::newRow("wifi padded") << "  wifi Office secret\t"
                                 << "wifi Office " + M;
    QTest::newRow("wifi upper") << "WIFI Office secret"
                                << "WIFI Office secret";
    QTest::newRow("wifi tab separated") << "wifi\tOffice secret"
                                        << "wifi\tOffice secret";
    QTest::newRow("evse creds") << "evse creds admin s3cret"
                                << "evse creds admin " + M;
    QTest::newRow("evse creds two-word password") << "evse creds admin pass word"
                                                  << "evse creds admin " + M;
    QTest::newRow("evse creds login only") << "evse creds admin"
                                           << "evse creds admin";
    QTest::newRow("evse creds empty login") << "evse creds  pw"
                                            << "evse creds  " + M;
    QTest::newRow("token padded") << "  token abc.def  "
                                  << "token " + M;
    QTest::newRow("token empty") << "token "
                                 << "token ";
    QTest::newRow("token capital") << "Token abc"
                                   << "Token abc";
    QTest::newRow("hw write") << "hw write 0x10 0xFF"
                              << "hw write " + M;
    QTest::newRow("hw write bare") << "hw write"
                                   << "hw write";
    QTest::newRow("hw read") << "hw read 0x10"
                             << "hw read 0x10";
    QTest::newRow("untouched keeps spaces") << "  info \t"
                                            << "  info \t";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("mask itself") << M << M;
    QTest::newRow("wifi multi-line") << "wifi Office pa\nss"
                                     << "wifi Office " + M;
}

void TestRedactor::redactsSentLines()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    const QString once = Redactor::redactSent(line);
    QCOMPARE(once, expected);
    // The log stores the redacted line and the report redacts it again.
    QCOMPARE(Redactor::redactSent(once), once);
}

QTEST_APPLESS_MAIN(TestRedactor)
#include "tst_redactor.moc"

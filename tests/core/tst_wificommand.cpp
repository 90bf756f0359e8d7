// SPDX-License-Identifier: GPL-3.0-or-later
#include "WifiCommand.h"

#include <QTest>

// Checks how an SSID and a passphrase become one "wifi" command line, or an error key when the box
// could not take them. The rows fix the limits, counted in UTF-8 bytes, and also the order of the
// checks: rows with two faults show which one is reported. The SSID is judged before the
// passphrase, and a result holds either a line or an error, which the test confirms by comparing
// both.
class TestWifiCommand : public QObject
{
    Q_OBJECT

private slots:
    void render_data();
    void render();
};

void TestWifiCommand::render_data()
{
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("error"); // empty: the line is "wifi " + ssid + " " + password

    // Passes all the passphrase checks at 13 bytes, so the SSID rows that use it can fail on the
    // SSID alone.
    const QString good = QStringLiteral("correct horse");
    const QString twoByte = QString::fromUtf8("\u0416"); // two bytes
    const QString euro = QString::fromUtf8("\u20AC");    // three bytes

    QTest::newRow("plain") << "Office"
                           << "secret123"
                           << "";
    // A space at the start of the passphrase is legal and must reach the line unchanged. One at
    // the end is refused further down.
    QTest::newRow("spaces inside and at start of passphrase") << "Office"
                                                              << " a b c d e"
                                                              << "";
    QTest::newRow("tab in SSID allowed") << "Off\tice" << good << "";
    QTest::newRow("SSID of 32 bytes") << QString(32, QLatin1Char('s')) << good << "";
    // 16 letters of two bytes make 32, the longest SSID accepted.
    QTest::newRow("SSID of 16 two-byte letters") << twoByte.repeated(16) << good << "";
    // The reserved name is exactly "ps": other case or a further character makes it an ordinary
    // network.
    QTest::newRow("SSID PS") << "PS" << good << "";
    QTest::newRow("SSID ps1") << "ps1" << good << "";
    QTest::newRow("passphrase of 8 bytes") << "Office"
                                           << "12345678"
                                           << "";
    QTest::newRow("passphrase of 63 bytes") << "Office" << QString(63, QLatin1Char('p')) << "";
    // 21 characters of three bytes make 63, the upper limit. One more gives 66 and is refused
    // below.
    QTest::newRow("passphrase of 21 three-byte characters") << "Office" << euro.repeated(21) << "";

    QTest::newRow("SSID empty") << "" << good << "err.wifi.ssid_empty";
    // Both values are bad, and the SSID's error is the one reported.
    QTest::newRow("SSID empty, passphrase empty") << ""
                                                  << ""
                                                  << "err.wifi.ssid_empty";
    // A space separates the name from the passphrase in the line, so one inside the name would
    // make the box split it in the wrong place.
    QTest::newRow("space inside SSID") << "My Office" << good << "err.wifi.ssid_space";
    QTest::newRow("space at SSID start") << " Office" << good << "err.wifi.ssid_space";
    QTest::newRow("space at SSID end") << "Office " << good << "err.wifi.ssid_space";
    // 20 + 1 + 19 = 40 bytes is also over the limit of 32, but the space is reported first.
    QTest::newRow("space comes before length")
        << QString(20, QLatin1Char('a')) + QLatin1Char(' ') + QString(19, QLatin1Char('b')) << good
        << "err.wifi.ssid_space";
    QTest::newRow("SSID of 33 bytes")
        << QString(33, QLatin1Char('s')) << good << "err.wifi.ssid_long";
    // Eleven characters look short, but they take 33 bytes, one too many.
    QTest::newRow("SSID of 11 three-byte characters")
        << euro.repeated(11) << good << "err.wifi.ssid_long";
    QTest::newRow("SSID ps") << "ps" << good << "err.wifi.ssid_ps";
    QTest::newRow("SSID ps with bad passphrase") << "ps"
                                                 << ""
                                                 << "err.wifi.ssid_ps";
    // A line feed would end the line and hand the rest to the box as a command of its own.
    QTest::newRow("line feed in SSID") << "a\nforget" << good << "err.param.bad";
    QTest::newRow("carriage return in SSID") << "a\rforget" << good << "err.param.bad";
    // An empty passphrase gets an error of its own, although it would also fail the length check.
    QTest::newRow("open network") << "Office"
                                  << ""
                                  << "err.wifi.open_unsupported";
    QTest::newRow("passphrase of 7 bytes") << "Office"
                                           << "1234567"
                                           << "err.wifi.psk_len";
    QTest::newRow("passphrase of 64 bytes")
        << "Office" << QString(64, QLatin1Char('p')) << "err.wifi.psk_len";
    QTest::newRow("passphrase of 22 three-byte characters")
        << "Office" << euro.repeated(22) << "err.wifi.psk_len";
    // Four characters would be too few if characters were counted. Their 12 bytes lie within 8 to
    // 63, so the passphrase is accepted.
    QTest::newRow("short passphrase of 4 characters, 12 bytes")
        << "Office" << euro.repeated(4) << "";
    QTest::newRow("line feed in passphrase") << "Office"
                                             << "secret12\nforget"
                                             << "err.param.bad";
    QTest::newRow("carriage return in passphrase") << "Office"
                                                   << "secret12\rforget"
                                                   << "err.param.bad";
    // Five bytes with a line feed among them: the length error hides the other one.
    QTest::newRow("length checked before line feed") << "Office"
                                                     << "ab\ncd"
                                                     << "err.wifi.psk_len";
    QTest::newRow("passphrase ends with space") << "Office"
                                                << "secret123 "
                                                << "err.wifi.psk_trailing_space";
    // A tab at the end is refused just like a space.
    QTest::newRow("passphrase ends with tab") << "Office"
                                              << "secret123\t"
                                              << "err.wifi.psk_trailing_space";
    // The 11 bytes pass the length check. Of the two faults left, the line feed is reported, so
    // the trailing blank is checked last.
    QTest::newRow("line feed before trailing space") << "Office"
                                                     << "secret\n123 "
                                                     << "err.param.bad";
}

void TestWifiCommand::render()
{
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(QString, error);
    const RenderResult result = WifiCommand::render(ssid, password);
    // An empty error column marks a row that must succeed; then the line has to contain both
    // inputs unaltered.
    if (error.isEmpty()) {
        QCOMPARE(result.line, QStringLiteral("wifi ") + ssid + QLatin1Char(' ') + password);
        QCOMPARE(result.error, std::nullopt);
    } else {
        // A refused input must leave no line behind that a caller could still send.
        QCOMPARE(result.line, std::nullopt);
        QCOMPARE(result.error, (CommandError{error, std::nullopt}));
    }
}

QTEST_APPLESS_MAIN(TestWifiCommand)
#include "tst_wificommand.moc"

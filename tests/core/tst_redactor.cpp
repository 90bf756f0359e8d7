// SPDX-License-Identifier: GPL-3.0-or-later
#include "Redactor.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString M = Redactor::mask;
}

// Checks the three ways a command's secret is handled: redactSent hides it in a line that was
// sent, secretOf extracts it from one line and secretsIn collects those of a whole text. They have
// to agree on where a secret starts but differ on spaces: the mask swallows extra spaces before
// the secret, while the extracted secret leaves them out.
class TestRedactor : public QObject
{
    Q_OBJECT

private slots:
    void maskIsFourBullets();
    void redactsSentLines_data();
    void redactsSentLines();
    void secretOfALine_data();
    void secretOfALine();
    void secretsInAText_data();
    void secretsInAText();
};

void TestRedactor::maskIsFourBullets()
{
    QCOMPARE(Redactor::mask, QString(4, QChar(0x2022)));
    // A bullet takes three bytes in UTF-8, so four of them make 12. This also catches a mask that
    // was damaged by a wrong source encoding.
    QCOMPARE(Redactor::mask.toUtf8().size(), 12);
}

void TestRedactor::redactsSentLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    // The name ends at the first space after it, and everything behind that space is the
    // passphrase, further spaces included.
    QTest::newRow("wifi") << "wifi Office secret123"
                          << "wifi Office " + M;
    QTest::newRow("wifi two-word passphrase") << "wifi Office pass word"
                                              << "wifi Office " + M;
    // The second space may belong to the passphrase, so it is hidden too: one space stays before
    // the mask, not two.
    QTest::newRow("wifi passphrase with leading space") << "wifi Office  secret123"
                                                        << "wifi Office " + M;
    // Two spaces in a row mean an empty name. What follows is still treated as a passphrase and
    // hidden, rather than shown as if it were the name.
    QTest::newRow("wifi empty name") << "wifi  secret123"
                                     << "wifi  " + M;
    // "ps" followed by nothing, "on" or "off" is a setting without a secret and stays readable.
    QTest::newRow("wifi ps") << "wifi ps"
                             << "wifi ps";
    QTest::newRow("wifi ps on") << "wifi ps on"
                                << "wifi ps on";
    QTest::newRow("wifi ps off") << "wifi ps off"
                                 << "wifi ps off";
    // The exception needs "ps" as a whole word. A name that merely begins with these letters has
    // its passphrase hidden.
    QTest::newRow("wifi psnet") << "wifi psnet secret123"
                                << "wifi psnet " + M;
    QTest::newRow("wifi name only") << "wifi Office"
                                    << "wifi Office";
    // Outer blanks are dropped when something is masked. A line with nothing to hide keeps them,
    // as the "info" row below shows.
    QTest::newRow("wifi padded") << "  wifi Office secret\t"
                                 << "wifi Office " + M;
    // Command words are matched in lower case and with a space after them, so this line and the
    // tab-separated one pass through unchanged.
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
    // There is nothing to hide after the space, so no mask appears and the trailing space
    // survives.
    QTest::newRow("token empty") << "token "
                                 << "token ";
    QTest::newRow("token capital") << "Token abc"
                                   << "Token abc";
    // The arguments of a hardware write are masked as a whole, the address included, whereas a
    // read stays visible.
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
    // The line feed falls inside the passphrase. Stopping at it would leave "ss" on show, so the
    // mask covers the text to its end.
    QTest::newRow("wifi multi-line") << "wifi Office pa\nss"
                                     << "wifi Office " + M;

    // Text with line breaks (a paste): no secret stays visible on any of its lines, and the mask
    // hides everything after the line that carries or opens one.
    QTest::newRow("token on the second line") << "info\ntoken SECRET"
                                              << "info\ntoken " + M;
    QTest::newRow("token after CR LF") << "info\r\ntoken SECRET"
                                       << "info\r\ntoken " + M;
    QTest::newRow("token after a line separator")
        << u"info\u2028token SECRET"_s << u"info\u2028token "_s + M;
    // Trimming applies to the line that carries the secret: "info" keeps its two spaces and
    // "token" loses them.
    QTest::newRow("indented token line") << "  info\n  token SECRET"
                                         << "  info\ntoken " + M;
    QTest::newRow("lines after a token") << "token SECRET\ninfo"
                                         << "token " + M;
    QTest::newRow("password on the next line") << "evse creds admin\nSECRET"
                                               << "evse creds admin " + M;
    QTest::newRow("password broken over lines") << "evse creds admin SEC\nRET"
                                                << "evse creds admin " + M;
    // The login is hidden as well, because the command is still incomplete where the first line
    // ends. The line break before the mask becomes a plain space.
    QTest::newRow("login and password on the next line") << "evse creds\nadmin SECRET"
                                                         << "evse creds " + M;
    QTest::newRow("passphrase on the next line") << "wifi Office\nSECRET"
                                                 << "wifi Office " + M;
    QTest::newRow("network on the next line") << "wifi\nOffice SECRET"
                                              << "wifi " + M;
    // A bare command word opens a secret that may arrive on the next line, so whatever follows is
    // hidden even though this line holds none.
    QTest::newRow("token word alone") << "token\nSECRET"
                                      << "token " + M;
    QTest::newRow("hardware write on the next line") << "hw write\n0x10 0xFF"
                                                     << "hw write " + M;
    // "wifi ps" is complete and opens no secret, so the next line stays, unlike after "wifi
    // Office".
    QTest::newRow("power save, then a line") << "wifi ps\ninfo"
                                             << "wifi ps\ninfo";
    // A line that already shows the mask still carries the secret: what follows it stays hidden.
    QTest::newRow("masked passphrase, then a line") << "wifi net " + M + "\finfo"
                                                    << "wifi net " + M;
    QTest::newRow("masked token, then the rest") << "token " + M + "\nSECRET"
                                                 << "token " + M;
    QTest::newRow("no secret") << "info\nsd\n"
                               << "info\nsd\n";
}

void TestRedactor::redactsSentLines()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    // The second pass below runs on this real output. It must find the mask in the place of the
    // secret and put the same mask back, adding nothing.
    const QString once = Redactor::redactSent(line);
    QCOMPARE(once, expected);
    // The log stores the redacted line and the report redacts it again.
    QCOMPARE(Redactor::redactSent(once), once);
}

void TestRedactor::secretOfALine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("secret");
    QTest::newRow("token") << "token abc"
                           << "abc";
    QTest::newRow("spaces before the token") << "token   abc"
                                             << "abc";
    // The passphrase comes back without the extra space, although redactSent hides that space
    // along with it.
    QTest::newRow("spaces before the passphrase") << "wifi home  pass"
                                                  << "pass";
    // An empty string stands for "no secret". A null QString would pass too, since it compares
    // equal to an empty one.
    QTest::newRow("no secret") << "info"
                               << "";
}

// The part the session looks for in what the box prints back: the secret itself, without the
// spaces that separate it from the words before it.
void TestRedactor::secretOfALine()
{
    QFETCH(QString, line);
    QFETCH(QString, secret);
    QCOMPARE(Redactor::secretOf(line), secret);
}

void TestRedactor::secretsInAText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("secrets");
    QTest::newRow("one line") << "token abc" << QStringList{"abc"};
    QTest::newRow("no secret") << "info\nsd" << QStringList{};
    QTest::newRow("after a line feed") << "info\ntoken SECRET" << QStringList{"SECRET"};
    // Besides Unicode line and paragraph separators, the escape character and the vertical tab
    // also end a line here. Each gets its own row, named by its code point, for example "after
    // U+001B".
    for (const char16_t separator : {u'\x85', u'\u2028', u'\u2029', u'\x1b', u'\v'}) {
        QTest::addRow("after U+%04X", unsigned(separator))
            << "info" + QString(QChar(separator)) + "token SECRET" << QStringList{"SECRET"};
    }
    // The word alone leaves the secret open, the next line supplies it, and the blanks on both
    // sides of it are removed.
    QTest::newRow("the secret on the next line")
        << QString("token") + QChar(0x2028) + "  SECRET " << QStringList{"SECRET"};
    // The search goes on after the first hit, where redactSent would hide the rest under a single
    // mask. Spaces inside a secret are kept.
    QTest::newRow("two, both kept")
        << "token ONE\nwifi Office two words" << QStringList{"ONE", "two words"};
    // Blank lines neither end the wait for the passphrase nor add empty entries: three line feeds
    // still give one secret.
    QTest::newRow("blank lines between") << "wifi Office\n\n\npass" << QStringList{"pass"};
}

// Every secret a pasted text holds, wherever a line ends: the box may take any such character
// for a space and see the secret as part of one command.
void TestRedactor::secretsInAText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, secrets);
    // Lists are compared, so the secrets must come in the order of the text, without extra
    // entries.
    QCOMPARE(Redactor::secretsIn(text), secrets);
}

// Runs the tests without creating an application object, so the code under test must not depend on
// one.
QTEST_APPLESS_MAIN(TestRedactor)
#include "tst_redactor.moc"

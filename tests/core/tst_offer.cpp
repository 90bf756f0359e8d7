// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirmwareFlash.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrl>

using namespace FirmwareFlash;
using Kind = OfferResult::Kind;

namespace {

// The expected side of the rows that parse an offer, and the source for offerJson. channel and env
// must stay set here, because offerJson dereferences them.
const Offer sampleOffer{"LN-7CDFA10B223E",
                        "2.5.0",
                        QString("beta"),
                        QString("box-s3"),
                        1048576,
                        "0cc175b9c0f1b6a831c399e269772661",
                        "http://127.0.0.1:8080/images/2.5.0.bin"};

// The answer that must parse back to sampleOffer. It is built from the same fields, so a change of
// the sample reaches both sides.
QJsonObject offerJson()
{
    return QJsonObject{{"update", true},
                       {"uid", sampleOffer.uid},
                       {"version", sampleOffer.version},
                       {"channel", *sampleOffer.channel},
                       {"env", *sampleOffer.env},
                       {"size", sampleOffer.size},
                       {"md5", sampleOffer.md5},
                       {"url", sampleOffer.url}};
}

QByteArray json(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Works on its own copy, so calls can be nested and the caller's object stays as it was. An
// undefined value removes the key, while a null value is stored as JSON null, which lets rows test
// a missing key and a null one separately.
QJsonObject with(QJsonObject o, const QString &key, const QJsonValue &value)
{
    if (value.isUndefined())
        o.remove(key);
    else
        o.insert(key, value);
    return o;
}

} // namespace

namespace FirmwareFlash {
// QCOMPARE finds this function through the namespace of its argument, so it has to stay in
// FirmwareFlash. The returned array is allocated by QTest::toString and freed by the test library.
// Of an offer just the version is printed: two results that differ in another field of the offer
// look alike in the message.
char *toString(const OfferResult &r)
{
    return QTest::toString(QStringLiteral("kind %1 offer %2 retry %3 env %4 version %5 status %6")
                               .arg(int(r.kind))
                               .arg(r.offer ? r.offer->version : "-")
                               .arg(r.retryAfter)
                               .arg(r.env, r.version)
                               .arg(r.status));
}
} // namespace FirmwareFlash

// Checks both directions of asking for a firmware offer: the request body that goes out, and the
// status and body that come back. An answer passes through two steps, parseOffer, which sorts it
// into an OfferResult, and offerFailure, which turns a refusal into a text key with a detail.
// Answers are plain numbers and byte arrays, so no server is needed.
class TestOffer : public QObject
{
    Q_OBJECT

private slots:
    void parsesAnswers_data();
    void parsesAnswers();
    void presentsRefusals_data();
    void presentsRefusals();
    void buildsTheRequestBody();
    void defaultServerTakesAPath();
};

void TestOffer::parsesAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<OfferResult>("expected");

    const QJsonObject full = offerJson();
    QTest::newRow("200 offer") << 200 << json(full) << OfferResult::update(sampleOffer);
    // Expected when neither optional carries a value. In the row below channel is missing and env
    // is null, and both must end up unset.
    Offer bare = sampleOffer;
    bare.channel.reset();
    bare.env.reset();
    QTest::newRow("200 offer without optionals")
        << 200 << json(with(with(full, "channel", QJsonValue::Undefined), "env", {}))
        << OfferResult::update(bare);
    QTest::newRow("200 offer, unknown keys ignored")
        << 200 << json(with(full, "notes", "x")) << OfferResult::update(sampleOffer);
    // A required member that is missing spoils the whole answer: it becomes a server error that
    // carries the status, not a partly filled offer.
    QTest::newRow("200 without md5")
        << 200 << json(with(full, "md5", QJsonValue::Undefined)) << OfferResult::server(200);
    QTest::newRow("200 size as text")
        << 200 << json(with(full, "size", "1048576")) << OfferResult::server(200);
    // The size must be a whole number; 1.5 is refused, not rounded.
    QTest::newRow("200 fractional size")
        << 200 << json(with(full, "size", 1.5)) << OfferResult::server(200);
    // channel may be missing, but when it is there with the wrong type the offer is refused.
    QTest::newRow("200 channel not text")
        << 200 << json(with(full, "channel", 3)) << OfferResult::server(200);
    QTest::newRow("200 up to date")
        << 200 << QByteArray(R"({"update":false})") << OfferResult::upToDate();
    // Only a JSON boolean counts here, so the text "yes" does not announce an update.
    QTest::newRow("200 update as text")
        << 200 << QByteArray(R"({"update":"yes"})") << OfferResult::server(200);
    QTest::newRow("200 empty body") << 200 << QByteArray() << OfferResult::server(200);
    QTest::newRow("200 array") << 200 << QByteArray("[true]") << OfferResult::server(200);
    // The status alone does not mean a wrong code; the body has to say so. The next two rows, with
    // other case and with no body, give a server error.
    QTest::newRow("404 invalid") << 404 << QByteArray(R"({"error":"invalid"})")
                                 << OfferResult::invalidCode();
    QTest::newRow("404 Invalid") << 404 << QByteArray(R"({"error":"Invalid"})")
                                 << OfferResult::server(404);
    QTest::newRow("404 no body") << 404 << QByteArray() << OfferResult::server(404);
    QTest::newRow("409 chip with env")
        << 409 << QByteArray(R"({"error":"chip_mismatch","env":"box-classic"})")
        << OfferResult::chipMismatch("box-classic");
    QTest::newRow("409 chip without env")
        << 409 << QByteArray(R"({"error":"chip_mismatch"})") << OfferResult::chipMismatch("?");
    // An empty env counts as a missing one, and both give "?".
    QTest::newRow("409 chip with an empty env")
        << 409 << QByteArray(R"({"error":"chip_mismatch","env":""})")
        << OfferResult::chipMismatch("?");
    QTest::newRow("409 not for cable, version empty")
        << 409 << QByteArray(R"({"error":"not_for_cable","version":""})")
        << OfferResult::notForCable("?");
    QTest::newRow("409 not for cable")
        << 409 << QByteArray(R"({"error":"not_for_cable","version":"3.0.0"})")
        << OfferResult::notForCable("3.0.0");
    // The number is not converted to text, so the version is unknown. The refusal keeps its kind,
    // since the error member is still clear.
    QTest::newRow("409 not for cable, version a number")
        << 409 << QByteArray(R"({"error":"not_for_cable","version":3})")
        << OfferResult::notForCable("?");
    QTest::newRow("409 other error")
        << 409 << QByteArray(R"({"error":"busy"})") << OfferResult::server(409);
    QTest::newRow("409 error not text")
        << 409 << QByteArray(R"({"error":1})") << OfferResult::server(409);
    QTest::newRow("429 retry") << 429 << QByteArray(R"({"retry_after":90})")
                               << OfferResult::tooManyAttempts(90);
    // Under 429 the status alone decides the kind. When the wait is missing, is text, or the body
    // is not JSON, 3600 seconds are assumed.
    QTest::newRow("429 without member")
        << 429 << QByteArray("{}") << OfferResult::tooManyAttempts(3600);
    QTest::newRow("429 retry as text")
        << 429 << QByteArray(R"({"retry_after":"90"})") << OfferResult::tooManyAttempts(3600);
    QTest::newRow("429 not json") << 429 << QByteArray("slow down")
                                  << OfferResult::tooManyAttempts(3600);
    QTest::newRow("500 html") << 500 << QByteArray("<html><body>oops</body></html>")
                              << OfferResult::server(500);
    // The success body means nothing under another status.
    QTest::newRow("201 offer") << 201 << json(full) << OfferResult::server(201);
    QTest::newRow("no http response") << 0 << QByteArray() << OfferResult::server(0);
}

void TestOffer::parsesAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(OfferResult, expected);
    QCOMPARE(parseOffer(status, body), expected);
}

void TestOffer::presentsRefusals_data()
{
    QTest::addColumn<OfferResult>("result");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("detail"); // "<none>" when there is no detail

    QTest::newRow("invalid") << OfferResult::invalidCode() << "fw.offer.invalid"
                             << "<none>";
    // The detail is in whole minutes, rounded down but at least 1: 90 / 60 gives 1, while 59 and 0
    // would give 0 and are raised to 1.
    QTest::newRow("retry 90 s") << OfferResult::tooManyAttempts(90) << "fw.offer.too_many"
                                << "1";
    QTest::newRow("retry 59 s") << OfferResult::tooManyAttempts(59) << "fw.offer.too_many"
                                << "1";
    QTest::newRow("retry 0 s") << OfferResult::tooManyAttempts(0) << "fw.offer.too_many"
                               << "1";
    QTest::newRow("retry 3600 s") << OfferResult::tooManyAttempts(3600) << "fw.offer.too_many"
                                  << "60";
    // 119 s still gives 1 and 120 s gives 2, which rules out rounding to the nearest minute.
    QTest::newRow("retry 119 s") << OfferResult::tooManyAttempts(119) << "fw.offer.too_many"
                                 << "1";
    QTest::newRow("retry 120 s") << OfferResult::tooManyAttempts(120) << "fw.offer.too_many"
                                 << "2";
    QTest::newRow("chip") << OfferResult::chipMismatch("box-classic") << "fw.offer.chip"
                          << "box-classic";
    QTest::newRow("not for cable") << OfferResult::notForCable("3.0.0") << "fw.offer.not_for_cable"
                                   << "3.0.0";
    QTest::newRow("server 503") << OfferResult::server(503) << "fw.offer.server"
                                << "HTTP 503";
    // Status 0, the case without an HTTP response, gets no text of its own.
    QTest::newRow("server 0") << OfferResult::server(0) << "fw.offer.server"
                              << "HTTP 0";
}

void TestOffer::presentsRefusals()
{
    QFETCH(OfferResult, result);
    QFETCH(QString, key);
    QFETCH(QString, detail);
    const std::optional<OfferFailure> failure = offerFailure(result);
    // QVERIFY leaves the test when it fails, so the lines below dereference a value that is there.
    QVERIFY(failure);
    QCOMPARE(failure->key, key);
    QCOMPARE(failure->detail.value_or("<none>"), detail);

    // An update and an up-to-date answer are no refusals, so there is nothing to present.
    QCOMPARE(offerFailure(OfferResult::update(sampleOffer)), std::nullopt);
    QCOMPARE(offerFailure(OfferResult::upToDate()), std::nullopt);
}

void TestOffer::buildsTheRequestBody()
{
    // The code is normalised on the way out: 7kxq-4pmt loses its hyphen and goes to upper case.
    // The members stand in key order, chip to uid, not in the order of the arguments.
    QCOMPARE(offerBody("LN-7CDFA10B223E", "7kxq-4pmt", QString("2.4.1"), QString("classic")),
             QByteArray(R"({"chip":"classic","code":"7KXQ4PMT","current":"2.4.1",)"
                        R"("uid":"LN-7CDFA10B223E"})"));
    // An empty current version is left out like an unset one.
    QCOMPARE(offerBody("LN-1", "7KXQ4PMT", QString(""), std::nullopt),
             QByteArray(R"({"code":"7KXQ4PMT","uid":"LN-1"})"));
    QCOMPARE(offerBody("LN-1", "7KXQ4PMT", std::nullopt, QString("s3")),
             QByteArray(R"({"chip":"s3","code":"7KXQ4PMT","uid":"LN-1"})"));
    // A known but empty chip hint goes out as it is.
    QCOMPARE(offerBody("LN-1", "7KXQ4PMT", std::nullopt, QString("")),
             QByteArray(R"({"chip":"","code":"7KXQ4PMT","uid":"LN-1"})"));

    // Quotes and control characters typed by the user stay inside their string.
    const QByteArray tricky = offerBody("LN-\"x\"", "a\"b}\\", QString("1\n2"), std::nullopt);
    // Reading the body back compares meaning, not escapes. Three members show that no typed quote
    // or brace closed its string and started a key.
    const QJsonObject back = QJsonDocument::fromJson(tricky).object();
    QCOMPARE(back.size(), 3);
    QCOMPARE(back.value("uid").toString(), QString("LN-\"x\""));
    // Upper case changes the letters, while quote, brace and backslash stay.
    QCOMPARE(back.value("code").toString(), QString("A\"B}\\"));
    QCOMPARE(back.value("current").toString(), QString("1\n2"));
}

void TestOffer::defaultServerTakesAPath()
{
    // The two parts are simply joined. A slash at the end of defaultServer would double the one
    // that starts the path, hence the check below.
    const QUrl url(QString(defaultServer) + offerPath);
    QVERIFY(url.isValid());
    QVERIFY(!url.isRelative());
    QVERIFY(!QString(defaultServer).endsWith('/'));
    // The path is compared whole, so defaultServer must not bring a path of its own.
    QCOMPARE(url.path(), QString("/api/v1/tools/firmware/offer"));
}

QTEST_APPLESS_MAIN(TestOffer)
#include "tst_offer.moc"

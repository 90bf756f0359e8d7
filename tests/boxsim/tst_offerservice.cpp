// SPDX-License-Identifier: GPL-3.0-or-later
#include "OfferService.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

namespace {

// Result of one exchange, copied out of the reply so that it outlives it. As with any Qt reply,
// the error is also set for HTTP statuses of 400 and above, so tests look at the status to tell
// refusals apart.
struct Answer
{
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // A body that is no JSON object, such as an HTML page, gives an empty object. Lookups then
    // yield undefined values and toString() gives "", so tests can call this without checking
    // first.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// Waits for the reply, takes its contents and disposes of it. The caller must not use the pointer
// afterwards.
Answer finish(QNetworkReply *reply)
{
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // wait() looks for a new signal, so calling it on a finished reply would sit out the full 15
    // seconds.
    if (!reply->isFinished())
        finished.wait(15000);
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  reply->isOpen() ? reply->readAll() : QByteArray(), reply->error()};
    // The manager is a member of the test class and outlives the reply, so deletion can wait for
    // the event loop.
    reply->deleteLater();
    return answer;
}

} // namespace

// Plays the client side of a firmware offer against OfferService over real HTTP. box() builds the
// request body, askOffer() posts it with the headers from offerRequest(), and finish() turns the
// reply into an Answer. Tests share one network manager, but each starts its own service, so
// modes, options and recorded requests don't carry over.
class TestOfferService : public QObject
{
    Q_OBJECT

    QNetworkAccessManager m_net;

    // Builds the request with fixed headers, which recordsWhatTheClientSent() compares as
    // received. The service must be listening first, since its address goes into the URL.
    QNetworkRequest offerRequest(const OfferService &service, int transferTimeoutMs = 0)
    {
        QNetworkRequest request(
            QUrl(service.baseUrl().toString() + QStringLiteral("/api/v1/tools/firmware/offer")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("Accept", "application/json");
        request.setRawHeader("User-Agent", "Larkspan-Diagnostics-macOS/dev");
        if (transferTimeoutMs > 0)
            request.setTransferTimeout(transferTimeoutMs);
        return request;
    }

    // Blocks until the answer is in or the request fails. A timeout of 0 sets no inactivity limit,
    // leaving the wait in finish() as the bound.
    Answer askOffer(const OfferService &service, const QJsonObject &body, int transferTimeoutMs = 0)
    {
        return finish(m_net.post(offerRequest(service, transferTimeoutMs),
                                 QJsonDocument(body).toJson(QJsonDocument::Compact)));
    }

    // The defaults describe a box that gets an offer: a known code, a matching chip and version
    // 2.4.1 against the offered 2.5.0. Tests change one argument to reach another outcome.
    static QJsonObject box(const QString &code = QStringLiteral("K7M2Q9XA"),
                           const QString &chip = QStringLiteral("classic"),
                           const QString &current = QStringLiteral("2.4.1"))
    {
        QJsonObject body{{"uid", "LN-7F3A21C4"}, {"code", code}, {"current", current}};
        // An empty chip leaves the member out altogether instead of sending an empty string.
        if (!chip.isEmpty())
            body.insert("chip", chip);
        return body;
    }

private slots:
    // An empty error means the answer has no error text, and an empty key skips the check of an
    // extra member.
    void forcedModes_data()
    {
        QTest::addColumn<OfferService::Mode>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("key");    // a member the answer must carry
        QTest::addColumn<QVariant>("value"); // and its value

        using M = OfferService::Mode;
        QTest::newRow("up to date") << M::upToDate << 200 << ""
                                    << "update" << QVariant(false);
        QTest::newRow("invalid") << M::invalidCode << 404 << "invalid"
                                 << "" << QVariant();
        // box() sends "classic", which gets an offer when the service decides for itself, so this
        // refusal comes from the mode alone.
        QTest::newRow("chip") << M::chipMismatch << 409 << "chip_mismatch"
                              << "env" << QVariant("box-classic");
        QTest::newRow("not for cable") << M::notForCable << 409 << "not_for_cable"
                                       << "version" << QVariant("2.5.0");
        QTest::newRow("too many") << M::tooManyAttempts << 429 << "too_many_attempts"
                                  << "retry_after" << QVariant(90);
        // An invalid QVariant is what an absent member converts to, so this row demands that
        // retry_after is missing, not zero.
        QTest::newRow("too many, no wait") << M::tooManyNoRetry << 429 << "too_many_attempts"
                                           << "retry_after" << QVariant();
    }

    void forcedModes()
    {
        QFETCH(OfferService::Mode, mode);
        QFETCH(int, status);
        QFETCH(QString, error);
        QFETCH(QString, key);
        QFETCH(QVariant, value);

        OfferService service;
        QVERIFY(service.listen());
        service.setMode(mode);
        const Answer answer = askOffer(service, box());
        QCOMPARE(answer.status, status);
        const QJsonObject json = answer.json();
        QCOMPARE(json.value("error").toString(), error);
        // Both sides are QVariants, so a JSON number compares by value with the int 90 even if its
        // stored type differs.
        if (!key.isEmpty())
            QCOMPARE(json.value(key).toVariant(), value);
    }

    void serverErrorIsHtml()
    {
        OfferService service;
        QVERIFY(service.listen());
        service.setMode(OfferService::Mode::serverError);
        const Answer answer = askOffer(service, box());
        QCOMPARE(answer.status, 500);
        QVERIFY(answer.body.startsWith("<html>"));
        // A null document means the parse failed, so a client can't expect an error member with
        // this status.
        QVERIFY(QJsonDocument::fromJson(answer.body).isNull());
    }

    // No mode is set for these rows: the outcome follows from the body, one deviation per row.
    void decides_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");

        QTest::newRow("offer") << box() << 200 << "";
        // The chip is optional. Leaving it out still gets an offer, while a wrong one is refused
        // with 409.
        QTest::newRow("no chip hint") << box("K7M2Q9XA", "") << 200 << "";
        QTest::newRow("unknown code") << box("AAAA2222") << 404 << "invalid";
        // The code is matched exactly. Lower case and a hyphen make a valid code unknown, so
        // tidying what a user typed is the client's job.
        QTest::newRow("code as typed") << box("k7m2-q9xa") << 404 << "invalid";
        QTest::newRow("other chip") << box("K7M2Q9XA", "s3") << 409 << "chip_mismatch";
        // The code is valid here, so the 400 is due to the missing uid and not to the code lookup.
        QTest::newRow("no uid") << QJsonObject{{"code", "K7M2Q9XA"}} << 400 << "bad_request";
    }

    void decides()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, error);

        OfferService service;
        QVERIFY(service.listen());
        const Answer answer = askOffer(service, body);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.json().value("error").toString(), error);
    }

    // The sizes sit at block edges: nothing, a single byte, exactly 1024 bytes, and 20 * 1024 + 7
    // = 20487 bytes, which ends in a partial block of 7. The qint64 casts are needed because the
    // value type must match the column type.
    void offersAndServesTheImage_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::newRow("empty") << qint64(0);
        QTest::newRow("one byte") << qint64(1);
        QTest::newRow("one block") << qint64(1024);
        QTest::newRow("twenty blocks and a bit") << qint64(20 * 1024 + 7);
    }

    void offersAndServesTheImage()
    {
        QFETCH(qint64, size);
        OfferService::Options options;
        options.imageSize = size;
        OfferService service(options);
        QVERIFY(service.listen());

        // Follows the client's path: take the offer, fetch the image from the address in it, then
        // check size and digest against what was announced.
        const QJsonObject offer = askOffer(service, box()).json();
        QCOMPARE(offer.value("update"), QJsonValue(true));
        QCOMPARE(offer.value("uid").toString(), QStringLiteral("LN-7F3A21C4"));
        QCOMPARE(offer.value("version").toString(), QStringLiteral("2.5.0"));
        QCOMPARE(offer.value("channel").toString(), QStringLiteral("stable"));
        QCOMPARE(offer.value("env").toString(), QStringLiteral("box-classic"));
        // toInteger() reads the full 64-bit value, matching the type of the column.
        QCOMPARE(offer.value("size").toInteger(), size);
        QCOMPARE(offer.value("url").toString(), service.imageUrl().toString());

        const Answer image =
            finish(m_net.get(QNetworkRequest(QUrl(offer.value("url").toString()))));
        QCOMPARE(image.status, 200);
        QCOMPARE(image.body.size(), size);
        QCOMPARE(image.body, service.image());
        // toHex() gives lower-case digits, so the announced digest has to be lower case as well.
        QCOMPARE(QString::fromLatin1(
                     QCryptographicHash::hash(image.body, QCryptographicHash::Md5).toHex()),
                 offer.value("md5").toString());
    }

    void imageIsTheSameOnEveryRun()
    {
        // A prefix of a larger image is the smaller one, and no block repeats its neighbour.
        const QByteArray big = OfferService::makeImage(4096);
        QCOMPARE(OfferService::makeImage(1000), big.left(1000));
        // Compares bytes 0 to 1023 with bytes 1024 to 2047. If they were equal, a repeated or
        // swapped block could pass a content check unnoticed.
        QVERIFY(big.mid(0, 1024) != big.mid(1024, 1024));
        // Generates the image a second time, so the result can't depend on state left by the
        // earlier calls.
        QCOMPARE(QCryptographicHash::hash(OfferService::makeImage(4096), QCryptographicHash::Md5),
                 QCryptographicHash::hash(big, QCryptographicHash::Md5));
    }

    void upToDateWhenTheBoxRunsTheOfferedVersion()
    {
        OfferService service;
        QVERIFY(service.listen());
        const Answer answer = askOffer(service, box("K7M2Q9XA", "classic", "2.5.0"));
        QCOMPARE(answer.status, 200);
        // The whole object is compared: the answer holds update and nothing else, so no version,
        // address or digest may be present.
        QCOMPARE(answer.json(), QJsonObject({{"update", false}}));
    }

    void wrongMd5AndMissingImage()
    {
        OfferService::Options options;
        // The two options act on different steps and can be combined: one alters the digest in the
        // offer, the other makes the later download fail.
        options.wrongMd5 = true;
        options.imageMissing = true;
        OfferService service(options);
        QVERIFY(service.listen());

        const QJsonObject offer = askOffer(service, box()).json();
        // The false digest still has the 32 hex characters of an MD5, so it passes a length check
        // and fails only on comparison with the image's own.
        QCOMPARE(offer.value("md5").toString().size(), 32);
        QVERIFY(offer.value("md5").toString() != service.imageMd5());
        QCOMPARE(offer.value("md5").toString(), service.announcedMd5());
        // The offer was made all the same. A missing image shows up as 404 at download time.
        QCOMPARE(finish(m_net.get(QNetworkRequest(service.imageUrl()))).status, 404);
    }

    void recordsWhatTheClientSent()
    {
        OfferService service;
        QVERIFY(service.listen());
        askOffer(service, box());
        // One call leaves exactly one record, so the POST was not sent twice.
        QCOMPARE(service.requests().size(), 1);
        const SimRequest seen = service.requests().first();
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.path, QStringLiteral("/api/v1/tools/firmware/offer"));
        // The name is given in lower case here and in mixed case on the next line, and both
        // lookups must find their header.
        QCOMPARE(seen.header("user-agent"), QByteArray("Larkspan-Diagnostics-macOS/dev"));
        QCOMPARE(seen.header("Content-Type"), QByteArray("application/json"));
        // Objects compare by members, so the order in which they were written doesn't matter.
        QCOMPARE(seen.json(), box());
    }

    void slowAnswer()
    {
        OfferService::Options options;
        // Far above the 200 ms limit of the first request and far below the 15 second wait that
        // bounds the second, which has no inactivity limit.
        options.delayMs = 1500;
        OfferService service(options);
        QVERIFY(service.listen());

        // A client that gives up sooner sees a time-out; a patient one gets the offer.
        QCOMPARE(askOffer(service, box(), 200).error, QNetworkReply::OperationCanceledError);
        const Answer late = askOffer(service, box());
        QCOMPARE(late.status, 200);
        QCOMPARE(late.json().value("update"), QJsonValue(true));
    }

    void droppedConnection()
    {
        OfferService service;
        QVERIFY(service.listen());
        service.setMode(OfferService::Mode::drop);
        const Answer answer = askOffer(service, box());
        // No status line arrived, so the status is 0 and the reason is found in the error.
        QCOMPARE(answer.status, 0);
        QCOMPARE(answer.error, QNetworkReply::RemoteHostClosedError);
        QVERIFY(answer.body.isEmpty());

        // The service stays up for the next client.
        service.setMode(OfferService::Mode::decide);
        // The mode is switched on the running service without another listen(), and the next
        // request is decided normally.
        QCOMPARE(askOffer(service, box()).status, 200);
    }
};

// Provides a QCoreApplication without a display, whose event loop the network replies and the
// waiting spies depend on.
QTEST_GUILESS_MAIN(TestOfferService)
#include "tst_offerservice.moc"

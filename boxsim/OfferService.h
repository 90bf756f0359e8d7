// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SimHttp.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

// The maker's firmware offer service and the host of its images, on 127.0.0.1. In the `decide`
// mode it judges each offer request by its code, chip and current version; every other mode
// forces one answer of the service so a client can be tried against each of them.
class OfferService : public QObject
{
    Q_OBJECT
public:
    enum class Mode
    {
        decide,      // 404 for an unknown code, 409 for another chip, else an offer or "up to date"
        upToDate,    // 200 {"update": false}
        invalidCode, // 404 {"error": "invalid"}
        chipMismatch,    // 409 {"error": "chip_mismatch", "env": ...}
        notForCable,     // 409 {"error": "not_for_cable", "version": ...}
        tooManyAttempts, // 429 with "retry_after"
        tooManyNoRetry,  // 429 without "retry_after"
        serverError,     // 500 with an HTML page
        drop,            // the connection closes without a byte of answer
    };
    Q_ENUM(Mode)

    struct Options
    {
        QStringList codes{QStringLiteral("K7M2Q9XA")}; // accepted update codes, as normalised
        QString chip = QStringLiteral("classic");      // chip the image is built for; empty: any
        QString env = QStringLiteral("box-classic");   // empty leaves "env" out of the answers
        QString version = QStringLiteral("2.5.0");
        QString channel = QStringLiteral("stable"); // empty leaves "channel" out of the offer
        qint64 imageSize = 64 * 1024;
        int retryAfter = 90;       // seconds, for tooManyAttempts
        int delayMs = 0;           // every answer, offer and image alike, waits this long
        bool imageMissing = false; // the image address answers 404
        bool wrongMd5 = false;     // the offer announces an MD5 the image does not have
        bool halfSize = false;     // the offer announces half the image's size
        QString imageRedirect{};   // not empty: the image address answers 302 to this address
        int forcedStatus = 0; // not 0: every answer, offer and image alike, is this status with a
                              // short text body and no other header (a 302 without a Location)
    };

    explicit OfferService(QObject *parent = nullptr);
    explicit OfferService(Options options, QObject *parent = nullptr);
    ~OfferService() override;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    QUrl baseUrl() const;  // "http://127.0.0.1:PORT", what KITEWELL_SERVER is set to
    QUrl imageUrl() const; // the address the offer names

    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    const Options &options() const { return m_options; }
    void setOptions(Options options);

    QByteArray image() const { return m_image; }
    QString imageMd5() const;                    // the true digest of image(), lower-case hex
    QString announcedMd5() const;                // what the offer says; differs with wrongMd5
    qint64 announcedSize() const;                // what the offer says; differs with halfSize
    QJsonObject offer(const QString &uid) const; // the 200 answer with "update" true

    // Every request the service received, oldest first: offer requests, downloads, strays.
    QList<SimRequest> requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    // Image content of a given size: the same bytes on every run, not periodic at block size.
    static QByteArray makeImage(qint64 size);

private:
    void answerOffer(const QHttpServerRequest &request, QHttpServerResponder &&responder);
    void answerImage(const QString &name, const QHttpServerRequest &request,
                     QHttpServerResponder &&responder);
    QHttpServerResponse decide(const QJsonObject &body) const;
    QString imageName() const;

    QHttpServer *m_server;
    Options m_options;
    Mode m_mode = Mode::decide;
    QByteArray m_image;
    quint16 m_port = 0;
    QList<SimRequest> m_requests;
};

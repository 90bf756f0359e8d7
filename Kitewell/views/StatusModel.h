#pragma once

#include "serial/BoxSession.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The status page: connection help and warnings, the summary cards, the curated fields, the
// recent Wi-Fi drops and every field, redrawn from the session whenever it changes.
class StatusModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    // The warning rows (Callout values), in page order.
    Q_PROPERTY(QVariantList callouts READ callouts NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(bool showFields READ showFields NOTIFY changed)
    Q_PROPERTY(QVariantList fieldRows READ fieldRows NOTIFY changed)
    Q_PROPERTY(QVariantList drops READ drops NOTIFY changed)
    Q_PROPERTY(QStringList allFields READ allFields NOTIFY changed)

public:
    explicit StatusModel(QObject *parent = nullptr);

    BoxSession *session() const { return m_session; }
    void setSession(BoxSession *session);

    bool connected() const;
    QVariantList callouts() const;
    QVariantList cards() const;
    bool showFields() const;
    QVariantList fieldRows() const;
    QVariantList drops() const;
    QStringList allFields() const;

    // The refresh button: "info" now, "provision" a little later.
    Q_INVOKABLE void refresh();

signals:
    void sessionChanged();
    void changed();

private:
    QPointer<BoxSession> m_session;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/BoxSession.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A page body of command cards: the page's title, the section's introduction, the notices that
// say why the cards cannot run, and the ids of the section's commands in catalogue order.
class CommandListModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    // The section's raw value ("inverter", "diagnostics" …).
    Q_PROPERTY(QString section READ section WRITE setSection NOTIFY sectionChanged REQUIRED)
    // The navigation page's raw value; its title heads the page.
    Q_PROPERTY(QString page READ page WRITE setPage NOTIFY sectionChanged)
    Q_PROPERTY(QString title READ title NOTIFY sectionChanged)
    Q_PROPERTY(QString intro READ intro NOTIFY sectionChanged)
    Q_PROPERTY(QStringList commandIds READ commandIds NOTIFY sectionChanged)
    // Callout values: not connected, or a firmware update holding the line.
    Q_PROPERTY(QVariantList callouts READ callouts NOTIFY calloutsChanged)

public:
    explicit CommandListModel(QObject *parent = nullptr);

    BoxSession *session() const { return m_session; }
    void setSession(BoxSession *session);
    QString section() const { return m_section; }
    void setSection(const QString &section);
    QString page() const { return m_page; }
    void setPage(const QString &page);

    QString title() const;
    QString intro() const;
    QStringList commandIds() const;
    QVariantList callouts() const { return notices(m_session); }
    // Why nothing can be sent to the box now, as Callout values: it is not connected, or a
    // firmware update holds the line. Every page that sends shows these.
    static QVariantList notices(const BoxSession *session);

signals:
    void sessionChanged();
    void sectionChanged();
    void calloutsChanged();

private:
    QPointer<BoxSession> m_session;
    QString m_section;
    QString m_page;
};

#pragma once

#include "shell/Page.h"

#include <QAbstractListModel>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The window's navigation: the sidebar's list of pages and the selected page. The initial
// selection is the start page asked for (startPage, else "KITEWELL_PAGE", read once when the
// model is made), else the status page.
class ShellModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Raw value of the selected page; empty when nothing is selected.
    Q_PROPERTY(QString page READ page WRITE setPage NOTIFY pageChanged)
    // Sidebar row of the selection, -1 when nothing is selected.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY pageChanged)
    // The page whose body is shown: the selection, or the status page without one.
    Q_PROPERTY(QString shownPage READ shownPage NOTIFY pageChanged)
    // The QML file of the shown page.
    Q_PROPERTY(QString shownFile READ shownFile NOTIFY pageChanged)
    // A start page asked for on the command line (its raw value; empty: none). Set when the
    // model is made, it is the first selection.
    Q_PROPERTY(QString startPage READ startPage WRITE setStartPage NOTIFY pageChanged)

public:
    enum Role
    {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        IconRole
    };

    explicit ShellModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    std::optional<Page> selected() const { return m_page; }
    void select(std::optional<Page> page);

    QString page() const;
    void setPage(const QString &raw);
    int currentIndex() const;
    void setCurrentIndex(int index);
    QString shownPage() const;
    QString shownFile() const;
    QString startPage() const;
    void setStartPage(const QString &raw);
    // Whether the start page was asked for (the command line, KITEWELL_PAGE), rather than the
    // default.
    bool startGiven() const { return m_start.has_value(); }

    void classBegin() override {}
    void componentComplete() override { m_complete = true; }

signals:
    void pageChanged();

private:
    std::optional<Page> m_start;
    std::optional<Page> m_page;
    bool m_complete = false;
};

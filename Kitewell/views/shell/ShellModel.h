#pragma once

#include "shell/Page.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The window's navigation: the sidebar's list of pages and the selected page. The initial
// selection comes from "KITEWELL_PAGE", read once when the model is made.
class ShellModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // Raw value of the selected page; empty when nothing is selected.
    Q_PROPERTY(QString page READ page WRITE setPage NOTIFY pageChanged)
    // Sidebar row of the selection, -1 when nothing is selected.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY pageChanged)
    // The page whose body is shown: the selection, or the status page without one.
    Q_PROPERTY(QString shownPage READ shownPage NOTIFY pageChanged)
    // The QML file of the shown page.
    Q_PROPERTY(QString shownFile READ shownFile NOTIFY pageChanged)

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

signals:
    void pageChanged();

private:
    std::optional<Page> m_page;
};

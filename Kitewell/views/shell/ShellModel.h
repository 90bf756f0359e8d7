// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/Page.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The window's navigation: the sidebar's list of pages and the selected page. The window opens on
// the page the user chose last (kept in the preferences), or on the start page the window was
// asked for explicitly (KITEWELL_PAGE, the command line), which is not remembered unless the
// user chooses it again. Also keeps the LAN page's address for the next start.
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
    // Raw value of a page asked for explicitly, set as the window is made; an unknown one is
    // ignored.
    Q_PROPERTY(QString startPage READ startPage WRITE setStartPage NOTIFY pageChanged)
    // The LAN page's address as the user left it.
    Q_PROPERTY(QString lanAddress READ lanAddress WRITE setLanAddress NOTIFY lanAddressChanged)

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
    // The user's choice, remembered for the next start.
    void select(std::optional<Page> page);

    QString page() const;
    void setPage(const QString &raw);
    int currentIndex() const;
    void setCurrentIndex(int index);
    QString shownPage() const;
    QString shownFile() const;
    QString startPage() const;
    void setStartPage(const QString &raw);
    // Whether a start page was asked for (the command line, KITEWELL_PAGE) rather than the one
    // the user chose last.
    bool startGiven() const { return m_startPage.has_value(); }
    QString lanAddress() const;
    void setLanAddress(const QString &address);

signals:
    void pageChanged();
    void lanAddressChanged();

private:
    void show(std::optional<Page> page);

    std::optional<Page> m_page;
    std::optional<Page> m_startPage;
};

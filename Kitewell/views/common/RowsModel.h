// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <optional>

// A list model over rows of one value type, updated by handing it the whole new list. It tells
// the view only what changed: rows changed in place, rows added at the top (lists that show the
// newest first) and rows added or dropped at the end, so the view redraws only those rows and a
// list handed over unchanged costs the view nothing.
//
// Row needs operator== and toVariant(), a map from role name to value. A row's map is made when
// the view first asks for one of its roles and kept until the row changes: a delegate reads
// several roles, and a row's texts (a formatted time, say) are not cheap to make.
template <typename Row> class RowsModel : public QAbstractListModel
{
public:
    explicit RowsModel(QList<QByteArray> roles, QObject *parent = nullptr)
        : QAbstractListModel(parent), m_roles(std::move(roles))
    {
        for (const QByteArray &role : m_roles)
            m_roleKeys.append(QString::fromLatin1(role));
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const qsizetype at = role - Qt::UserRole;
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || at < 0 || at >= m_roles.size())
            return {};
        std::optional<QVariantMap> &made = m_made[index.row()];
        if (!made)
            made = m_rows.at(index.row()).toVariant();
        return made->value(m_roleKeys.at(at));
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names;
        for (qsizetype i = 0; i < m_roles.size(); ++i)
            names.insert(Qt::UserRole + int(i), m_roles.at(i));
        return names;
    }

    const QList<Row> &rows() const { return m_rows; }

    void setRows(const QList<Row> &next)
    {
        insertAtTop(next);
        const qsizetype common = qMin(m_rows.size(), next.size());
        for (qsizetype i = 0; i < common;) {
            if (m_rows.at(i) == next.at(i)) {
                ++i;
                continue;
            }
            const qsizetype first = i;
            for (; i < common && !(m_rows.at(i) == next.at(i)); ++i) {
                m_rows[i] = next.at(i);
                m_made[i].reset();
            }
            emit dataChanged(index(int(first)), index(int(i - 1)));
        }
        if (next.size() < m_rows.size()) {
            beginRemoveRows({}, int(common), int(m_rows.size() - 1));
            m_rows.resize(common);
            m_made.resize(common);
            endRemoveRows();
        } else if (next.size() > m_rows.size()) {
            beginInsertRows({}, int(common), int(next.size() - 1));
            m_rows.append(next.sliced(common));
            m_made.resize(m_rows.size());
            endInsertRows();
        }
    }

private:
    // When the old rows reappear further down, the rows above them are new: the rows that no
    // longer fit leave the end first, so a view that reuses its items can take theirs.
    void insertAtTop(const QList<Row> &next)
    {
        if (m_rows.isEmpty() || next.isEmpty() || m_rows.first() == next.first())
            return;
        const qsizetype shift = next.indexOf(m_rows.first());
        if (shift <= 0)
            return;
        const qsizetype kept = qMin(m_rows.size(), next.size() - shift);
        if (!std::equal(m_rows.cbegin(), m_rows.cbegin() + kept, next.cbegin() + shift))
            return;
        if (kept < m_rows.size()) {
            beginRemoveRows({}, int(kept), int(m_rows.size() - 1));
            m_rows.resize(kept);
            m_made.resize(kept);
            endRemoveRows();
        }
        beginInsertRows({}, 0, int(shift - 1));
        m_rows = next.first(shift) + m_rows;
        m_made = QList<std::optional<QVariantMap>>(shift) + m_made;
        endInsertRows();
    }

    QList<QByteArray> m_roles;
    QStringList m_roleKeys;
    QList<Row> m_rows;
    // Each row's map once made, beside its row.
    mutable QList<std::optional<QVariantMap>> m_made;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The word a user types before an erasing action runs. It counts when, trimmed of spaces and tabs
// at both ends, it equals the word regardless of case ("  erase " matches "ERASE", and the
// Ukrainian word the same way).
namespace ConfirmWord {

bool matches(const QString &typed, const QString &word);

} // namespace ConfirmWord

// The same rule for QML: set `word` and bind `typed`; `matches` follows both.
class WordCheck : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString word READ word WRITE setWord NOTIFY changed)
    Q_PROPERTY(QString typed READ typed WRITE setTyped NOTIFY changed)
    Q_PROPERTY(bool matches READ matches NOTIFY changed)

public:
    explicit WordCheck(QObject *parent = nullptr);

    QString word() const { return m_word; }
    void setWord(const QString &word);
    QString typed() const { return m_typed; }
    void setTyped(const QString &typed);
    bool matches() const { return ConfirmWord::matches(m_typed, m_word); }

signals:
    void changed();

private:
    QString m_word;
    QString m_typed;
};

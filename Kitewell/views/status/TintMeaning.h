// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What a tint colour says on a notice or a badge, in words for screen readers, which cannot see
// colour: red is an error, orange and yellow a warning, green done, anything else (blue, grey) a
// note. Any shade counts, so a page may pick its own orange.
namespace TintMeaning {

// "a11y.tone.error", "a11y.tone.warning", "a11y.tone.done" or "a11y.tone.note".
QString key(const QColor &tint);

} // namespace TintMeaning

// The same for QML: set `tint`, read `text` (localised).
class TintWord : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
    Q_PROPERTY(QString text READ text NOTIFY tintChanged)

public:
    explicit TintWord(QObject *parent = nullptr);

    QColor tint() const { return m_tint; }
    void setTint(const QColor &tint);
    QString text() const;

signals:
    void tintChanged();

private:
    QColor m_tint;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The window's symbol images. Every symbol name the pages use maps to one glyph of the Material
// Design icon font, which is compiled into the application's resources.
namespace Symbols {

// Every symbol name with a glyph.
QStringList names();
// The glyph of a symbol name as text; empty for an unknown name.
QString glyph(const QString &name);
// Loads the icon font once and returns its family name (empty if it could not be loaded).
QString fontFamily();

} // namespace Symbols

// One symbol for QML: set `name`, draw `glyph` in `family`.
class SymbolGlyph : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString glyph READ glyph NOTIFY nameChanged)
    Q_PROPERTY(QString family READ family CONSTANT)

public:
    explicit SymbolGlyph(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString glyph() const { return Symbols::glyph(m_name); }
    QString family() const { return Symbols::fontFamily(); }

signals:
    void nameChanged();

private:
    QString m_name;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

// Return (or Enter) in the name field of Qt's own file dialog presses its Save button: the
// field itself leaves the key to the dialog, which does nothing with it.
class NameFieldReturn : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    // The text of the dialog's Save button.
    Q_PROPERTY(QString acceptText MEMBER m_acceptText NOTIFY acceptTextChanged)

public:
    using QObject::QObject;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

signals:
    void windowChanged();
    void acceptTextChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickWindow> m_window;
    QString m_acceptText;
};

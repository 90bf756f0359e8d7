// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "firmware/FirmwareFlasher.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class Asker;

namespace QCoro {
template <typename T> class Task;
}

// Keeps the window open while firmware goes to the box: closing or quitting then asks first,
// saying what stopping would do to the box, and closes only after a yes.
class CloseGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FirmwareFlasher *flasher READ flasher WRITE setFlasher NOTIFY flasherChanged)
    Q_PROPERTY(Asker *asker READ asker WRITE setAsker NOTIFY askerChanged)

public:
    using QObject::QObject;

    FirmwareFlasher *flasher() const { return m_flasher; }
    void setFlasher(FirmwareFlasher *flasher);
    Asker *asker() const { return m_asker; }
    void setAsker(Asker *asker);

    // From the box's "UPDATE" to the image's last block: stopping leaves the box without the
    // new firmware. Before it nothing reached the box; after it the box installs on its own.
    static bool guards(const FirmwareFlasher::Phase &phase);
    // The question's words for that phase (already localised).
    static QString question(const FirmwareFlasher::Phase &phase,
                            const std::optional<QString> &current);

    // Whether the window may close now. While the flash is guarded it may not: the user is
    // asked (once, however often the window is asked to close meanwhile), and closeApproved()
    // follows a yes.
    Q_INVOKABLE bool mayClose();

signals:
    void flasherChanged();
    void askerChanged();
    // The user chose to quit all the same: the window closes again and may now.
    void closeApproved();

private:
    QCoro::Task<void> ask();

    QPointer<FirmwareFlasher> m_flasher;
    QPointer<Asker> m_asker;
    bool m_asking = false;
    bool m_approved = false;
};

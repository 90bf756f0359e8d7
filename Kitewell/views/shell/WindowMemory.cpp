// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/WindowMemory.h"

#include "desktop/Preferences.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

// Puts a window back where it was left and records its place as it changes. restore() loads the
// saved state, lets place() test it against the screens, applies the result and then follows the
// window's signals. Each change restarts a timer, and save() writes once the changes have settled,
// when the window closes, or on destruction if a change is still waiting. The geometry written is
// the last one seen in the normal state, so a maximised window keeps a size to return to.
Q_LOGGING_CATEGORY(lcWindowMemory, "kitewell.shell.memory")

namespace {

constexpr char geometryKey[] = "window/geometry";
constexpr char maximizedKey[] = "window/maximized";
constexpr int settleMs = 500;

} // namespace

WindowMemory::Placement WindowMemory::place(const std::optional<Saved> &saved,
                                            const QList<QRect> &screens, QSize preferred,
                                            QSize minimum)
{
    Placement placement;
    placement.maximized = saved && saved->maximized;
    // The saved place is used only if it is large enough and lies wholly within one screen. On a
    // single 1920 pixel wide screen, a window 1200 wide at x 1000 would end beyond the edge and is
    // refused; so is one spanning two screens. The maximised flag is kept either way.
    if (saved && saved->geometry.isValid() && saved->geometry.width() >= minimum.width() &&
        saved->geometry.height() >= minimum.height()) {
        const bool fits = std::any_of(screens.cbegin(), screens.cend(), [&](const QRect &area) {
            return area.contains(saved->geometry);
        });
        if (fits) {
            placement.geometry = saved->geometry;
            placement.size = saved->geometry.size();
            return placement;
        }
    }
    QSize size = preferred;
    if (!screens.isEmpty())
        size = size.boundedTo(screens.constFirst().size());
    // The minimum is applied last and wins over the screen: preferred 1200x800 on a 1024x700
    // screen with a minimum of 900x720 gives 1024x720. The geometry stays unset, so restore()
    // resizes without choosing a position.
    placement.size = size.expandedTo(minimum);
    return placement;
}

std::optional<WindowMemory::Saved> WindowMemory::load()
{
    const QSettings settings = Preferences::open();
    const Saved saved{settings.value(QLatin1StringView(geometryKey)).toRect(),
                      settings.value(QLatin1StringView(maximizedKey)).toBool()};
    // The flag alone is enough to count as saved, since a window may have been maximised without a
    // normal geometry being known.
    if (!saved.geometry.isValid() && !saved.maximized)
        return std::nullopt;
    return saved;
}

void WindowMemory::store(const Saved &saved)
{
    QSettings settings = Preferences::open();
    // An invalid geometry leaves the stored one in place instead of overwriting it.
    if (saved.geometry.isValid())
        settings.setValue(QLatin1StringView(geometryKey), saved.geometry);
    settings.setValue(QLatin1StringView(maximizedKey), saved.maximized);
}

WindowMemory::~WindowMemory()
{
    if (m_settle.isActive())
        save();
}

void WindowMemory::restore(QQuickWindow *window)
{
    // One object follows one window: a second call does nothing, so the signals are not connected
    // twice.
    if (!window || m_window)
        return;
    m_window = window;
    QList<QRect> screens;
    // The primary screen first: a window without a place of its own opens there.
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    }
    const Placement placement = place(load(), screens, window->size(), window->minimumSize());
    if (placement.geometry)
        window->setGeometry(*placement.geometry);
    else
        window->resize(placement.size);
    if (placement.maximized)
        window->setWindowStates(Qt::WindowMaximized);
    qCDebug(lcWindowMemory) << "window placed at" << window->geometry() << "maximised"
                            << placement.maximized;

    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &WindowMemory::save);
    // A window opened maximised has no normal geometry yet; it is picked up by the first change in
    // the normal state.
    if (!placement.maximized)
        m_normal = window->geometry();
    const auto changed = [this] {
        if (m_window && m_window->windowStates() == Qt::WindowNoState)
            m_normal = m_window->geometry();
        // Restarting on every change turns a drag into a single write, 500 ms after its last
        // movement.
        m_settle.start();
    };
    connect(window, &QWindow::xChanged, this, changed);
    connect(window, &QWindow::yChanged, this, changed);
    connect(window, &QWindow::widthChanged, this, changed);
    connect(window, &QWindow::heightChanged, this, changed);
    connect(window, &QWindow::windowStateChanged, this, changed);
    // A closing window is saved at once: the program ends next. (Closing is declared with a type
    // of the private API, so it is connected by name.)
    connect(window, SIGNAL(closing(QQuickCloseEvent *)), this, SLOT(saveNow()));
}

void WindowMemory::saveNow()
{
    save();
}

void WindowMemory::save()
{
    // A save made at closing also cancels the pending one, so the same change is not written
    // again.
    m_settle.stop();
    if (!m_window || !m_window->isVisible())
        return;
    const Qt::WindowStates states = m_window->windowStates();
    // Neither state is one to reopen in, so what was stored before stays.
    if (states & (Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    // A maximised window's geometry is the screen's: the normal one is kept.
    store({m_normal, bool(states & Qt::WindowMaximized)});
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QList>

class QQuickWindow;

// The text roles' fonts made ready on the window's render thread while it waits for the
// window's content. Fonts are kept per thread: the render thread makes its own of every font the
// first frame with text draws (the desktop's font configuration asked anew for each one) while
// the window's thread waits for it, unless they are made here first.
namespace FontsAhead {

// Every text role of the theme as a label in the window gets it (the application's font with the
// role's size and weight), and the symbols' font at the sizes of the window's symbols.
QList<QFont> roles();

// Makes roles() on the window's render thread at its next idle moment (with a render loop
// without a thread of its own, on the spot).
void makeOnRenderThread(QQuickWindow *window);

} // namespace FontsAhead

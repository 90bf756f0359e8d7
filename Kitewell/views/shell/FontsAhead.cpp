// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/FontsAhead.h"

#include "common/Symbols.h"
#include "common/Theme.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QQuickWindow>
#include <QRunnable>
#include <QStringList>

namespace FontsAhead {

QList<QFont> roles()
{
    const Theme theme;
    const QFont application = QGuiApplication::font();
    QList<QFont> fonts;
    const QMetaObject *meta = theme.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.metaType() != QMetaType::fromType<QFont>())
            continue;
        const QFont font = property.read(&theme).value<QFont>().resolve(application);
        if (!fonts.contains(font))
            fonts.append(font);
    }
    // The symbols, at the sizes the window draws them.
    for (int pixelSize = 14; pixelSize <= 22; pixelSize += 2) {
        QFont font = application;
        font.setFamilies({Symbols::fontFamily()});
        font.setPixelSize(pixelSize);
        fonts.append(font);
    }
    return fonts;
}

void makeOnRenderThread(QQuickWindow *window)
{
    // Handed over as text, so the render thread's fonts share nothing with the window thread's.
    QStringList descriptions;
    for (const QFont &font : roles())
        descriptions.append(font.toString());
    window->scheduleRenderJob(QRunnable::create([descriptions] {
                                  for (const QString &description : descriptions) {
                                      QFont font;
                                      font.fromString(description);
                                      // Its metrics make the font's engine, which the thread
                                      // keeps.
                                      QFontMetricsF(font).height();
                                  }
                              }),
                              QQuickWindow::NoStage);
}

} // namespace FontsAhead

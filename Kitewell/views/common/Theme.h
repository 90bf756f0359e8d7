// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Palette.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The window's look in one place, for QML: the text roles, the spacing scale and the tints.
// Everything here is a constant; the pages read it as `Theme.heading`, `Theme.spacing.m`,
// `Theme.tint.orange`.

// The gaps between items and the margins inside boxes, in points. A page's parts use the larger
// steps, a control's parts the smaller ones.
struct ThemeSpacing
{
    Q_GADGET
    QML_VALUE_TYPE(themeSpacing)
    Q_PROPERTY(int xxs MEMBER xxs CONSTANT)
    Q_PROPERTY(int xs MEMBER xs CONSTANT)
    Q_PROPERTY(int mark MEMBER mark CONSTANT)
    Q_PROPERTY(int s MEMBER s CONSTANT)
    Q_PROPERTY(int m MEMBER m CONSTANT)
    Q_PROPERTY(int ml MEMBER ml CONSTANT)
    Q_PROPERTY(int l MEMBER l CONSTANT)
    Q_PROPERTY(int xl MEMBER xl CONSTANT)
    Q_PROPERTY(int xxl MEMBER xxl CONSTANT)

public:
    // The lines of one item: a caption over its field, a title over its note.
    int xxs = 2;
    // A title over its introduction, the rows of a grid.
    int xs = 4;
    // A small mark (a status symbol, a legend's swatch) beside its label.
    int mark = 5;
    // The items of a group under its heading.
    int s = 6;
    // Controls in a row, the inner margin of a small box.
    int m = 8;
    // The connection bar, a symbol beside its notice, the steps of the firmware phases.
    int ml = 10;
    // Cards apart, a page's blocks on the busier pages, the inner margin of a notice.
    int l = 12;
    // A page's blocks on the form pages (Wi-Fi, firmware).
    int xl = 14;
    // The page's margin, the dialogs' padding, columns of a grid.
    int xxl = 16;
};

// The tint colours of Palette.h (Tint), for QML. Not for text: a text in one of these tones takes
// its shade from InkColors.
struct ThemeTints
{
    Q_GADGET
    QML_VALUE_TYPE(themeTints)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor purple READ purple CONSTANT)
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)

public:
    QColor green() const { return Tint::green(); }
    QColor orange() const { return Tint::orange(); }
    QColor red() const { return Tint::red(); }
    QColor purple() const { return Tint::purple(); }
    QColor blue() const { return Tint::blue(); }
    QColor secondary() const { return Tint::secondary(); }
};

// The text roles are fonts that set only what the role decides (the size and the weight; the
// family for the fixed-width ones), so a label keeps everything else from the control it is in:
// `font: Theme.caption`. The fixed-width family is the desktop's own fixed font.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // A page's title.
    Q_PROPERTY(QFont title MEMBER m_title CONSTANT)
    // The title of a command section's page.
    Q_PROPERTY(QFont sectionTitle MEMBER m_sectionTitle CONSTANT)
    // A section below a page's own content (the diagnostics on the status page).
    Q_PROPERTY(QFont subtitle MEMBER m_subtitle CONSTANT)
    // A part of a page (the Wi-Fi form, the update code), a dialog's warning title.
    Q_PROPERTY(QFont heading MEMBER m_heading CONSTANT)
    // A group's or a card's title, a summary card's value.
    Q_PROPERTY(QFont headline MEMBER m_headline CONSTANT)
    // The status page's fields.
    Q_PROPERTY(QFont body MEMBER m_body CONSTANT)
    // A hint or an error under a control, the notes of a list row.
    Q_PROPERTY(QFont callout MEMBER m_callout CONSTANT)
    // Secondary notes, a field's caption.
    Q_PROPERTY(QFont caption MEMBER m_caption CONSTANT)
    // A chart's scales and marks.
    Q_PROPERTY(QFont footnote MEMBER m_footnote CONSTANT)
    // Fixed-width text at the control's own size (typed console lines, the update code).
    Q_PROPERTY(QFont fixed MEMBER m_fixed CONSTANT)
    // Fixed-width text at the sizes above: answers and templates, the console log, field values.
    Q_PROPERTY(QFont fixedCaption MEMBER m_fixedCaption CONSTANT)
    Q_PROPERTY(QFont fixedCallout MEMBER m_fixedCallout CONSTANT)
    Q_PROPERTY(QFont fixedBody MEMBER m_fixedBody CONSTANT)
    // The console log's lines: fixed-width at the callout size, and not shaped where the script
    // does not need it (console text needs no ligatures or kerning).
    Q_PROPERTY(QFont consoleLine MEMBER m_consoleLine CONSTANT)
    Q_PROPERTY(ThemeSpacing spacing MEMBER m_spacing CONSTANT)
    // The margin around a page's content.
    Q_PROPERTY(int pageMargin READ pageMargin CONSTANT)
    Q_PROPERTY(ThemeTints tint MEMBER m_tint CONSTANT)

public:
    explicit Theme(QObject *parent = nullptr);

    int pageMargin() const { return m_spacing.xxl; }
    // A colour as a faint fill or tint behind text: the same colour at that opacity, so it
    // follows whatever it is given (a palette's role, a tint).
    Q_INVOKABLE static QColor faint(QColor colour, double opacity)
    {
        colour.setAlphaF(float(opacity));
        return colour;
    }

    // The desktop's fixed-width family as a font that sets nothing else.
    static QFont fixedFamily();

private:
    QFont m_title;
    QFont m_sectionTitle;
    QFont m_subtitle;
    QFont m_heading;
    QFont m_headline;
    QFont m_body;
    QFont m_callout;
    QFont m_caption;
    QFont m_footnote;
    QFont m_fixed;
    QFont m_fixedCaption;
    QFont m_fixedCallout;
    QFont m_fixedBody;
    QFont m_consoleLine;
    ThemeSpacing m_spacing;
    ThemeTints m_tint;
};

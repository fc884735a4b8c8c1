// The builders a screen's layout table is written with: `line("Line2", {...}, ...)`,
// `shape(...)`, `button(...)` and the rest, one call per row, in the layout's order from
// front to back. A form inherits them, so the table in a screen's constructor reads like the
// layout it came from. Each makes a named control on the form; the painted ones join the
// form's paint list, the widgets are stacked so that earlier rows lie above later ones.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/canvas.h"
#include "framework/fonts.h"
#include "framework/image_control.h"
#include "framework/label_control.h"
#include "framework/line_control.h"
#include "framework/shape_control.h"
#include "framework/widgets.h"

#include <QLineF>
#include <QRectF>
#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

class QMenuBar;
class QWidget;

namespace framework {

class LayoutBuilder {
protected:
    // Builds onto `form`, which is also the canvas its painted controls are painted on.
    LayoutBuilder(QWidget &form, Canvas &canvas);
    ~LayoutBuilder() = default;

    LineControl *line(const QString &name, QLineF ends, LineControl::Style style = {});
    ShapeControl *shape(const QString &name, QRectF box, ShapeControl::Style style = {});
    LabelControl *label(const QString &name, QRectF box, const QString &caption,
                        LabelControl::Style style = {}, PictureBox *inside = nullptr);
    ImageControl *image(const QString &name, QRectF box, const QString &picture,
                        bool stretch = true);
    CommandButton *button(const QString &name, QRectF box, const QString &caption,
                          std::optional<FontSpec> font = std::nullopt);
    ScrollBarControl *hscroll(const QString &name, QRectF box, ScrollBarControl::Range range);
    ScrollBarControl *vscroll(const QString &name, QRectF box, ScrollBarControl::Range range);
    PictureBox *pictureBox(const QString &name, QRectF box, QColor back);
    TimerControl *timer(const QString &name, int interval = 0);
    MenuItem *menu(const QString &name, const QString &caption, MenuItem *under = nullptr);
    // Keyboard focus order; the first control takes the focus when the form opens.
    void setFocusOrder(std::initializer_list<QWidget *> order);

    // What the form places again whenever its size or its menu bar changes.
    const std::vector<PlacedWidget *> &placedWidgets() const { return widgets_; }
    QMenuBar *menuBar() const { return menuBar_; }
    // The control that takes the focus when the form opens, if any.
    QWidget *initialFocus() const { return initialFocus_; }

private:
    // A menu item was added: the menu bar may have grown, pushing the client area down, so
    // the form must place everything again.
    virtual void menuChanged() = 0;
    template <typename W> W *placeWidget(W *widget);
    // Where a translation replaced the layout's captions, sets every button of the form in
    // one size, the largest up to the layout's largest at which every caption fits its button.
    void matchCaptionSizes();

    struct CaptionedButton {
        CommandButton *button;
        FontSpec layoutFont;
    };

    QWidget &form_;
    Canvas &canvas_;
    std::vector<PlacedWidget *> widgets_;
    std::vector<CaptionedButton> captionedButtons_;
    QMenuBar *menuBar_ = nullptr;
    QWidget *initialFocus_ = nullptr;
};

} // namespace framework

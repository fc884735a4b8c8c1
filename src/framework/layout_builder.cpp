// Making a form's controls from the rows of its layout table.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/layout_builder.h"

#include "i18n/language.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace framework {

LayoutBuilder::LayoutBuilder(QWidget &form, Canvas &canvas)
    : form_(form)
    , canvas_(canvas) {}

template <typename W> W *LayoutBuilder::placeWidget(W *widget) {
    widgets_.push_back(widget);
    // Earlier rows of the layout lie above later ones.
    widget->lower();
    widget->show();
    return widget;
}

LineControl *LayoutBuilder::line(const QString &name, QLineF ends, LineControl::Style style) {
    auto *item = new LineControl(name, &canvas_, &form_, ends, style);
    canvas_.adoptItem(item);
    return item;
}

ShapeControl *LayoutBuilder::shape(const QString &name, QRectF box, ShapeControl::Style style) {
    auto *item = new ShapeControl(name, &canvas_, &form_, box, style);
    canvas_.adoptItem(item);
    return item;
}

LabelControl *LayoutBuilder::label(const QString &name, QRectF box, const QString &caption,
                                   LabelControl::Style style, PictureBox *inside) {
    Canvas *canvas = inside ? static_cast<Canvas *>(inside) : &canvas_;
    QObject *parent = inside ? static_cast<QObject *>(inside) : &form_;
    auto *item = new LabelControl(name, canvas, parent, box, caption, std::move(style));
    canvas->adoptItem(item);
    return item;
}

ImageControl *LayoutBuilder::image(const QString &name, QRectF box, const QString &picture,
                                   bool stretch) {
    auto *item = new ImageControl(name, &canvas_, &form_, box, picture, stretch);
    canvas_.adoptItem(item);
    return item;
}

CommandButton *LayoutBuilder::button(const QString &name, QRectF box, const QString &caption,
                                     std::optional<FontSpec> font) {
    auto *button = placeWidget(new CommandButton(name, &canvas_, &form_, box, caption, font));
    if (font) {
        captionedButtons_.push_back({button, *font});
        matchCaptionSizes();
    }
    return button;
}

namespace {

// Captions are fitted as the layouts were drawn, at 15 twips to a pixel, in steps of a
// quarter point down to a size still read from across a classroom.
constexpr double kDesignScale = 1.0 / kTwipsPerDesignPixel;
constexpr double kPointStep = 0.25;
constexpr double kSmallestPoints = 8.0;

// Whether the button's caption, set in `font`, lies within the box its style draws captions in.
bool captionFits(const CommandButton &button, const FontSpec &font) {
    const QFont scaled = scaledFont(font, kDesignScale);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = QRect(0, 0, static_cast<int>(std::lround(button.boxWidth() * kDesignScale)),
                        static_cast<int>(std::lround(button.boxHeight() * kDesignScale)));
    option.text = button.text();
    option.fontMetrics = QFontMetrics(scaled);
    const QRect room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QFontMetricsF metrics(scaled);
    return metrics.horizontalAdvance(button.text()) <= room.width() &&
           metrics.height() <= room.height();
}

double largestFittingPoints(const CommandButton &button, FontSpec font, double ceiling) {
    font.points = ceiling;
    while (font.points > kSmallestPoints && !captionFits(button, font))
        font.points -= kPointStep;
    return font.points;
}

} // namespace

// The layouts size each Chinese caption for its own button, four characters smaller than two;
// English words differ in length otherwise, and set each at its Chinese size they would stand
// side by side in visibly different sizes. The Chinese keeps the layouts' sizes.
void LayoutBuilder::matchCaptionSizes() {
    if (i18n::showsSourceTexts() || captionedButtons_.size() < 2)
        return;
    double common = 0;
    for (const CaptionedButton &b : captionedButtons_)
        common = std::max(common, b.layoutFont.points);
    for (const CaptionedButton &b : captionedButtons_)
        common = largestFittingPoints(*b.button, b.layoutFont, common);
    for (const CaptionedButton &b : captionedButtons_) {
        FontSpec font = b.layoutFont;
        font.points = common;
        b.button->setFontSpec(font);
    }
}

ScrollBarControl *LayoutBuilder::hscroll(const QString &name, QRectF box,
                                         ScrollBarControl::Range range) {
    return placeWidget(new ScrollBarControl(name, &canvas_, &form_, Qt::Horizontal, box, range));
}

ScrollBarControl *LayoutBuilder::vscroll(const QString &name, QRectF box,
                                         ScrollBarControl::Range range) {
    return placeWidget(new ScrollBarControl(name, &canvas_, &form_, Qt::Vertical, box, range));
}

PictureBox *LayoutBuilder::pictureBox(const QString &name, QRectF box, QColor back) {
    return placeWidget(new PictureBox(name, &canvas_, &form_, box, back));
}

TimerControl *LayoutBuilder::timer(const QString &name, int interval) {
    return new TimerControl(name, &form_, interval);
}

MenuItem *LayoutBuilder::menu(const QString &name, const QString &caption, MenuItem *under) {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(&form_);
        menuBar_->setNativeMenuBar(false);
        menuBar_->show();
    }
    auto *item = new MenuItem(name, caption, &form_);
    if (!under) {
        menuBar_->addAction(item);
    } else {
        QMenu *submenu = under->menu();
        if (!submenu) {
            submenu = new QMenu(&form_);
            under->setMenu(submenu);
        }
        submenu->addAction(item);
    }
    menuChanged();
    return item;
}

void LayoutBuilder::setFocusOrder(std::initializer_list<QWidget *> order) {
    QWidget *previous = nullptr;
    for (QWidget *widget : order) {
        widget->setFocusPolicy(Qt::StrongFocus);
        if (previous)
            QWidget::setTabOrder(previous, widget);
        else
            initialFocus_ = widget;
        previous = widget;
    }
}

} // namespace framework

// A bar (Line): a straight segment between two points, and the pens bars and figures share.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/canvas.h"
#include "framework/colors.h"
#include "framework/item.h"

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <vector>

namespace framework {

// A bar: a straight segment from (X1, Y1) to (X2, Y2).
class LineControl : public Item {
    Q_OBJECT
    Q_PROPERTY(float X1 READ x1 WRITE setX1)
    Q_PROPERTY(float Y1 READ y1 WRITE setY1)
    Q_PROPERTY(float X2 READ x2 WRITE setX2)
    Q_PROPERTY(float Y2 READ y2 WRITE setY2)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE writeBorderStyle)

public:
    // How the bar is drawn, numbered as the BorderStyle property is. The controls' style
    // properties stay ints rather than taking these enums' types: a QVariant holding a
    // registered enum reads back as text in the enumerator's name, while the layouts and the
    // checks that drive a screen speak in numbers. And each enum has int beneath it, as a
    // property write may bring any number.
    enum Border : int {
        Invisible = 0,
        Solid = 1,
        Dashed = 2,
        Dotted = 3,
        DashDot = 4,
        DashDotDot = 5
    };
    Q_ENUM(Border)

    struct Style {
        QColor color = kBlack;
        int width = 1; // design pixels
        Border borderStyle = Solid;
    };

    LineControl(const QString &name, Canvas *canvas, QObject *parent, QLineF ends, Style style);

    float x1() const { return x1_; }
    float y1() const { return y1_; }
    float x2() const { return x2_; }
    float y2() const { return y2_; }
    void setX1(double v);
    void setY1(double v);
    void setX2(double v);
    void setY2(double v);
    // Both ends at once, stored in single precision like the separate writes.
    void setEnds(QPointF p1, QPointF p2);
    QPointF p1() const { return {x1_, y1_}; }
    QPointF p2() const { return {x2_, y2_}; }

    QColor borderColor() const { return style_.color; }
    void setBorderColor(const QColor &c);
    int borderWidth() const { return style_.width; }
    void setBorderWidth(int w);
    Border borderStyle() const { return style_.borderStyle; }
    void setBorderStyle(Border s);

    QRectF boundsTwips() const override;
    std::vector<QRectF> coverTwips() const override;
    void paint(QPainter &painter, const Canvas &canvas, const QRect &area) const override;

private:
    // Property writes arrive as plain numbers.
    void writeBorderStyle(int code) { setBorderStyle(static_cast<Border>(code)); }
    void setCoordinate(float &slot, double v);

    float x1_, y1_, x2_, y2_;
    Style style_;
};

// Pen width in pixels of a width given in design pixels, never thinner than one pixel.
double penPixels(int designPixels, double scale);
// Qt's pen for a bar's border style; a figure's border is drawn in the same styles.
Qt::PenStyle penStyle(LineControl::Border border);

} // namespace framework

// A figure (Shape): a rectangle, oval, circle or rounded rectangle in a box, hatched or filled.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/canvas.h"
#include "framework/colors.h"
#include "framework/item.h"
#include "framework/line_control.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

namespace framework {

// A figure: rectangle, oval, circle or rounded rectangle in a box.
class ShapeControl : public Item {
    Q_OBJECT
    Q_PROPERTY(float Left READ left WRITE setLeft)
    Q_PROPERTY(float Top READ top WRITE setTop)
    Q_PROPERTY(float Width READ width WRITE setWidth)
    Q_PROPERTY(float Height READ height WRITE setHeight)
    Q_PROPERTY(int Shape READ kind WRITE writeKind)
    Q_PROPERTY(int FillStyle READ fillStyle WRITE writeFillStyle)
    Q_PROPERTY(QColor FillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE writeBorderStyle)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int BackStyle READ backStyle WRITE writeBackStyle)

public:
    // Numbered as the Shape, FillStyle, BorderStyle and BackStyle properties are.
    enum Kind : int {
        Rectangle = 0,
        Square = 1,
        Oval = 2,
        Circle = 3,
        RoundedRectangle = 4,
        RoundedSquare = 5
    };
    Q_ENUM(Kind)
    enum Fill : int {
        Solid = 0,
        Transparent = 1,
        Horizontal = 2,
        Vertical = 3,
        UpwardDiagonal = 4,
        DownwardDiagonal = 5,
        Cross = 6,
        DiagonalCross = 7
    };
    Q_ENUM(Fill)
    // A figure's border is drawn in the styles of a bar, under the same numbers.
    enum Border : int {
        NoBorder = LineControl::Invisible,
        SolidBorder = LineControl::Solid,
        DashedBorder = LineControl::Dashed,
        DottedBorder = LineControl::Dotted,
        DashDotBorder = LineControl::DashDot,
        DashDotDotBorder = LineControl::DashDotDot
    };
    Q_ENUM(Border)
    // Whether the back colour fills the figure behind its hatch.
    enum Back : int { TransparentBack = 0, OpaqueBack = 1 };
    Q_ENUM(Back)

    struct Style {
        Kind kind = Rectangle;
        Fill fillStyle = Transparent;
        QColor fillColor = kBlack;
        QColor borderColor = kBlack;
        Border borderStyle = SolidBorder;
        int borderWidth = 1;
        QColor backColor = kWhite;
        Back backStyle = TransparentBack;
    };

    ShapeControl(const QString &name, Canvas *canvas, QObject *parent, QRectF box, Style style);

    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    // Left and Top at once, stored in single precision like the separate writes.
    void moveTo(QPointF topLeft);

    Kind kind() const { return style_.kind; }
    void setKind(Kind k);
    Fill fillStyle() const { return style_.fillStyle; }
    void setFillStyle(Fill s);
    QColor fillColor() const { return style_.fillColor; }
    void setFillColor(const QColor &c);
    QColor borderColor() const { return style_.borderColor; }
    void setBorderColor(const QColor &c);
    Border borderStyle() const { return style_.borderStyle; }
    void setBorderStyle(Border s);
    int borderWidth() const { return style_.borderWidth; }
    void setBorderWidth(int w);
    QColor backColor() const { return style_.backColor; }
    void setBackColor(const QColor &c);
    Back backStyle() const { return style_.backStyle; }
    void setBackStyle(Back s);

    QRectF boundsTwips() const override;
    void paint(QPainter &painter, const Canvas &canvas, const QRect &area) const override;

private:
    // Property writes arrive as plain numbers.
    void writeKind(int code) { setKind(static_cast<Kind>(code)); }
    void writeFillStyle(int code) { setFillStyle(static_cast<Fill>(code)); }
    void writeBorderStyle(int code) { setBorderStyle(static_cast<Border>(code)); }
    void writeBackStyle(int code) { setBackStyle(static_cast<Back>(code)); }
    void draw(QPainter &painter, QRectF box, double scale) const;

    float left_, top_, width_, height_;
    Style style_;
};

} // namespace framework

// A figure: its box, its fill and hatch, its border, drawn once into its picture.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/shape_control.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <algorithm>

namespace framework {

namespace {

// Each Border is defined with the number of the LineControl style of the same look, so the cast
// hands back the pen style a bar of that style would use.
Qt::PenStyle penStyle(ShapeControl::Border border) {
    return penStyle(static_cast<LineControl::Border>(border));
}

// Property writes cast any integer to Fill, so Transparent and any code outside 0 to 7 both come
// out as NoBrush, and nothing is hatched.
Qt::BrushStyle hatch(ShapeControl::Fill fillStyle) {
    switch (fillStyle) {
    case ShapeControl::Solid:
        return Qt::SolidPattern;
    case ShapeControl::Horizontal:
        return Qt::HorPattern;
    case ShapeControl::Vertical:
        return Qt::VerPattern;
    case ShapeControl::UpwardDiagonal:
        return Qt::BDiagPattern; // lines rising to the right: "/"
    case ShapeControl::DownwardDiagonal:
        return Qt::FDiagPattern; // lines falling to the right: "\"
    case ShapeControl::Cross:
        return Qt::CrossPattern;
    case ShapeControl::DiagonalCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

} // namespace

ShapeControl::ShapeControl(const QString &name, Canvas *canvas, QObject *parent, QRectF box,
                           Style style)
    : Item(name, canvas, parent)
    , left_(static_cast<float>(box.left()))
    , top_(static_cast<float>(box.top()))
    , width_(static_cast<float>(box.width()))
    , height_(static_cast<float>(box.height()))
    , style_(style) {}

// Position writes are narrowed to float, the type the Left, Top, Width and Height properties
// declare.
void ShapeControl::setLeft(double v) {
    changing([&] { left_ = static_cast<float>(v); });
}
void ShapeControl::setTop(double v) {
    changing([&] { top_ = static_cast<float>(v); });
}
void ShapeControl::setWidth(double v) {
    changing([&] { width_ = static_cast<float>(v); });
}
void ShapeControl::setHeight(double v) {
    changing([&] { height_ = static_cast<float>(v); });
}
void ShapeControl::moveTo(QPointF topLeft) {
    changing([&] {
        left_ = static_cast<float>(topLeft.x());
        top_ = static_cast<float>(topLeft.y());
    });
}

void ShapeControl::setKind(Kind k) {
    restyling([&] { style_.kind = k; });
}
void ShapeControl::setFillStyle(Fill s) {
    restyling([&] { style_.fillStyle = s; });
}
void ShapeControl::setFillColor(const QColor &c) {
    restyling([&] { style_.fillColor = c; });
}
void ShapeControl::setBorderColor(const QColor &c) {
    restyling([&] { style_.borderColor = c; });
}
void ShapeControl::setBorderStyle(Border s) {
    restyling([&] { style_.borderStyle = s; });
}
// Out-of-range widths are pinned rather than refused: 0 becomes 1, and 5000 becomes 1000.
void ShapeControl::setBorderWidth(int w) {
    restyling([&] { style_.borderWidth = std::clamp(w, 1, 1000); });
}
void ShapeControl::setBackColor(const QColor &c) {
    restyling([&] { style_.backColor = c; });
}
void ShapeControl::setBackStyle(Back s) {
    restyling([&] { style_.backStyle = s; });
}

QRectF ShapeControl::boundsTwips() const {
    // Widens the box by three pixels on each side, converted to twips at the canvas's scale, with
    // the scale floored at 1e-6 so a zero scale cannot divide by zero; normalized() handles a
    // negative width or height.
    const double m = 3.0 / std::max(canvas()->scale(), 1e-6);
    return QRectF(left_, top_, width_, height_).normalized().adjusted(-m, -m, m, m);
}

void ShapeControl::paint(QPainter &painter, const Canvas &canvas, const QRect &) const {
    // A box smaller than a pixel in either direction gives an empty size, and nothing is painted.
    const QRectF box = canvas.mapToPixels(QRectF(left_, top_, width_, height_)).normalized();
    const QPoint at = box.topLeft().toPoint();
    const QSize size = box.size().toSize();
    if (size.isEmpty())
        return;
    // A hatch is laid from the canvas's origin, so that it runs on unbroken from one strip
    // of ground to the next: the picture depends on where its tile starts.
    constexpr int kHatchTile = 8;
    // With a left edge at pixel 21, the phase is 21 % 8 = 5. Setting the brush origin to -5 inside
    // the picture puts the tile's start at canvas pixel 16, a multiple of 8. A solid or empty fill
    // has no pattern, so its phase stays zero and the picture does not depend on the figure's
    // position.
    const QPoint phase = hatch(style_.fillStyle) == Qt::NoBrush || style_.fillStyle == Solid
                             ? QPoint()
                             : QPoint(at.x() % kHatchTile, at.y() % kHatchTile);
    const double scale = canvas.scale();
    // The device pixel ratio is 1.0 when the painter has no device.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The key holds the pixel size, ratio, scale and phase, which are what the picture's pixels
    // depend on.
    const QPixmap &picture =
        picture_.get({.pixels = size, .dpr = dpr, .scale = scale, .phase = phase},
                     QImage::Format_ARGB32_Premultiplied, [&](QPainter &p, const QRectF &inside) {
                         p.setRenderHint(QPainter::Antialiasing);
                         p.setBrushOrigin(-phase);
                         draw(p, inside, scale);
                     });
    painter.drawPixmap(at, picture);
}

// A Square, Circle or RoundedSquare in a 100 by 60 box becomes a 60 by 60 box, centred 20 pixels
// in from the left.
void ShapeControl::draw(QPainter &painter, QRectF box, double scale) const {
    // Squares and circles take the smaller side, centred in the box.
    if (style_.kind == Square || style_.kind == Circle || style_.kind == RoundedSquare) {
        const double side = std::min(box.width(), box.height());
        box = QRectF(box.center() - QPointF(side, side) / 2.0, QSizeF(side, side));
    }
    const bool bordered = style_.borderStyle != NoBorder;
    const double pen = bordered ? penPixels(style_.borderWidth, scale) : 0.0;
    // The border lies inside the box, as the figure's extent is the box.
    const QRectF outline = box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    // The corner radius is a sixth of the smaller side: 10 for a 60-pixel square.
    const double radius = std::min(box.width(), box.height()) / 6.0;

    QPainterPath path;
    switch (style_.kind) {
    case Oval:
    case Circle:
        path.addEllipse(outline);
        break;
    case RoundedRectangle:
    case RoundedSquare:
        path.addRoundedRect(outline, radius, radius);
        break;
    default:
        path.addRect(outline);
        break;
    }

    painter.setPen(Qt::NoPen);
    // A solid fill covers the whole path, so the back colour is laid down only under a hatch or a
    // transparent fill.
    if (style_.backStyle == OpaqueBack && style_.fillStyle != Solid)
        painter.fillPath(path, style_.backColor);
    const Qt::BrushStyle brush = hatch(style_.fillStyle);
    if (brush != Qt::NoBrush)
        painter.fillPath(path, QBrush(style_.fillColor, brush));
    if (bordered) {
        // Square caps and miter joins keep a rectangle's corners sharp.
        painter.setPen(QPen(style_.borderColor, pen, penStyle(style_.borderStyle), Qt::SquareCap,
                            Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
}

} // namespace framework

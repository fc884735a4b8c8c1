// A bar: its ends, its pen, and painting only the stretch of it that a repaint reaches.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/line_control.h"

#include <QPen>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace framework {

namespace {

// Cuts a segment down to its part inside a rectangle (Liang-Barsky); false when none of it
// lies inside.
bool clipSegment(QLineF &line, const QRectF &rect) {
    const QPointF d = line.p2() - line.p1();
    double t0 = 0.0, t1 = 1.0;
    const double p[] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[] = {line.x1() - rect.left(), rect.right() - line.x1(), line.y1() - rect.top(),
                        rect.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF a = line.p1();
    line = QLineF(a + t0 * d, a + t1 * d);
    return true;
}

// Margin in twips around an item's geometry covering antialiasing and round caps.
double paintMargin(int designPixels, const Canvas &canvas) {
    const double scale = std::max(canvas.scale(), 1e-6);
    return designPixels * kTwipsPerDesignPixel / 2.0 + 3.0 / scale;
}

} // namespace

double penPixels(int designPixels, double scale) {
    return std::max(1.0, designPixels * kTwipsPerDesignPixel * scale);
}

Qt::PenStyle penStyle(LineControl::Border border) {
    switch (border) {
    case LineControl::Invisible:
        return Qt::NoPen;
    case LineControl::Dashed:
        return Qt::DashLine;
    case LineControl::Dotted:
        return Qt::DotLine;
    case LineControl::DashDot:
        return Qt::DashDotLine;
    case LineControl::DashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

LineControl::LineControl(const QString &name, Canvas *canvas, QObject *parent, QLineF ends,
                         Style style)
    : Item(name, canvas, parent)
    , x1_(static_cast<float>(ends.x1()))
    , y1_(static_cast<float>(ends.y1()))
    , x2_(static_cast<float>(ends.x2()))
    , y2_(static_cast<float>(ends.y2()))
    , style_(style) {}

void LineControl::setCoordinate(float &slot, double v) {
    const float stored = static_cast<float>(v);
    if (stored == slot)
        return;
    changing([&] { slot = stored; });
}

void LineControl::setX1(double v) {
    setCoordinate(x1_, v);
}
void LineControl::setY1(double v) {
    setCoordinate(y1_, v);
}
void LineControl::setX2(double v) {
    setCoordinate(x2_, v);
}
void LineControl::setY2(double v) {
    setCoordinate(y2_, v);
}

void LineControl::setEnds(QPointF p1, QPointF p2) {
    changing([&] {
        x1_ = static_cast<float>(p1.x());
        y1_ = static_cast<float>(p1.y());
        x2_ = static_cast<float>(p2.x());
        y2_ = static_cast<float>(p2.y());
    });
}

void LineControl::setBorderColor(const QColor &c) {
    restyling([&] { style_.color = c; });
}

void LineControl::setBorderWidth(int w) {
    restyling([&] { style_.width = std::clamp(w, 1, 1000); });
}

void LineControl::setBorderStyle(Border s) {
    restyling([&] { style_.borderStyle = s; });
}

QRectF LineControl::boundsTwips() const {
    const double m = paintMargin(style_.width, *canvas());
    return QRectF(QPointF(std::min(x1_, x2_), std::min(y1_, y2_)),
                  QPointF(std::max(x1_, x2_), std::max(y1_, y2_)))
        .adjusted(-m, -m, m, m);
}

std::vector<QRectF> LineControl::coverTwips() const {
    const double m = paintMargin(style_.width, *canvas());
    const QPointF a = p1();
    const QPointF d = p2() - a;
    // Pieces whose boxes are about four bar widths across; a level or upright bar needs one.
    constexpr int kMostPieces = 12;
    const double across = std::min(std::abs(d.x()), std::abs(d.y()));
    const int pieces = std::clamp(static_cast<int>(std::ceil(across / (8 * m))), 1, kMostPieces);
    std::vector<QRectF> boxes;
    boxes.reserve(pieces);
    for (int i = 0; i < pieces; ++i) {
        const QPointF from = a + d * (double(i) / pieces);
        const QPointF to = a + d * (double(i + 1) / pieces);
        boxes.push_back(QRectF(from, to).normalized().adjusted(-m, -m, m, m));
    }
    return boxes;
}

void LineControl::paint(QPainter &painter, const Canvas &canvas, const QRect &area) const {
    if (style_.borderStyle == Invisible)
        return;
    const double width = penPixels(style_.width, canvas.scale());
    const QLineF whole(canvas.mapToPixels(p1()), canvas.mapToPixels(p2()));
    // Qt rasterises a wide antialiased stroke in full however little of it is exposed, so
    // only the stretch of the bar that can reach into the area is drawn, cut off far enough
    // outside the area that the cut ends cannot be seen in it.
    const double reach = width / 2 + 2;
    QLineF part = whole;
    if (!clipSegment(part, QRectF(area).adjusted(-reach, -reach, reach, reach)))
        return;
    if (style_.borderStyle != Solid) {
        // A dotted bar is a row of tiny strokes, each of which Qt fills as a path of its
        // own: it is drawn once into a picture, which a repaint copies.
        const QRect box = QRectF(whole.p1(), whole.p2())
                              .normalized()
                              .adjusted(-reach, -reach, reach, reach)
                              .toAlignedRect();
        const QLineF inside = whole.translated(-QPointF(box.topLeft()));
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QPixmap &picture = picture_.get(
            {.pixels = box.size(), .dpr = dpr, .scale = canvas.scale(), .line = inside},
            QImage::Format_ARGB32_Premultiplied, [&](QPainter &p, const QRectF &) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(QPen(style_.color, width, penStyle(style_.borderStyle), Qt::RoundCap,
                              Qt::RoundJoin));
                p.drawLine(inside);
            });
        painter.drawPixmap(box.topLeft(), picture);
        return;
    }
    // A solid bar is a flat-ended stroke with a round dot on each end that lies in the area.
    // Qt draws a flat-ended line with its fast line rasteriser; a round-capped one goes
    // through the general path filler, which costs several times as much on a long bar.
    painter.setPen(QPen(style_.color, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(part);
    painter.setPen(Qt::NoPen);
    painter.setBrush(style_.color);
    const QRectF near = QRectF(area).adjusted(-reach, -reach, reach, reach);
    for (const QPointF &end : {whole.p1(), whole.p2()})
        if (near.contains(end))
            painter.drawEllipse(end, width / 2, width / 2);
}

} // namespace framework

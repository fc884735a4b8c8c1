// The form's persistent drawing: phase stamps and pen dots. Strokes are kept in twips, so
// they survive any resize, and rasterised into a cached picture at the current scale. A
// second, opaque picture holds the strokes already laid over the form's background, so a
// repaint is one plain copy of pixels whether the layer holds no stroke, ten or a million.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <map>
#include <tuple>
#include <vector>

class QPainter;

namespace framework {

class TraceLayer {
public:
    struct Stroke {
        QPointF from; // twips
        QPointF to;   // twips; equal to `from` for a point
        QColor color;
        float width; // design pixels
    };

    // Draws a segment or point; returns the area it touched, in canvas pixels.
    QRect add(const Stroke &stroke);
    void clear();
    std::size_t size() const { return strokes_.size(); }
    const std::vector<Stroke> &strokes() const { return strokes_; }

    // Matches the cached pictures to the canvas: size in pixels (empty to hold none), scale
    // in pixels per twip.
    void resize(QSize pixels, double scale, qreal devicePixelRatio);
    // The colour the strokes are laid over.
    void setBackground(const QColor &color);
    // Copies the background with the strokes under `area` (canvas pixels) to `origin` +
    // area; false, having painted nothing, when the layer holds no picture.
    bool paint(QPainter &painter, QPointF origin, const QRect &area) const;
    // The colour of the strokes at a canvas pixel, transparent where nothing is drawn.
    QColor pixel(QPoint at) const;
    // Draws every stroke afresh with the painter, `scale` painter units to a twip, as the
    // cached pictures show them: for a picture of another size or a vector drawing.
    void drawStrokes(QPainter &painter, double scale) const;
    // What the strokes cover, twips.
    QRectF bounds() const;

private:
    // Makes the picture of the strokes alone, the backdrop's size, if there is none yet.
    void needStrokePicture();
    // Draws a segment with the painter, or stamps a point; returns the area it touched.
    QRect rasterise(QPainter &painter, const Stroke &stroke);
    // A dot is stamped from a picture of it drawn once for its colour, width and place
    // within a pixel (to a quarter pixel), and blended in by hand: a drag leaves two dots a
    // step, and opening a painter for each would cost more than the rest of the step.
    QRect stampDot(const Stroke &stroke);
    const QImage &dotPicture(QRgb color, double width, QPoint quarter);
    // Lays the strokes over the background again within `area` (device pixels).
    void compose(const QRect &area);

    std::vector<Stroke> strokes_;
    QImage image_;    // the strokes alone, transparent elsewhere; none while there are none
    QImage backdrop_; // the strokes over the background, opaque
    QColor background_ = Qt::white;
    bool plain_ = false; // the backdrop holds the background alone, everywhere
    double scale_ = 1.0;
    std::map<std::tuple<QRgb, double, int, int>, QImage> dots_;
};

} // namespace framework

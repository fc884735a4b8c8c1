// The form's persistent drawing: phase stamps and pen dots. Strokes are kept in twips, so
// they survive any resize, and rasterised into one cached picture at the current scale, so
// a repaint copies pixels whether the layer holds ten strokes or a million.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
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

    // Matches the cached picture to the canvas: size in pixels, scale in pixels per twip.
    void resize(QSize pixels, double scale, qreal devicePixelRatio);
    // Copies the part of the picture under `area` (canvas pixels) to `origin` + area.
    void paint(QPainter &painter, QPointF origin, const QRect &area) const;
    // The colour of the picture at a canvas pixel, transparent where nothing is drawn.
    QColor pixel(QPoint at) const;

private:
    QRect rasterise(QPainter &painter, const Stroke &stroke) const;

    std::vector<Stroke> strokes_;
    QImage image_;
    double scale_ = 1.0;
};

} // namespace framework

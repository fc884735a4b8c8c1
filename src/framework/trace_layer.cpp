#include "framework/trace_layer.h"

#include "framework/canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace framework {

QRect TraceLayer::add(const Stroke &stroke) {
    strokes_.push_back(stroke);
    if (image_.isNull())
        return {};
    QPainter painter(&image_);
    return rasterise(painter, stroke);
}

void TraceLayer::clear() {
    // Give the memory back: a long pantograph session can leave many strokes.
    std::vector<Stroke>().swap(strokes_);
    if (!image_.isNull())
        image_.fill(Qt::transparent);
}

void TraceLayer::resize(QSize pixels, double scale, qreal devicePixelRatio) {
    const QSize device = (QSizeF(pixels.expandedTo(QSize(0, 0))) * devicePixelRatio).toSize();
    if (image_.size() == device && scale_ == scale && image_.devicePixelRatio() == devicePixelRatio)
        return;
    scale_ = scale;
    if (device.isEmpty()) {
        image_ = QImage();
        return;
    }
    image_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(devicePixelRatio);
    image_.fill(Qt::transparent);
    QPainter painter(&image_);
    for (const Stroke &stroke : strokes_)
        rasterise(painter, stroke);
}

QRect TraceLayer::rasterise(QPainter &painter, const Stroke &stroke) const {
    const double width = std::max(1.0, stroke.width * kTwipsPerDesignPixel * scale_);
    const QPointF a = stroke.from * scale_;
    const QPointF b = stroke.to * scale_;
    painter.setRenderHint(QPainter::Antialiasing);
    if (a == b) {
        // A point is a round dot as wide as the pen.
        painter.setPen(Qt::NoPen);
        painter.setBrush(stroke.color);
        painter.drawEllipse(a, width / 2, width / 2);
    } else {
        painter.setPen(QPen(stroke.color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(a, b);
    }
    const double m = width / 2 + 2;
    return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
        .adjusted(-m, -m, m, m)
        .toAlignedRect();
}

void TraceLayer::paint(QPainter &painter, QPointF origin, const QRect &area) const {
    if (image_.isNull())
        return;
    const qreal dpr = image_.devicePixelRatio();
    const QRectF source(QPointF(area.topLeft()) * dpr, QSizeF(area.size()) * dpr);
    painter.drawImage(QRectF(origin + QPointF(area.topLeft()), QSizeF(area.size())), image_,
                      source);
}

QColor TraceLayer::pixel(QPoint at) const {
    const QPoint device = (QPointF(at) * image_.devicePixelRatio()).toPoint();
    if (!image_.valid(device))
        return Qt::transparent;
    return image_.pixelColor(device);
}

} // namespace framework

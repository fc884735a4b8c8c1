// The form's persistent drawing: strokes kept in twips, rasterised once.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/trace_layer.h"

#include "framework/canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace framework {

namespace {

// Premultiplied colour times a coverage 0..255, both halves of the pixel at once.
inline QRgb times(QRgb pixel, uint alpha) {
    uint rb = (pixel & 0xff00ff) * alpha;
    rb = ((rb + ((rb >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint ag = ((pixel >> 8) & 0xff00ff) * alpha;
    ag = (ag + ((ag >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return ag | rb;
}

// A premultiplied pixel laid over another.
inline QRgb over(QRgb top, QRgb below) {
    return top + times(below, 255 - qAlpha(top));
}

} // namespace

QRect TraceLayer::add(const Stroke &stroke) {
    strokes_.push_back(stroke);
    plain_ = false;
    if (backdrop_.isNull())
        return {};
    needStrokePicture();
    if (stroke.from == stroke.to)
        return stampDot(stroke);
    QRect touched;
    {
        QPainter painter(&image_);
        touched = rasterise(painter, stroke);
    }
    compose(touched);
    return touched;
}

void TraceLayer::clear() {
    // Give the memory back: a long pantograph session can leave many strokes.
    std::vector<Stroke>().swap(strokes_);
    image_ = QImage();
    if (!backdrop_.isNull())
        backdrop_.fill(background_);
    plain_ = !backdrop_.isNull();
}

void TraceLayer::resize(QSize pixels, double scale, qreal devicePixelRatio) {
    const QSize device = (QSizeF(pixels.expandedTo(QSize(0, 0))) * devicePixelRatio).toSize();
    if (backdrop_.size() == device && scale_ == scale &&
        backdrop_.devicePixelRatio() == devicePixelRatio)
        return;
    scale_ = scale;
    image_ = QImage();
    // Dots of the old width are not stamped again.
    dots_.clear();
    if (device.isEmpty()) {
        backdrop_ = QImage();
        return;
    }
    // At a new scale alone (a changed design drawn smaller) the pictures keep their memory, and
    // a backdrop of the background alone is what it was.
    const bool kept =
        backdrop_.size() == device && backdrop_.devicePixelRatio() == devicePixelRatio;
    if (kept && strokes_.empty() && plain_)
        return;
    // A backdrop of another size goes first: dots stamped below would be laid on it too.
    if (!kept)
        backdrop_ = QImage();
    if (!strokes_.empty()) {
        image_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(devicePixelRatio);
        image_.fill(Qt::transparent);
        QPainter painter(&image_);
        for (const Stroke &stroke : strokes_)
            rasterise(painter, stroke);
    }
    // Opaque, so that painting it is a plain copy; the strokes are laid over the background
    // once, after the last.
    if (!kept) {
        backdrop_ = QImage(device, QImage::Format_RGB32);
        backdrop_.setDevicePixelRatio(devicePixelRatio);
    }
    compose(QRect(QPoint(0, 0), pixels));
}

void TraceLayer::needStrokePicture() {
    if (!image_.isNull() || backdrop_.isNull())
        return;
    image_ = QImage(backdrop_.size(), QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(backdrop_.devicePixelRatio());
    image_.fill(Qt::transparent);
}

void TraceLayer::setBackground(const QColor &color) {
    if (color == background_)
        return;
    background_ = color;
    compose(
        QRect(QPoint(0, 0), (QSizeF(backdrop_.size()) / backdrop_.devicePixelRatio()).toSize()));
}

void TraceLayer::compose(const QRect &area) {
    if (backdrop_.isNull())
        return;
    const qreal dpr = backdrop_.devicePixelRatio();
    const QRect bounded = area & QRect(QPoint(0, 0), (QSizeF(backdrop_.size()) / dpr).toSize());
    if (bounded.isEmpty())
        return;
    QPainter painter(&backdrop_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(bounded, background_);
    if (image_.isNull()) {
        plain_ =
            plain_ || bounded == QRect(QPoint(0, 0), (QSizeF(backdrop_.size()) / dpr).toSize());
        return;
    }
    plain_ = false;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QRectF(bounded), image_,
                      QRectF(QPointF(bounded.topLeft()) * dpr, QSizeF(bounded.size()) * dpr));
}

QRect TraceLayer::rasterise(QPainter &painter, const Stroke &stroke) {
    if (stroke.from == stroke.to)
        return stampDot(stroke);
    const double width = std::max(1.0, stroke.width * kTwipsPerDesignPixel * scale_);
    const QPointF a = stroke.from * scale_;
    const QPointF b = stroke.to * scale_;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(stroke.color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(a, b);
    const double m = width / 2 + 2;
    return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
        .adjusted(-m, -m, m, m)
        .toAlignedRect();
}

const QImage &TraceLayer::dotPicture(QRgb color, double width, QPoint quarter) {
    QImage &picture = dots_[{color, width, quarter.x(), quarter.y()}];
    if (picture.isNull()) {
        // Room for the dot and its antialiased rim round a centre that lies `quarter`
        // quarter pixels right of and below the middle of the picture's centre pixel.
        const int reach = static_cast<int>(std::ceil(width / 2)) + 2;
        picture = QImage(2 * reach + 1, 2 * reach + 1, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(color));
        painter.drawEllipse(QPointF(reach, reach) + QPointF(quarter) / 4.0, width / 2, width / 2);
    }
    return picture;
}

QRect TraceLayer::stampDot(const Stroke &stroke) {
    // A point is a round dot as wide as the pen, centred on the point.
    const qreal dpr = image_.devicePixelRatio();
    const double width = std::max(1.0, stroke.width * kTwipsPerDesignPixel * scale_) * dpr;
    const QPointF centre = stroke.from * scale_ * dpr;
    const QPoint quarters((centre * 4.0).toPoint());
    const QPoint pixel(quarters.x() >> 2, quarters.y() >> 2);
    const QImage &dot =
        dotPicture(stroke.color.rgba(), width, {quarters.x() & 3, quarters.y() & 3});
    const int reach = dot.width() / 2;
    const QRect device =
        QRect(pixel - QPoint(reach, reach), dot.size()) & QRect(QPoint(0, 0), image_.size());
    // Only the pixels the dot touches change, in the strokes and in the backdrop alike.
    const QRgb below = background_.rgb();
    const qsizetype strokesStride = image_.bytesPerLine();
    uchar *strokes = image_.bits();
    uchar *backdrop = backdrop_.isNull() ? nullptr : backdrop_.bits();
    const qsizetype backdropStride = backdrop_.bytesPerLine();
    for (int y = device.top(); y <= device.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(strokes + y * strokesStride);
        auto *shown = backdrop ? reinterpret_cast<QRgb *>(backdrop + y * backdropStride) : nullptr;
        const auto *from = reinterpret_cast<const QRgb *>(dot.constScanLine(y - pixel.y() + reach));
        for (int x = device.left(); x <= device.right(); ++x) {
            const QRgb top = from[x - pixel.x() + reach];
            if (top == 0)
                continue;
            line[x] = over(top, line[x]);
            if (shown)
                shown[x] = over(line[x], below) | 0xff000000;
        }
    }
    return QRectF(QPointF(device.topLeft()) / dpr, QSizeF(device.size()) / dpr).toAlignedRect();
}

bool TraceLayer::paint(QPainter &painter, QPointF origin, const QRect &area) const {
    if (backdrop_.isNull())
        return false;
    const qreal dpr = backdrop_.devicePixelRatio();
    const QRectF source(QPointF(area.topLeft()) * dpr, QSizeF(area.size()) * dpr);
    painter.drawImage(QRectF(origin + QPointF(area.topLeft()), QSizeF(area.size())), backdrop_,
                      source);
    return true;
}

QColor TraceLayer::pixel(QPoint at) const {
    const QPoint device = (QPointF(at) * image_.devicePixelRatio()).toPoint();
    if (!image_.valid(device))
        return Qt::transparent;
    return image_.pixelColor(device);
}

void TraceLayer::drawStrokes(QPainter &painter, double scale) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Stroke &stroke : strokes_) {
        const double width = std::max(1.0, stroke.width * kTwipsPerDesignPixel * scale);
        if (stroke.from == stroke.to) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(stroke.color);
            painter.drawEllipse(stroke.from * scale, width / 2, width / 2);
        } else {
            painter.setPen(QPen(stroke.color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawLine(stroke.from * scale, stroke.to * scale);
        }
    }
    painter.restore();
}

QRectF TraceLayer::bounds() const {
    QRectF covered;
    for (const Stroke &stroke : strokes_) {
        const double reach = stroke.width * kTwipsPerDesignPixel / 2;
        covered |=
            QRectF(stroke.from, stroke.to).normalized().adjusted(-reach, -reach, reach, reach);
    }
    return covered;
}

} // namespace framework

// A picture: read once, rendered once at the size it is painted at, and repainted only where it
// holds paint when it moves.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/image_control.h"

#include "framework/picture_store.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSvgRenderer>
#include <algorithm>
#include <array>

namespace framework {

namespace {

// Whether every pixel of a bitmap is fully opaque.
bool isOpaque(const QImage &bitmap) {
    if (bitmap.isNull())
        return false;
    if (!bitmap.hasAlphaChannel())
        return true;
    const QImage argb = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        if (!std::all_of(line, line + argb.width(), [](QRgb p) { return qAlpha(p) == 255; }))
            return false;
    }
    return true;
}

} // namespace

QImage readBitmap(const QString &path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

ImageControl::ImageControl(const QString &name, Canvas *canvas, QObject *parent, QRectF box,
                           const QString &picture, bool stretch)
    : Item(name, canvas, parent)
    , left_(static_cast<float>(box.left()))
    , top_(static_cast<float>(box.top()))
    , width_(static_cast<float>(box.width()))
    , height_(static_cast<float>(box.height()))
    , stretch_(stretch) {
    QSize natural;
    if (picture.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QFile file(picture);
        const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        svg_ = std::make_unique<QSvgRenderer>(text);
        svgDigest_ = QCryptographicHash::hash(text, QCryptographicHash::Sha256);
        natural = svg_->defaultSize();
    } else {
        bitmap_ = readBitmap(picture);
        natural = bitmap_.size();
        opaque_ = isOpaque(bitmap_);
    }
    // A picture that is not stretched takes its own size, a pixel to 15 twips.
    if (!stretch_ && natural.isValid()) {
        width_ = static_cast<float>(natural.width() * kTwipsPerDesignPixel);
        height_ = static_cast<float>(natural.height() * kTwipsPerDesignPixel);
    }
}

ImageControl::PaintedCells ImageControl::findPaintedCells() const {
    if (opaque_ || (!svg_ && bitmap_.isNull()))
        return {};
    // Four pixels to a cell, antialiased: the least paint in a cell leaves some alpha.
    constexpr int kPixelsPerCell = 4;
    QImage small(kCellColumns * kPixelsPerCell, kCellRows * kPixelsPerCell,
                 QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter p(&small);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (svg_)
            svg_->render(&p, QRectF(small.rect()));
        else
            p.drawImage(QRectF(small.rect()), bitmap_);
    }
    std::array<bool, kCellColumns * kCellRows> cells{};
    for (int y = 0; y < small.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(small.constScanLine(y));
        for (int x = 0; x < small.width(); ++x)
            if (qAlpha(line[x]) != 0)
                cells[(y / kPixelsPerCell) * kCellColumns + x / kPixelsPerCell] = true;
    }
    PaintedCells painted;
    painted.all = std::find(cells.begin(), cells.end(), false) == cells.end();
    if (painted.all)
        return painted;
    for (int row = 0; row < kCellRows; ++row) {
        const bool *cell = &cells[row * kCellColumns];
        for (int column = 0; column < kCellColumns;) {
            if (!cell[column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < kCellColumns && cell[column])
                ++column;
            painted.runs.push_back({row, first, column - first});
        }
    }
    return painted;
}

std::vector<QRectF> ImageControl::coverTwips() const {
    // Found when the picture first moves: one that never moves, as on the splash screen,
    // costs nothing at start-up.
    if (!paintedCells_)
        paintedCells_ = findPaintedCells();
    if (paintedCells_->all)
        return {boundsTwips()};
    // The runs of painted cells, with a margin for the rounding of the picture to whole
    // pixels and for smoothing at its edges.
    const QRectF box = QRectF(left_, top_, width_, height_).normalized();
    const double cellWidth = box.width() / kCellColumns;
    const double cellHeight = box.height() / kCellRows;
    const double m = 2.0 / std::max(canvas()->scale(), 1e-6);
    std::vector<QRectF> runs;
    runs.reserve(paintedCells_->runs.size());
    for (const CellRun &run : paintedCells_->runs)
        runs.push_back(QRectF(box.left() + run.first * cellWidth, box.top() + run.row * cellHeight,
                              run.count * cellWidth, cellHeight)
                           .adjusted(-m, -m, m, m));
    return runs;
}

ImageControl::~ImageControl() = default;

void ImageControl::setLeft(double v) {
    changing([&] { left_ = static_cast<float>(v); });
}
void ImageControl::setTop(double v) {
    changing([&] { top_ = static_cast<float>(v); });
}
void ImageControl::moveTo(QPointF topLeft) {
    changing([&] {
        left_ = static_cast<float>(topLeft.x());
        top_ = static_cast<float>(topLeft.y());
    });
}

QRectF ImageControl::boundsTwips() const {
    const double m = 1.0 / std::max(canvas()->scale(), 1e-6);
    return QRectF(left_, top_, width_, height_).normalized().adjusted(-m, -m, m, m);
}

// Where the picture is painted, in whole pixels of the painting widget: a copy to whole
// pixels is a plain blit.
QRect ImageControl::pixelBox(const Canvas &canvas) const {
    const QRectF box = canvas.mapToPixels(QRectF(left_, top_, width_, height_)).normalized();
    return {box.topLeft().toPoint(), box.size().toSize()};
}

void ImageControl::paint(QPainter &painter, const Canvas &canvas, const QRect &) const {
    const QRect box = pixelBox(canvas);
    if (box.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Rendered once at the size it is painted at; an opaque picture without alpha, so that
    // painting it is a plain copy.
    const QImage::Format format =
        opaque_ ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    picture_.get(
        {.pixels = box.size(), .dpr = dpr}, format,
        [&](QPainter &p, const QRectF &inside) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform, stretch_);
            if (svg_)
                svg_->render(&p, inside);
            else if (!bitmap_.isNull())
                p.drawImage(inside, bitmap_);
        },
        [&] { return keptAs(box.size(), dpr); });
    picture_.paint(painter, box.topLeft());
}

// A drawing is drawn path by path: kept between runs, under a name made from its text, its
// size and the Qt that draws it. A bitmap is only copied, and never kept.
QByteArray ImageControl::keptAs(QSize pixels, qreal dpr) const {
    if (!svg_ || drawnPicturesDirectory().isEmpty())
        return {};
    QByteArray look;
    {
        QDataStream out(&look, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << QByteArray("drawing 1") << QByteArray(qVersion()) << svgDigest_ << pixels << dpr
            << stretch_;
    }
    return QCryptographicHash::hash(look, QCryptographicHash::Sha256);
}

bool ImageControl::opaqueOver(const QRect &area, const Canvas &canvas) const {
    return opaque_ && isShown() && pixelBox(canvas).contains(area);
}

} // namespace framework

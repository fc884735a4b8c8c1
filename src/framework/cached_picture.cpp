// Painting a kept picture a band of rows at a time.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/cached_picture.h"

#include <algorithm>

namespace framework {

void CachedPicture::paint(QPainter &painter, QPoint at) const {
    const qreal dpr = pixmap_.devicePixelRatio();
    const int step = int(dpr);
    // Bands start on whole pixels of the canvas only at a whole device pixel ratio; at any
    // other the picture is painted in one piece.
    if (!kept_ || step != dpr) {
        painter.drawPixmap(at, pixmap_);
        return;
    }
    constexpr qsizetype kBandBytes = 128 * 1024;
    const QImage pixels = pixmap_.toImage(); // the same pixels, not a copy
    const int rows = std::max<int>(
        step, int(kBandBytes / std::max<qsizetype>(pixels.bytesPerLine(), 1)) / step * step);
    // A repaint of part of the canvas paints, and lets go of, the bands it reaches alone.
    const bool clipped = painter.hasClipping();
    const QRectF clip = clipped ? painter.clipBoundingRect() : QRectF();
    for (int top = 0; top < pixels.height(); top += rows) {
        const int band = std::min(rows, pixels.height() - top);
        const QRectF onCanvas(at.x(), at.y() + qreal(top) / step, qreal(pixels.width()) / step,
                              qreal(band) / step);
        if (clipped && !clip.intersects(onCanvas))
            continue;
        painter.drawPixmap(onCanvas.topLeft(), pixmap_, QRectF(0, top, pixels.width(), band));
        // From the first row: reading a band brings in the pages around each one it reads,
        // and so again the end of the band before.
        letGoOfRows(pixels, 0, top + band);
    }
}

} // namespace framework

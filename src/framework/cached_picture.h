// A control's look drawn once into a picture at its canvas's scale, and painted from there; a
// picture that costs more to draw than to read may be kept between runs.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/picture_store.h"

#include <QByteArray>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <utility>

namespace framework {

// A control drawn once into a picture at the canvas's scale, so that a repaint, and a tick
// that only moves the control, copy pixels instead of rasterising it again.
class CachedPicture {
public:
    struct Key {
        QSize pixels{};     // the picture's size on the canvas
        qreal dpr = 1.0;    // device pixels per canvas pixel
        double scale = 1.0; // the canvas's pixels per twip, which pens and fonts follow
        QPoint phase{};     // where a hatch pattern's tile starts, for hatched figures
        QLineF line{};      // a patterned bar's ends within the picture
        bool operator==(const Key &) const = default;
    };

    // The picture for the key, drawn afresh by draw(painter, box) (box in canvas pixels from
    // the picture's top-left) when the key or, since forget(), the look has changed. A picture
    // that costs more to draw than to read may be kept between runs under a name made from
    // its look, which keptAs() gives when it must be drawn (empty: drawn every run).
    template <typename Draw>
    const QPixmap &get(const Key &key, QImage::Format format, Draw &&draw) {
        return get(key, format, std::forward<Draw>(draw), [] { return QByteArray(); });
    }
    template <typename Draw, typename Name>
    const QPixmap &get(const Key &key, QImage::Format format, Draw &&draw, Name &&name) {
        if (!stale_ && key == key_)
            return pixmap_;
        const QSize device = (QSizeF(key.pixels) * key.dpr).toSize();
        const QByteArray keptAs =
            format == QImage::Format_ARGB32_Premultiplied ? name() : QByteArray();
        const bool keep = !keptAs.isEmpty();
        if (keep) {
            if (QImage kept = storedPicture(keptAs, device, key.dpr); !kept.isNull()) {
                pixmap_ = QPixmap::fromImage(std::move(kept));
                format_ = format;
                kept_ = true;
                key_ = key;
                stale_ = false;
                return pixmap_;
            }
        }
        // A caption that changes on every step is drawn again into the same pixels.
        if (kept_ || pixmap_.size() != device || pixmap_.devicePixelRatio() != key.dpr ||
            format_ != format) {
            QImage image(device, format);
            image.setDevicePixelRatio(key.dpr);
            pixmap_ = QPixmap::fromImage(std::move(image));
            format_ = format;
            kept_ = false;
        }
        // An opaque picture stays without alpha: filling it with transparency would add one.
        const bool opaque =
            QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::IgnoresAlpha;
        pixmap_.fill(opaque ? Qt::black : Qt::transparent);
        {
            QPainter painter(&pixmap_);
            draw(painter, QRectF(QPointF(0, 0), QSizeF(key.pixels)));
        }
        if (keep)
            storePicture(keptAs, pixmap_.toImage());
        key_ = key;
        stale_ = false;
        return pixmap_;
    }
    // The look changed: the next get() draws afresh.
    void forget() { stale_ = true; }
    // Paints the picture get() gave with its top-left at `at`. A kept picture is painted a
    // band of rows at a time, each band let go once painted, so that only a band of it is
    // ever in memory.
    void paint(QPainter &painter, QPoint at) const;

private:
    Key key_;
    QPixmap pixmap_;
    QImage::Format format_ = QImage::Format_Invalid;
    bool stale_ = true;
    bool kept_ = false; // pixmap_ holds a kept picture's read-only pixels
};

} // namespace framework

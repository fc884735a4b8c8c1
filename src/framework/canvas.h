// A canvas is anything that lightweight controls are painted on: the form itself, or a
// picture box inside it. It owns the mapping from twips to pixels and repaints on request.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRectF>

namespace framework {

class Item;

class Canvas {
public:
    virtual ~Canvas() = default;

    // Pixels per twip; the same on every canvas of one form.
    virtual double scale() const = 0;
    // Where the canvas's twip origin lies, in the painting widget's pixels.
    virtual QPointF canvasOrigin() const = 0;
    // Schedules a repaint of the area (in twips) that an item covered or now covers.
    virtual void invalidateTwips(const QRectF &twips) = 0;
    // Takes an item that has just changed into the next repaint, which then repaints what it
    // covered before its first change and covers after its last; false when the canvas
    // repaints each change on its own instead.
    virtual bool gather(Item *) { return false; }
    // Takes an item into the canvas's paint list, after every item already there.
    virtual void adoptItem(Item *item) = 0;

    QPointF mapToPixels(QPointF twips) const { return canvasOrigin() + twips * scale(); }
    QRectF mapToPixels(const QRectF &twips) const {
        return {mapToPixels(twips.topLeft()), twips.size() * scale()};
    }
    QPointF mapToTwips(QPointF pixels) const { return (pixels - canvasOrigin()) / scale(); }
};

// One design pixel is 15 twips; pen widths and DrawWidth are given in design pixels.
inline constexpr double kTwipsPerDesignPixel = 15.0;
// One typographic point is 20 twips.
inline constexpr double kTwipsPerPoint = 20.0;

} // namespace framework

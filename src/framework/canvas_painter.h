// Painting a canvas: which rectangles of a repaint to paint, what can be seen in each, and the
// items painted there back to front. The form and its picture boxes paint alike through it.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/canvas.h"
#include "framework/item.h"

#include <QPainter>
#include <QRect>
#include <QRegion>
#include <cstddef>
#include <vector>

namespace framework {

// The rectangles in which to repaint a region: its own rectangles, with neighbours merged
// where that adds little area. Each is painted on its own, clipped to it, so that painting
// stays proportional to the area that changed rather than to the region's bounding box.
std::vector<QRect> paintAreas(const QRegion &region);

// What of a canvas can be seen in an area: how many items from the front, and whether the
// background shows. The first item that alone covers the area with opaque paint hides
// those behind it, and the background.
struct SeenInArea {
    std::size_t items;
    bool background;
};
SeenInArea seenInArea(const std::vector<Item *> &items, const Canvas &canvas, const QRect &area);
// Paints the first `count` items that reach into the area, back to front.
void paintItems(QPainter &painter, const Canvas &canvas, const std::vector<Item *> &items,
                std::size_t count, const QRect &area);

// Paints one area of a canvas: the background unless an item hides it there, then the items
// that reach into the area, back to front (`items` is in layout order, front first).
template <typename Background>
void paintArea(QPainter &painter, const Canvas &canvas, const std::vector<Item *> &items,
               const QRect &area, Background &&background) {
    const SeenInArea seen = seenInArea(items, canvas, area);
    if (seen.background)
        background(area);
    paintItems(painter, canvas, items, seen.items, area);
}

} // namespace framework

// Painting a canvas area by area, each item only where it reaches.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/canvas_painter.h"

#include <algorithm>

namespace framework {

std::vector<QRect> paintAreas(const QRegion &region) {
    // Merging two rectangles is worth it when their bounding box is little more than the
    // two together: fewer passes over the items for a few more pixels. Qt lists a region's
    // rectangles band by band, top to bottom, so neighbours come close to each other.
    const auto worthMerging = [](const QRect &a, const QRect &b) {
        const auto size = [](const QRect &r) { return double(r.width()) * r.height(); };
        return size(a.united(b)) <= 1.25 * (size(a) + size(b));
    };
    std::vector<QRect> areas;
    for (const QRect &r : region) {
        const auto into = std::find_if(areas.rbegin(), areas.rend(),
                                       [&](const QRect &a) { return worthMerging(a, r); });
        if (into != areas.rend())
            *into = into->united(r);
        else
            areas.push_back(r);
    }
    return areas;
}

SeenInArea seenInArea(const std::vector<Item *> &items, const Canvas &canvas, const QRect &area) {
    const auto hiding = std::find_if(items.begin(), items.end(), [&](const Item *item) {
        return item->opaqueOver(area, canvas);
    });
    if (hiding == items.end())
        return {items.size(), true};
    return {static_cast<std::size_t>(hiding - items.begin()) + 1, false};
}

void paintItems(QPainter &painter, const Canvas &canvas, const std::vector<Item *> &items,
                std::size_t count, const QRect &area) {
    // Back to front: the first row of the layout lies on top.
    for (std::size_t i = count; i-- > 0;) {
        const Item *item = items[i];
        if (item->isShown() &&
            canvas.mapToPixels(item->boundsTwips()).toAlignedRect().intersects(area))
            item->paint(painter, canvas, area);
    }
}

} // namespace framework

// What every lightweight control does alike: showing, hiding, hit-testing and its repaints.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/item.h"

namespace framework {

Item::Item(const QString &name, Canvas *canvas, QObject *parent)
    : QObject(parent)
    , canvas_(canvas) {
    setObjectName(name);
}

void Item::setShown(bool shown) {
    if (shown == shown_)
        return;
    const QRectF area = boundsTwips();
    shown_ = shown;
    canvas_->invalidateTwips(area);
}

std::vector<QRectF> Item::takeRepaintAreas() {
    awaitingRepaint_ = false;
    std::vector<QRectF> areas = std::move(coveredBefore_);
    coveredBefore_.clear();
    for (const QRectF &r : shownCover())
        areas.push_back(r);
    return areas;
}

bool Item::opaqueOver(const QRect &, const Canvas &) const {
    return false;
}

bool Item::hit(QPointF twips) const {
    if (!shown_)
        return false;
    const QRectF box = boundsTwips();
    return twips.x() >= box.left() && twips.x() < box.right() && twips.y() >= box.top() &&
           twips.y() < box.bottom();
}

} // namespace framework

// Gathering a form's changes into the repaint that Qt is about to make.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/repaint_scheduler.h"

#include "framework/canvas.h"
#include "framework/item.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace framework {

RepaintScheduler::RepaintScheduler(QWidget &window, const Canvas &canvas)
    : window_(window)
    , canvas_(canvas) {}

void RepaintScheduler::repaintTwips(const QRectF &twips) {
    if (!twips.isEmpty())
        window_.update(canvas_.mapToPixels(twips).toAlignedRect().adjusted(-1, -1, 1, 1));
}

bool RepaintScheduler::gathersChanges() {
    // A form that is not on screen is repainted in full when it shows.
    if (!window_.isWindow() || !window_.isVisible() || !window_.updatesEnabled())
        return false;
    // The first change asks for the repaint, as Qt asks for one (Qt drops a request made
    // while another is waiting); the rest join it when it comes.
    if (gathered_.empty() && gatheredPixels_.empty())
        QCoreApplication::postEvent(&window_, new QEvent(QEvent::UpdateRequest),
                                    Qt::LowEventPriority);
    return true;
}

bool RepaintScheduler::gather(Item *item) {
    if (!gathersChanges())
        return false;
    gathered_.push_back(item);
    return true;
}

void RepaintScheduler::repaintDrawn(const QRect &pixels) {
    // A drag leaves dots faster than the window repaints: they join the next repaint.
    if (gathersChanges())
        gatheredPixels_.push_back(pixels);
    else
        window_.update(pixels);
}

void RepaintScheduler::repaintGathered() {
    for (Item *item : gathered_)
        for (const QRectF &area : item->takeRepaintAreas())
            repaintTwips(area);
    gathered_.clear();
    for (const QRect &pixels : gatheredPixels_)
        window_.update(pixels);
    gatheredPixels_.clear();
}

} // namespace framework

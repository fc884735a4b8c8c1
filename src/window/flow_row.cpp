// A row of widgets that goes on to a further line where the width runs out.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/flow_row.h"

#include <algorithm>
#include <utility>

namespace window {

FlowRow::FlowRow(int across, int down)
    : across_(across)
    , down_(down) {
    setContentsMargins(0, 0, 0, 0);
}

FlowRow::~FlowRow() {
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowRow::addItem(QLayoutItem *item) {
    items_.append(item);
}

int FlowRow::count() const {
    return int(items_.size());
}

QLayoutItem *FlowRow::itemAt(int index) const {
    return items_.value(index);
}

QLayoutItem *FlowRow::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowRow::expandingDirections() const {
    return {};
}

bool FlowRow::hasHeightForWidth() const {
    return true;
}

int FlowRow::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowRow::sizeHint() const {
    QSize line;
    for (const QLayoutItem *item : items_) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        line.rwidth() += (line.width() > 0 ? across_ : 0) + size.width();
        line.rheight() = std::max(line.height(), size.height());
    }
    return line;
}

QSize FlowRow::minimumSize() const {
    QSize least;
    for (const QLayoutItem *item : items_)
        if (!item->isEmpty())
            least = least.expandedTo(item->sizeHint());
    return least;
}

void FlowRow::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowRow::arrange(const QRect &rect, bool place) const {
    // The widgets of one line, placed once the line is full: each centred on the line's
    // height, so that a caption stands level with the boxes beside it.
    QList<std::pair<QLayoutItem *, QSize>> line;
    int y = rect.top(), lineHeight = 0;
    const auto endLine = [&] {
        int x = rect.left();
        for (const auto &[item, size] : line) {
            if (place)
                item->setGeometry(QRect(QPoint(x, y + (lineHeight - size.height()) / 2), size));
            x += size.width() + across_;
        }
    };
    int x = rect.left();
    for (QLayoutItem *item : items_) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // A widget that would cross the right edge starts the next line, unless it is the
        // line's first: one wider than the whole row is let run over.
        if (!line.isEmpty() && x + size.width() > rect.right() + 1) {
            endLine();
            line.clear();
            y += lineHeight + down_;
            x = rect.left();
            lineHeight = 0;
        }
        line.append({item, size});
        x += size.width() + across_;
        lineHeight = std::max(lineHeight, size.height());
    }
    endLine();
    return y + lineHeight - rect.top();
}

} // namespace window

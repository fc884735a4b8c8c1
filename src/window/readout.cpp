// The readout lays its cells out when they or its width change, and writes the values that
// change with every tick only when it is painted or read.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/readout.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace window {

// Ignoring the width hint lets the parent give the readout any width, while the fixed height is
// one line plus 3 px of padding above and below until fitRows counts the rows.
Readout::Readout(QWidget *parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(heightFor(1));
}

void Readout::setCells(std::vector<Cell> cells, const QString &widestValue) {
    // A compose left from the last cycle is dropped, so it can never write into the new cells when
    // they are next read.
    compose_ = {};
    cells_ = std::move(cells);
    // Every value column takes the width of the widest value of the cycle, so values written on
    // later ticks never change the layout.
    valueWidth_ = fontMetrics().horizontalAdvance(widestValue);
    fitRows();
    update();
}

void Readout::composeLater(std::function<void(std::vector<Cell> &)> compose) {
    compose_ = std::move(compose);
    update();
}

const std::vector<Readout::Cell> &Readout::cells() const {
    // Only the last compose given since the last paint or read runs, and only once; the members
    // are mutable so that this const read can do it.
    if (compose_) {
        compose_(cells_);
        compose_ = {};
    }
    return cells_;
}

QString Readout::text() const {
    // Cells are joined with four spaces: cells ("a = ", unit " mm", value "2") and ("b = ", no
    // unit, value "3") read "a = 2 mm    b = 3".
    QString text;
    for (const Cell &c : cells())
        text += (text.isEmpty() ? QString() : QStringLiteral("    ")) + c.name + c.value + c.unit;
    return text;
}

void Readout::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    fitRows();
}

void Readout::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const std::vector<Cell> &cells = this->cells();
    const QRect inside = rect().adjusted(2, 3, -2, -3);
    // A single cell with no value is a hint from setText, wrapped across the whole box, and
    // places_ are not used for it.
    if (cells.size() == 1 && cells.front().value.isEmpty()) {
        painter.drawText(inside, Qt::TextWordWrap | Qt::AlignLeft, cells.front().name);
        return;
    }
    for (std::size_t i = 0; i < cells.size() && i < places_.size(); ++i) {
        painter.drawText(places_[i].name, Qt::AlignLeft | Qt::AlignVCenter, cells[i].name);
        painter.drawText(places_[i].value, Qt::AlignRight | Qt::AlignVCenter, cells[i].value);
        painter.drawText(places_[i].unit, Qt::AlignLeft | Qt::AlignVCenter, cells[i].unit);
    }
}

std::vector<Readout::Place> Readout::placeCells() const {
    const QFontMetrics m(font());
    const int line = m.lineSpacing(), gap = 2 * m.horizontalAdvance(u'0');
    const int n = int(cells_.size());
    // The most columns are tried first, one fewer each time the total passes the width less 4 px;
    // one column is always taken, even when too wide.
    for (int columns = n; columns >= 1; --columns) {
        std::vector<int> names(columns), units(columns);
        for (int i = 0; i < n; ++i) {
            // Cell i goes to column i % columns, so the cells fill each row before the next: five
            // cells in two columns make three rows.
            names[i % columns] = std::max(names[i % columns], m.horizontalAdvance(cells_[i].name));
            units[i % columns] = std::max(units[i % columns], m.horizontalAdvance(cells_[i].unit));
        }
        // Starting at minus one gap leaves gaps only between columns.
        int total = -gap;
        for (int c = 0; c < columns; ++c)
            total += names[c] + valueWidth_ + units[c] + gap;
        if (total > width() - 4 && columns > 1)
            continue;
        std::vector<Place> out;
        std::vector<int> lefts(columns, 2);
        for (int c = 1; c < columns; ++c)
            lefts[c] = lefts[c - 1] + names[c - 1] + valueWidth_ + units[c - 1] + gap;
        for (int i = 0; i < n; ++i) {
            const int c = i % columns, x = lefts[c], y = 3 + i / columns * line;
            out.push_back({QRect(x, y, names[c], line), QRect(x + names[c], y, valueWidth_, line),
                           QRect(x + names[c] + valueWidth_, y, units[c], line)});
        }
        return out;
    }
    // Reached only with no cells, when the loop never runs.
    return {};
}

void Readout::fitRows() {
    int rows = 1;
    places_ = placeCells();
    if (cells_.size() == 1 && cells_.front().value.isEmpty()) {
        const QRect needed = fontMetrics().boundingRect(
            QRect(0, 0, std::max(40, width() - 4), 1000), Qt::TextWordWrap, cells_.front().name);
        rows = std::max(1, (needed.height() + fontMetrics().lineSpacing() - 1) /
                               fontMetrics().lineSpacing());
    } else if (!cells_.empty()) {
        // A place at row r has top 3 + r·line and bottom one pixel short of the next line, so
        // (bottom − 3) / line + 1 gives r + 1.
        rows = 0;
        for (const Place &p : places_)
            rows = std::max(rows, (p.name.bottom() - 3) / fontMetrics().lineSpacing() + 1);
    }
    // The height is set only when the row count changes, so a new tick or a resize that keeps the
    // rows lays nothing out again.
    if (height() != heightFor(rows))
        setFixedHeight(heightFor(rows));
}

} // namespace window

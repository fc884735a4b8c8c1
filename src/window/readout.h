// The values above the analysis window's charts: the input and each curve's value at the
// cursor, or the pantograph's traced points, as a grid of "name = value unit".
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace window {

// The values at the cursor, rewritten on every tick: a small grid of "name = value unit", each
// kept whole on its line, in a box whose height changes only with the cycle or the window's
// width, so that new values repaint the box alone and never lay the window out again. Each
// column is as wide as the widest name, value and unit, the widest value being set with the
// cycle; the values line up on their decimal points. Values that change with every tick are
// written when the box is painted or read, not when they change: a drag may move the input
// several times a frame, and only the last values are ever seen.
struct ReadoutCell {
    QString name;  // with its " = "
    QString unit;  // with the space before it, if any
    QString value; // as written last
};

class Readout : public QWidget {
public:
    using Cell = ReadoutCell;
    explicit Readout(QWidget *parent);
    // The cells of a cycle, and the widest value any of them may show.
    void setCells(std::vector<Cell> cells, const QString &widestValue);
    // A line of its own (a hint), in place of the cells.
    void setText(const QString &text) { setCells({{text, {}, {}}}, {}); }
    void clear() { setCells({}, {}); }
    // The values are to be written by `compose` when they are next painted or read.
    void composeLater(std::function<void(std::vector<Cell> &)> compose);
    const std::vector<Cell> &cells() const;
    QString text() const;
    // Where each cell is written: its name, its value (right-aligned) and its unit, in as
    // many columns as the width holds, each column as wide as its widest name, value and unit.
    // Worked out with the cells and the width, not on each paint.
    struct Place {
        QRect name, value, unit;
    };
    const std::vector<Place> &places() const { return places_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    std::vector<Place> placeCells() const;
    int heightFor(int rows) const { return rows * fontMetrics().lineSpacing() + 6; }
    // As many rows as the cells take at this width: the window lays out again only when that
    // changes, never on a tick.
    void fitRows();

    mutable std::vector<Cell> cells_;
    mutable std::function<void(std::vector<Cell> &)> compose_;
    int valueWidth_ = 0;
    std::vector<Place> places_;
};

} // namespace window

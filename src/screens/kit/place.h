// Between the controls and the kinematics: the laid-out bars and figures read as the motion's
// plain geometry at load, and a solved pose written back into the controls.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/line_control.h"
#include "framework/shape_control.h"
#include "kinematics/geometry.h"

namespace kit {

// A bar's ends as they stand.
inline kinematics::Bar barOf(const framework::LineControl *bar) {
    return {{bar->x1(), bar->y1()}, {bar->x2(), bar->y2()}};
}

// A figure's size as laid out.
inline kinematics::Size sizeOf(const framework::ShapeControl *figure) {
    return {figure->width(), figure->height()};
}

// A bar's or a figure's place as a layout table gives it, from the design.
inline QLineF ends(const kinematics::Bar &bar) {
    return {bar.p1.x, bar.p1.y, bar.p2.x, bar.p2.y};
}
inline QRectF boxOf(const kinematics::Box &box) {
    return {box.left, box.top, box.width, box.height};
}

// A bar moved to the solved ends; an end that has not moved is not written again.
inline void place(framework::LineControl *bar, const kinematics::Bar &at) {
    bar->setX1(at.p1.x);
    bar->setY1(at.p1.y);
    bar->setX2(at.p2.x);
    bar->setY2(at.p2.y);
}

// A figure moved to the solved top-left corner.
inline void place(framework::ShapeControl *figure, kinematics::Point topLeft) {
    figure->setLeft(topLeft.x);
    figure->setTop(topLeft.y);
}

} // namespace kit

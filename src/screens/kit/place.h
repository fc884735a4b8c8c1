// Between the controls and the kinematics: the laid-out bars and figures read as the motion's
// plain geometry at load, a solved pose written back into the controls, and the ways a figure
// or a drawn part is placed on the joints the pose holds.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/line_control.h"
#include "framework/shape_control.h"
#include "kinematics/geometry.h"

#include <cmath>

namespace kit {

// A bar's ends as they stand.
inline kinematics::Bar barOf(const framework::LineControl *bar) {
    return {{bar->x1(), bar->y1()}, {bar->x2(), bar->y2()}};
}

// A figure's size as laid out, or as the design gives it.
inline kinematics::Size sizeOf(const framework::ShapeControl *figure) {
    return {figure->width(), figure->height()};
}
inline kinematics::Size sizeOf(const kinematics::Box &box) {
    return {box.width, box.height};
}

// Whether a solved bar stands anywhere: a link that cannot close leaves its ends not numbers.
inline bool finite(const kinematics::Bar &bar) {
    return std::isfinite(bar.p1.x) && std::isfinite(bar.p1.y) && std::isfinite(bar.p2.x) &&
           std::isfinite(bar.p2.y);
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

// The top-left corner that centres a figure of the given size on a joint: x - width / 2,
// worked in double precision and stored as the figure stores it.
inline kinematics::Point centredOn(kinematics::Point at, kinematics::Size size) {
    return {kinematics::stored(at.x - size.width / 2.0),
            kinematics::stored(at.y - size.height / 2.0)};
}

// The top-left corner a fixed offset above and left of a joint: pins whose offset the screen
// gives rather than half their size.
inline kinematics::Point offsetFrom(kinematics::Point at, double offset) {
    return {kinematics::stored(at.x - offset), kinematics::stored(at.y - offset)};
}

// A bar of the given length along a direction, centred on a point: a sliding block on its
// lever, a plate parallel to its bar.
inline kinematics::Bar laidAlong(kinematics::Vec centre, double barLength, double angle) {
    const double hx = barLength * std::cos(angle) / 2;
    const double hy = barLength * std::sin(angle) / 2;
    return {{kinematics::stored(centre.x - hx), kinematics::stored(centre.y - hy)},
            {kinematics::stored(centre.x + hx), kinematics::stored(centre.y + hy)}};
}

} // namespace kit

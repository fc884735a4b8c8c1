// The toggle press's geometry: its layout measured, a lever direction admitted or refused, a pose
// solved.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kinematics/toggle.h"

#include "kinematics/module1.h"

#include <algorithm>
#include <cmath>

namespace kinematics::toggle {

Layout measure(const Design &d) {
    return {.wall_pivot = d.wall_pivot,
            .lower_pivot = d.lower_pivot,
            .lever_len = length(leverOf(d)),
            .rod_len = length(rodOf(d)),
            .handle_len = length(handleOf(d))};
}

// Only the direction from U to the pointer counts, not its distance.
std::optional<double> leverAngleFor(const Layout &l, Point pointer) {
    const float dx = pointer.x - l.wall_pivot.x;
    const float dy = pointer.y - l.wall_pivot.y;
    const double angle = Module1::vector_angle(dx, dy);
    if (!(kSteepestLever < angle && angle < 0))
        return std::nullopt;
    return std::min(angle, kFlattestLever);
}

// U, D, J and G form a parallelogram, so the lower link GJ is half the lever vector; the
// slider link JS is its mirror image about the level through J, which keeps S at G's height.
Pose solve(const Layout &l, double lever_angle) {
    Pose pose;
    pose.lever_angle = lever_angle;
    const double lever_dx = l.lever_len * std::cos(lever_angle);
    const double lever_dy = l.lever_len * std::sin(lever_angle);
    const Point u = l.wall_pivot;
    pose.lever = {u, movedBy(u, {lever_dx, lever_dy})};

    // The rod hangs straight down from the lever's midpoint D to the knee J.
    const Point d = movedBy(u, {lever_dx / 2, lever_dy / 2});
    pose.rod = {d, {d.x, stored(d.y + l.rod_len)}};

    pose.lower_link = {l.lower_pivot, movedBy(l.lower_pivot, {lever_dx / 2, lever_dy / 2})};
    const Point j = pose.lower_link.p2;
    pose.slider_link = {j, movedBy(j, {lever_dx / 2, -lever_dy / 2})};

    // The handle beyond E lies along the lever.
    pose.handle = {pose.lever.p2, movedBy(pose.lever.p2, arm(l.handle_len, lever_angle))};

    // The press multiplies the hand's force by 1 / tan of the lever's angle below the level.
    pose.factor = 1 / std::tan(-lever_angle);
    return pose;
}

} // namespace kinematics::toggle

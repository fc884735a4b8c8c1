// The crank-slider's geometry: its layout measured, a pose solved.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kinematics/crank_slider.h"

#include "kinematics/module1.h"

#include <cmath>

namespace kinematics::crank_slider {

Layout measure(const Design &design) {
    const Bar crank = crankOf(design), rod = rodOf(design);
    const Vec c = extent(crank), r = extent(rod);
    return {.pivot = crank.p1,
            .crank_len = std::pow(c.x * c.x + c.y * c.y, 0.5),
            .rod_len = std::pow(r.x * r.x + r.y * r.y, 0.5),
            .rod_end_y = rod.p2.y};
}

Pose restPose(const Design &design) {
    const Bar crank = crankOf(design), rod = rodOf(design);
    const Vec c = extent(crank);
    Pose pose;
    pose.crank_dx = c.x;
    pose.crank_dy = c.y;
    pose.crank = crank;
    pose.rod = rod;
    return pose;
}

double crankDirection(const Pose &pose) {
    double angle = std::atan(pose.crank_dy / pose.crank_dx);
    if (pose.crank_dx < 0)
        angle += Module1::rounded_pi;
    return angle;
}

// The rod is solved as if the slider ran at the pivot's height: the slider pin lies
// sqrt(rod_len^2 - crank_dy^2) beyond the crank pin. It is drawn on the guide 120 twips
// lower, so the rod as drawn is a little longer or shorter than rod_len.
Pose solve(const Layout &layout, double crank_angle) {
    Pose pose;
    pose.crank_dx = std::cos(crank_angle) * layout.crank_len;
    pose.crank_dy = std::sin(crank_angle) * layout.crank_len;
    const double rod_dy = pose.crank_dy - layout.offset;
    const double rod_dx = std::pow(layout.rod_len * layout.rod_len - rod_dy * rod_dy, 0.5);
    pose.crank = {layout.pivot, movedBy(layout.pivot, {pose.crank_dx, pose.crank_dy})};
    const Point crankPin = pose.crank.p2;
    pose.rod = {crankPin, {stored(crankPin.x + rod_dx), stored(layout.rod_end_y + layout.offset)}};
    return pose;
}

} // namespace kinematics::crank_slider

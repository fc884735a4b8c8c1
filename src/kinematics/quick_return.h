// What the two quick-return mechanisms share: a crank turning about a fixed centre carries a
// sliding block along a slotted lever, and a link from the lever drives the ram. The crank
// shaper's lever swings, the Whitworth lever turns right round; the four bars are the same.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/geometry.h"
#include "kinematics/module1.h"

namespace kinematics::quick_return {

// The three moving bars of a quick-return pose, the lever's direction, and the crank vector
// each start takes its direction from. The sliding block is the screen's to lay along the
// lever on the crank pin.
struct Bars {
    double crank_dx = 0, crank_dy = 0; // crank pin minus crank centre, as last solved
    double lever_angle = 0;            // the lever's direction from its pivot
    Bar crank;                         // crank centre to crank pin
    Bar lever;
    Bar link; // from the lever to the ram pin
};

// A mechanism's pose with its bars as laid out: the crank vector is the laid-out crank's.
template <class Pose> Pose restPose(const Bar &crank, const Bar &lever, const Bar &link) {
    const Vec c = extent(crank);
    Pose pose;
    pose.crank_dx = c.x;
    pose.crank_dy = c.y;
    pose.crank = crank;
    pose.lever = lever;
    pose.link = link;
    return pose;
}

// The crank's present direction, from its vector as last solved: each start takes it, which
// also brings the angle back into vector_angle's range after a long run.
inline double crankDirection(const Bars &pose) {
    return Module1::vector_angle(pose.crank_dx, pose.crank_dy);
}

} // namespace kinematics::quick_return

// The four-bar linkage's geometry: its layout measured, a pose solved.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kinematics/four_bar.h"

#include "kinematics/module1.h"

#include <cmath>

namespace kinematics::four_bar {

namespace {

using Module1::rounded_pi;

// The diagonal from the crank pin to the follower pivot, by the law of cosines in the ground's
// triangle. The ground is taken as pointing from the crank pivot along +x, so the crank angle
// itself is the angle at the crank pivot. Stored in single precision, as the solve keeps it.
float diagonal(const Layout &l, double crank_angle) {
    return stored(std::sqrt(l.crank_len * l.crank_len + l.ground_len * l.ground_len -
                            2 * l.ground_len * l.crank_len * std::cos(crank_angle)));
}

// The angle at the follower pivot between the ground and the diagonal, by the law of sines,
// returned negated so that the result - pi is the direction from the follower pivot to the
// crank pin. The arcsine alone gives an acute angle, right while the crank pin lies left of the
// follower pivot. A crank that swings past the pivot needs the obtuse angle there; the two
// agree where the pin is straight above or below the pivot (the sine is +-1), so the follower
// passes from one to the other without a jump.
double diagonalGroundAngle(const Layout &l, double crank_angle, float diag_len, Point crank_pin) {
    const double s = std::sin(crank_angle) * (l.crank_len / diag_len);
    double beta = Module1::arc_sin(s);
    if (l.branch == Branch::ObtuseBeyondPivot && crank_pin.x > l.follower_pivot.x)
        beta = rounded_pi - beta;
    return -1 * beta;
}

// The follower's angle off the diagonal by the law of cosines in the coupler's triangle;
// adding it (never subtracting) keeps the assembly of the layout, the follower pin on the
// clockwise side of the diagonal seen from the follower pivot.
double followerAngle(const Layout &l, float diag_len, double diag_ground_angle) {
    const double diag = diag_len;
    const double k =
        (l.follower_len * l.follower_len + diag * diag - l.coupler_len * l.coupler_len) /
        (l.follower_len * (2 * diag));
    const float diag_follower_angle = stored(Module1::arc_cos(k));
    return diag_follower_angle + (diag_ground_angle + (-rounded_pi));
}

} // namespace

Layout measure(const Design &design) {
    const Bar crank = crankOf(design), coupler = couplerOf(design), follower = followerOf(design);
    const Bar ground{crank.p1, follower.p2};
    return {.crank_pivot = crank.p1,
            .follower_pivot = follower.p2,
            .ground_len = length(ground),
            .crank_len = length(crank),
            .coupler_len = length(coupler),
            .follower_len = length(follower),
            .branch = design.branch};
}

Pose restPose(const Design &design) {
    Pose pose;
    pose.crank = crankOf(design);
    pose.coupler = couplerOf(design);
    pose.follower = followerOf(design);
    return pose;
}

double crankDirection(const Pose &pose) {
    const Vec e = extent(pose.crank);
    return Module1::vector_angle(e.x, e.y);
}

Pose solve(const Layout &l, double crank_angle) {
    Pose pose;
    // The crank pin, and the coupler's end on it.
    pose.crank = {l.crank_pivot, movedBy(l.crank_pivot, arm(l.crank_len, crank_angle))};
    const Point crankPin = pose.crank.p2;

    if (l.branch == Branch::Open || l.branch == Branch::Crossed) {
        // A changed design: the follower as the analysis finds it, so that the screen and the
        // curves agree to the last bit the screen stores.
        pose.follower_angle = followerAngle(l, crank_angle);
        const Point followerPin =
            movedBy(l.follower_pivot, arm(l.follower_len, pose.follower_angle));
        pose.follower = {followerPin, l.follower_pivot};
        pose.coupler = {crankPin, followerPin};
        return pose;
    }

    const float diag_len = diagonal(l, crank_angle);
    const double diag_ground_angle = diagonalGroundAngle(l, crank_angle, diag_len, crankPin);
    pose.follower_angle = followerAngle(l, diag_len, diag_ground_angle);

    // The follower pin, and the coupler's other end on it.
    const Point followerPin = movedBy(l.follower_pivot, arm(l.follower_len, pose.follower_angle));
    pose.follower = {followerPin, l.follower_pivot};
    pose.coupler = {crankPin, followerPin};
    return pose;
}

} // namespace kinematics::four_bar

// The Whitworth mechanism's geometry: its layout measured, a pose solved.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kinematics/whitworth.h"

#include "kinematics/module1.h"

#include <cmath>

namespace kinematics::whitworth {

namespace {

// The distance between two stored points, from their single-precision differences.
double apart(Point from, Point to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    return std::pow(double(dx) * dx + double(dy) * dy, 0.5);
}

// The lever points from its pivot at the crank pin. The crank is far longer than the distance
// between the centres, so the pin never comes near the pivot and the lever turns right round;
// its short end lies on the far side of the pivot.
Bar lever(const Layout &l, double lever_angle) {
    const double c = std::cos(lever_angle), s = std::sin(lever_angle);
    const Point pivot = l.lever_pivot;
    return {{stored(pivot.x - l.short_arm * c), stored(pivot.y - l.short_arm * s)},
            {stored(pivot.x + l.long_arm * c), stored(pivot.y + l.long_arm * s)}};
}

// The ram pin runs level with the pivot: the link's rise is known, and its run follows from
// its length. The ram pin lies to the right of the short end.
Bar link(const Layout &l, Point short_end) {
    const float ram_y = l.lever_pivot.y;
    const float link_dy = ram_y - short_end.y;
    const double link_dx = std::pow(l.link_len * l.link_len - double(link_dy) * link_dy, 0.5);
    return {short_end, {stored(short_end.x + link_dx), ram_y}};
}

} // namespace

Layout measure(const Design &design) {
    const Bar frame = frameOf(design), crank = crankOf(design), lever = leverOf(design),
              link = linkOf(design);
    const Point pivot = frame.p1;
    return {.crank_centre = crank.p1,
            .lever_pivot = pivot,
            .frame_dy = frame.p2.y - frame.p1.y,
            .crank_len = length(crank),
            .link_len = length(link),
            .short_arm = apart(lever.p1, pivot),
            .long_arm = apart(pivot, lever.p2)};
}

Pose restPose(const Design &design) {
    return quick_return::restPose<Pose>(crankOf(design), leverOf(design), linkOf(design));
}

Pose solve(const Layout &l, double crank_angle) {
    Pose pose;
    const Vec crank = arm(l.crank_len, crank_angle);
    pose.crank_dx = crank.x;
    pose.crank_dy = crank.y;
    pose.crank = {l.crank_centre, movedBy(l.crank_centre, crank)};

    pose.lever_angle = Module1::vector_angle(crank.x, crank.y + l.frame_dy);
    pose.lever = lever(l, pose.lever_angle);
    pose.link = link(l, pose.lever.p1);
    return pose;
}

bool blockStaysOnLever(const Layout &l) {
    return l.frame_dy + l.crank_len <= l.long_arm;
}

bool leverTurnsRightRound(const Layout &l) {
    return l.crank_len > l.frame_dy;
}

} // namespace kinematics::whitworth

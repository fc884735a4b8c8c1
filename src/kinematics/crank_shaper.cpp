// The crank shaper's geometry: its layout measured, a pose solved.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kinematics/crank_shaper.h"

#include "kinematics/module1.h"

#include <cmath>

namespace kinematics::crank_shaper {

namespace {

using Module1::rounded_half_pi;

// The markers are placed 123 twips up and left of their points rather than by half their
// 255 twips, so each sits a few twips right of and below the joint it marks.

// The frame runs from the crank centre straight down to the lever pivot, so the angle at the
// crank centre between the frame and the crank is crank_angle - pi/2, and the law of cosines
// gives the distance d from the pivot to the crank pin. The lever leans from the upward
// vertical by the angle whose sine is the pin's sideways offset over d.
double leverAngle(const Layout &l, double crank_angle) {
    const double d =
        std::pow(l.frame_len * l.frame_len + l.crank_len * l.crank_len -
                     2 * l.frame_len * l.crank_len * std::cos(crank_angle - rounded_half_pi),
                 0.5);
    const double swing_angle = Module1::arc_sin(l.crank_len * std::cos(crank_angle) / d);
    return swing_angle - rounded_half_pi;
}

// The link runs from the lever tip to the ram pin, which the guide keeps at a fixed height:
// its rise is known, and its run follows from its length. The ram pin always lies to the
// right of the tip.
Bar link(const Layout &l, Point lever_tip, double lever_dy) {
    const double link_dy = l.ram_dy - lever_dy;
    const double link_angle = Module1::arc_sin(link_dy / l.link_len);
    const double link_dx = l.link_len * std::cos(link_angle);
    return {lever_tip, movedBy(lever_tip, {link_dx, link_dy})};
}

} // namespace

Layout measure(const Design &design) {
    const Bar frame = frameOf(design), crank = crankOf(design), lever = leverOf(design),
              link = linkOf(design);
    const Vec leverExtent = extent(lever), linkExtent = extent(link);
    return {.crank_centre = crank.p1,
            .lever_pivot = lever.p1,
            .frame_len = length(frame),
            .crank_len = length(crank),
            .lever_len = length(lever),
            .link_len = length(link),
            .ram_dy = linkExtent.y + leverExtent.y};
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

    pose.lever_angle = leverAngle(l, crank_angle);
    const Vec lever = arm(l.lever_len, pose.lever_angle);
    pose.lever = {l.lever_pivot, movedBy(l.lever_pivot, lever)};
    pose.link = link(l, pose.lever.p2, lever.y);
    return pose;
}

bool blockStaysOnLever(const Layout &l) {
    const double centres = std::hypot(double(l.crank_centre.x) - l.lever_pivot.x,
                                      double(l.crank_centre.y) - l.lever_pivot.y);
    return centres + l.crank_len <= l.lever_len;
}

bool leverTurnsRightRound(const Layout &l) {
    return l.crank_len > std::hypot(double(l.crank_centre.x) - l.lever_pivot.x,
                                    double(l.crank_centre.y) - l.lever_pivot.y);
}

} // namespace kinematics::crank_shaper

// The joints of each mechanism along its input, and the instant centres by Kennedy's theorem.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kinematics/joints.h"

#include "kinematics/module1.h"

#include <cmath>

namespace kinematics {

namespace {

JetPoint fixed(Point p) {
    return {Jet::constant(p.x), Jet::constant(p.y)};
}

// A point on an arm of a length turned to an angle about a fixed point, as arm() places it.
JetPoint onArm(Point from, double length, Jet angle) {
    return {double(from.x) + length * cos(angle), double(from.y) + length * sin(angle)};
}

Vec value(const JetPoint &p) {
    return {p.x.v, p.y.v};
}

Vec minus(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}

} // namespace

// Two lines p + t u and q + s w meet where t = ((q - p) x w) / (u x w). The determinant u x w is
// |u||w| sin of the angle between them, so it is compared with |u||w|: lines within a
// millionth of a radian of parallel are taken as parallel. Their meeting point would lie more
// than a million times the distance between p and q away (kilometres off a mechanism a few
// centimetres across), a number no figure or drawing can use, and the rounding of the
// directions would move it by as much as it is worth; the exactly parallel lines of a dead
// position, or of a crank standing square to a slider's guide, fall inside it too.
std::optional<Vec> meet(Vec p, Vec u, Vec q, Vec w) {
    const double det = u.x * w.y - u.y * w.x;
    const double scale = std::hypot(u.x, u.y) * std::hypot(w.x, w.y);
    if (!(std::fabs(det) > 1e-6 * scale))
        return std::nullopt;
    const Vec pq = minus(q, p);
    const double t = (pq.x * w.y - pq.y * w.x) / det;
    return Vec{p.x + t * u.x, p.y + t * u.y};
}

namespace four_bar {

// The motion takes the ground as level, running ground_len from the crank pivot along +x, and
// the follower pivot is placed there: so the four joints are those of one rigid linkage, whose
// instant centres give its velocity ratio exactly. The crank-rocker's screen draws its rocker
// pivot 10 twips (0.18 mm) lower; its follower pin and pivot are drawn that much below these,
// with the same velocities and accelerations, as the offset is fixed.
Joints joints(const Layout &l, Jet a) {
    const JetPoint pivot{Jet::constant(l.crank_pivot.x + l.ground_len),
                         Jet::constant(l.crank_pivot.y)};
    const Jet phi = followerAngle(l, a);
    return {{"crank_pivot", fixed(l.crank_pivot)},
            {"crank_pin", onArm(l.crank_pivot, l.crank_len, a)},
            {"follower_pin",
             {pivot.x + l.follower_len * cos(phi), pivot.y + l.follower_len * sin(phi)}},
            {"follower_pivot", pivot}};
}

InstantCentres instantCentres(const Joints &j) {
    const Vec o2 = value(j[0].at), a = value(j[1].at), b = value(j[2].at), o4 = value(j[3].at);
    return {{"I12", o2}, {"I13", meet(o2, minus(a, o2), o4, minus(b, o4))}, {"I14", o4},
            {"I23", a},  {"I24", meet(o2, minus(o4, o2), a, minus(b, a))},  {"I34", b}};
}

} // namespace four_bar

namespace crank_slider {

Joints joints(const Layout &l, Jet a) {
    return {{"crank_pivot", fixed(l.pivot)},
            {"crank_pin", onArm(l.pivot, l.crank_len, a)},
            {"slider_pin", {sliderX(l, a), Jet::constant(l.pivot.y + l.offset)}}};
}

InstantCentres instantCentres(const Joints &j) {
    const Vec o2 = value(j[0].at), a = value(j[1].at), b = value(j[2].at);
    const Vec across{0, 1}; // square to the level guide: the direction of I14
    return {{"I12", o2}, {"I13", meet(o2, minus(a, o2), b, across)}, {"I14", std::nullopt},
            {"I23", a},  {"I24", meet(o2, across, a, minus(b, a))},  {"I34", b}};
}

} // namespace crank_slider

namespace crank_shaper {

// The lever's direction from its pivot exactly as ramX takes it.
Joints joints(const Layout &l, Jet a) {
    const Jet lever =
        atan2(l.crank_len * cos(a), l.frame_len - l.crank_len * sin(a)) - Module1::rounded_half_pi;
    return {{"crank_centre", fixed(l.crank_centre)},
            {"crank_pin", onArm(l.crank_centre, l.crank_len, a)},
            {"lever_pivot", fixed(l.lever_pivot)},
            {"lever_tip", onArm(l.lever_pivot, l.lever_len, lever)},
            {"ram_pin", {ramX(l, a), Jet::constant(double(l.lever_pivot.y) + l.ram_dy)}}};
}

} // namespace crank_shaper

namespace whitworth {

Joints joints(const Layout &l, Jet a) {
    const Jet lever = atan2(l.crank_len * sin(a) + l.frame_dy, l.crank_len * cos(a));
    return {{"crank_centre", fixed(l.crank_centre)},
            {"crank_pin", onArm(l.crank_centre, l.crank_len, a)},
            {"lever_pivot", fixed(l.lever_pivot)},
            {"link_pin", onArm(l.lever_pivot, -l.short_arm, lever)},
            {"ram_pin", {ramX(l, a), Jet::constant(l.lever_pivot.y)}}};
}

} // namespace whitworth

namespace toggle {

// U, D, J and G form a parallelogram: D and J each lie half the lever's run from U and G, and
// S the whole run from G, level with it.
Joints joints(const Layout &l, Jet a) {
    const double g = l.lower_pivot.y;
    return {{"wall_pivot", fixed(l.wall_pivot)},
            {"lever_end", onArm(l.wall_pivot, l.lever_len, a)},
            {"lever_middle", onArm(l.wall_pivot, l.lever_len / 2, a)},
            {"knee", onArm(l.lower_pivot, l.lever_len / 2, a)},
            {"lower_pivot", fixed(l.lower_pivot)},
            {"slider_pin", {sliderX(l, a), Jet::constant(g)}}};
}

} // namespace toggle

} // namespace kinematics

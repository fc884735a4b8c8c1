// The four-bar linkage of the crank-rocker and drag-link screens: the crank from its fixed pivot
// to the crank pin, the coupler from the crank pin to the follower pin, and the follower from
// the follower pin to its fixed pivot. The fourth link, the ground between the two pivots, is
// drawn by no bar. On the crank-rocker the follower is the rocker.
//
// The position is solved in the follower pivot's triangle: the diagonal from the crank pin to
// the follower pivot, its angle with the ground by the law of sines and its angle with the
// follower by the law of cosines. Every joint is stored the moment it is found and read back
// for the steps after it.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/geometry.h"

namespace kinematics::four_bar {

// Where the diagonal's angle with the ground is taken from.
enum class Branch {
    // The arcsine's acute angle alone: the crank pin never passes the follower pivot.
    Acute,
    // The obtuse angle once the crank pin lies right of the follower pivot, as a double crank
    // needs; the two agree where the pin is straight above or below the pivot.
    ObtuseBeyondPivot,
    // A changed design's two ways to assemble, solved in double precision through the smooth
    // followerAngle below: open, the follower on the side the described designs take, where
    // the coupler triangle's angle is added to the diagonal's direction; crossed, where it is
    // taken away, so that coupler and follower cross the diagonal.
    Open,
    Crossed,
};

// A four-bar as designed, in twips: its pivots and pins, and the figures on the two pins as they
// first stand (once it moves, the screen sets each 125 twips up and left of its joint).
struct Design {
    Point crank_pivot, crank_pin, follower_pin, follower_pivot;
    // Where the coupler is drawn to from the crank pin, and its length measured: the follower
    // pin, or a little short of it.
    Point coupler_end;
    Box crank_pin_figure, follower_pin_figure;
    Branch branch = Branch::Acute;
};

// The crank-rocker. The rocker's pivot lies 10 twips below the crank's: the solve takes the
// ground as level, at the length between the pivots. The crank pin always stays left of the
// rocker pivot, so the acute branch is all it needs.
inline constexpr Design kCrankRocker{.crank_pivot = {2220, 4415},
                                     .crank_pin = {2820, 3615},
                                     .follower_pin = {5520, 2040},
                                     .follower_pivot = {4750, 4425},
                                     .coupler_end = {5520, 2040},
                                     .crank_pin_figure = {2680, 3480, 255, 255},
                                     .follower_pin_figure = {5400, 1920, 250, 250},
                                     .branch = Branch::Acute};

// The drag-link, whose short ground lets both cranks turn right round. Its coupler is drawn to
// 15 twips short of the follower pin and measured so: 3394.11 twips rather than the 3408.96
// between the pins. The crank pin swings past the follower pivot on the right.
inline constexpr Design kDragLink{.crank_pivot = {3480, 3600},
                                  .crank_pin = {2880, 1680},
                                  .follower_pin = {6255, 1200},
                                  .follower_pivot = {4755, 3600},
                                  .coupler_end = {6240, 1200},
                                  .crank_pin_figure = {2760, 1560, 250, 250},
                                  .follower_pin_figure = {6120, 1080, 255, 255},
                                  .branch = Branch::ObtuseBeyondPivot};

// The design's bars: the crank from its pivot, the coupler from the crank pin, the follower
// from its pin to its pivot.
inline Bar crankOf(const Design &d) {
    return {d.crank_pivot, d.crank_pin};
}
inline Bar couplerOf(const Design &d) {
    return {d.crank_pin, d.coupler_end};
}
inline Bar followerOf(const Design &d) {
    return {d.follower_pin, d.follower_pivot};
}

struct Layout {
    Point crank_pivot, follower_pivot;
    double ground_len = 0, crank_len = 0, coupler_len = 0, follower_len = 0;
    Branch branch = Branch::Acute;
    bool operator==(const Layout &) const = default;
};

struct Pose {
    Bar crank;                 // crank pivot to crank pin
    Bar coupler;               // crank pin to follower pin
    Bar follower;              // follower pin to follower pivot
    double follower_angle = 0; // direction from the follower pivot to the follower pin
};

// The lengths from the design's bars, the ground from pivot to pivot.
Layout measure(const Design &design);
Pose restPose(const Design &design);

// The crank's direction as the pose's bar stands.
double crankDirection(const Pose &pose);

// The crank pointed at crank_angle and the follower solved.
Pose solve(const Layout &layout, double crank_angle);

// The follower's direction from its pivot as a smooth function of the crank angle, the solve
// above with nothing stored in single precision (T is double or Jet). The solve takes the ground
// as running from the crank pivot along +x, so the diagonal runs from the follower pivot to
//   D = (crank_len cos a - ground_len, crank_len sin a),
// and on either branch the direction from the follower pivot to the crank pin is that of D; the
// follower lies the coupler triangle's angle further on:
//   phi = atan2(D) + acos((follower^2 + |D|^2 - coupler^2) / (2 follower |D|))
// The result is continuous within a turn of the crank but not reduced to any range. On the
// crossed branch the coupler triangle's angle is taken away instead.
template <class T> T followerAngle(const Layout &l, T crank_angle) {
    using std::acos, std::atan2, std::cos, std::sin, std::sqrt;
    const T dx = l.crank_len * cos(crank_angle) - l.ground_len;
    const T dy = l.crank_len * sin(crank_angle);
    const T diag2 = dx * dx + dy * dy;
    const T k = (l.follower_len * l.follower_len - l.coupler_len * l.coupler_len + diag2) /
                ((2 * l.follower_len) * sqrt(diag2));
    return l.branch == Branch::Crossed ? atan2(dy, dx) - acos(k) : atan2(dy, dx) + acos(k);
}

// The transmission angle: between the coupler and the follower at the follower pin, from 0 to
// pi, by the law of cosines in the triangle of coupler, follower and diagonal:
//   cos mu = (coupler^2 + follower^2 - |D|^2) / (2 coupler follower)
template <class T> T transmissionAngle(const Layout &l, T crank_angle) {
    using std::acos, std::cos;
    const double b = l.coupler_len, c = l.follower_len, a = l.crank_len, g = l.ground_len;
    // |D|^2 = a^2 + g^2 - 2 a g cos(crank angle)
    const T diag2 = (a * a + g * g) - (2 * a * g) * cos(crank_angle);
    return acos(((b * b + c * c) - diag2) / (2 * b * c));
}

} // namespace kinematics::four_bar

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
#include "kinematics/jet.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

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

// Two lengths alike to the rounding of lengths typed in millimetres and taken to twips.
inline bool sameLength(double x, double y) {
    return std::abs(x - y) <= 1e-9 * std::max(std::abs(x), std::abs(y));
}

// A parallelogram: the ground as long as the coupler, the crank as the follower (a rhombus
// among them). On its open assembly the follower stays parallel to the crank and the coupler to
// the ground, through the change points too.
inline bool isParallelogram(const Layout &l) {
    return sameLength(l.ground_len, l.coupler_len) && sameLength(l.crank_len, l.follower_len);
}

// Whether the four links fall in one line both with the crank along the ground (0) and against
// it (pi): a parallelogram, or a kite of two pairs of equal links side by side. The two
// assemblies meet at those change points and cross there, so the formula's side of the
// diagonal that keeps one assembly is the other one over the half turn between them.
inline bool changesAssemblyTwice(const Layout &l) {
    const double a = l.crank_len, g = l.ground_len, b = l.coupler_len, c = l.follower_len;
    const auto inLine = [&](double diagonal) {
        return sameLength(diagonal, b + c) || sameLength(diagonal, std::abs(b - c));
    };
    return inLine(std::abs(a - g)) && inLine(a + g);
}

// The follower's direction from its pivot on one side of the diagonal, as the formula below
// gives it.
template <class T> T followerAngleOn(const Layout &l, T crank_angle, bool crossed) {
    using std::acos, std::atan2, std::cos, std::sin, std::sqrt;
    const T dx = l.crank_len * cos(crank_angle) - l.ground_len;
    const T dy = l.crank_len * sin(crank_angle);
    const T diag2 = dx * dx + dy * dy;
    const T k = (l.follower_len * l.follower_len - l.coupler_len * l.coupler_len + diag2) /
                ((2 * l.follower_len) * sqrt(diag2));
    return crossed ? atan2(dy, dx) - acos(k) : atan2(dy, dx) + acos(k);
}

// The follower's side of the diagonal at a crank angle away from a change point: the branch's,
// turned over within (0, pi) for a design whose links fall in line at 0 and at pi.
inline bool crossedAt(const Layout &l, double crank_angle) {
    const bool crossed = l.branch == Branch::Crossed;
    return changesAssemblyTwice(l) && std::sin(crank_angle) > 0 ? !crossed : crossed;
}

// Within this far of a change point (in sin of the crank angle) the coupler triangle's angle
// loses its digits: its rate there is 0/0, and where the crank pin meets the follower pivot
// (a rhombus, a kite of crank and ground) its direction too.
inline constexpr double kNearChangePoint = 1e-4;
// How far either side of a change point the motion is taken from, where the formula is sound.
inline constexpr double kBesideChangePoint = 1e-3;

// The follower near a change point, between the motion either side: its rates, and its
// direction where the formula has none, taken in a straight line between those at
// kBesideChangePoint either side. Both sides are on the one assembly, so they meet smoothly.
inline Jet followerAngleAcross(const Layout &l, Jet crank_angle) {
    const double centre = std::round(crank_angle.v / std::numbers::pi) * std::numbers::pi;
    const double from = centre - kBesideChangePoint, to = centre + kBesideChangePoint;
    const Jet before = followerAngleOn(l, Jet::input(from), crossedAt(l, from));
    const Jet after = followerAngleOn(l, Jet::input(to), crossedAt(l, to));
    const double t = (crank_angle.v - from) / (to - from);
    double v = followerAngleOn(l, crank_angle.v, crossedAt(l, crank_angle.v));
    if (!std::isfinite(v))
        v = before.v + t * (nearestTurn(after.v, before.v) - before.v);
    return chain(crank_angle, v, before.d + t * (after.d - before.d),
                 before.dd + t * (after.dd - before.dd));
}
inline double followerAngleAcross(const Layout &l, double crank_angle) {
    return followerAngleAcross(l, Jet::input(crank_angle)).v;
}

// The follower's direction from its pivot as a smooth function of the crank angle, the solve
// above with nothing stored in single precision (T is double or Jet). The solve takes the ground
// as running from the crank pivot along +x, so the diagonal runs from the follower pivot to
//   D = (crank_len cos a - ground_len, crank_len sin a),
// and on either branch the direction from the follower pivot to the crank pin is that of D; the
// follower lies the coupler triangle's angle further on:
//   phi = atan2(D) + acos((follower^2 + |D|^2 - coupler^2) / (2 follower |D|))
// The result is continuous within a turn of the crank but not reduced to any range. On the
// crossed branch the coupler triangle's angle is taken away instead.
//
// A changed design that passes a change point keeps the assembly it stands on with the crank
// straight up (the screen's start, within (pi, 2 pi)): a parallelogram stays one, its follower
// at the crank's own angle; the other designs whose links fall in line at 0 and at pi take the
// triangle's angle the other way over (0, pi).
template <class T> T followerAngle(const Layout &l, T crank_angle) {
    if (l.branch != Branch::Open && l.branch != Branch::Crossed)
        return followerAngleOn(l, crank_angle, false);
    if (l.branch == Branch::Open && isParallelogram(l))
        return crank_angle;
    double plain = 0;
    if constexpr (std::is_floating_point_v<T>)
        plain = crank_angle;
    else
        plain = crank_angle.v;
    if (changesAssemblyTwice(l) && std::abs(std::sin(plain)) < kNearChangePoint)
        return followerAngleAcross(l, crank_angle);
    return followerAngleOn(l, crank_angle, crossedAt(l, plain));
}

// The transmission angle: between the coupler and the follower at the follower pin, from 0 to
// pi, by the law of cosines in the triangle of coupler, follower and diagonal:
//   cos mu = (coupler^2 + follower^2 - |D|^2) / (2 coupler follower)
// At a limit of a crank that rocks, coupler and follower fall in line (mu is 0 or pi) and
// rounding may carry the cosine a hair past +-1: a plain number is held to it there. A Jet's
// rate is unbounded there all the same.
template <class T> T transmissionAngle(const Layout &l, T crank_angle) {
    using std::acos, std::cos;
    const double b = l.coupler_len, c = l.follower_len, a = l.crank_len, g = l.ground_len;
    // |D|^2 = a^2 + g^2 - 2 a g cos(crank angle)
    const T diag2 = (a * a + g * g) - (2 * a * g) * cos(crank_angle);
    T cosine = ((b * b + c * c) - diag2) / (2 * b * c);
    if constexpr (std::is_floating_point_v<T>)
        cosine = std::clamp(cosine, T(-1), T(1));
    return acos(cosine);
}

} // namespace kinematics::four_bar

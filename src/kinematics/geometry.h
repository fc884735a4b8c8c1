// What every mechanism's solve is made of: joints stored as the screen's bars and figures store
// them (twips, single precision, y downward), and vectors and lengths worked in double
// precision. How a figure is placed on a joint is the screens' (screens/kit/place.h).
//
// A solve stores each joint the moment it is found and reads the stored value back for the
// steps after it, exactly as a bar's end written and read again would be: the single-precision
// rounding is part of where every mechanism stands, and the worked positions depend on it.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <numbers>

namespace kinematics {

// A value stored as a bar's end or a figure's corner holds it: in single precision.
inline float stored(double v) {
    return static_cast<float>(v);
}

// A joint or a corner as stored, in twips.
struct Point {
    float x = 0, y = 0;
    bool operator==(const Point &) const = default;
};

// A vector or a point worked out in double precision, not yet stored.
struct Vec {
    double x = 0, y = 0;
};

inline Vec toVec(Point p) {
    return {p.x, p.y};
}

// A bar from its first end (X1, Y1) to its second (X2, Y2).
struct Bar {
    Point p1, p2;
    bool operator==(const Bar &) const = default;
};

// A figure's size as the layout gives it.
struct Size {
    float width = 0, height = 0;
};

// A figure's place and size: its top-left corner and its extent.
struct Box {
    float left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Box &) const = default;
};

// The bar's extent, X2 - X1 and Y2 - Y1, taken in single precision.
inline Vec extent(const Bar &bar) {
    const float dx = bar.p2.x - bar.p1.x;
    const float dy = bar.p2.y - bar.p1.y;
    return {dx, dy};
}

// The bar's length from its single-precision extent, in double precision.
inline double length(const Bar &bar) {
    const Vec e = extent(bar);
    return std::sqrt(e.x * e.x + e.y * e.y);
}

// The arm of a link of the given length turned to an angle about its fixed end.
inline Vec arm(double barLength, double angle) {
    return {barLength * std::cos(angle), barLength * std::sin(angle)};
}

// A point moved by a vector and stored.
inline Point movedBy(Point from, Vec by) {
    return {stored(from.x + by.x), stored(from.y + by.y)};
}

// A whole turn, in radians: the true 2 pi, for working over a cycle. The screens' own motion
// keeps Module1's rounded pi.
inline constexpr double kTurn = 2 * std::numbers::pi;

// An angle moved by whole turns into [0, kTurn). The remainder is exact; only a negative one
// is rounded by the turn added to it.
inline double withinTurn(double angle) {
    double a = std::fmod(angle, kTurn);
    if (a < 0)
        a += kTurn;
    return a;
}

// An angle moved by whole turns to lie within half a turn of a reference.
inline double nearestTurn(double angle, double reference) {
    return angle + kTurn * std::round((reference - angle) / kTurn);
}

// Whether an input's range, from `from` to `to` radians, is a crank's whole turn rather than a
// lever's swing; a hair short of a turn, as a sum of steps may fall, still is one.
inline bool isWholeTurn(double from, double to) {
    return to - from >= kTurn - 1e-9;
}

} // namespace kinematics

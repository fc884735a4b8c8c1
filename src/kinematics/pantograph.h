// The pantograph: a parallelogram linkage about one fixed pivot O. Bar OA turns about O; the
// long bar runs from A through C to the tracer point P; bar OB, parallel to AP, and bar BC,
// parallel to OA, close the parallelogram OACB. The pen point Q on BC, on the line from O to P,
// draws P's path reduced about O.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/geometry.h"

#include <optional>

namespace kinematics::pantograph {

// The pantograph as designed, in twips: its joints, the plate and the figures as they first
// stand. BC is drawn to C 2064.6 twips from B, but the motion gives it OA's length: only then
// is OACB a true parallelogram and the pen point on the line from O to P. The pictures' tips
// are their top-left corners; the stylus' starts at P.
struct Design {
    Point pivot{1920, 3240};  // O
    Point a{3120, 1800};      // A
    Point tracer{7680, 3720}; // P
    Point b{3720, 4200};      // B
    Point c{4920, 2520};      // C as drawn
    Bar plate{{4560, 2280}, {5280, 2560}};
    Box pin_a_figure{3000, 1680, 252, 252};
    Box pin_b_figure{3600, 4080, 252, 252};
    Box pin_c_figure{4800, 2400, 252, 252};
    Box pencil{4440, 3240, 480, 480};
    Box stylus{7680, 3720, 480, 480};
};

// The design's bars: OA, the long bar AP, OB drawn from B to O, and BC.
inline Bar oaOf(const Design &d) {
    return {d.pivot, d.a};
}
inline Bar apOf(const Design &d) {
    return {d.a, d.tracer};
}
inline Bar obOf(const Design &d) {
    return {d.b, d.pivot};
}
inline Bar bcOf(const Design &d) {
    return {d.b, d.c};
}

struct Layout {
    Point pivot;         // O
    double oa_len = 0;   // bar OA
    double ap_len = 0;   // long bar from A to the tracer point P
    double bc_len = 0;   // bar BC: given OA's length, so that OACB is a true parallelogram
    double ob_len = 0;   // bar OB, and the distance from A to C along the long bar
    double pen_dist = 0; // the pen point's distance from B along BC

    // The copy's scale about O: Q = O + scale (P - O).
    double scale() const { return ob_len / ap_len; }
    bool operator==(const Layout &) const = default;
};

// The joints as solved; the screen places the pins' figures and the plate on them.
struct Pose {
    double theta_oa = 0; // direction of OA and of BC
    double theta_ap = 0; // direction of AP and of OB
    Bar oa;              // O to A
    Bar ap;              // A to P
    Bar ob;              // O to B
    Bar bc;              // B to C
    Point tracer;        // P, at the pointer, where the stylus' tip goes
    Vec pen;             // Q, where the pencil's tip goes and the pen dots
};

// The lengths from the laid-out bars OA, AP and BO (stored from B to O).
Layout measure(const Design &design);

// The linkage with its tracer on the pointer, or nothing when the pointer is out of reach.
std::optional<Pose> solve(const Layout &layout, Point pointer);

} // namespace kinematics::pantograph

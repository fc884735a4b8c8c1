// The crank-slider: a crank turning about a fixed pivot drives, through the connecting rod, a
// slider block along a horizontal guide.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/geometry.h"

namespace kinematics::crank_slider {

// The crank-slider as designed, in twips: the crank's pivot and pin, the slider pin where the
// rod is drawn to, and the figures on the pins as they first stand. The slider pin is drawn on
// the guide, 120 twips below the pivot's height; the motion runs the rod's far end at the
// pivot's height and only draws it on the guide, so the rod as drawn is a little longer or
// shorter than its length.
struct Design {
    Point pivot{2040, 3720};
    Point crank_pin{3000, 2400};
    Point slider_pin{6600, 3840};
    Box crank_pin_figure{2880, 2280, 240, 240};
    Box slider_pin_figure{6480, 3720, 240, 240};
    Box block{6240, 3600, 720, 480}; // the slider block, round the slider pin
};

// The design's crank, pivot to crank pin, and rod, crank pin to slider pin.
inline Bar crankOf(const Design &d) {
    return {d.pivot, d.crank_pin};
}
inline Bar rodOf(const Design &d) {
    return {d.crank_pin, d.slider_pin};
}

// The linkage as laid out: the crank from its pivot to the crank pin, the rod from the crank pin
// to the slider pin.
struct Layout {
    Point pivot;
    double crank_len = 0, rod_len = 0;
    float rod_end_y = 0; // the rod's far end stays on the guide at the layout's height
    // How far the line the slider pin runs on lies below the crank pivot (y down, twips): 0 as
    // designed, where the motion runs the pin at the pivot's height. A changed design may set
    // the guide off the pivot; the drawn rod end and guide move with it.
    double offset = 0;
    bool operator==(const Layout &) const = default;
};

// The joints as solved; the screen places the pin figures and the block on them.
struct Pose {
    double crank_dx = 0, crank_dy = 0; // crank vector, pivot to crank pin, as solved
    Bar crank;                         // pivot to crank pin
    Bar rod;                           // crank pin to slider pin
};

// The lengths from the design's bars; the crank as designed starts the pose.
Layout measure(const Design &design);
Pose restPose(const Design &design);

// The crank's direction from its present vector, worked inline as the start of a run takes it:
// the arctangent of dy / dx, turned half round when dx < 0. The crank vector is never vertical
// to the last bit (a cosine is never exactly zero), so this agrees with vector_angle.
double crankDirection(const Pose &pose);

// The crank pointed at crank_angle, the rod and slider placed.
Pose solve(const Layout &layout, double crank_angle);

// The slider pin's x as a smooth function of the crank angle: the solve above with nothing
// stored in single precision, so that it can be differentiated (T is double or Jet).
//   x = pivot x + crank_len cos a + sqrt(rod_len^2 - (crank_len sin a - offset)^2)
template <class T> T sliderX(const Layout &l, T crank_angle) {
    using std::cos, std::sin, std::sqrt;
    const T rise = l.crank_len * sin(crank_angle) - l.offset;
    return double(l.pivot.x) + l.crank_len * cos(crank_angle) +
           sqrt(l.rod_len * l.rod_len - rise * rise);
}

} // namespace kinematics::crank_slider

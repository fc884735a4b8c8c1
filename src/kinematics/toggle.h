// The toggle press: a hand lever about the wall pivot U carries, at its midpoint D, a rod
// hanging down to the knee J of a toggle whose lower link turns about G below U and whose
// slider link pushes a block along the floor. As the lever comes down toward the level the
// toggle straightens, the block squeezes the workpiece against the fixed block, and the force
// grows by 1 / tan of the lever's angle below the level.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/geometry.h"

#include <optional>

namespace kinematics::toggle {

// The lever may be drawn down from at most this far above the level (28.6 degrees)...
inline constexpr double kSteepestLever = -0.5;
// ...and stops this short of it (0.57 degrees): at the level the toggle would stand straight
// and the factor grow without bound.
inline constexpr double kFlattestLever = -0.01;

// The toggle press as designed, in twips: its joints, the plate and the figures as they first
// stand, the fixed block's face and the floor the workpiece rests on. D is the lever's midpoint.
struct Design {
    Point wall_pivot{1560, 2760};   // U
    Point lever_end{4920, 2160};    // E
    Point handle_end{6000, 1920};   // the handle runs on from E
    Point lever_middle{3240, 2460}; // D, where the rod hangs from the lever
    Point knee{3240, 3300};         // J
    Point lower_pivot{1560, 3600};  // G, straight below U
    Point slider_pin{4920, 3600};   // S
    Bar plate{{2880, 2400}, {3600, 2280}};
    Box knee_top_figure{3120, 2340, 252, 252};
    Box knee_figure{3120, 3180, 252, 252};
    Box block{4200, 3240, 1452, 732};
    Box slider_pin_figure{4800, 3480, 252, 252};
    Box workpiece{5640, 3240, 732, 732};
    Bar fixed_face{{6360, 3120}, {6360, 3960}};
    Bar floor{{1080, 3960}, {6000, 3960}};
};

// The design's bars: the lever UE, the handle beyond E, the rod DJ, the lower link GJ and the
// slider link JS.
inline Bar leverOf(const Design &d) {
    return {d.wall_pivot, d.lever_end};
}
inline Bar handleOf(const Design &d) {
    return {d.lever_end, d.handle_end};
}
inline Bar rodOf(const Design &d) {
    return {d.lever_middle, d.knee};
}
inline Bar lowerLinkOf(const Design &d) {
    return {d.lower_pivot, d.knee};
}
inline Bar sliderLinkOf(const Design &d) {
    return {d.knee, d.slider_pin};
}

struct Layout {
    Point wall_pivot;      // U, the lever's fixed end
    Point lower_pivot;     // G, the lower toggle link's fixed end
    double lever_len = 0;  // the hand lever UE; each toggle link is half of it
    double rod_len = 0;    // the rod DJ, as far as G lies below U
    double handle_len = 0; // the handle beyond the lever's end E
    bool operator==(const Layout &) const = default;
};

// The joints as solved; the screen places the plate, the figures and the squeezed workpiece
// on them.
struct Pose {
    double lever_angle = 0; // the lever's direction from U, above the level (negative)
    double factor = 0;      // the force amplification, 1 / tan(-lever_angle)
    Bar lever;              // U to E
    Bar rod;                // D down to J
    Bar lower_link;         // G to J
    Bar slider_link;        // J to the slider pin S
    Bar handle;             // beyond E, along the lever: the lever's own end, where it is held
};

// The lengths from the design's lever, rod, lower link and handle.
Layout measure(const Design &design);

// The lever's angle when it points at the pointer: nothing when the pointer lies on U, level
// with it or below, to its left, or steeper than the lever may go; a pointer nearer the level
// than the lever may come holds it at its flattest.
std::optional<double> leverAngleFor(const Layout &layout, Point pointer);

// The press with its lever at lever_angle, within the range leverAngleFor admits.
Pose solve(const Layout &layout, double lever_angle);

// The slider pin's x as a smooth function of the lever angle (T is double or Jet): the lower
// link and the slider link each run half the lever's run, so S lies the whole run beyond G.
template <class T> T sliderX(const Layout &l, T lever_angle) {
    using std::cos;
    return double(l.lower_pivot.x) + l.lever_len * cos(lever_angle);
}

// The force amplification with the lever at an angle above the level: 1 / tan(-angle).
template <class T> T amplification(T lever_angle) {
    using std::tan;
    return 1 / tan(-lever_angle);
}

} // namespace kinematics::toggle

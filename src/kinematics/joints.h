// Every named joint of a mechanism as a smooth function of its input, with its velocity and
// acceleration per radian of input, and the instant centres of the four-bars and the
// crank-slider found from those joints by Kennedy's theorem. Worked from the same smooth models
// as the curves (jet.h), in twips, in the window's frame (x right, y down), nothing stored in
// single precision, so that the derivatives are exact and stay finite through the dead
// positions.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/crank_shaper.h"
#include "kinematics/crank_slider.h"
#include "kinematics/four_bar.h"
#include "kinematics/geometry.h"
#include "kinematics/jet.h"
#include "kinematics/toggle.h"
#include "kinematics/whitworth.h"

#include <optional>
#include <string>
#include <vector>

namespace kinematics {

// A joint's x and y, each with its derivatives along the input.
struct JetPoint {
    Jet x, y;
};

struct NamedJoint {
    std::string name;
    JetPoint at;
};

// The joints in the order a textbook lists them, from the driving link's fixed pivot on.
using Joints = std::vector<NamedJoint>;

// An instant centre by its two links' numbers ("I13"), where it lies, or nothing for a centre
// at infinity.
struct InstantCentre {
    std::string name;
    std::optional<Vec> at;
};

// I12, I13, I14, I23, I24, I34 in that order; links numbered 1 the ground, 2 the crank, 3 the
// coupler or rod, 4 the follower or slider.
using InstantCentres = std::vector<InstantCentre>;

namespace four_bar {
// crank_pivot, crank_pin, follower_pin, follower_pivot: the pins on their arms from the pivots,
// the follower at followerAngle, the follower pivot where the motion takes it, on the level of
// the crank pivot.
Joints joints(const Layout &layout, Jet crank_angle);
// From the joints at one crank angle: I12 and I14 the pivots, I23 and I34 the pins, I13 where
// the crank's line meets the follower's, I24 where the ground's meets the coupler's.
InstantCentres instantCentres(const Joints &joints);
} // namespace four_bar

namespace crank_slider {
// crank_pivot, crank_pin, slider_pin: the slider pin where the motion runs it, at the pivot's
// height (the screen draws it on the guide a little below).
Joints joints(const Layout &layout, Jet crank_angle);
// I14 lies at infinity across the guide, so the slider's lines are those across the guide: I13
// where the crank's line meets the one across the guide through the slider pin, I24 where the
// one through the crank pivot meets the rod's line.
InstantCentres instantCentres(const Joints &joints);
} // namespace crank_slider

namespace crank_shaper {
// crank_centre, crank_pin (where the block slides on the lever), lever_pivot, lever_tip,
// ram_pin.
Joints joints(const Layout &layout, Jet crank_angle);
} // namespace crank_shaper

namespace whitworth {
// crank_centre, crank_pin (where the block slides on the lever), lever_pivot, link_pin (the
// lever's short end, where the link is pinned), ram_pin.
Joints joints(const Layout &layout, Jet crank_angle);
} // namespace whitworth

namespace toggle {
// wall_pivot (U), lever_end (E), lever_middle (D), knee (J), lower_pivot (G), slider_pin (S),
// along the lever's angle.
Joints joints(const Layout &layout, Jet lever_angle);
} // namespace toggle

// Where two lines meet, each through a point along a direction; nothing when they are
// parallel to within the tolerance below.
std::optional<Vec> meet(Vec p, Vec along, Vec q, Vec alongQ);

} // namespace kinematics

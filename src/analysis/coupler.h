// A point on a coupler, the bar that neither turns about a fixed pivot nor slides on the frame:
// the four-bars' coupler, the crank-slider's rod. Its path over the crank's reach is the
// coupler curve a designer picks a linkage for, and its x and y are two more curves of the
// cycle.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"

#include <optional>

namespace analysis {

// Where on the coupler, in mm: along it from the crank pin towards its far end (the follower
// pin, the slider pin), and square to it, to the left of that direction as the screen shows it.
struct CouplerPoint {
    double along = 0, across = 0;
    bool operator==(const CouplerPoint &) const = default;
};

// Whether the cycle's mechanism has a coupler: a crank pin and a follower or slider pin.
bool hasCoupler(const Cycle &cycle);

// The point at a sample, in twips in the window's frame, with its derivatives per radian of
// input; nothing for a mechanism without a coupler.
std::optional<kinematics::JetPoint> couplerPointAt(const kinematics::Joints &joints,
                                                   CouplerPoint point);

// The point on the coupler nearest a place on the screen (twips, window frame), as a click on
// the coupler picks it, at the sample shown.
std::optional<CouplerPoint> couplerPointNear(const kinematics::Joints &joints,
                                             kinematics::Point place);

// Adds the point to every sample and to `at`: a joint "coupler_point", and the further curves
// "coupler_x" and "coupler_y", in mm from the crank's pivot with y upward as a textbook draws
// them. Nothing for a mechanism without a coupler.
void addCouplerPoint(Cycle &cycle, CouplerPoint point);

} // namespace analysis

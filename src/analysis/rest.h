// Where a screen stands before anyone moves it: the input it is laid out at. Every view of a
// mechanism not yet moved (the values, the cursor, the arrows, the polygons, the worksheet, the
// files) stands there, never at a tacit 0.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/design.h"

#include <optional>

namespace analysis {

// The input as the screen holds it at rest, radians: the crank's direction as the described
// design lays it out, held within a changed layout's reach as the screen holds it; the toggle
// press's lever as laid out, held within the range it may take. Nothing for the pantograph,
// whose tracer has no angle, or for a layout that assembles at no input.
std::optional<double> restInput(const kinematics::AnyDesign &described,
                                const kinematics::AnyLayout &layout);

// Whether an input (radians, as the screen holds it) lies within what a layout lets its input
// take: anywhere on a crank that turns right round, on the arc of one that rocks (by whole
// turns), within the toggle's lever range. An input within a hair of a limit counts as on it.
bool withinReach(const kinematics::AnyLayout &layout, double input);

} // namespace analysis

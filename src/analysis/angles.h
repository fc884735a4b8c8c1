// Angles as a textbook writes them beside angles as the screens hold them.
//
// The screens measure from the +x axis with y downward, so their angles grow clockwise on the
// window. A kinematics course measures from the +x axis with y upward, counter-clockwise
// positive: the same direction with its sign turned. The window, its curves and the exports
// give the textbook's angle in degrees, and the screen's own where the user asks for it.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <numbers>

namespace analysis {

// A screen's angle (radians, y downward) as the textbook's, in degrees: counter-clockwise
// positive, y upward. Not wrapped: a follower turning on keeps its whole angle.
inline double textbookDegrees(double screenRadians) {
    return -screenRadians * 180 / std::numbers::pi;
}

// An angle in degrees taken into [0, 360), as a crank's position is read: 360 is 0 again and a
// turn never shows as -0.
inline double degreesInTurn(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0)
        d += 360;
    if (d >= 360 || d == 0)
        d = 0; // fmod of -1e-15 gives 360 after the add; and -0 becomes +0
    return d;
}

} // namespace analysis

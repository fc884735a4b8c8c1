// How fast the screens turn their cranks: each tick of a screen's timer turns its crank by a
// fixed step. The screens run their timers at these paces, and the analysis works its speeds
// and accelerations per second from the same numbers.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/module1.h"

namespace kinematics::pace {

// The four-bars and the quick-returns: a tenth of a radian every 200 ms.
inline constexpr int kCrankTickMs = 200;
inline constexpr double kCrankStep = 0.1;

// The crank-slider ticks every 100 ms at the speed its scroll bar shows, in revolutions per
// minute, and every start runs at 4 rpm whatever the bar showed.
inline constexpr int kCrankSliderTickMs = 100;
inline constexpr int kCrankSliderStartRpm = 4;

// v rpm at a tick every 100 ms is v turns in 600 ticks, each of 2 x 3.14159 / 600.
inline double crankSliderStep(int rpm) {
    return rpm * 2 * Module1::rounded_pi / 600;
}

// Radians a second at a step a tick.
inline constexpr double perSecond(double step, int tickMs) {
    return step * 1000 / tickMs;
}

} // namespace kinematics::pace

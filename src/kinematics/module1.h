// The angle helpers every mechanism turns vectors, sines and cosines into angles with.
// Angles are radians from the +x axis with y downward, so a growing angle turns clockwise on
// screen.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Module1 {

// The program's half turn, five decimals and no more. Every worked position, every quick-return
// share and every limit of every screen was found with this value; the true pi would move the
// mechanisms off them by thousandths of a twip a step, which long runs add up.
inline constexpr double rounded_pi = 3.14159;
inline constexpr double rounded_half_pi = rounded_pi / 2;

// The direction of (x, y) as a full-circle angle, between -pi/2 and 3pi/2. A vector with
// x = 0 points down (pi/2) when y > 0 and up (3pi/2) otherwise, the null vector included.
double vector_angle(double x, double y);

// The angle whose sine is s, from -pi/2 to pi/2. At s = +-1 and beyond it is the quarter
// turn that the sine reaches there.
double arc_sin(double s);

// The angle whose cosine is c, from 0 to pi: a quarter turn at c = 0, pi at c = -1 and
// below, 0 at c = 1 and above.
double arc_cos(double c);

} // namespace Module1

// The angle helpers.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kinematics/module1.h"

#include <cmath>

namespace Module1 {

double vector_angle(double x, double y) {
    double angle;
    if (x != 0)
        angle = std::atan(y / x);
    else
        angle = y > 0 ? rounded_pi / 2 : 3 * rounded_pi / 2;
    if (x < 0)
        angle += rounded_pi;
    return angle;
}

double arc_sin(double s) {
    // The root below has no value from |s| = 1 on; the sine's limit there is a quarter turn.
    if (s >= 1)
        return rounded_half_pi;
    if (s <= -1)
        return -rounded_half_pi;
    const double root = std::pow(1 - s * s, 0.5);
    return std::atan(s / root);
}

double arc_cos(double c) {
    // The quotient below has no value at c = 0, and the root none beyond +-1.
    if (c >= 1)
        return 0;
    if (c <= -1)
        return rounded_pi;
    if (c == 0)
        return rounded_half_pi;
    const double root = std::pow(1 - c * c, 0.5);
    double angle = std::atan(root / c);
    if (angle < 0)
        angle += rounded_pi;
    return angle;
}

} // namespace Module1

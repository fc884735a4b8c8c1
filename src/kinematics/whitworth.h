// The Whitworth quick-return mechanism: a long crank turning about a fixed centre carries a
// sliding block round a slotted lever whose pivot sits just above the crank centre, so the
// lever makes full turns, fast on one side and slow on the other. A link from the lever's short
// end, beyond the pivot, drives the ram along a guide level with the pivot.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/geometry.h"
#include "kinematics/quick_return.h"

namespace kinematics::whitworth {

struct Layout {
    Point crank_centre, lever_pivot;
    // The lever pivot above the crank centre, as the invisible frame line gives it: 430, 2
    // twips short of the 432 between the centres, so the lever line passes at most a couple
    // of twips beside the crank pin.
    double frame_dy = 0;
    double crank_len = 0, block_len = 0, link_len = 0;
    double short_arm = 0, long_arm = 0;     // lever pivot to the lever's short and long ends
    Size crank_pin, link_pin, ram, ram_pin; // figures centred on their joints
};

// The lever runs from its short end through the pivot to its long end, the link from the
// short end to the ram pin.
struct Pose : quick_return::Bars {
    Point crank_pin, link_pin, ram, ram_pin; // top-left corners of the figures
};

struct Figures {
    Size crank_pin, link_pin, ram, ram_pin;
};

// The lengths from the laid-out frame line, crank, block, lever and link.
Layout measure(const Bar &frame, const Bar &crank, const Bar &block, const Bar &lever,
               const Bar &link, const Figures &figures);

Pose solve(const Layout &layout, double crank_angle);

// The ram pin's x as a smooth function of the crank angle, the solve above with nothing stored
// in single precision (T is double or Jet). The lever points from its pivot at the crank pin,
// frame_dy below it; its short end lies short_arm back from the pivot, and the link closes on
// the guide level with the pivot:
//   x = pivot x - short_arm cos l + sqrt(link_len^2 - (short_arm sin l)^2)
template <class T> T ramX(const Layout &l, T crank_angle) {
    using std::atan2, std::cos, std::sin, std::sqrt;
    const T lever =
        atan2(l.crank_len * sin(crank_angle) + l.frame_dy, l.crank_len * cos(crank_angle));
    const T drop = l.short_arm * sin(lever);
    return double(l.lever_pivot.x) - l.short_arm * cos(lever) +
           sqrt(l.link_len * l.link_len - drop * drop);
}

} // namespace kinematics::whitworth

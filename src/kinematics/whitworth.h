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

// The Whitworth mechanism as designed, in twips: its joints, the sliding block as first drawn
// and the figures on the pins and the ram. The lever pivot lies above the crank centre; the
// invisible frame line from the pivot towards the centre stops 2 twips short of it, at 430,
// and the motion takes those 430 as the distance between the centres.
struct Design {
    Point crank_centre{3360, 3240};
    Point crank_pin{2160, 4080};
    Point lever_pivot{3360, 2808};
    Point frame_end{3360, 3238};
    Point short_end{3960, 2160}; // the lever's end beyond the pivot, where the link is pinned
    Point long_end{1560, 4680};
    Point ram_pin{7560, 2808};
    Bar block{{2280, 3960}, {2040, 4200}}; // along the lever's slot, drawn beside the pin
    Box crank_pin_figure{2040, 3960, 252, 252};
    Box link_pin_figure{3840, 2040, 252, 252};
    Box ram{7134, 2562, 852, 492};
    Box ram_pin_figure{7434, 2682, 252, 252};
};

// The design's bars: the frame from the pivot towards the crank centre, the crank from its
// centre, the lever from its short end to its long end, and the link from the short end to
// the ram pin.
inline Bar frameOf(const Design &d) {
    return {d.lever_pivot, d.frame_end};
}
inline Bar crankOf(const Design &d) {
    return {d.crank_centre, d.crank_pin};
}
inline Bar leverOf(const Design &d) {
    return {d.short_end, d.long_end};
}
inline Bar linkOf(const Design &d) {
    return {d.short_end, d.ram_pin};
}

struct Layout {
    Point crank_centre, lever_pivot;
    // The lever pivot above the crank centre, as the invisible frame line gives it: 430, 2
    // twips short of the 432 between the centres, so the lever line passes at most a couple
    // of twips beside the crank pin.
    double frame_dy = 0;
    double crank_len = 0, link_len = 0;
    double short_arm = 0, long_arm = 0; // lever pivot to the lever's short and long ends
    bool operator==(const Layout &) const = default;
};

// The lever runs from its short end through the pivot to its long end, the link from the
// short end to the ram pin; the figures are the screen's to centre on them.
struct Pose : quick_return::Bars {};

// The lengths from the laid-out frame line, crank, lever and link.
Layout measure(const Design &design);
Pose restPose(const Design &design);

Pose solve(const Layout &layout, double crank_angle);

// Whether the block on the crank pin stays on the lever's long arm all the way round: the pin
// comes at most the crank's length and the height of the lever pivot above the crank centre
// from the pivot, and the long arm must reach that far.
bool blockStaysOnLever(const Layout &layout);
// Whether the lever turns right round with the crank: only a crank longer than the lever pivot's
// height above the crank centre carries the block round the pivot; a shorter one only rocks it.
bool leverTurnsRightRound(const Layout &layout);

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

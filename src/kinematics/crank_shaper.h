// The crank shaper: the quick-return drive of a shaping machine. A crank turning about a fixed
// centre carries a sliding block up and down a slotted lever, which swings about a pivot
// straight below the crank centre; a link from the lever's tip pushes the ram along a
// horizontal guide. The crank is shorter than the distance between the centres, so the lever
// only swings and the ram's return stroke takes about a third of the turn.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/geometry.h"
#include "kinematics/module1.h"
#include "kinematics/quick_return.h"

namespace kinematics::crank_shaper {

// The crank shaper as designed, in twips: its joints, the sliding block and the ram as first
// drawn, and the markers on the pins. The frame is drawn dotted from 80 twips below the crank
// centre down to the lever pivot, and the motion takes its 1920 twips as the distance between
// the centres (2000 apart as drawn): the lever passes a little beside the crank pin, and the
// block stays on the pin.
struct Design {
    Point crank_centre{2280, 2920};
    Point crank_pin{3120, 2520};
    Point frame_top{2280, 3000};
    Point lever_pivot{2280, 4920};
    Point lever_tip{3600, 1440};
    Point ram_pin{5640, 840};
    Bar block{{3280, 2280}, {3120, 2760}}; // along the lever's slot, drawn beside the pin
    Box ram{5280, 600, 720, 495};
    Box crank_pin_marker{3080, 2400, 255, 255};
    Box lever_tip_marker{3480, 1320, 255, 255};
    Box ram_pin_marker{5520, 720, 255, 255};
};

// The design's bars: the frame down to the lever pivot, the crank from its centre, the lever
// from its pivot to its tip, and the link from the tip to the ram pin.
inline Bar frameOf(const Design &d) {
    return {d.frame_top, d.lever_pivot};
}
inline Bar crankOf(const Design &d) {
    return {d.crank_centre, d.crank_pin};
}
inline Bar leverOf(const Design &d) {
    return {d.lever_pivot, d.lever_tip};
}
inline Bar linkOf(const Design &d) {
    return {d.lever_tip, d.ram_pin};
}

struct Layout {
    Point crank_centre, lever_pivot;
    // The frame is the dotted line from 80 twips below the crank centre down to the lever
    // pivot: 1920, not the 2000 between the centres. The solve uses it as it stands, so the
    // lever passes a little beside the crank pin; the sliding block stays on the pin.
    double frame_len = 0;
    double crank_len = 0, lever_len = 0, link_len = 0;
    double ram_dy = 0; // the ram pin's height above the lever pivot, which the guide holds
    bool operator==(const Layout &) const = default;
};

// The lever runs from its pivot to its tip, the link from the tip to the ram pin; the ram and
// the markers are the screen's to place on them.
struct Pose : quick_return::Bars {};

// The lengths from the laid-out frame line, crank, lever and link.
Layout measure(const Design &design);
Pose restPose(const Design &design);

Pose solve(const Layout &layout, double crank_angle);

// Whether the block on the crank pin stays on the lever all the way round: the pin comes at
// most the distance between the centres and the crank's length from the lever pivot, and the
// lever must reach that far.
bool blockStaysOnLever(const Layout &layout);
// Whether the lever turns right round with the crank: a crank longer than the distance between
// the centres carries the block round the lever pivot, as Whitworth's does.
bool leverTurnsRightRound(const Layout &layout);

// The ram pin's x as a smooth function of the crank angle, the solve above with nothing stored
// in single precision (T is double or Jet). Seen from the lever pivot, the crank pin lies at
// (crank_len cos a, crank_len sin a - frame_len), so the lever leans from the upward vertical
// by atan2(crank_len cos a, frame_len - crank_len sin a); the link closes on the guide:
//   x = pivot x + lever_len cos l + sqrt(link_len^2 - (ram_dy - lever_len sin l)^2)
template <class T> T ramX(const Layout &l, T crank_angle) {
    using std::atan2, std::cos, std::sin, std::sqrt;
    const T lever =
        atan2(l.crank_len * cos(crank_angle), l.frame_len - l.crank_len * sin(crank_angle)) -
        Module1::rounded_half_pi;
    const T rise = l.ram_dy - l.lever_len * sin(lever);
    return double(l.lever_pivot.x) + l.lever_len * cos(lever) +
           sqrt(l.link_len * l.link_len - rise * rise);
}

} // namespace kinematics::crank_shaper

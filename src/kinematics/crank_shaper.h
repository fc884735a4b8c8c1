// The crank shaper: the quick-return drive of a shaping machine. A crank turning about a fixed
// centre carries a sliding block up and down a slotted lever, which swings about a pivot
// straight below the crank centre; a link from the lever's tip pushes the ram along a
// horizontal guide. The crank is shorter than the distance between the centres, so the lever
// only swings and the ram's return stroke takes about a third of the turn.
#pragma once

#include "kinematics/geometry.h"

namespace kinematics::crank_shaper {

struct Layout {
    Point crank_centre, lever_pivot;
    // The frame is the dotted line from 80 twips below the crank centre down to the lever
    // pivot: 1920, not the 2000 between the centres. The solve uses it as it stands, so the
    // lever passes a little beside the crank pin; the sliding block stays on the pin.
    double frame_len = 0;
    double crank_len = 0, block_len = 0, lever_len = 0, link_len = 0;
    double ram_dy = 0; // the ram pin's height above the lever pivot, which the guide holds
    Size ram;          // the ram's figure, centred sideways on the ram pin
};

struct Pose {
    double crank_dx = 0, crank_dy = 0; // crank pin minus crank centre
    double lever_angle = 0;            // lever pivot to lever tip
    Bar crank;                         // crank centre to crank pin
    Bar block;                         // the sliding block, along the lever on the crank pin
    Bar lever;                         // lever pivot to lever tip
    Bar link;                          // lever tip to ram pin
    float ram_left = 0;                // the ram slides sideways only
    Point lever_tip_marker, ram_pin_marker, crank_pin_marker; // top-left corners
};

// The lengths from the laid-out frame line, crank, block, lever and link.
Layout measure(const Bar &frame, const Bar &crank, const Bar &block, const Bar &lever,
               const Bar &link, Size ram);
Pose restPose(const Bar &crank, const Bar &block, const Bar &lever, const Bar &link);

// The crank's present direction, from its vector as last solved.
double crankDirection(const Pose &pose);

Pose solve(const Layout &layout, double crank_angle);

} // namespace kinematics::crank_shaper

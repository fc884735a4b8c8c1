// The Whitworth quick-return mechanism: a long crank turning about a fixed centre carries a
// sliding block round a slotted lever whose pivot sits just above the crank centre, so the
// lever makes full turns, fast on one side and slow on the other. A link from the lever's short
// end, beyond the pivot, drives the ram along a guide level with the pivot.
#pragma once

#include "kinematics/geometry.h"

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

struct Pose {
    double crank_dx = 0, crank_dy = 0;       // crank pin minus crank centre
    double lever_angle = 0;                  // lever pivot towards the crank pin and the long end
    Bar crank;                               // crank centre to crank pin
    Bar block;                               // the sliding block in the lever's slot
    Bar lever;                               // short end to long end, through the pivot
    Bar link;                                // short end to ram pin
    Point crank_pin, link_pin, ram, ram_pin; // top-left corners of the figures
};

struct Figures {
    Size crank_pin, link_pin, ram, ram_pin;
};

// The lengths from the laid-out frame line, crank, block, lever and link.
Layout measure(const Bar &frame, const Bar &crank, const Bar &block, const Bar &lever,
               const Bar &link, const Figures &figures);
Pose restPose(const Bar &crank, const Bar &block, const Bar &lever, const Bar &link);

// The crank's present direction, from its vector as last solved.
double crankDirection(const Pose &pose);

Pose solve(const Layout &layout, double crank_angle);

} // namespace kinematics::whitworth

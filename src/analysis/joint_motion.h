// The motion drawn over a mechanism screen, worked from one sample at a pace: each moving
// joint's velocity and acceleration with the acceleration split along and across the joint's
// path, the instant centres with the direction of any that lies at infinity and the lines
// Kennedy's theorem finds I13 and I24 on, the block of a quick-return sliding on its turning
// lever with its Coriolis acceleration, and a scale that keeps the longest arrow within a given
// length. All of it plain numbers in twips, for the painter to read.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace analysis {

// A joint's motion at an input speed omega (radians a second; 1 gives it per radian of input):
// position in twips, velocity in twips a second, acceleration in twips a second squared.
struct JointMotion {
    std::string name;
    kinematics::Vec at, velocity, acceleration;
    // The acceleration's parts along the path (tangential) and towards the path's centre of
    // curvature (normal); at a standstill the path turns back on itself, so all of it is
    // tangential there.
    kinematics::Vec tangential, normal;
};

// The joints that move (a fixed pivot has no derivative at all), in the sample's order.
std::vector<JointMotion> jointMotions(const Sample &sample, double omega);

// An instant centre where it lies, or for one at infinity the direction it lies in (a unit
// vector, either sense).
struct Centre {
    std::string name;
    std::optional<kinematics::Vec> at;
    kinematics::Vec direction;
};

// The sample's instant centres with directions for those at infinity; none for a mechanism
// without them.
std::vector<Centre> centres(const Sample &sample);

// Kennedy's theorem puts the centre of two links on the line through two known centres with
// each of a third link: I13 on I12-I23 and on I14-I34, I24 on I12-I14 and on I23-I34.
struct KennedyLine {
    const char *centre;
    const char *through[2];
};
inline constexpr std::array<KennedyLine, 4> kKennedyLines{{
    {"I13", {"I12", "I23"}},
    {"I13", {"I14", "I34"}},
    {"I24", {"I12", "I14"}},
    {"I24", {"I23", "I34"}},
}};

// The block of a crank shaper or a Whitworth quick-return, which is the crank pin sliding on
// the slotted lever, at an input speed omega.
struct SlidingBlock {
    kinematics::Vec at;    // the crank pin, twips
    kinematics::Vec along; // unit, along the lever from its pivot towards the block
    // Radians a second the lever turns (in the window's frame, so clockwise on the screen is
    // positive), and twips a second the block slides outward along it.
    double leverSpeed = 0;
    double slidingSpeed = 0;
    kinematics::Vec slidingVelocity; // the pin's velocity relative to the lever
    // 2 omega x v: twice the lever's angular velocity across the sliding velocity, square to
    // the lever.
    kinematics::Vec coriolis;
};

// The block for a mechanism whose crank pin slides on a lever about a fixed pivot; nothing
// for any other.
std::optional<SlidingBlock> slidingBlock(const Sample &sample, double omega);

// A scale for arrows, in units of the quantity per twip of arrow (so mm/s per mm of arrow for
// a velocity): the least of 1, 2 or 5 times a power of ten that keeps the largest magnitude
// within `longest` twips of arrow. 1 for nothing to draw.
double arrowScale(double largest, double longest);

} // namespace analysis

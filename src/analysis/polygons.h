// The velocity and acceleration polygons of a mechanism at one input, as the construction a
// textbook draws: each step adds a known vector, the direction of an unknown one, or the point
// where two such directions meet and close the polygon. Built from a sample's joints and the
// input's speed alone, so it follows a changed design as the joints do; and the angular
// velocity ratios the instant centres give, beside the exact ones.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"
#include "kinematics/geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace analysis::polygons {

using kinematics::Vec;

// A vector's name as a textbook writes it: v or a, the point or the two points of a relative
// motion as the subscript ("C", "CB", "AA′"), and n, t, c (Coriolis) or r (sliding) above.
struct Name {
    std::string symbol;
    std::string sub;
    std::string sup;
    bool operator==(const Name &) const = default;
};

// An arrow of the polygon from one of its points to another, in mm/s or mm/s², x right and y
// down as the screen's, the pole at (0, 0).
struct Arrow {
    Name name;
    Vec from, to;
};

// How an unknown's direction is known: square to a link, or along a link or the guide. The
// link by its two joints' letters ("BC"), or "guide".
struct Direction {
    bool across = true;
    std::string line;
};

enum class StepKind {
    Known,     // `arrow` is added whole
    Direction, // `arrow.name` is unknown in size; its line runs through arrow.from along
               // arrow.to - arrow.from (a unit), as `direction` says
    Meet,      // two lines meet at `point`, named `pointName`, and close the arrows `found`
};

struct Step {
    StepKind kind = StepKind::Known;
    Arrow arrow;
    Direction direction;
    std::string pointName;
    Vec point;
    std::vector<Arrow> found;
    // The two lines stood parallel to within kinematics::meet's tolerance: the point is the
    // motion's own, as no drawing could find it.
    bool parallel = false;
};

// A polygon's point that stands for a joint's velocity or acceleration: where the test and the
// drawing find it.
struct Image {
    std::string joint;
    Vec at;
};

// A link's angular velocity (rad/s) or acceleration (rad/s²) as the polygon gives it, the links
// numbered as textbooks do (1 the ground, 2 the input link).
struct Rate {
    int link = 0;
    double value = 0;
};

struct Polygon {
    std::vector<Step> steps;
    std::vector<Image> images;
    std::vector<Rate> rates;
};

struct Polygons {
    double omega = 0; // the input link's angular velocity, rad/s, clockwise on screen positive
    Polygon velocity, acceleration;
};

// The polygons at a sample turning at omega, constant; nothing for a mechanism whose joints
// they are not drawn for (the pantograph, moved by hand point by point).
std::optional<Polygons> build(const Sample &sample, double omega);

// Whether every point and arrow of the polygons is a number: at a rocking crank's limit or a
// change point the rates grow without bound, and no polygon can be drawn there.
bool finite(const Polygons &polygons);

// Whether a mechanism with these joints has polygons.
bool hasPolygons(const Sample &sample);

// A ratio the instant centres give beside the exact one from the derivatives.
enum class RatioKind {
    FollowerRate, // ω4 / ω2 = I12I24 / I14I24, the four-bars and the quick-returns' lever
    SliderSpeed,  // v = ω2 · I12I24, the crank-slider, in mm/s
    ForceFactor,  // the toggle press: (x_E − x_U) · I15J / (UD · I15S) against 1 / tan(−θ)
};

struct CentreRatio {
    RatioKind kind = RatioKind::FollowerRate;
    // The centres and joints the ratio is read from, by name, in mm; a centre at infinity has
    // none, and then the ratio is its limit and `atInfinity` names it.
    std::vector<std::pair<std::string, Vec>> points;
    // The two lengths the ratio divides, mm, signed along their common line where they share
    // one; for the force factor, the four lengths in the formula's order.
    std::vector<double> lengths;
    double fromCentres = 0;
    double exact = 0;
    std::string atInfinity;
};

// The ratio the instant centres give at a sample (omega for the slider's speed), or nothing for
// a mechanism without one.
std::optional<CentreRatio> centreRatio(const Sample &sample, double omega);

} // namespace analysis::polygons

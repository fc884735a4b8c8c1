// A mechanism's motion over one cycle of its input, and the figures that say what the
// mechanism is for: stroke and time ratio, swing, transmission angles, force amplification.
// Worked from the kinematics alone, with exact derivatives, so it needs no window.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/crank_shaper.h"
#include "kinematics/crank_slider.h"
#include "kinematics/design.h"
#include "kinematics/four_bar.h"
#include "kinematics/joints.h"
#include "kinematics/pace.h"
#include "kinematics/pantograph.h"
#include "kinematics/toggle.h"
#include "kinematics/whitworth.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace analysis {

// Twips to millimetres, lengths as drawn: 1440 twips to the inch.
inline constexpr double kMillimetresPerTwip = 25.4 / 1440;

// One input with the output there and the output's derivatives per radian of input, and the
// mechanism's further curves (the transmission angle, the force factor) in `extra`.
struct Sample {
    double input = 0;     // radians, as the screen holds the angle
    double output = 0;    // twips, or radians for an angular output
    double d_output = 0;  // per radian of input
    double dd_output = 0; // per radian of input, squared
    std::vector<double> extra;
    // Every named joint there, in twips in the window's frame, with its velocity and
    // acceleration per radian of input; and for the four-bars and the crank-slider their six
    // instant centres. Kept apart from the output and the curves above, which they add to.
    kinematics::Joints joints;
    kinematics::InstantCentres instantCentres;
};

// A figure of the summary: a number with its unit, or a text such as a Grashof class.
struct Figure {
    std::string key;
    std::variant<double, std::string> value;
};

// A place on the input's range worth marking: a dead or limit position, the best or worst
// transmission.
struct Mark {
    std::string key;
    double input = 0; // radians
};

struct Cycle {
    std::string form; // the screen's form name, as the registry names it
    // What the input and the output are: "crank_angle" or "lever_angle", and "slider_x",
    // "follower_angle" or "ram_x"; the pantograph's are the point its tracer is dragged to,
    // "pointer", and its pen, "pen", which it has no curves of.
    std::string input;
    std::string output;
    bool angularOutput = false;        // radians rather than twips
    double inputFrom = 0, inputTo = 0; // the range sampled, radians
    double inputSpeed = 0; // radians a second at the screen's own pace; 0 when driven by hand
    std::vector<std::string> extraKeys;
    std::vector<Sample> samples;
    std::vector<Figure> summary;
    std::vector<Mark> marks;
    // The sample at any input of the range, worked out exactly as the samples are (extra curves
    // included); empty for a mechanism with no curves. Holds its own copy of the layout.
    std::function<Sample(double input)> at;
};

// The sample at an input as the screen holds it: a crank's angle is taken round to the turn
// sampled, a lever's held to its range; an angular output is given within half a turn of the
// sampled curve there, so that it lies on the curve as plotted. Nothing for a cycle with no
// curves.
std::optional<Sample> sampleAt(const Cycle &cycle, double input);

// A number among the cycle's figures by its key; NaN for a key it lacks or a figure that is a
// text.
double figure(const Cycle &cycle, std::string_view key);
// Whether the cycle has a figure of that key, a number or a text: which figures a cycle has
// says what kind of mechanism it is (a stroke, the four lengths, a force factor, a scale).
bool hasFigure(const Cycle &cycle, std::string_view key);

// The crank screens turn at their own pace: the crank-slider at its chosen rpm, the others a
// tenth of a radian every 200 ms.
double crankSliderSpeed(int rpm);
inline constexpr double kCrankScreenSpeed =
    kinematics::pace::perSecond(kinematics::pace::kCrankStep, kinematics::pace::kCrankTickMs);

// One cycle sampled every stepDegrees (at least one sample a degree is the default). A slider or
// ram that turns back more than twice a turn has no time ratio, and gains `reversals`, the
// times it turns back.
Cycle crankSlider(const kinematics::crank_slider::Layout &layout, int rpm, double stepDegrees);
// A four-bar whose follower only rocks (a crank-rocker) gains the swing, the time ratio and the
// limit positions; one whose follower turns right round (a drag link, a parallelogram) has none.
// The swing is the range the follower sweeps, more than half a turn as it may be behind a crank
// that rocks. Every four-bar has its transmission angle's extremes over the reach and the
// worst of them as a textbook judges it, `transmission_worst`: the least of min(mu, 180 - mu),
// degrees.
Cycle fourBar(const kinematics::four_bar::Layout &layout, double stepDegrees);
Cycle crankShaper(const kinematics::crank_shaper::Layout &layout, double stepDegrees);
Cycle whitworth(const kinematics::whitworth::Layout &layout, double stepDegrees);
Cycle toggle(const kinematics::toggle::Layout &layout, double stepDegrees);
Cycle pantograph(const kinematics::pantograph::Layout &layout);

// The cycle of any design, measured as its screen measures it; the crank-slider turns at the
// speed every start of its screen runs at. The cycle's form is left for the caller to name.
Cycle analyse(const kinematics::AnyDesign &design, double stepDegrees);
// The same for a layout, a changed design's among them. A crank that cannot turn right round is
// sampled over its reach, from one limit to the other, and its cycle gains the limits
// (`input_min`, `input_max`, degrees, and marks of those names); it has no time ratio, as the
// crank turns back at each limit.
Cycle analyse(const kinematics::AnyLayout &layout, double stepDegrees);

// The angles a crank can take: the whole turn from 0, or the arc from one limit position to the
// other (from in [0, turn), to beyond it), where it turns back.
struct Reach {
    double from = 0, to = kinematics::kTurn;
    bool wholeTurn() const { return kinematics::isWholeTurn(from, to); }
    // An angle as a crank on this reach takes it: itself on a whole turn, else moved by whole
    // turns onto the arc or, off it, to the nearer limit.
    double held(double angle) const {
        if (wholeTurn())
            return angle;
        const double onArc = from + kinematics::withinTurn(angle - from);
        if (onArc <= to)
            return onArc;
        // Past the far limit going round, or short of the near one: whichever lies closer.
        return onArc - to <= from + kinematics::kTurn - onArc ? to : from;
    }
};
// A crank layout's reach; the toggle's lever range; the whole turn for the pantograph, which
// has no crank. Nothing for a layout that assembles at no input. Where a crank has two arcs
// apart (the two circuits of a four-bar whose crank only rocks), the one holding the crank
// straight up, as every screen starts it, or else the longer.
std::optional<Reach> reach(const kinematics::AnyLayout &layout);
std::optional<Reach> reach(const kinematics::crank_slider::Layout &layout);
std::optional<Reach> reach(const kinematics::four_bar::Layout &layout);
std::optional<Reach> reach(const kinematics::crank_shaper::Layout &layout);
std::optional<Reach> reach(const kinematics::whitworth::Layout &layout);

// Grashof's rule for a four-bar: the shortest and longest links' sum against the other two's,
// and the class it gives with the link that is the crank's ground.
struct Grashof {
    double shortestPlusLongest = 0;
    double otherTwo = 0;
    std::string kind;
};
Grashof grashof(double ground, double crank, double coupler, double follower);

// The Grashof class of a four-bar from its four lengths and which link is the crank's ground:
// "crank-rocker", "double-crank", "rocker-crank" (the follower shortest: it turns right round
// and the crank rocks), "double-rocker", "change-point" or "triple-rocker".
std::string grashofClass(double ground, double crank, double coupler, double follower);

} // namespace analysis

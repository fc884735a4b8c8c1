// Sampling a mechanism's motion over its cycle, finding where it stands still, and working out
// its figures.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/cycle.h"

#include "kinematics/geometry.h"
#include "kinematics/jet.h"
#include "kinematics/module1.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace analysis {

namespace {

using kinematics::Jet;
using Model = std::function<Jet(Jet)>;

// A mechanism's named joints along its input, and the instant centres from them where the
// mechanism has a set worth giving.
struct JointModel {
    std::function<kinematics::Joints(Jet)> joints;
    kinematics::InstantCentres (*centres)(const kinematics::Joints &) = nullptr;
};

using kinematics::kTurn;
using kinematics::nearestTurn;
constexpr double kDegree = std::numbers::pi / 180;

double degrees(double radians) {
    return radians / kDegree;
}

// The inputs from `from` on, every step, short of `to` for a whole turn (where the last sample
// would repeat the first) and up to it otherwise.
std::vector<double> inputs(double from, double to, double stepDegrees, bool wholeTurn) {
    const double step = std::max(stepDegrees, 1e-3) * kDegree;
    const auto count = static_cast<long>(std::floor((to - from) / step + 1e-9));
    std::vector<double> at;
    for (long k = 0; k <= count; ++k) {
        const double x = from + k * step;
        if (wholeTurn && x >= to - 1e-12)
            break;
        at.push_back(x);
    }
    if (!wholeTurn && at.back() < to - 1e-12)
        at.push_back(to);
    return at;
}

// The inputs within [from, to) where the output stands still: the output's derivative changes
// sign there. Found on a fine scan and narrowed by bisection to the last bit.
std::vector<double> stationary(const Model &m, double from, double to) {
    std::vector<double> found;
    const int steps = 1440;
    const double h = (to - from) / steps;
    double a = from, da = m(Jet::input(a)).d;
    for (int k = 1; k <= steps; ++k) {
        const double b = from + k * h, db = m(Jet::input(b)).d;
        if (da == 0) {
            found.push_back(a);
        } else if ((da < 0) != (db < 0) && db != 0) {
            double lo = a, hi = b, dlo = da;
            for (int i = 0; i < 80 && lo < hi; ++i) {
                const double mid = 0.5 * (lo + hi);
                if (mid <= lo || mid >= hi)
                    break;
                const double dm = m(Jet::input(mid)).d;
                if ((dm < 0) == (dlo < 0)) {
                    lo = mid;
                    dlo = dm;
                } else {
                    hi = mid;
                }
            }
            found.push_back(0.5 * (lo + hi));
        }
        a = b;
        da = db;
    }
    return found;
}

struct Extremes {
    double minAt = 0, maxAt = 0, min = 0, max = 0;
};

// The least and greatest output over a whole turn of the input, an angular output taken near
// its value half a turn in so that a cut of atan2 cannot split it.
Extremes extremes(const Model &m, bool angular) {
    const double reference = m(Jet::input(std::numbers::pi)).v;
    Extremes e{0, 0, INFINITY, -INFINITY};
    for (double at : stationary(m, 0, kTurn)) {
        double v = m(Jet::input(at)).v;
        if (angular)
            v = nearestTurn(v, reference);
        if (v < e.min)
            e = {at, e.maxAt, v, e.max};
        if (v > e.max)
            e = {e.minAt, at, e.min, v};
    }
    return e;
}

// The two crank arcs between the output's extremes, the longer first: the slow stroke and the
// quick one.
struct Arcs {
    double slow, quick;
};
Arcs arcsBetween(const Extremes &e) {
    const double one = kinematics::withinTurn(e.minAt - e.maxAt);
    const double other = kTurn - one;
    return {std::max(one, other), std::min(one, other)};
}

// Samples of a model at the given inputs; an angular output is kept continuous from one sample
// to the next, and the extra curves come from `extra`.
std::vector<Sample> sampled(const Model &m, const std::vector<double> &at, bool angular,
                            const std::function<std::vector<double>(double)> &extra,
                            const JointModel &joints) {
    std::vector<Sample> samples;
    samples.reserve(at.size());
    for (double x : at) {
        const Jet j = m(Jet::input(x));
        Sample s{x, j.v, j.d, j.dd, extra ? extra(x) : std::vector<double>{}, {}, {}};
        if (joints.joints) {
            s.joints = joints.joints(Jet::input(x));
            if (joints.centres)
                s.instantCentres = joints.centres(s.joints);
        }
        if (angular && !samples.empty())
            s.output = nearestTurn(s.output, samples.back().output);
        samples.push_back(std::move(s));
    }
    return samples;
}

// Stroke, time ratio and the two dead positions of an output that goes to and fro once a turn.
void strokeFigures(Cycle &c, const Model &m) {
    const Extremes e = extremes(m, false);
    const Arcs arcs = arcsBetween(e);
    c.summary.push_back({"stroke", e.max - e.min});
    c.summary.push_back({"time_ratio", arcs.slow / arcs.quick});
    c.summary.push_back({"slow_arc", degrees(arcs.slow)});
    c.summary.push_back({"quick_arc", degrees(arcs.quick)});
    c.summary.push_back({"output_min", e.min});
    c.summary.push_back({"output_max", e.max});
    c.marks.push_back({"output_min", e.minAt});
    c.marks.push_back({"output_max", e.maxAt});
}

Cycle crankCycle(std::string output, bool angular, double speed, const Model &m, double stepDegrees,
                 const JointModel &joints,
                 const std::function<std::vector<double>(double)> &extra = {}) {
    Cycle c;
    c.input = "crank_angle";
    c.output = std::move(output);
    c.angularOutput = angular;
    c.inputFrom = 0;
    c.inputTo = kTurn;
    c.inputSpeed = speed;
    c.samples = sampled(m, inputs(0, kTurn, stepDegrees, true), angular, extra, joints);
    c.at = [m, extra, joints](double x) { return sampled(m, {x}, false, extra, joints).front(); };
    return c;
}

void fourBarFigures(Cycle &c, const kinematics::four_bar::Layout &l) {
    c.summary.push_back({"ground", l.ground_len});
    c.summary.push_back({"crank", l.crank_len});
    c.summary.push_back({"coupler", l.coupler_len});
    c.summary.push_back({"follower", l.follower_len});
    c.summary.push_back(
        {"grashof", grashofClass(l.ground_len, l.crank_len, l.coupler_len, l.follower_len)});
    // |D| is least with the crank along the ground (0) and greatest against it (pi); the
    // transmission angle grows with |D|.
    c.summary.push_back(
        {"transmission_min", degrees(kinematics::four_bar::transmissionAngle(l, 0.0))});
    c.summary.push_back({"transmission_min_at", 0.0});
    c.summary.push_back({"transmission_max",
                         degrees(kinematics::four_bar::transmissionAngle(l, std::numbers::pi))});
    c.summary.push_back({"transmission_max_at", 180.0});
    c.marks.push_back({"transmission_min", 0});
    c.marks.push_back({"transmission_max", std::numbers::pi});
}

} // namespace

double figure(const Cycle &c, std::string_view key) {
    for (const Figure &f : c.summary) {
        if (f.key == key)
            if (const double *v = std::get_if<double>(&f.value))
                return *v;
    }
    return NAN;
}

bool hasFigure(const Cycle &c, std::string_view key) {
    return std::any_of(c.summary.begin(), c.summary.end(),
                       [key](const Figure &f) { return f.key == key; });
}

std::optional<Sample> sampleAt(const Cycle &c, double input) {
    if (!c.at || c.samples.empty())
        return std::nullopt;
    double x = input;
    if (kinematics::isWholeTurn(c.inputFrom, c.inputTo)) {
        x = kinematics::withinTurn(x - c.inputFrom) + c.inputFrom;
    } else {
        x = std::clamp(x, c.samples.front().input, c.samples.back().input);
    }
    Sample s = c.at(x);
    if (c.angularOutput) {
        // The nearest sample below, or the last one for an input past it.
        const auto next = std::upper_bound(c.samples.begin(), c.samples.end(), x,
                                           [](double v, const Sample &t) { return v < t.input; });
        const Sample &reference = next == c.samples.begin() ? *next : *std::prev(next);
        s.output = nearestTurn(s.output, reference.output);
    }
    return s;
}

double crankSliderSpeed(int rpm) {
    return kinematics::pace::perSecond(kinematics::pace::crankSliderStep(rpm),
                                       kinematics::pace::kCrankSliderTickMs);
}

Grashof grashof(double ground, double crank, double coupler, double follower) {
    const double links[] = {ground, crank, coupler, follower};
    const double s = *std::min_element(std::begin(links), std::end(links));
    const double l = *std::max_element(std::begin(links), std::end(links));
    const double pq = ground + crank + coupler + follower - s - l;
    Grashof g{.shortestPlusLongest = s + l, .otherTwo = pq, .kind = {}};
    const double slack = s + l - pq;
    if (std::fabs(slack) <= 1e-9 * pq)
        g.kind = "change-point";
    else if (slack > 0)
        g.kind = "triple-rocker";
    else if (s == ground)
        g.kind = "double-crank";
    else if (s == crank || s == follower)
        g.kind = "crank-rocker";
    else
        g.kind = "double-rocker";
    return g;
}

std::string grashofClass(double ground, double crank, double coupler, double follower) {
    return grashof(ground, crank, coupler, follower).kind;
}

Cycle crankSlider(const kinematics::crank_slider::Layout &l, int rpm, double stepDegrees) {
    const Model m = [l](Jet a) { return kinematics::crank_slider::sliderX(l, a); };
    const JointModel joints{[l](Jet a) { return kinematics::crank_slider::joints(l, a); },
                            kinematics::crank_slider::instantCentres};
    Cycle c = crankCycle("slider_x", false, crankSliderSpeed(rpm), m, stepDegrees, joints);
    strokeFigures(c, m);
    return c;
}

Cycle fourBar(const kinematics::four_bar::Layout &l, double stepDegrees) {
    const Model m = [l](Jet a) { return kinematics::four_bar::followerAngle(l, a); };
    const JointModel joints{[l](Jet a) { return kinematics::four_bar::joints(l, a); },
                            kinematics::four_bar::instantCentres};
    Cycle c = crankCycle(
        "follower_angle", true, kCrankScreenSpeed, m, stepDegrees, joints, [l](double a) {
            return std::vector<double>{degrees(kinematics::four_bar::transmissionAngle(l, a))};
        });
    c.extraKeys = {"transmission_angle"};
    fourBarFigures(c, l);
    // A follower that rocks stands still at its two limit positions and turns back there; one
    // that turns right round never stands still.
    if (stationary(m, 0, kTurn).empty())
        return c;
    const Extremes e = extremes(m, true);
    const Arcs arcs = arcsBetween(e);
    c.summary.push_back({"swing", degrees(e.max - e.min)});
    c.summary.push_back({"time_ratio", arcs.slow / arcs.quick});
    c.summary.push_back({"slow_arc", degrees(arcs.slow)});
    c.summary.push_back({"quick_arc", degrees(arcs.quick)});
    c.marks.push_back({"output_min", e.minAt});
    c.marks.push_back({"output_max", e.maxAt});
    return c;
}

Cycle crankShaper(const kinematics::crank_shaper::Layout &l, double stepDegrees) {
    const Model m = [l](Jet a) { return kinematics::crank_shaper::ramX(l, a); };
    const JointModel joints{[l](Jet a) { return kinematics::crank_shaper::joints(l, a); }};
    Cycle c = crankCycle("ram_x", false, kCrankScreenSpeed, m, stepDegrees, joints);
    strokeFigures(c, m);
    return c;
}

Cycle whitworth(const kinematics::whitworth::Layout &l, double stepDegrees) {
    const Model m = [l](Jet a) { return kinematics::whitworth::ramX(l, a); };
    const JointModel joints{[l](Jet a) { return kinematics::whitworth::joints(l, a); }};
    Cycle c = crankCycle("ram_x", false, kCrankScreenSpeed, m, stepDegrees, joints);
    strokeFigures(c, m);
    return c;
}

Cycle toggle(const kinematics::toggle::Layout &l, double stepDegrees) {
    using namespace kinematics::toggle;
    Cycle c;
    c.input = "lever_angle";
    c.output = "slider_x";
    // The guard admits directions strictly above -0.5 and holds the lever at -0.01 nearer the
    // level; the lever is moved by hand, so there is no pace of its own. The range is sampled
    // with both its ends: -0.5 is the limit the screen's lever comes as near as it likes to,
    // where the least force factor stands.
    c.inputFrom = kSteepestLever;
    c.inputTo = kFlattestLever;
    c.extraKeys = {"factor"};
    const std::vector<double> at = inputs(kSteepestLever, kFlattestLever, stepDegrees, false);
    const Model m = [l](Jet a) { return sliderX(l, a); };
    const auto factor = [](double a) { return std::vector<double>{amplification(a)}; };
    const JointModel joints{[l](Jet a) { return kinematics::toggle::joints(l, a); }};
    c.samples = sampled(m, at, false, factor, joints);
    c.at = [m, factor, joints](double x) { return sampled(m, {x}, false, factor, joints).front(); };
    c.summary.push_back({"factor_min", amplification(kSteepestLever)});
    c.summary.push_back({"factor_max", amplification(kFlattestLever)});
    c.marks.push_back({"lever_limit", kFlattestLever});
    return c;
}

Cycle pantograph(const kinematics::pantograph::Layout &l) {
    Cycle c;
    c.input = "pointer";
    c.output = "pen";
    c.summary.push_back({"scale", l.scale()});
    c.summary.push_back({"centre_x", double(l.pivot.x)});
    c.summary.push_back({"centre_y", double(l.pivot.y)});
    return c;
}

Cycle analyse(const kinematics::AnyDesign &design, double stepDegrees) {
    namespace k = kinematics;
    struct Analyse {
        double step;
        Cycle operator()(const k::crank_slider::Design &d) const {
            return crankSlider(k::crank_slider::measure(d), k::pace::kCrankSliderStartRpm, step);
        }
        Cycle operator()(const k::four_bar::Design &d) const {
            return fourBar(k::four_bar::measure(d), step);
        }
        Cycle operator()(const k::crank_shaper::Design &d) const {
            return crankShaper(k::crank_shaper::measure(d), step);
        }
        Cycle operator()(const k::whitworth::Design &d) const {
            return whitworth(k::whitworth::measure(d), step);
        }
        Cycle operator()(const k::pantograph::Design &d) const {
            return pantograph(k::pantograph::measure(d));
        }
        Cycle operator()(const k::toggle::Design &d) const {
            return toggle(k::toggle::measure(d), step);
        }
    };
    return std::visit(Analyse{stepDegrees}, design);
}

} // namespace analysis

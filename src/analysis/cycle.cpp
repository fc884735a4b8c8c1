// Sampling a mechanism's motion over its cycle, finding where it stands still, and working out
// its figures.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/cycle.h"

#include "analysis/angles.h"

#include "kinematics/geometry.h"
#include "kinematics/jet.h"
#include "kinematics/module1.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <tuple>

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
        // A rate that is no number tells nothing of a turn: the scan steps over it.
        if (std::isnan(db))
            continue;
        if (std::isnan(da)) {
            a = b;
            da = db;
            continue;
        }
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

// An angular output at `at`, followed from its value `start` at the input `from` in steps of a
// quarter degree at most, each taken the nearest turn to the last: a follower that sweeps more
// than half a turn either way is not cut where it passes the far side of where it started.
double followed(const Model &m, double from, double start, double at) {
    constexpr double kStep = 0.25 * kDegree;
    const long steps = std::max(1L, static_cast<long>(std::ceil(std::abs(at - from) / kStep)));
    double v = start;
    for (long k = 1; k <= steps; ++k) {
        const double x = k == steps ? at : from + (at - from) * double(k) / double(steps);
        const double next = m(Jet::input(x)).v;
        if (std::isfinite(next))
            v = nearestTurn(next, v);
    }
    return v;
}

// The least and greatest output over the input's reach (a whole turn, or from one limit to the
// other, where the ends count too), an angular output followed along the input from its value
// in the middle so that neither a cut of atan2 nor a sweep of more than half a turn can split
// it.
Extremes extremes(const Model &m, bool angular, const Reach &reach = {}) {
    const bool whole = kinematics::isWholeTurn(reach.from, reach.to);
    const double middle = whole ? std::numbers::pi : 0.5 * (reach.from + reach.to);
    const double reference = m(Jet::input(middle)).v;
    Extremes e{0, 0, INFINITY, -INFINITY};
    std::vector<double> candidates = stationary(m, reach.from, reach.to);
    if (!whole) {
        candidates.push_back(reach.from);
        candidates.push_back(reach.to);
    }
    for (double at : candidates) {
        double v = m(Jet::input(at)).v;
        if (angular)
            v = followed(m, middle, reference, at);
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

// The limits of an input that cannot turn right round: where it stops and turns back.
void reachFigures(Cycle &c) {
    if (kinematics::isWholeTurn(c.inputFrom, c.inputTo))
        return;
    // As crank_angle_deg gives them: the textbook's degrees within the turn, the reach running
    // counter-clockwise from input_min to input_max (through 0° where input_min is the greater).
    // The textbook turns the other way from the screen, so its first limit is the screen's last.
    c.summary.push_back({"input_min", degreesInTurn(textbookDegrees(c.inputTo))});
    c.summary.push_back({"input_max", degreesInTurn(textbookDegrees(c.inputFrom))});
    c.marks.push_back({"input_min", c.inputTo});
    c.marks.push_back({"input_max", c.inputFrom});
}

// Stroke, time ratio and the two dead positions of an output that goes to and fro once a turn.
// An input that rocks between two limits has no time ratio: it turns back at each, and the
// output's strokes take as long as the input's. Nor has an output that turns back more than
// twice a turn (a ram that steps back on its way): it has no one slow stroke and one quick;
// it gains the number of times it turns back instead (`reversals`).
void strokeFigures(Cycle &c, const Model &m) {
    const Reach reach{c.inputFrom, c.inputTo};
    const Extremes e = extremes(m, false, reach);
    c.summary.push_back({"stroke", e.max - e.min});
    const bool whole = kinematics::isWholeTurn(reach.from, reach.to);
    const std::size_t reversals = whole ? stationary(m, reach.from, reach.to).size() : 0;
    if (reversals > 2) {
        c.summary.push_back({"reversals", double(reversals)});
    } else if (whole) {
        const Arcs arcs = arcsBetween(e);
        c.summary.push_back({"time_ratio", arcs.slow / arcs.quick});
        c.summary.push_back({"slow_arc", degrees(arcs.slow)});
        c.summary.push_back({"quick_arc", degrees(arcs.quick)});
    }
    reachFigures(c);
    c.summary.push_back({"output_min", e.min});
    c.summary.push_back({"output_max", e.max});
    c.marks.push_back({"output_min", e.minAt});
    c.marks.push_back({"output_max", e.maxAt});
}

// A crank's cycle over its reach: a whole turn, or from one limit to the other.
Cycle crankCycle(std::string output, bool angular, double speed, const Model &m, double stepDegrees,
                 const JointModel &joints,
                 const std::function<std::vector<double>(double)> &extra = {},
                 const Reach &reach = {}) {
    Cycle c;
    c.input = "crank_angle";
    c.output = std::move(output);
    c.angularOutput = angular;
    c.inputFrom = reach.from;
    c.inputTo = reach.to;
    c.inputSpeed = speed;
    const bool whole = kinematics::isWholeTurn(reach.from, reach.to);
    c.samples =
        sampled(m, inputs(reach.from, reach.to, stepDegrees, whole), angular, extra, joints);
    c.at = [m, extra, joints](double x) { return sampled(m, {x}, false, extra, joints).front(); };
    return c;
}

// The worst transmission over the reach, as a textbook judges it: an angle of 141 degrees
// pushes the follower as poorly as one of 39, so what counts is min(mu, 180 - mu), which is
// least at one of the two extremes of mu.
void worstTransmission(Cycle &c, double least, double most) {
    c.summary.push_back({"transmission_worst", degrees(std::min(least, std::numbers::pi - most))});
}

void fourBarFigures(Cycle &c, const kinematics::four_bar::Layout &l) {
    c.summary.push_back({"ground", l.ground_len});
    c.summary.push_back({"crank", l.crank_len});
    c.summary.push_back({"coupler", l.coupler_len});
    c.summary.push_back({"follower", l.follower_len});
    c.summary.push_back(
        {"grashof", grashofClass(l.ground_len, l.crank_len, l.coupler_len, l.follower_len)});
    if (!kinematics::isWholeTurn(c.inputFrom, c.inputTo)) {
        // Within a reach the transmission angle is least where the crank stands nearest the
        // ground's direction and greatest nearest against it: at a limit, or at 0 or pi where
        // the reach holds them.
        std::vector<double> at = {c.inputFrom, c.inputTo};
        for (const double a : {0.0, std::numbers::pi, kTurn, kTurn + std::numbers::pi})
            if (a > c.inputFrom && a < c.inputTo)
                at.push_back(a);
        const auto mu = [&l](double a) { return kinematics::four_bar::transmissionAngle(l, a); };
        const auto [lo, hi] = std::minmax_element(
            at.begin(), at.end(), [&mu](double a, double b) { return mu(a) < mu(b); });
        c.summary.push_back({"transmission_min", degrees(mu(*lo))});
        // Within the turn, as every angle written is: a rocking crank's reach may run past 360°.
        c.summary.push_back({"transmission_min_at", degreesInTurn(degrees(*lo))});
        c.summary.push_back({"transmission_max", degrees(mu(*hi))});
        c.summary.push_back({"transmission_max_at", degreesInTurn(degrees(*hi))});
        worstTransmission(c, mu(*lo), mu(*hi));
        c.marks.push_back({"transmission_min", *lo});
        c.marks.push_back({"transmission_max", *hi});
        return;
    }
    // |D| is least with the crank along the ground (0) and greatest against it (pi); the
    // transmission angle grows with |D|.
    const double least = kinematics::four_bar::transmissionAngle(l, 0.0);
    const double most = kinematics::four_bar::transmissionAngle(l, std::numbers::pi);
    c.summary.push_back({"transmission_min", degrees(least)});
    c.summary.push_back({"transmission_min_at", 0.0});
    c.summary.push_back({"transmission_max", degrees(most)});
    c.summary.push_back({"transmission_max_at", 180.0});
    worstTransmission(c, least, most);
    c.marks.push_back({"transmission_min", 0});
    c.marks.push_back({"transmission_max", std::numbers::pi});
}

// A run of crank angles at which a mechanism assembles, radians, `to` above `from`.
struct Run {
    double from, to;
};

// Of several runs, the one that holds the crank straight up, as every screen starts its crank
// upwards; else the longest, the upper of two alike.
Run preferred(const std::vector<Run> &runs) {
    const auto score = [](const Run &r) {
        const double up = 1.5 * std::numbers::pi;
        const bool holdsUp =
            (r.from <= up && up <= r.to) || (r.from <= up + kTurn && up + kTurn <= r.to);
        return (holdsUp ? 4 * kTurn : 0.0) + (r.to - r.from) +
               (std::sin(0.5 * (r.from + r.to)) < 0 ? 1e-6 : 0.0);
    };
    return *std::max_element(runs.begin(), runs.end(),
                             [&](const Run &a, const Run &b) { return score(a) < score(b); });
}

// An end of a run narrowed by bisection to the last bit, between an angle at which the
// mechanism assembles and one at which it does not.
double edge(const std::function<double(double)> &value, double in, double out) {
    for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (in + out);
        if (mid == in || mid == out)
            break;
        (std::isfinite(value(mid)) ? in : out) = mid;
    }
    return in;
}

// A run as a reach, kept in [0, turn) at its start.
Reach reachOf(const Run &run) {
    const double shift = run.from - kinematics::withinTurn(run.from);
    return Reach{run.from - shift, run.to - shift};
}

// Where a crank's angle lets the mechanism assemble, from its output's value alone (NaN where
// it cannot): a fine scan of the turn, the runs where it can, and the preferred run's ends
// narrowed to the last bit. The runs of a four-bar whose crank only rocks are its two circuits.
std::optional<Reach> reachOfValue(const std::function<double(double)> &value) {
    constexpr int kScan = 7200;
    const double h = kTurn / kScan;
    std::vector<bool> ok(kScan);
    for (int k = 0; k < kScan; ++k)
        ok[k] = std::isfinite(value(k * h));
    const auto first = std::find(ok.begin(), ok.end(), false);
    if (first == ok.end())
        return Reach{};
    if (std::find(ok.begin(), ok.end(), true) == ok.end())
        return std::nullopt;
    // Runs found going round from the first angle that does not assemble, so none wraps; in
    // scan steps, both ends assembling.
    const long start = first - ok.begin();
    std::vector<std::pair<long, long>> steps;
    for (long i = 0; i < kScan; ++i) {
        const long k = start + i;
        if (!ok[k % kScan])
            continue;
        if (!steps.empty() && steps.back().second == k - 1)
            steps.back().second = k;
        else
            steps.emplace_back(k, k);
    }
    std::vector<Run> runs;
    for (const auto &[from, to] : steps)
        runs.push_back({from * h, to * h});
    const Run best = preferred(runs);
    // Each end narrowed between its last assembling scan angle and the first that does not.
    return reachOf({edge(value, best.from, best.from - h), edge(value, best.to, best.to + h)});
}

// Where the mechanism assembles given every angle at which it may start or stop doing so (more
// do no harm): between each two the middle decides, and the runs' ends are narrowed to the
// last bit from either side. Where an end does not stand where it was put, the scan decides.
std::optional<Reach> reachOfBoundaries(std::vector<double> at,
                                       const std::function<double(double)> &value) {
    for (double &angle : at)
        angle = kinematics::withinTurn(angle);
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    if (at.empty())
        return std::isfinite(value(0)) ? std::optional(Reach{}) : std::nullopt;
    // The stretches between boundaries, going round, the last wrapping past a turn.
    std::vector<Run> runs;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const double from = at[i], to = i + 1 < at.size() ? at[i + 1] : at.front() + kTurn;
        if (!std::isfinite(value(0.5 * (from + to))))
            continue;
        if (!runs.empty() && runs.back().to == from)
            runs.back().to = to;
        else
            runs.push_back({from, to});
    }
    if (runs.empty())
        return std::nullopt;
    // The last run going round joins the first where they meet past a turn.
    if (runs.size() > 1 && runs.back().to == runs.front().from + kTurn) {
        runs.front().from = runs.back().from - kTurn;
        runs.pop_back();
    }
    if (runs.size() == 1 && runs.front().to - runs.front().from >= kTurn)
        return Reach{};
    for (Run &run : runs) {
        const Reach kept = reachOf(run);
        run = {kept.from, kept.to};
    }
    const Run best = preferred(runs);
    constexpr double kStep = 1e-7;
    const bool sure = best.to - best.from > 4 * kStep && std::isfinite(value(best.from + kStep)) &&
                      !std::isfinite(value(best.from - kStep)) &&
                      std::isfinite(value(best.to - kStep)) &&
                      !std::isfinite(value(best.to + kStep));
    if (!sure)
        return reachOfValue(value);
    return reachOf({edge(value, best.from + kStep, best.from - kStep),
                    edge(value, best.to - kStep, best.to + kStep)});
}

// Where the mechanism assembles just while lo <= cos(angle - phase) <= hi, as a four-bar and a
// crank-slider do: its runs end where the cosine meets a bound, at most four angles. Where a
// bound lies within a hair of a whole turn's (a change point), or the two close to nothing, the
// scan decides, as the solve's rounding does there.
std::optional<Reach> reachOfCosine(double lo, double hi, double phase,
                                   const std::function<double(double)> &value) {
    constexpr double kNear = 1e-9;
    const auto nearOne = [](double bound) { return std::abs(std::abs(bound) - 1) < kNear; };
    if (!std::isfinite(lo) || !std::isfinite(hi) || nearOne(lo) || nearOne(hi) || hi - lo < kNear)
        return reachOfValue(value);
    if (lo > 1 || hi < -1)
        return std::nullopt;
    if (lo < -1 && hi > 1) {
        // Every cosine: the whole turn, unless the solve fails where a bar passes through a
        // pivot, at either end of the range the cosine sweeps.
        if (std::isfinite(value(phase)) && std::isfinite(value(phase + std::numbers::pi)))
            return Reach{};
        return reachOfValue(value);
    }
    std::vector<double> at;
    for (const double bound : {lo, hi})
        if (std::abs(bound) < 1)
            at.insert(at.end(), {phase + std::acos(bound), phase - std::acos(bound)});
    return reachOfBoundaries(at, value);
}

// A changed design asks for its reach several times an edit (to refuse it, to drive the crank
// within it, to sample its cycle, to fit it in the window): the last layout of each kind keeps
// its reach.
template <class Layout, class Find>
std::optional<Reach> rememberedReach(const Layout &l, Find find) {
    thread_local std::optional<std::pair<Layout, std::optional<Reach>>> last;
    if (!last || !(last->first == l))
        last.emplace(l, find(l));
    return last->second;
}

} // namespace

// The follower reaches where the diagonal from the crank pin to the follower pivot is no
// shorter than |follower - coupler| and no longer than follower + coupler; its square is
// crank^2 + ground^2 - 2 crank ground cos a.
std::optional<Reach> reach(const kinematics::four_bar::Layout &l) {
    return rememberedReach(l, [](const kinematics::four_bar::Layout &at) {
        const auto value = [&at](double a) { return kinematics::four_bar::followerAngle(at, a); };
        const double a = at.crank_len, g = at.ground_len, b = at.coupler_len, c = at.follower_len;
        if (!(a > 0 && g > 0))
            return reachOfValue(value);
        const double sum = a * a + g * g, twice = 2 * a * g;
        return reachOfCosine((sum - (c + b) * (c + b)) / twice, (sum - (c - b) * (c - b)) / twice,
                             0, value);
    });
}
// The rod reaches the guide where the crank pin stands no further than the rod's length from
// it: |crank sin a - offset| <= rod, a bound on sin a, which is cos(a - quarter turn).
std::optional<Reach> reach(const kinematics::crank_slider::Layout &l) {
    return rememberedReach(l, [](const kinematics::crank_slider::Layout &at) {
        const auto value = [&at](double a) { return kinematics::crank_slider::sliderX(at, a); };
        const double a = at.crank_len, e = at.offset, b = at.rod_len;
        if (!(a > 0))
            return reachOfValue(value);
        return reachOfCosine((e - b) / a, (e + b) / a, 0.5 * std::numbers::pi, value);
    });
}
// The link reaches the ram's guide where the lever's end stands no further than the link's
// length from it: ram_dy - lever sin(lean - rounded half turn) within +-link. That bounds the
// lever's lean to four directions; each is a ray from the lever pivot, which meets the crank
// circle at most twice, and the crank's angles there are where its runs may end.
std::optional<Reach> reach(const kinematics::crank_shaper::Layout &l) {
    return rememberedReach(l, [](const kinematics::crank_shaper::Layout &at) {
        const auto value = [&at](double a) { return kinematics::crank_shaper::ramX(at, a); };
        const double a = at.crank_len, f = at.frame_len, lever = at.lever_len;
        if (!(a > 0 && f > 0 && lever > 0))
            return reachOfValue(value);
        std::vector<double> boundaries;
        for (const double sine :
             {(at.ram_dy - at.link_len) / lever, (at.ram_dy + at.link_len) / lever}) {
            if (!(std::abs(sine) <= 1))
                continue;
            for (const double tilt : {std::asin(sine), std::numbers::pi - std::asin(sine)}) {
                // Seen from the crank centre the pivot stands at (0, f) and the crank pin at
                // a (cos, sin); the lever leans from straight up, (sin, -cos) from the pivot.
                const double lean = tilt + Module1::rounded_half_pi;
                const double along = f * std::cos(lean);
                const double square = a * a - f * f * std::sin(lean) * std::sin(lean);
                if (square < 0)
                    continue;
                for (const double t : {along - std::sqrt(square), along + std::sqrt(square)})
                    if (t > 0)
                        boundaries.push_back(
                            std::atan2(f - t * std::cos(lean), t * std::sin(lean)));
            }
        }
        return reachOfBoundaries(boundaries, value);
    });
}
// The link reaches the guide where the lever's short end drops no further than the link's
// length below the pivot: short_arm |sin lever| <= link. The lever points at the crank pin,
// (crank cos a, crank sin a + frame_dy) from its pivot, so with u = sin a
//   short^2 (crank u + frame_dy)^2 <= link^2 (crank^2 + frame_dy^2 + 2 crank frame_dy u),
// a quadratic in u that holds between its two roots.
std::optional<Reach> reach(const kinematics::whitworth::Layout &l) {
    return rememberedReach(l, [](const kinematics::whitworth::Layout &at) {
        const auto value = [&at](double a) { return kinematics::whitworth::ramX(at, a); };
        const double a = at.crank_len, f = at.frame_dy, s = at.short_arm, k = at.link_len;
        const double quadratic = s * s * a * a, linear = 2 * a * f * (s * s - k * k),
                     constant = s * s * f * f - k * k * (a * a + f * f);
        const double discriminant = linear * linear - 4 * quadratic * constant;
        if (!(quadratic > 0) || !(discriminant >= 0))
            return reachOfValue(value);
        const double root = std::sqrt(discriminant);
        return reachOfCosine((-linear - root) / (2 * quadratic), (-linear + root) / (2 * quadratic),
                             0.5 * std::numbers::pi, value);
    });
}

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
    else if (s == crank)
        g.kind = "crank-rocker";
    else if (s == follower)
        g.kind = "rocker-crank"; // the follower turns right round; the crank only rocks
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
    Cycle c = crankCycle("slider_x", false, crankSliderSpeed(rpm), m, stepDegrees, joints, {},
                         reach(l).value_or(Reach{}));
    strokeFigures(c, m);
    return c;
}

Cycle fourBar(const kinematics::four_bar::Layout &l, double stepDegrees) {
    const Model m = [l](Jet a) { return kinematics::four_bar::followerAngle(l, a); };
    const JointModel joints{[l](Jet a) { return kinematics::four_bar::joints(l, a); },
                            kinematics::four_bar::instantCentres};
    const Reach r = reach(l).value_or(Reach{});
    Cycle c = crankCycle(
        "follower_angle", true, kCrankScreenSpeed, m, stepDegrees, joints,
        [l](double a) {
            return std::vector<double>{degrees(kinematics::four_bar::transmissionAngle(l, a))};
        },
        r);
    c.extraKeys = {"transmission_angle"};
    fourBarFigures(c, l);
    if (!kinematics::isWholeTurn(r.from, r.to)) {
        // A crank that rocks: the follower's swing over the reach, and the limits where the
        // crank turns back.
        const Extremes e = extremes(m, true, r);
        c.summary.push_back({"swing", degrees(e.max - e.min)});
        reachFigures(c);
        c.marks.push_back({"output_min", e.minAt});
        c.marks.push_back({"output_max", e.maxAt});
        return c;
    }
    // A follower that rocks stands still at its two limit positions and turns back there; one
    // that turns right round never stands still.
    if (stationary(m, 0, kTurn).empty())
        return c;
    // Nor does one that stands still, as a rhombus folded onto its crossed assembly holds it,
    // whatever turns its rounding seems to find.
    const Extremes e = extremes(m, true);
    if (e.max - e.min < 1e-9)
        return c;
    const Arcs arcs = arcsBetween(e);
    c.summary.push_back({"swing", degrees(e.max - e.min)});
    c.summary.push_back({"time_ratio", arcs.slow / arcs.quick});
    c.summary.push_back({"slow_arc", degrees(arcs.slow)});
    c.summary.push_back({"quick_arc", degrees(arcs.quick)});
    c.marks.push_back({"output_min", e.minAt});
    c.marks.push_back({"output_max", e.maxAt});
    return c;
}

namespace {

// Whether a quick-return's lever turns right round or only rocks: which of the two kinds of
// slotted-lever mechanism a design is.
void leverFigure(Cycle &c, bool turns) {
    c.summary.push_back({"lever", std::string(turns ? "turns" : "rocks")});
}

} // namespace

Cycle crankShaper(const kinematics::crank_shaper::Layout &l, double stepDegrees) {
    const Model m = [l](Jet a) { return kinematics::crank_shaper::ramX(l, a); };
    const JointModel joints{[l](Jet a) { return kinematics::crank_shaper::joints(l, a); }};
    Cycle c = crankCycle("ram_x", false, kCrankScreenSpeed, m, stepDegrees, joints, {},
                         reach(l).value_or(Reach{}));
    strokeFigures(c, m);
    leverFigure(c, kinematics::crank_shaper::leverTurnsRightRound(l));
    return c;
}

Cycle whitworth(const kinematics::whitworth::Layout &l, double stepDegrees) {
    const Model m = [l](Jet a) { return kinematics::whitworth::ramX(l, a); };
    const JointModel joints{[l](Jet a) { return kinematics::whitworth::joints(l, a); }};
    Cycle c = crankCycle("ram_x", false, kCrankScreenSpeed, m, stepDegrees, joints, {},
                         reach(l).value_or(Reach{}));
    strokeFigures(c, m);
    leverFigure(c, kinematics::whitworth::leverTurnsRightRound(l));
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
    return analyse(kinematics::measure(design), stepDegrees);
}

Cycle analyse(const kinematics::AnyLayout &layout, double stepDegrees) {
    namespace k = kinematics;
    struct Analyse {
        double step;
        Cycle operator()(const k::crank_slider::Layout &l) const {
            return crankSlider(l, k::pace::kCrankSliderStartRpm, step);
        }
        Cycle operator()(const k::four_bar::Layout &l) const { return fourBar(l, step); }
        Cycle operator()(const k::crank_shaper::Layout &l) const { return crankShaper(l, step); }
        Cycle operator()(const k::whitworth::Layout &l) const { return whitworth(l, step); }
        Cycle operator()(const k::pantograph::Layout &l) const { return pantograph(l); }
        Cycle operator()(const k::toggle::Layout &l) const { return toggle(l, step); }
    };
    // An edit of a design works its cycle out for the curves and then again for the box its
    // motion needs on the screen: the last layout's cycle is kept for the second asking.
    thread_local std::optional<std::tuple<k::AnyLayout, double, Cycle>> last;
    if (!last || std::get<1>(*last) != stepDegrees || !(std::get<0>(*last) == layout))
        last.emplace(layout, stepDegrees, std::visit(Analyse{stepDegrees}, layout));
    return std::get<2>(*last);
}

std::optional<Reach> reach(const kinematics::AnyLayout &layout) {
    namespace k = kinematics;
    return std::visit(
        [](const auto &l) -> std::optional<Reach> {
            using L = std::decay_t<decltype(l)>;
            if constexpr (std::is_same_v<L, k::pantograph::Layout>)
                return Reach{};
            else if constexpr (std::is_same_v<L, k::toggle::Layout>)
                return Reach{k::toggle::kSteepestLever, k::toggle::kFlattestLever};
            else
                return reach(l);
        },
        layout);
}

} // namespace analysis

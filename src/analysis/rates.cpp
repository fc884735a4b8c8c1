// The span of a rate away from a mechanism's limits, and its bound.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/rates.h"

#include "analysis/joint_motion.h"

#include <numbers>
#include <vector>

namespace analysis {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The angle about a limit whose samples are left out of the motion away from it: wide enough
// that the steepest of the rise is left out, narrow enough that a short reach keeps most of
// its samples.
double limitMargin(const Cycle &c) {
    return std::min(3 * kDegree, (c.inputTo - c.inputFrom) / 4);
}

// The inputs at which the input turns back: a crank's limits where it cannot turn right round.
std::vector<double> limits(const Cycle &c) {
    std::vector<double> at;
    for (const Mark &m : c.marks)
        if (m.key == "input_min" || m.key == "input_max")
            at.push_back(m.input);
    return at;
}

// The share of the magnitudes away from the limits below the one the bound is taken from: high
// enough to stand for the motion's fast part, low enough that a lone sample on a change point
// does not count.
constexpr double kTypicalShare = 0.9;
// Below this share of its natural size a rate is the float's noise about nought.
constexpr double kNoise = 1e-6;

// The size a rate per radian of input is measured against: a radian for an angle, else the
// mechanism's size, the diagonal of the box its joints sweep.
double naturalSize(const Cycle &c, Rate rate) {
    const bool output = rate == Rate::OutputVelocity || rate == Rate::OutputAcceleration;
    if (output && c.angularOutput)
        return 1;
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const Sample &s : c.samples)
        for (const kinematics::NamedJoint &j : s.joints) {
            left = std::min(left, j.at.x.v);
            right = std::max(right, j.at.x.v);
            top = std::min(top, j.at.y.v);
            bottom = std::max(bottom, j.at.y.v);
        }
    const double diagonal = std::hypot(right - left, bottom - top);
    return std::isfinite(diagonal) ? diagonal : 0;
}

double length(kinematics::Vec v) {
    return std::hypot(v.x, v.y);
}

} // namespace

double rateAt(const Sample &s, Rate rate) {
    switch (rate) {
    case Rate::OutputVelocity:
        return s.d_output;
    case Rate::OutputAcceleration:
        return s.dd_output;
    case Rate::JointVelocity:
    case Rate::JointAcceleration:
        break;
    }
    const bool velocity = rate == Rate::JointVelocity;
    double most = 0;
    const auto widen = [&most](double v) { most = std::isnan(v) ? v : std::max(most, v); };
    for (const JointMotion &m : jointMotions(s, 1))
        widen(length(velocity ? m.velocity : m.acceleration));
    if (const std::optional<SlidingBlock> block = slidingBlock(s, 1))
        widen(length(velocity ? block->slidingVelocity : block->coriolis));
    return most;
}

RateSpan RateSpan::scaled(double factor) const {
    RateSpan s = *this;
    s.low = std::min(low * factor, high * factor);
    s.high = std::max(low * factor, high * factor);
    s.bound = factor != 0 ? bound * std::fabs(factor) : INFINITY;
    return s;
}

bool jointRatesBounded(const Cycle &c, const Sample &s) {
    for (const Rate rate : {Rate::JointVelocity, Rate::JointAcceleration})
        if (const double v = rateAt(s, rate); !std::isfinite(v) || !rateSpan(c, rate).bounded(v))
            return false;
    return true;
}

RateSpan rateSpan(const Cycle &c, Rate rate) {
    RateSpan span;
    const std::vector<double> turns = limits(c);
    const double margin = limitMargin(c);
    std::vector<double> away;
    away.reserve(c.samples.size());
    for (const Sample &s : c.samples) {
        const double v = rateAt(s, rate);
        const bool nearLimit = std::any_of(turns.begin(), turns.end(), [&](double limit) {
            return std::fabs(s.input - limit) < margin;
        });
        if (!std::isfinite(v) || nearLimit) {
            span.whole = false;
            continue;
        }
        away.push_back(v);
    }
    if (away.empty())
        return span;
    std::vector<double> sizes(away.size());
    std::transform(away.begin(), away.end(), sizes.begin(), [](double v) { return std::fabs(v); });
    const auto typical = sizes.begin() + std::ptrdiff_t(kTypicalShare * double(sizes.size() - 1));
    std::nth_element(sizes.begin(), typical, sizes.end());
    const double noise = kNoise * naturalSize(c, rate);
    const double measure = std::max(*typical, noise);
    if (measure > 0)
        span.bound = kUnboundedFactor * measure;
    span.low = INFINITY;
    span.high = -INFINITY;
    for (const double v : away) {
        if (!span.bounded(v)) {
            span.whole = false;
            continue;
        }
        // The float's noise about nought spans nothing.
        const double counted = std::fabs(v) < noise ? 0.0 : v;
        span.low = std::min(span.low, counted);
        span.high = std::max(span.high, counted);
    }
    return span;
}

} // namespace analysis

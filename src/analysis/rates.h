// The rates of a mechanism's motion over its cycle (its output's and its joints' velocities and
// accelerations) as the views and the exports show them: the span each keeps away from the
// mechanism's limits, from which every scale and axis is chosen, and the bound beyond which a
// value is taken as unbounded, written ∞ on the screen and null in a file.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"

#include <algorithm>
#include <cmath>

namespace analysis {

// Where a crank that cannot turn right round stops and turns back, it lies in line with the
// coupler (the crank-slider's rod): the crank pin moves square to the coupler, so what lies
// beyond it moves infinitely fast per radian of crank. Near such a limit the rates grow without
// bound (a velocity as one over the square root of the angle left, an acceleration as its cube),
// and a change-point design folds through a position where they are undefined and the float gives
// any size.
//
// The motion away from the limits is the cycle's samples less those within a small angle of a
// limit (of the marks input_min and input_max: 3°, or a quarter of the reach where that is
// less) and less those whose rate is not finite. A rate is unbounded where it is not finite, or
// where its magnitude exceeds kUnboundedFactor times the 90th percentile of its magnitudes away
// from the limits. The design reaches that nowhere but close beside a limit or a change point,
// where the exact rate is infinite or undefined: an acceleration within some tenths of a degree
// of a limit, a velocity within a hair of it. A rate nearly nought throughout (its percentile below
// a millionth of the mechanism's size, or of a radian for an angle, per radian of input) is nought
// but for the float's noise, and is measured against that millionth instead.
inline constexpr double kUnboundedFactor = 1000;

// What a rate is of, per radian of input: the output's first and second derivative (twips or
// radians), or the fastest joint's speed and acceleration (twips), the sliding block's
// velocity and its Coriolis term counted with the joints.
enum class Rate { OutputVelocity, OutputAcceleration, JointVelocity, JointAcceleration };

struct RateSpan {
    // The least and the greatest value of the motion away from the limits that is not
    // unbounded (magnitudes for the joints); both nought where there is none.
    double low = 0, high = 0;
    // The magnitude beyond which a value is unbounded.
    double bound = INFINITY;
    // Every sample lies within [low, high]: none near a limit, none unbounded.
    bool whole = true;

    bool bounded(double value) const { return std::fabs(value) <= bound; }
    // The greatest magnitude of the motion away from the limits.
    double extent() const { return std::max(std::fabs(low), std::fabs(high)); }
    // The span of the rate times a factor: at a pace (omega, or its square), in other units,
    // turned in sign.
    RateSpan scaled(double factor) const;
};

// The span of a rate over the cycle. Nought from low to high, and no bound, for a cycle with no
// samples.
RateSpan rateSpan(const Cycle &cycle, Rate rate);

// The rate at one sample, per radian of input; the fastest joint's for the joints.
double rateAt(const Sample &sample, Rate rate);

// Whether every joint's velocity and acceleration at a sample of the cycle is bounded: where
// one is not (a rocking crank's limit, a change point), no polygon can be drawn to scale.
bool jointRatesBounded(const Cycle &cycle, const Sample &sample);

} // namespace analysis

// The input a screen is laid out at, from the kinematics alone.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/rest.h"

#include "analysis/cycle.h"
#include "kinematics/geometry.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace analysis {

namespace {

namespace k = kinematics;

// The laid-out direction of the input link, as the screen reads it off its bars at load.
template <class Design> std::optional<double> laidOutDirection(const Design &design) {
    if constexpr (std::is_same_v<Design, k::pantograph::Design>) {
        return std::nullopt;
    } else if constexpr (std::is_same_v<Design, k::toggle::Design>) {
        const k::Vec e = k::extent(k::toggle::leverOf(design));
        return std::atan2(double(e.y), double(e.x));
    } else {
        return crankDirection(restPose(design));
    }
}

// A hair of an angle: what single-precision joints and a limit found by a root miss by.
constexpr double kHair = 1e-9;

} // namespace

std::optional<double> restInput(const k::AnyDesign &described, const k::AnyLayout &layout) {
    const std::optional<double> direction =
        std::visit([](const auto &d) { return laidOutDirection(d); }, described);
    const std::optional<Reach> r = reach(layout);
    if (!direction || !r)
        return std::nullopt;
    if (std::holds_alternative<k::toggle::Layout>(layout))
        return std::clamp(*direction, r->from, r->to);
    return r->held(*direction);
}

bool withinReach(const k::AnyLayout &layout, double input) {
    const std::optional<Reach> r = reach(layout);
    if (!r || !std::isfinite(input))
        return false;
    if (std::holds_alternative<k::toggle::Layout>(layout))
        return input >= r->from - kHair && input <= r->to + kHair;
    if (r->wholeTurn())
        return true;
    const double onArc = r->from + k::withinTurn(input - r->from);
    return onArc <= r->to + kHair || onArc >= r->from + k::kTurn - kHair;
}

} // namespace analysis

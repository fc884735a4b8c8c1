// The coupler point's position and its curves, from the joints at each sample.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/coupler.h"

#include <algorithm>
#include <cmath>

namespace analysis {

namespace {

using kinematics::Jet;
using kinematics::JetPoint;
using kinematics::Joints;

const JetPoint *joint(const Joints &joints, std::string_view name) {
    const auto it =
        std::find_if(joints.begin(), joints.end(),
                     [name](const kinematics::NamedJoint &j) { return j.name == name; });
    return it == joints.end() ? nullptr : &it->at;
}

// The coupler's two ends, and the crank's pivot the curves are measured from.
struct Coupler {
    const JetPoint *pivot, *start, *end;
};
std::optional<Coupler> couplerOf(const Joints &joints) {
    const JetPoint *pivot = joint(joints, "crank_pivot"), *pin = joint(joints, "crank_pin");
    const JetPoint *far = joint(joints, "follower_pin");
    if (!far)
        far = joint(joints, "slider_pin");
    if (!pivot || !pin || !far)
        return std::nullopt;
    return Coupler{pivot, pin, far};
}

} // namespace

bool hasCoupler(const Cycle &cycle) {
    return !cycle.samples.empty() && couplerOf(cycle.samples.front().joints).has_value();
}

std::optional<JetPoint> couplerPointAt(const Joints &joints, CouplerPoint point) {
    const std::optional<Coupler> c = couplerOf(joints);
    if (!c)
        return std::nullopt;
    const Jet dx = c->end->x - c->start->x, dy = c->end->y - c->start->y;
    // The bar is rigid: its length is the same at every input, so dividing by its value
    // divides the derivatives exactly too.
    const double len = std::hypot(dx.v, dy.v);
    if (!(len > 0))
        return std::nullopt;
    const Jet ux = dx / len, uy = dy / len;
    const double along = point.along / kMillimetresPerTwip,
                 across = point.across / kMillimetresPerTwip;
    // Left of the bar's direction on a screen whose y runs down: (ux, uy) turned a quarter
    // turn anticlockwise as the eye sees it.
    return JetPoint{c->start->x + along * ux + across * uy, c->start->y + along * uy - across * ux};
}

std::optional<CouplerPoint> couplerPointNear(const Joints &joints, kinematics::Point place) {
    const std::optional<Coupler> c = couplerOf(joints);
    if (!c)
        return std::nullopt;
    const double dx = c->end->x.v - c->start->x.v, dy = c->end->y.v - c->start->y.v;
    const double len = std::hypot(dx, dy);
    if (!(len > 0))
        return std::nullopt;
    const double px = place.x - c->start->x.v, py = place.y - c->start->y.v;
    return CouplerPoint{(px * dx + py * dy) / len * kMillimetresPerTwip,
                        (px * dy - py * dx) / len * kMillimetresPerTwip};
}

void addCouplerPoint(Cycle &cycle, CouplerPoint point) {
    if (!hasCoupler(cycle))
        return;
    const auto add = [point](Sample &s) {
        const std::optional<JetPoint> p = couplerPointAt(s.joints, point);
        const std::optional<Coupler> c = couplerOf(s.joints);
        if (!p || !c)
            return;
        s.extra.push_back((p->x.v - c->pivot->x.v) * kMillimetresPerTwip);
        s.extra.push_back((c->pivot->y.v - p->y.v) * kMillimetresPerTwip);
        s.joints.push_back({"coupler_point", *p});
    };
    for (Sample &s : cycle.samples)
        add(s);
    cycle.extraKeys.push_back("coupler_x");
    cycle.extraKeys.push_back("coupler_y");
    if (cycle.at)
        cycle.at = [at = cycle.at, add](double x) {
            Sample s = at(x);
            add(s);
            return s;
        };
}

} // namespace analysis

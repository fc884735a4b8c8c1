// The joints' velocities and accelerations at a pace, the instant centres' directions, the
// quick-returns' sliding block and the arrows' scale.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/joint_motion.h"

#include <algorithm>
#include <cmath>

namespace analysis {

using kinematics::Vec;

namespace {

Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(double k, Vec a) {
    return {k * a.x, k * a.y};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
double cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}
double norm(Vec a) {
    return std::hypot(a.x, a.y);
}
// A quarter turn from +x towards +y: the direction a vector turns to when its angle grows.
Vec quarterTurn(Vec a) {
    return {-a.y, a.x};
}
Vec unit(Vec a) {
    const double n = norm(a);
    return n > 0 ? (1 / n) * a : Vec{};
}

Vec position(const kinematics::JetPoint &p) {
    return {p.x.v, p.y.v};
}
Vec perRadian(const kinematics::JetPoint &p) {
    return {p.x.d, p.y.d};
}
Vec perRadianSquared(const kinematics::JetPoint &p) {
    return {p.x.dd, p.y.dd};
}

const kinematics::NamedJoint *joint(const Sample &s, std::string_view name) {
    for (const kinematics::NamedJoint &j : s.joints)
        if (j.name == name)
            return &j;
    return nullptr;
}

// Below this share of the acceleration's size, a velocity is taken as a standstill: its
// direction is then rounding, not the path's.
constexpr double kStandstill = 1e-9;

} // namespace

std::vector<JointMotion> jointMotions(const Sample &sample, double omega) {
    std::vector<JointMotion> motions;
    for (const kinematics::NamedJoint &j : sample.joints) {
        const Vec d = perRadian(j.at), dd = perRadianSquared(j.at);
        if (d.x == 0 && d.y == 0 && dd.x == 0 && dd.y == 0)
            continue;
        JointMotion m{j.name, position(j.at), omega * d, omega * omega * dd, {}, {}};
        // At a constant input speed the tangential part is the speed's change along the path:
        // a . t with t the velocity's direction; the rest turns the velocity.
        if (norm(d) > kStandstill * norm(dd)) {
            const Vec t = unit(d);
            m.tangential = dot(m.acceleration, t) * t;
            m.normal = m.acceleration - m.tangential;
        } else {
            m.tangential = m.acceleration;
        }
        motions.push_back(std::move(m));
    }
    return motions;
}

std::vector<Centre> centres(const Sample &sample) {
    std::vector<Centre> found;
    if (sample.instantCentres.empty())
        return found;
    const auto at = [&sample](std::string_view name) -> Vec {
        const kinematics::NamedJoint *j = joint(sample, name);
        return j ? position(j->at) : Vec{};
    };
    // The four-bars have both pivots on the ground; the crank-slider's slider runs along a
    // level guide, so its centre with the ground lies at infinity square to it.
    const bool fourBar = joint(sample, "follower_pivot") != nullptr;
    const Vec across{0, 1};
    const Vec o2 = at("crank_pivot"), a = at("crank_pin");
    for (const kinematics::InstantCentre &c : sample.instantCentres) {
        Centre centre{c.name, c.at, {}};
        if (!c.at) {
            // A centre at infinity lies along both its Kennedy lines, which are parallel then:
            // I13 along the crank's line, I24 along the ground's (the four-bars) or square to
            // the guide, as I14 of the crank-slider lies.
            if (c.name == "I13")
                centre.direction = unit(a - o2);
            else if (c.name == "I24" && fourBar)
                centre.direction = unit(at("follower_pivot") - o2);
            else
                centre.direction = across;
        }
        found.push_back(std::move(centre));
    }
    return found;
}

std::optional<SlidingBlock> slidingBlock(const Sample &sample, double omega) {
    const kinematics::NamedJoint *pin = joint(sample, "crank_pin");
    const kinematics::NamedJoint *pivot = joint(sample, "lever_pivot");
    // The lever's own end gives its direction and its rate: the crank shaper's tip beyond the
    // block, the Whitworth's short end behind the pivot. The line from the pivot to the pin
    // would not: the slot the block slides in turns about a point of the line of centres a
    // little off the pivot the lever is drawn about (parallel to the lever, a few twips
    // aside), so that line turns at another rate, some per cent off on the shaper.
    const kinematics::NamedJoint *tip = joint(sample, "lever_tip");
    const kinematics::NamedJoint *shortEnd = joint(sample, "link_pin");
    if (!pin || !pivot || (!tip && !shortEnd))
        return std::nullopt;
    const auto &from = tip ? pivot->at : shortEnd->at;
    const auto &to = tip ? tip->at : pivot->at;
    const Vec e = position(to) - position(from);
    const Vec ed = omega * (perRadian(to) - perRadian(from));
    const double len = norm(e);
    if (!(len > 0))
        return std::nullopt;
    SlidingBlock block;
    block.at = position(pin->at);
    block.along = (1 / len) * e;
    block.leverSpeed = cross(e, ed) / (len * len);
    // The lever's point under the block turns about a point of the slot's own line, so it
    // moves square to the slot: what the pin moves along the slot is all sliding.
    block.slidingSpeed = dot(omega * perRadian(pin->at), block.along);
    block.slidingVelocity = block.slidingSpeed * block.along;
    block.coriolis = 2 * block.leverSpeed * quarterTurn(block.slidingVelocity);
    return block;
}

double arrowScale(double largest, double longest) {
    if (!(largest > 0) || !std::isfinite(largest) || !(longest > 0))
        return 1;
    const double least = largest / longest;
    double decade = std::pow(10.0, std::floor(std::log10(least)));
    for (;;) {
        for (const double step : {1.0, 2.0, 5.0})
            if (step * decade >= least * (1 - 1e-12))
                return step * decade;
        decade *= 10;
    }
}

} // namespace analysis

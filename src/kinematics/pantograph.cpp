// The pantograph's geometry: its layout measured, a pose solved or refused.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kinematics/pantograph.h"

#include "kinematics/module1.h"

#include <cmath>

namespace kinematics::pantograph {

namespace {

// The bars reach from |oa - ap| to oa + ap from O, but near either end the angle at A closes
// up and a small move of the pointer swings the whole linkage. Positions whose angle at A lies
// within 8 degrees of 0 or of 180 are refused.
constexpr double kMostCosineAtA = 0.99;

struct Angles {
    double theta_oa, theta_ap;
};

// The triangle O, A, M with M the pointer: OA and AP are known, OM is the reach. The law of
// cosines gives the angles at A and at O; A lies on the side of O->M reached by turning
// counter-clockwise on screen, as it does in the layout. Nothing when M is out of reach.
std::optional<Angles> solveAngles(const Layout &l, Point pointer) {
    const float reach_dx = pointer.x - l.pivot.x;
    const float reach_dy = pointer.y - l.pivot.y;
    const double reach = std::sqrt(double(reach_dx) * reach_dx + double(reach_dy) * reach_dy);
    const double reach_angle = Module1::vector_angle(reach_dx, reach_dy);
    const double cosA =
        (l.oa_len * l.oa_len + l.ap_len * l.ap_len - reach * reach) / (2 * l.oa_len * l.ap_len);
    // Checked before anything else: within it the reach is at least 3103 twips, so the
    // cosine at O below never divides by zero.
    if (!(std::fabs(cosA) < kMostCosineAtA))
        return std::nullopt;
    const double cosO =
        (reach * reach + l.oa_len * l.oa_len - l.ap_len * l.ap_len) / (2 * reach * l.oa_len);
    const double alpha = Module1::arc_cos(cosO); // at O, between OA and OM
    const double beta = Module1::arc_cos(cosA);  // at A, between AO and AM
    const double theta_oa = reach_angle - alpha;
    return Angles{theta_oa, theta_oa + Module1::rounded_pi - beta};
}

} // namespace

Layout measure(const Design &d) {
    const Bar oa = oaOf(d), ap = apOf(d), ob = obOf(d);
    Layout l;
    l.pivot = oa.p1;
    l.oa_len = length(oa);
    l.ap_len = length(ap);
    l.ob_len = length(ob);
    l.bc_len = l.oa_len;
    // Q divides BC as C divides AP: QB / CB = OB / AP, so Q = O + (ob / ap) (P - O).
    l.pen_dist = l.ob_len * (l.oa_len / l.ap_len);
    return l;
}

// Each bar starts where the one before it was just stored: A from O, P and B from A and O
// along the long bar's direction, C from B parallel to OA.
std::optional<Pose> solve(const Layout &l, Point pointer) {
    const std::optional<Angles> angles = solveAngles(l, pointer);
    if (!angles)
        return std::nullopt;
    Pose pose;
    pose.theta_oa = angles->theta_oa;
    pose.theta_ap = angles->theta_ap;
    const Vec alongOA{std::cos(pose.theta_oa), std::sin(pose.theta_oa)};
    const Vec alongAP{std::cos(pose.theta_ap), std::sin(pose.theta_ap)};
    const auto scaled = [](Vec v, double by) { return Vec{by * v.x, by * v.y}; };

    pose.oa = {l.pivot, movedBy(l.pivot, {l.oa_len * alongOA.x, l.oa_len * alongOA.y})};
    pose.ap = {pose.oa.p2, movedBy(pose.oa.p2, scaled(alongAP, l.ap_len))};
    pose.ob = {l.pivot, movedBy(l.pivot, scaled(alongAP, l.ob_len))};
    pose.bc = {pose.ob.p2, movedBy(pose.ob.p2, scaled(alongOA, l.bc_len))};

    // The stylus' tip at the pointer and the pencil's at the pen point.
    pose.tracer = pointer;
    pose.pen = {pose.bc.p1.x + l.pen_dist * std::cos(pose.theta_oa),
                pose.bc.p1.y + l.pen_dist * std::sin(pose.theta_oa)};
    return pose;
}

} // namespace kinematics::pantograph

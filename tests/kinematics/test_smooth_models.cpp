// The smooth models against the solves and against themselves, over families of designs: each
// mechanism as laid out and many others with its lengths changed, seeded so every run sees the
// same ones. The solve a screen runs stores its joints in single precision and takes a half turn
// as 3.14159; the smooth model does neither, so the two agree to a small part of a twip. The
// model's exact derivatives (forward differentiation) agree with central differences of the
// model itself. Designs near the limits are in every family on purpose: a four-bar whose
// follower nearly folds flat, a shaper crank nearly as long as its frame, a Whitworth crank only
// just longer than the distance between its centres, a crank-slider rod hardly longer than its
// crank.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinematics/crank_shaper.h"
#include "kinematics/crank_slider.h"
#include "kinematics/four_bar.h"
#include "kinematics/jet.h"
#include "kinematics/toggle.h"
#include "kinematics/whitworth.h"
#include "kinematics_support.h"

#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

using namespace kinematics;
using namespace support;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kDesigns = 120; // changed designs a family holds beside the laid-out one
constexpr int kInputs = 360;  // inputs over a crank's turn, or over the lever's range

// ------------------------------------------------------------------ the laid-out designs

crank_slider::Layout crankSliderLaidOut() {
    return crank_slider::measure(crank_slider::Design{});
}
four_bar::Layout crankRockerLaidOut() {
    return four_bar::measure(four_bar::kCrankRocker);
}
four_bar::Layout dragLinkLaidOut() {
    return four_bar::measure(four_bar::kDragLink);
}
crank_shaper::Layout crankShaperLaidOut() {
    return crank_shaper::measure(crank_shaper::Design{});
}
whitworth::Layout whitworthLaidOut() {
    return whitworth::measure(whitworth::Design{});
}
toggle::Layout toggleLaidOut() {
    return toggle::measure(toggle::Design{});
}

// ------------------------------------------------------------------------ the families

// Every length of a design scaled by its own factor, drawn from [1 - spread, 1 + spread].
class Scaler {
public:
    explicit Scaler(unsigned seed)
        : random_(seed) {}
    double operator()(double length, double spread) {
        return length * std::uniform_real_distribution<double>(1 - spread, 1 + spread)(random_);
    }

private:
    std::mt19937 random_;
};

// A four-bar whose crank turns right round (Grashof, the crank the shortest link or the ground
// the shortest) with the ground level from the crank pivot, as the solve takes it.
bool turnsRightRound(const four_bar::Layout &l) {
    const std::array<double, 4> len{l.ground_len, l.crank_len, l.coupler_len, l.follower_len};
    const auto [s, g] = std::minmax_element(len.begin(), len.end());
    const double shortest = *s, longest = *g;
    const double others = l.ground_len + l.crank_len + l.coupler_len + l.follower_len - *s - *g;
    const bool grashof = shortest + longest < others;
    return grashof && (shortest == l.crank_len || shortest == l.ground_len);
}

std::vector<four_bar::Layout> fourBars(const four_bar::Layout &laidOut, unsigned seed) {
    std::vector<four_bar::Layout> family{laidOut};
    Scaler scale(seed);
    while (family.size() <= kDesigns) {
        four_bar::Layout l = laidOut;
        l.ground_len = scale(laidOut.ground_len, 0.3);
        l.crank_len = scale(laidOut.crank_len, 0.3);
        l.coupler_len = scale(laidOut.coupler_len, 0.3);
        l.follower_len = scale(laidOut.follower_len, 0.3);
        l.follower_pivot = {stored(l.crank_pivot.x + l.ground_len), l.crank_pivot.y};
        // The acute branch holds only while the crank pin stays short of the follower pivot.
        const bool branchHolds =
            l.branch == four_bar::Branch::ObtuseBeyondPivot || l.crank_len < l.ground_len;
        if (turnsRightRound(l) && branchHolds)
            family.push_back(l);
    }
    return family;
}

std::vector<crank_slider::Layout> crankSliders() {
    const crank_slider::Layout laidOut = crankSliderLaidOut();
    std::vector<crank_slider::Layout> family{laidOut};
    Scaler scale(20);
    while (family.size() <= kDesigns) {
        crank_slider::Layout l = laidOut;
        l.crank_len = scale(laidOut.crank_len, 0.5);
        l.rod_len = scale(laidOut.rod_len, 0.7);
        if (l.rod_len > l.crank_len * 1.02)
            family.push_back(l);
    }
    // The rod hardly longer than the crank: the rod lies nearly upright at a quarter turn.
    crank_slider::Layout steep = laidOut;
    steep.rod_len = laidOut.crank_len * 1.001;
    family.push_back(steep);
    return family;
}

// The link still reaches the ram's guide wherever the lever swings.
bool shaperLinkReaches(const crank_shaper::Layout &l) {
    for (int i = 0; i < kInputs; ++i) {
        const double a = kTwoPi * i / kInputs;
        const double ram = crank_shaper::ramX<double>(l, a); // NaN where the link falls short
        if (!std::isfinite(ram))
            return false;
    }
    return true;
}

std::vector<crank_shaper::Layout> crankShapers() {
    const crank_shaper::Layout laidOut = crankShaperLaidOut();
    std::vector<crank_shaper::Layout> family{laidOut};
    Scaler scale(30);
    while (family.size() <= kDesigns) {
        crank_shaper::Layout l = laidOut;
        l.crank_len = scale(laidOut.crank_len, 0.4);
        l.lever_len = scale(laidOut.lever_len, 0.2);
        l.link_len = scale(laidOut.link_len, 0.3);
        if (l.crank_len < l.frame_len * 0.98 && shaperLinkReaches(l))
            family.push_back(l);
    }
    // The crank nearly as long as the frame: the lever swings far and fast past the pivot.
    crank_shaper::Layout near = laidOut;
    near.crank_len = laidOut.frame_len * 0.97;
    near.link_len = laidOut.link_len * 1.5;
    family.push_back(near);
    return family;
}

std::vector<whitworth::Layout> whitworths() {
    const whitworth::Layout laidOut = whitworthLaidOut();
    std::vector<whitworth::Layout> family{laidOut};
    Scaler scale(40);
    while (family.size() <= kDesigns) {
        whitworth::Layout l = laidOut;
        l.crank_len = scale(laidOut.crank_len, 0.6);
        l.short_arm = scale(laidOut.short_arm, 0.4);
        l.link_len = scale(laidOut.link_len, 0.3);
        if (l.crank_len > l.frame_dy * 1.05 && l.link_len > l.short_arm * 1.02)
            family.push_back(l);
    }
    // The crank only just longer than the distance between the centres: the lever all but
    // stops while the crank pin passes under the pivot, then whips round.
    whitworth::Layout near = laidOut;
    near.crank_len = laidOut.frame_dy * 1.02;
    family.push_back(near);
    return family;
}

std::vector<toggle::Layout> toggles() {
    const toggle::Layout laidOut = toggleLaidOut();
    std::vector<toggle::Layout> family{laidOut};
    Scaler scale(50);
    while (family.size() <= kDesigns) {
        toggle::Layout l = laidOut;
        l.lever_len = scale(laidOut.lever_len, 0.4);
        family.push_back(l);
    }
    return family;
}

// -------------------------------------------------------------------------- the checks

// An input of a crank's turn, or of the toggle lever's range, ends included.
double crankInput(int i) {
    return kTwoPi * i / kInputs;
}
double leverInput(int i) {
    return toggle::kSteepestLever +
           (toggle::kFlattestLever - toggle::kSteepestLever) * i / (kInputs - 1);
}

// The model's exact first and second derivative against central differences of its own
// values, taken over h and h / 2 and combined (Richardson) so that their truncation falls as h^4:
// what is left is well inside a tolerance of 1e-5 of the derivative's size even where a
// quick-return's ram turns sharply, while a slip in a derivative's formula is far outside it.
// An angle's differences are taken within half a turn: the four-bar's follower angle comes from
// an arctangent that jumps by a turn where the diagonal lies along the ground.
enum class Output { Length, Angle };
QString derivativesOff(const std::function<Jet(Jet)> &model, Output output, double input, double h,
                       double tolerance) {
    const double at = model(Jet::constant(input)).v;
    const auto apart = [&](double step) {
        const double by = model(Jet::constant(input + step)).v - at;
        return output == Output::Angle ? std::remainder(by, kTwoPi) : by;
    };
    const auto central = [&](double step) {
        const double ahead = apart(step), behind = apart(-step);
        return std::pair{(ahead - behind) / (2 * step), (ahead + behind) / (step * step)};
    };
    const auto [d1, dd1] = central(h);
    const auto [d2, dd2] = central(h / 2);
    const double d = (4 * d2 - d1) / 3, dd = (4 * dd2 - dd1) / 3;
    const Jet exact = model(Jet::input(input));
    const bool ok = std::isfinite(exact.d) && std::isfinite(exact.dd) &&
                    std::fabs(exact.d - d) <= tolerance * (1 + std::fabs(exact.d)) &&
                    std::fabs(exact.dd - dd) <= tolerance * (1 + std::fabs(exact.dd));
    if (ok)
        return {};
    return QStringLiteral("at %1: value %2, exact %3 %4, differences %5 %6")
        .arg(input)
        .arg(exact.v)
        .arg(exact.d)
        .arg(exact.dd)
        .arg(d)
        .arg(dd);
}

// Central differences over a thousandth of a radian of crank. The toggle's factor grows as
// 1 / angle towards the flattest lever, so its step shrinks with the lever's angle, though not
// below 5e-5 rad, where the second difference's rounding would begin to tell.
constexpr double kCrankH = 1e-3;
double leverH(double lever) {
    return 1e-3 * std::max(std::fabs(lever), 0.05);
}

// How far the four-bar's solve may leave its model at a crank angle. Half a turn taken as
// 3.14159 turns the follower 2.7e-6 rad off. Where the crank pin passes straight below or above
// the follower pivot, the arcsine's argument s nears 1 and the diagonal's single-precision
// rounding (a relative 6e-8) is magnified by 1 / sqrt(2 (1 - |s|)), up to sqrt(2 * 6e-8).
double fourBarSlack(const four_bar::Layout &l, double a) {
    const double dx = l.crank_len * std::cos(a) - l.ground_len, dy = l.crank_len * std::sin(a);
    const double gap = 1 - std::fabs(dy / std::hypot(dx, dy));
    constexpr double rounding = 6e-8;
    return 1e-5 + 2 * std::min(std::sqrt(2 * rounding), rounding / std::sqrt(2 * gap));
}

// How far the crank shaper's solve may leave its model. Its distance from the lever pivot to the
// crank pin takes the crank a rounded quarter turn round, moving the pin by about 1e-6 of the
// crank; the lever turns by that over the gap left where the pin passes nearest the pivot
// (frame - crank), and its tip carries it the lever's length, more where the link stands
// nearly upright. A few hundredths of a twip for most designs; up to a twip for one whose crank
// nearly reaches the pivot.
double shaperSlack(const crank_shaper::Layout &l) {
    return 0.05 + 1e-5 * l.lever_len * l.crank_len / (l.frame_len - l.crank_len);
}

// The difference of two directions, brought into (-pi, pi].
double angleApart(double a, double b) {
    return std::remainder(a - b, kTwoPi);
}

} // namespace

#define CHECK_DERIVATIVES(model, output, input, step, tolerance)                                   \
    do {                                                                                           \
        const QString off_ = derivativesOff((model), (output), (input), (step), (tolerance));      \
        QVERIFY2(off_.isEmpty(), qPrintable(off_));                                                \
    } while (false)

class SmoothModelsTest : public QObject {
    Q_OBJECT

private slots:
    // Where the slider pin (crank-slider, toggle press), the ram pin (crank shaper, Whitworth)
    // or the follower pin (four-bars) stands: the solve's stored joint against the smooth
    // model, at every input of every design of every family.
    void solveFollowsItsModel() {
        for (const auto &l : crankSliders())
            for (int i = 0; i < kInputs; ++i) {
                const double a = crankInput(i);
                COMPARE_NEAR(crank_slider::solve(l, a).rod.p2.x, crank_slider::sliderX(l, a), 0.01);
            }
        for (const auto &laidOut : {crankRockerLaidOut(), dragLinkLaidOut()})
            for (const auto &l : fourBars(laidOut, 10))
                for (int i = 0; i < kInputs; ++i) {
                    const double a = crankInput(i);
                    const four_bar::Pose pose = four_bar::solve(l, a);
                    const double phi = four_bar::followerAngle(l, a);
                    const double slack = fourBarSlack(l, a);
                    COMPARE_NEAR(angleApart(pose.follower_angle, phi), 0, slack);
                    const Vec pin = arm(l.follower_len, phi);
                    COMPARE_POINT(at(pose.follower.p1),
                                  at(l.follower_pivot) + QPointF(pin.x, pin.y),
                                  0.01 + slack * l.follower_len);
                }
        for (const auto &l : crankShapers())
            for (int i = 0; i < kInputs; ++i) {
                const double a = crankInput(i);
                COMPARE_NEAR(crank_shaper::solve(l, a).link.p2.x, crank_shaper::ramX(l, a),
                             shaperSlack(l));
            }
        for (const auto &l : whitworths())
            for (int i = 0; i < kInputs; ++i) {
                const double a = crankInput(i);
                COMPARE_NEAR(whitworth::solve(l, a).link.p2.x, whitworth::ramX(l, a), 0.05);
            }
        for (const auto &l : toggles())
            for (int i = 0; i < kInputs; ++i) {
                const double a = leverInput(i);
                COMPARE_NEAR(toggle::solve(l, a).slider_link.p2.x, toggle::sliderX(l, a), 0.01);
            }
    }

    // Each model's exact derivatives against its own central differences, over every family.
    void derivativesAreExact() {
        for (const auto &l : crankSliders())
            for (int i = 0; i < kInputs; ++i)
                CHECK_DERIVATIVES([&](Jet a) { return crank_slider::sliderX(l, a); },
                                  Output::Length, crankInput(i), kCrankH, 1e-5);
        for (const auto &laidOut : {crankRockerLaidOut(), dragLinkLaidOut()})
            for (const auto &l : fourBars(laidOut, 11))
                for (int i = 0; i < kInputs; ++i) {
                    CHECK_DERIVATIVES([&](Jet a) { return four_bar::followerAngle(l, a); },
                                      Output::Angle, crankInput(i), kCrankH, 1e-5);
                    CHECK_DERIVATIVES([&](Jet a) { return four_bar::transmissionAngle(l, a); },
                                      Output::Angle, crankInput(i), kCrankH, 1e-5);
                }
        for (const auto &l : crankShapers())
            for (int i = 0; i < kInputs; ++i)
                CHECK_DERIVATIVES([&](Jet a) { return crank_shaper::ramX(l, a); }, Output::Length,
                                  crankInput(i), kCrankH, 1e-5);
        for (const auto &l : whitworths())
            for (int i = 0; i < kInputs; ++i)
                CHECK_DERIVATIVES([&](Jet a) { return whitworth::ramX(l, a); }, Output::Length,
                                  crankInput(i), kCrankH, 1e-5);
        for (const auto &l : toggles())
            for (int i = 0; i < kInputs; ++i) {
                CHECK_DERIVATIVES([&](Jet a) { return toggle::sliderX(l, a); }, Output::Length,
                                  leverInput(i), leverH(leverInput(i)), 1e-5);
                CHECK_DERIVATIVES([](Jet a) { return toggle::amplification(a); }, Output::Length,
                                  leverInput(i), leverH(leverInput(i)), 1e-5);
            }
    }
};

QTEST_APPLESS_MAIN(SmoothModelsTest)
#include "test_smooth_models.moc"

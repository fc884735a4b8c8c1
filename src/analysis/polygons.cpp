// The polygons built step by step from the joints, and the instant centres' ratios.
//
// Every vector is ω × r, ω² r or the sum of a known vector and an unknown along a known
// direction, as drawn by hand; only where two directions meet is a point found, and that point
// is then the joint's velocity or acceleration, which the tests hold against the joints' exact
// derivatives. Angles grow clockwise on the screen (y down), so ω × r is ω (−r.y, r.x).
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/polygons.h"

#include "kinematics/joints.h"
#include "kinematics/module1.h"
#include "kinematics/toggle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace analysis::polygons {

namespace {

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(double k, Vec a) {
    return {k * a.x, k * a.y};
}
double cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
double norm2(Vec a) {
    return dot(a, a);
}
// r turned a quarter turn the way a growing angle turns: ω × r is ω times this.
Vec quarter(Vec r) {
    return {-r.y, r.x};
}
Vec unit(Vec a) {
    const double n = std::sqrt(norm2(a));
    return n > 0 ? (1 / n) * a : Vec{1, 0};
}

// A joint in millimetres, with its exact velocity and acceleration at a constant ω.
struct Pin {
    std::string name;
    Vec at, v, a;
};

Pin pin(const kinematics::NamedJoint &j, double omega) {
    const double k = kMillimetresPerTwip;
    return {j.name,
            {k * j.at.x.v, k * j.at.y.v},
            {k * omega * j.at.x.d, k * omega * j.at.y.d},
            {k * omega * omega * j.at.x.dd, k * omega * omega * j.at.y.dd}};
}

const kinematics::NamedJoint *findJoint(const Sample &s, std::string_view name) {
    const auto it =
        std::find_if(s.joints.begin(), s.joints.end(),
                     [name](const kinematics::NamedJoint &j) { return j.name == name; });
    return it == s.joints.end() ? nullptr : &*it;
}

bool has(const Sample &s, std::string_view name) {
    return findJoint(s, name) != nullptr;
}

// The guide every slider and ram runs along: level, as each screen lays it.
constexpr Vec kGuide{1, 0};

// One polygon as it is drawn, step after step.
class Construction {
public:
    Construction(const char *symbol, bool accelerations)
        : symbol_(symbol)
        , accelerations_(accelerations) {}

    Name name(std::string sub, std::string sup = {}) const {
        return {symbol_, std::move(sub), std::move(sup)};
    }
    // A point's name in the polygon: the joint's letter in lower case, primed among the
    // accelerations.
    std::string point(const std::string &letter) const {
        std::string p = letter;
        if (!p.empty() && p[0] >= 'A' && p[0] <= 'Z')
            p[0] = char(p[0] - 'A' + 'a');
        return accelerations_ ? p + "′" : p;
    }

    Vec add(Name n, Vec from, Vec vector) {
        Step s;
        s.kind = StepKind::Known;
        s.arrow = {std::move(n), from, from + vector};
        polygon_.steps.push_back(std::move(s));
        return from + vector;
    }

    void line(Name n, Vec through, Vec along, Direction d) {
        Step s;
        s.kind = StepKind::Direction;
        s.arrow = {std::move(n), through, through + unit(along)};
        s.direction = std::move(d);
        polygon_.steps.push_back(std::move(s));
        lines_.push_back(polygon_.steps.size() - 1);
    }

    // Where the last two lines drawn meet: the joint's velocity or acceleration. Lines that
    // stand parallel find no point; the joint's own is taken then, so the drawing goes on.
    Vec meet(const std::string &letter, const std::string &joint, Vec exact) {
        const Arrow &p = polygon_.steps[lines_[lines_.size() - 2]].arrow;
        const Arrow &q = polygon_.steps[lines_.back()].arrow;
        const std::optional<Vec> at =
            kinematics::meet(p.from, p.to - p.from, q.from, q.to - q.from);
        Step s;
        s.kind = StepKind::Meet;
        s.pointName = point(letter);
        s.point = at.value_or(exact);
        s.parallel = !at;
        polygon_.steps.push_back(std::move(s));
        polygon_.images.push_back({joint, polygon_.steps.back().point});
        return polygon_.steps.back().point;
    }

    // An arrow the last meeting point closes.
    void found(Name n, Vec from, Vec to) {
        polygon_.steps.back().found.push_back({std::move(n), from, to});
    }

    void rate(int link, double value) { polygon_.rates.push_back({link, value}); }
    double rateOf(int link) const {
        for (const Rate &r : polygon_.rates)
            if (r.link == link)
                return r.value;
        return 0;
    }

    Polygon take() { return std::move(polygon_); }

private:
    std::string symbol_;
    bool accelerations_;
    Polygon polygon_;
    std::vector<std::size_t> lines_;
};

// A link's letters, and its number among the mechanism's links.
struct Link {
    std::string letters;
    int number;
};

// C joined by the link BC to B, whose velocity or acceleration is the polygon's point b, and
// by the link DC to the fixed pivot D: the velocities v_C = v_B + v_CB, v_CB square to BC and v_C
// square to DC.
Vec pinnedVelocity(Construction &c, const Pin &B, Vec b, const std::string &lb, const Pin &C,
                   const std::string &lc, const Pin &D, const std::string &ld, Link coupler,
                   Link follower) {
    c.line(c.name(lc + lb), b, quarter(C.at - B.at), {true, coupler.letters});
    c.line(c.name(lc), {0, 0}, quarter(C.at - D.at), {true, ld + lc});
    const Vec p = c.meet(lc, C.name, C.v);
    c.found(c.name(lc + lb), b, p);
    c.found(c.name(lc), {0, 0}, p);
    c.rate(coupler.number, cross(C.at - B.at, p - b) / norm2(C.at - B.at));
    c.rate(follower.number, cross(C.at - D.at, p) / norm2(C.at - D.at));
    return p;
}

// C joined by the link BC to B and sliding along the guide: v_C = v_B + v_CB, v_CB square to
// BC, v_C along the guide.
Vec slidingVelocity(Construction &c, Vec b, const Pin &B, const std::string &lb, const Pin &C,
                    const std::string &lc, Link coupler) {
    c.line(c.name(lc + lb), b, quarter(C.at - B.at), {true, coupler.letters});
    c.line(c.name(lc), {0, 0}, kGuide, {false, "guide"});
    const Vec p = c.meet(lc, C.name, C.v);
    c.found(c.name(lc + lb), b, p);
    c.found(c.name(lc), {0, 0}, p);
    c.rate(coupler.number, cross(C.at - B.at, p - b) / norm2(C.at - B.at));
    return p;
}

// The same among the accelerations: a_C = a_B + a_CB^n + a_CB^t, with a_C^n + a_C^t about D,
// the normal parts ω² r towards the centre known from the velocities, the tangential ones
// square to their links.
Vec pinnedAcceleration(Construction &c, const Pin &B, Vec b, const std::string &lb, const Pin &C,
                       const std::string &lc, const Pin &D, const std::string &ld, Link coupler,
                       Link follower, double w3, double w4) {
    const Vec bc = C.at - B.at, dc = C.at - D.at;
    const Vec n1 = c.add(c.name(lc + lb, "n"), b, -(w3 * w3) * bc);
    c.line(c.name(lc + lb, "t"), n1, quarter(bc), {true, coupler.letters});
    const Vec n2 = c.add(c.name(lc, "n"), {0, 0}, -(w4 * w4) * dc);
    c.line(c.name(lc, "t"), n2, quarter(dc), {true, ld + lc});
    const Vec p = c.meet(lc, C.name, C.a);
    c.found(c.name(lc + lb, "t"), n1, p);
    c.found(c.name(lc, "t"), n2, p);
    c.found(c.name(lc + lb), b, p);
    c.found(c.name(lc), {0, 0}, p);
    c.rate(coupler.number, cross(bc, p - n1) / norm2(bc));
    c.rate(follower.number, cross(dc, p - n2) / norm2(dc));
    return p;
}

Vec slidingAcceleration(Construction &c, Vec b, const Pin &B, const std::string &lb, const Pin &C,
                        const std::string &lc, Link coupler, double w3) {
    const Vec bc = C.at - B.at;
    const Vec n1 = c.add(c.name(lc + lb, "n"), b, -(w3 * w3) * bc);
    c.line(c.name(lc + lb, "t"), n1, quarter(bc), {true, coupler.letters});
    c.line(c.name(lc), {0, 0}, kGuide, {false, "guide"});
    const Vec p = c.meet(lc, C.name, C.a);
    c.found(c.name(lc + lb, "t"), n1, p);
    c.found(c.name(lc + lb), b, p);
    c.found(c.name(lc), {0, 0}, p);
    c.rate(coupler.number, cross(bc, p - n1) / norm2(bc));
    return p;
}

// The input link turning at a constant ω about its fixed end: ω × r, and ω² r towards the
// centre with no tangential part.
Vec inputVelocity(Construction &c, const Pin &centre, const Pin &P, const std::string &lp,
                  double w) {
    const Vec p = c.add(c.name(lp), {0, 0}, w * quarter(P.at - centre.at));
    c.rate(2, w);
    return p;
}
Vec inputAcceleration(Construction &c, const Pin &centre, const Pin &P, const std::string &lp,
                      double w) {
    const Vec p = c.add(c.name(lp, "n"), {0, 0}, -(w * w) * (P.at - centre.at));
    c.rate(2, 0);
    return p;
}

// ----------------------------------------------------------------------------- the four-bars

// A the crank's pivot, B its pin, C the follower's pin, D its pivot: the letters the figures and
// the worksheet use. Links 2 AB, 3 BC, 4 CD.
Polygons fourBar(const Sample &s, double w) {
    const Pin A = pin(s.joints[0], w), B = pin(s.joints[1], w), C = pin(s.joints[2], w),
              D = pin(s.joints[3], w);
    Polygons p{w, {}, {}};
    Construction v("v", false);
    const Vec b = inputVelocity(v, A, B, "B", w);
    pinnedVelocity(v, B, b, "B", C, "C", D, "D", {"BC", 3}, {"CD", 4});
    const double w3 = v.rateOf(3), w4 = v.rateOf(4);
    p.velocity = v.take();
    Construction a("a", true);
    const Vec bb = inputAcceleration(a, A, B, "B", w);
    pinnedAcceleration(a, B, bb, "B", C, "C", D, "D", {"BC", 3}, {"CD", 4}, w3, w4);
    p.acceleration = a.take();
    return p;
}

// --------------------------------------------------------------------------- the crank-slider

// O the crank's pivot, A its pin, B the slider's pin; links 2 OA, 3 AB, 4 the slider.
Polygons crankSlider(const Sample &s, double w) {
    const Pin O = pin(s.joints[0], w), A = pin(s.joints[1], w), B = pin(s.joints[2], w);
    Polygons p{w, {}, {}};
    Construction v("v", false);
    const Vec a = inputVelocity(v, O, A, "A", w);
    slidingVelocity(v, a, A, "A", B, "B", {"AB", 3});
    const double w3 = v.rateOf(3);
    p.velocity = v.take();
    Construction c("a", true);
    const Vec aa = inputAcceleration(c, O, A, "A", w);
    slidingAcceleration(c, aa, A, "A", B, "B", {"AB", 3}, w3);
    p.acceleration = c.take();
    return p;
}

// -------------------------------------------------------------------------- the quick-returns

// The crank shaper's screen turns its lever by Module1's rounded quarter turn from the slot's
// line through the crank pin: the lever as drawn stands that hair (1.3 µrad) off the line the
// block slides on.
constexpr double kShaperLeverTurn = std::numbers::pi / 2 - Module1::rounded_half_pi;

Vec turned(Vec u, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {u.x * c - u.y * s, u.x * s + u.y * c};
}

// The block's slot: the line through the crank pin along which the block slides, and the point
// of the line of centres it turns about. The motion takes that point where the frame line says
// (the crank shaper's 1920 twips from the crank centre, the Whitworth's 430), which is not
// quite where the lever is drawn pivoted; both turn at the lever's rate.
struct Slot {
    Vec along;
    Vec pivot;
};

Slot slotOf(const Pin &O, const Pin &A, const Pin &O1, const Pin &B, bool shaper) {
    // The crank shaper's lever runs from its pivot to the tip through the block; the Whitworth's
    // link pin is on the short arm, behind the pivot.
    Vec along = shaper ? unit(B.at - O1.at) : unit(O1.at - B.at);
    if (shaper)
        along = turned(along, -kShaperLeverTurn);
    // Where the slot's line crosses the line of centres, unless it runs nearly along it (the
    // crank pin on that line): then the pivot is the point the line turns about, the one whose
    // distance s along it from the pin makes the pin's velocity square to the slot
    // ω4 s = -(n . v_A), n the slot's normal; the lever turns fastest there, never at rest.
    const Vec centres = unit(O1.at - O.at);
    if (std::fabs(cross(along, centres)) > 0.1)
        if (const std::optional<Vec> pivot = kinematics::meet(A.at, along, O.at, centres))
            return {along, *pivot};
    const Vec ob = B.at - O1.at;
    const double w4 = cross(ob, B.v) / norm2(ob);
    if (w4 == 0)
        return {along, O1.at};
    return {along, A.at + (-dot(quarter(along), A.v) / w4) * along};
}

// O the crank's centre, A its pin and the block on it, A₄ the lever's point under the block,
// O₁ the lever's pivot, B where the link is pinned to the lever, C the ram's pin. Links 2 the
// crank, 3 the block, 4 the lever, 5 the link BC, 6 the ram. v_A = v_A₄ + v_AA₄: the lever's
// point square to the slot, the block's sliding along it; a_A = a_A₄ + a_AA₄^r + a_AA₄^c with
// the Coriolis term 2 ω₄ × v_AA₄.
Polygons quickReturn(const Sample &s, double w, bool shaper) {
    const Pin O = pin(s.joints[0], w), A = pin(s.joints[1], w), O1 = pin(s.joints[2], w),
              B = pin(s.joints[3], w), C = pin(s.joints[4], w);
    const Slot slot = slotOf(O, A, O1, B, shaper);
    const Vec r = A.at - slot.pivot; // from the slot's pivot to the block
    Polygons p{w, {}, {}};

    Construction v("v", false);
    const Vec a = inputVelocity(v, O, A, "A", w);
    v.line(v.name("A₄"), {0, 0}, quarter(slot.along), {true, "O₁A"});
    v.line(v.name("AA₄"), a, slot.along, {false, "O₁A"});
    // The lever's point under the block turns with the lever about the slot's pivot; its exact
    // velocity, for lines that do not meet, is the block's less its sliding.
    const Vec exactA4 = A.v - dot(A.v, slot.along) * slot.along;
    const Vec a4 = v.meet("A₄", "lever_under_block", exactA4);
    v.found(v.name("A₄"), {0, 0}, a4);
    v.found(v.name("AA₄"), a4, a);
    const double w4 = cross(r, a4) / norm2(r);
    v.rate(4, w4);
    const Vec b = v.add(v.name("B"), {0, 0}, w4 * quarter(B.at - O1.at));
    slidingVelocity(v, b, B, "B", C, "C", {"BC", 5});
    const double w5 = v.rateOf(5);
    const Vec slide = a - a4;
    p.velocity = v.take();

    Construction c("a", true);
    const Vec aa = inputAcceleration(c, O, A, "A", w);
    const Vec n4 = c.add(c.name("A₄", "n"), {0, 0}, -(w4 * w4) * r);
    c.line(c.name("A₄", "t"), n4, quarter(slot.along), {true, "O₁A"});
    // The Coriolis term ends the chain at a′, so the sliding acceleration ends where it begins.
    const Vec coriolis = 2 * w4 * quarter(slide);
    const Vec k = aa - coriolis;
    c.add(c.name("AA₄", "c"), k, coriolis);
    c.line(c.name("AA₄", "r"), k, slot.along, {false, "O₁A"});
    const Vec exactAccA4 = A.a - coriolis - dot(A.a - coriolis, slot.along) * slot.along;
    const Vec a4a = c.meet("A₄", "lever_under_block", exactAccA4);
    c.found(c.name("A₄", "t"), n4, a4a);
    c.found(c.name("AA₄", "r"), a4a, k);
    c.found(c.name("A₄"), {0, 0}, a4a);
    const double alpha4 = cross(r, a4a - n4) / norm2(r);
    c.rate(4, alpha4);
    const Vec ob = B.at - O1.at;
    const Vec nb = c.add(c.name("B", "n"), {0, 0}, -(w4 * w4) * ob);
    const Vec bb = c.add(c.name("B", "t"), nb, alpha4 * quarter(ob));
    slidingAcceleration(c, bb, B, "B", C, "C", {"BC", 5}, w5);
    p.acceleration = c.take();
    return p;
}

// ------------------------------------------------------------------------------ the toggle

// U the wall pivot, E the lever's end, D its middle, J the knee, G the lower pivot, S the slider
// pin. Links 2 the lever UE, 3 the rod DJ, 4 the lower link GJ, 5 the slider link JS.
Polygons togglePress(const Sample &s, double w) {
    const Pin U = pin(s.joints[0], w), D = pin(s.joints[2], w), J = pin(s.joints[3], w),
              G = pin(s.joints[4], w), S = pin(s.joints[5], w);
    Polygons p{w, {}, {}};
    Construction v("v", false);
    const Vec d = inputVelocity(v, U, D, "D", w);
    const Vec j = pinnedVelocity(v, D, d, "D", J, "J", G, "G", {"DJ", 3}, {"GJ", 4});
    slidingVelocity(v, j, J, "J", S, "S", {"JS", 5});
    const double w3 = v.rateOf(3), w4 = v.rateOf(4), w5 = v.rateOf(5);
    p.velocity = v.take();
    Construction c("a", true);
    const Vec dd = inputAcceleration(c, U, D, "D", w);
    const Vec jj = pinnedAcceleration(c, D, dd, "D", J, "J", G, "G", {"DJ", 3}, {"GJ", 4}, w3, w4);
    slidingAcceleration(c, jj, J, "J", S, "S", {"JS", 5}, w5);
    p.acceleration = c.take();
    return p;
}

enum class Scheme { None, FourBar, CrankSlider, CrankShaper, Whitworth, Toggle };

// The joints a sample carries say how the mechanism is joined; their names are the same on
// every design of it. A coupler point chosen on it is no joint of the linkage.
Scheme schemeOf(const Sample &s) {
    const std::size_t joints = s.joints.size() - (has(s, "coupler_point") ? 1 : 0);
    if (has(s, "follower_pin") && joints == 4)
        return Scheme::FourBar;
    if (has(s, "slider_pin") && has(s, "crank_pin") && joints == 3)
        return Scheme::CrankSlider;
    if (has(s, "lever_tip") && joints == 5)
        return Scheme::CrankShaper;
    if (has(s, "link_pin") && joints == 5)
        return Scheme::Whitworth;
    if (has(s, "knee") && joints == 6)
        return Scheme::Toggle;
    return Scheme::None;
}

Vec mmOf(const kinematics::Vec &twips) {
    return kMillimetresPerTwip * twips;
}

std::optional<Vec> centre(const Sample &s, std::string_view name) {
    for (const kinematics::InstantCentre &c : s.instantCentres)
        if (c.name == name)
            return c.at ? std::optional(mmOf(*c.at)) : std::nullopt;
    return std::nullopt;
}

// ω4 / ω2 from I12, I14 and I24 on the line of centres: I24 moves alike as a point of either
// link, so ω2 · I12I24 = ω4 · I14I24, the lengths signed along the line.
CentreRatio followerRate(Vec i12, Vec i14, std::optional<Vec> i24, double exact) {
    CentreRatio r;
    r.kind = RatioKind::FollowerRate;
    r.exact = exact;
    r.points = {{"I12", i12}, {"I14", i14}};
    if (!i24) {
        // Parallel to the line of centres the follower turns as the crank does.
        r.atInfinity = "I24";
        r.fromCentres = 1;
        return r;
    }
    r.points.push_back({"I24", *i24});
    const Vec g = unit(i14 - i12);
    r.lengths = {dot(*i24 - i12, g), dot(*i24 - i14, g)};
    r.fromCentres = r.lengths[0] / r.lengths[1];
    return r;
}

} // namespace

bool hasPolygons(const Sample &sample) {
    return schemeOf(sample) != Scheme::None;
}

std::optional<Polygons> build(const Sample &s, double omega) {
    switch (schemeOf(s)) {
    case Scheme::FourBar:
        return fourBar(s, omega);
    case Scheme::CrankSlider:
        return crankSlider(s, omega);
    case Scheme::CrankShaper:
        return quickReturn(s, omega, true);
    case Scheme::Whitworth:
        return quickReturn(s, omega, false);
    case Scheme::Toggle:
        return togglePress(s, omega);
    case Scheme::None:
        break;
    }
    return std::nullopt;
}

bool finite(const Polygons &p) {
    const auto number = [](const Vec &v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    const auto arrow = [&](const Arrow &a) { return number(a.from) && number(a.to); };
    for (const Polygon *polygon : {&p.velocity, &p.acceleration}) {
        for (const Step &step : polygon->steps) {
            if (!arrow(step.arrow) || (step.kind == StepKind::Meet && !number(step.point)))
                return false;
            if (!std::all_of(step.found.begin(), step.found.end(), arrow))
                return false;
        }
        for (const Image &image : polygon->images)
            if (!number(image.at))
                return false;
    }
    return true;
}

std::optional<CentreRatio> centreRatio(const Sample &s, double omega) {
    switch (schemeOf(s)) {
    case Scheme::FourBar: {
        const std::optional<Vec> i12 = centre(s, "I12"), i14 = centre(s, "I14");
        if (!i12 || !i14)
            return std::nullopt;
        return followerRate(*i12, *i14, centre(s, "I24"), s.d_output);
    }
    case Scheme::CrankSlider: {
        // I24 is where the slider and the crank move alike: along the guide at ω2 times its
        // height from I12, the slider's speed.
        const std::optional<Vec> i12 = centre(s, "I12"), i24 = centre(s, "I24");
        if (!i12)
            return std::nullopt;
        CentreRatio r;
        r.kind = RatioKind::SliderSpeed;
        r.exact = kMillimetresPerTwip * omega * s.joints[2].at.x.d;
        r.points = {{"I12", *i12}};
        if (!i24) {
            r.atInfinity = "I24";
            r.fromCentres = NAN;
            return r;
        }
        r.points.push_back({"I24", *i24});
        r.lengths = {(*i24 - *i12).y};
        r.fromCentres = -omega * r.lengths[0];
        return r;
    }
    case Scheme::CrankShaper:
    case Scheme::Whitworth: {
        // Links 2 the crank, 3 the block, 4 the lever: I23 the crank pin, I34 at infinity square
        // to the slot, so I24 lies on the slot's normal through the crank pin, where it meets
        // the line of centres through I12 and I14, the slot's pivot.
        const Pin O = pin(s.joints[0], 1), A = pin(s.joints[1], 1), O1 = pin(s.joints[2], 1),
                  B = pin(s.joints[3], 1);
        const Slot slot = slotOf(O, A, O1, B, schemeOf(s) == Scheme::CrankShaper);
        const Vec ob = B.at - O1.at;
        return followerRate(O.at, slot.pivot,
                            kinematics::meet(A.at, quarter(slot.along), O.at, O1.at - O.at),
                            cross(ob, B.v) / norm2(ob));
    }
    case Scheme::Toggle: {
        // I15, the slider link's centre, where the lower link's line GJ meets the normal to the
        // guide through S. The rod DJ only shifts (UDJG is a parallelogram), so v_J = v_D =
        // ω2 · UD, and v_S = v_J · I15S / I15J. A load F_in pressed down square to the ground at
        // the lever's end E does the work F_in · ω2 (x_E − x_U) that the slider gives out as
        // F_out · v_S.
        const Pin U = pin(s.joints[0], 1), E = pin(s.joints[1], 1), D = pin(s.joints[2], 1),
                  J = pin(s.joints[3], 1), G = pin(s.joints[4], 1), S = pin(s.joints[5], 1);
        CentreRatio r;
        r.kind = RatioKind::ForceFactor;
        r.exact = kinematics::toggle::amplification(s.input);
        const std::optional<Vec> i15 = kinematics::meet(G.at, J.at - G.at, S.at, {0, 1});
        if (!i15) {
            r.atInfinity = "I15";
            r.fromCentres = NAN;
            return r;
        }
        r.points = {{"I15", *i15}, {"U", U.at}, {"E", E.at}, {"D", D.at}, {"J", J.at}, {"S", S.at}};
        const double reach = E.at.x - U.at.x, i15j = std::sqrt(norm2(J.at - *i15)),
                     ud = std::sqrt(norm2(D.at - U.at)), i15s = std::sqrt(norm2(S.at - *i15));
        r.lengths = {reach, i15j, ud, i15s};
        r.fromCentres = reach * i15j / (ud * i15s);
        return r;
    }
    case Scheme::None:
        break;
    }
    return std::nullopt;
}

} // namespace analysis::polygons

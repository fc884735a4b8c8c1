// Each mechanism's named lengths, and the layout a changed set of them comes to.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/lengths.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace analysis {

namespace {

namespace k = kinematics;

// Twips and millimetres convert only through this one factor: mm() multiplies by it and twips()
// divides by it, so a length taken out and put back comes back to about the same twips.
constexpr double kMm = kMillimetresPerTwip;

double mm(double twips) {
    return twips * kMm;
}
double twips(double millimetres) {
    return millimetres / kMm;
}

// A length's name, label and described value in mm; the range is set once all are known.
struct Named {
    const char *name;
    const char *label;
    // In millimetres, worked from the design's measured layout. Changes compares the entered value
    // with this one exactly to tell whether a length was changed.
    double described;
};

// Each design's order here fixes the indices that Lengths::mm, Changes and Lay use. Lay's
// overloads read index 0, 1, 2 … by position, so reordering a list here without changing Lay would
// set the wrong lengths.
std::vector<Named> named(const k::crank_slider::Design &d) {
    const k::crank_slider::Layout l = k::crank_slider::measure(d);
    // The layout's offset is negated here, so an offset above the pivot comes out positive. Lay
    // negates it again when it writes the value back.
    return {{"crank", QT_TRANSLATE_NOOP("Design", "曲柄"), mm(l.crank_len)},
            {"rod", QT_TRANSLATE_NOOP("Design", "連桿"), mm(l.rod_len)},
            // Above the pivot counts up, as a textbook draws it.
            {"offset", QT_TRANSLATE_NOOP("Design", "偏距"), mm(-l.offset)}};
}
std::vector<Named> named(const k::four_bar::Design &d) {
    const k::four_bar::Layout l = k::four_bar::measure(d);
    return {{"ground", QT_TRANSLATE_NOOP("Design", "固定桿"), mm(l.ground_len)},
            {"crank", QT_TRANSLATE_NOOP("Design", "曲柄"), mm(l.crank_len)},
            {"coupler", QT_TRANSLATE_NOOP("Design", "連接桿"), mm(l.coupler_len)},
            {"follower", QT_TRANSLATE_NOOP("Design", "從動桿"), mm(l.follower_len)}};
}
std::vector<Named> named(const k::crank_shaper::Design &d) {
    const k::crank_shaper::Layout l = k::crank_shaper::measure(d);
    return {{"crank", QT_TRANSLATE_NOOP("Design", "曲柄"), mm(l.crank_len)},
            {"centres", QT_TRANSLATE_NOOP("Design", "中心距"), mm(l.frame_len)},
            {"lever", QT_TRANSLATE_NOOP("Design", "擺桿"), mm(l.lever_len)},
            {"link", QT_TRANSLATE_NOOP("Design", "連桿"), mm(l.link_len)},
            // The ram pin stands above the lever pivot: up counts, as the screen's y runs down.
            {"ram_height", QT_TRANSLATE_NOOP("Design", "滑枕高度"), mm(-l.ram_dy)}};
}
std::vector<Named> named(const k::whitworth::Design &d) {
    const k::whitworth::Layout l = k::whitworth::measure(d);
    return {{"crank", QT_TRANSLATE_NOOP("Design", "曲柄"), mm(l.crank_len)},
            {"centres", QT_TRANSLATE_NOOP("Design", "中心距"), mm(l.frame_dy)},
            {"short_arm", QT_TRANSLATE_NOOP("Design", "擺桿短臂"), mm(l.short_arm)},
            {"long_arm", QT_TRANSLATE_NOOP("Design", "擺桿長臂"), mm(l.long_arm)},
            {"link", QT_TRANSLATE_NOOP("Design", "連桿"), mm(l.link_len)}};
}
// Three names cover the layout's lengths: Lay sets bc_len from the arm too and works out pen_dist
// from all three.
std::vector<Named> named(const k::pantograph::Design &d) {
    const k::pantograph::Layout l = k::pantograph::measure(d);
    // OA and BC are one length, as are OB and AC: the parallelogram's two sides. The copy's
    // scale is OB over AP.
    return {{"arm", QT_TRANSLATE_NOOP("Design", "短桿 OA"), mm(l.oa_len)},
            {"long_bar", QT_TRANSLATE_NOOP("Design", "長桿 AP"), mm(l.ap_len)},
            {"pen_arm", QT_TRANSLATE_NOOP("Design", "筆桿 OB"), mm(l.ob_len)}};
}
std::vector<Named> named(const k::toggle::Design &d) {
    const k::toggle::Layout l = k::toggle::measure(d);
    return {{"lever", QT_TRANSLATE_NOOP("Design", "槓桿"), mm(l.lever_len)},
            {"rod", QT_TRANSLATE_NOOP("Design", "吊桿"), mm(l.rod_len)},
            {"handle", QT_TRANSLATE_NOOP("Design", "手柄"), mm(l.handle_len)}};
}

// std::visit calls the named() overload for the design's own kind. Each call measures the design
// again, so callers keep the result rather than call this in a loop.
std::vector<Named> namedOf(const k::AnyDesign &d) {
    return std::visit([](const auto &x) { return named(x); }, d);
}

// Whether the i-th length is set away from its described value.
struct Changes {
    const std::vector<Named> &named;
    const Lengths &lengths;
    // A length counts as changed only when Lengths has an entry at i and it differs exactly from
    // the described value. A shorter Lengths leaves the later lengths as described.
    bool at(std::size_t i) const {
        return i < lengths.mm.size() && lengths.mm[i] != named[i].described;
    }
    // The length in twips: the described layout's own where unchanged.
    double twipsOr(std::size_t i, double described) const {
        // An unchanged length keeps the layout's own twips, not a value sent through millimetres
        // and back. Retyping the described value therefore gives back exactly the described
        // layout.
        return at(i) ? twips(lengths.mm[i]) : described;
    }
};

// The visitor behind layoutWith. Each overload starts from the design's measured layout and
// overrides only the lengths that Changes marks as changed, by the index order of named().
struct Lay {
    const std::vector<Named> &n;
    const Lengths &len;

    k::AnyLayout operator()(const k::crank_slider::Design &d) const {
        const Changes c{n, len};
        k::crank_slider::Layout l = k::crank_slider::measure(d);
        l.crank_len = c.twipsOr(0, l.crank_len);
        l.rod_len = c.twipsOr(1, l.rod_len);
        // Negated, undoing the sign named() gave the offset.
        if (c.at(2))
            l.offset = -twips(len.mm[2]);
        return l;
    }
    k::AnyLayout operator()(const k::four_bar::Design &d) const {
        const Changes c{n, len};
        k::four_bar::Layout l = k::four_bar::measure(d);
        // Choosing the crossed branch counts as a change even when every length is as described.
        // Once `changed` is true it stays true through the loop.
        bool changed = len.assembly == Assembly::Crossed;
        for (std::size_t i = 0; i < n.size(); ++i)
            changed = changed || c.at(i);
        l.ground_len = c.twipsOr(0, l.ground_len);
        l.crank_len = c.twipsOr(1, l.crank_len);
        l.coupler_len = c.twipsOr(2, l.coupler_len);
        l.follower_len = c.twipsOr(3, l.follower_len);
        // An open four-bar with no length changed keeps its described layout whole, the follower
        // pivot where it is drawn.
        if (changed) {
            // Solved exactly, the ground level from the crank pivot as the analysis takes it:
            // the crank-rocker's follower pivot, drawn 10 twips low, comes up onto that line.
            l.branch = len.assembly == Assembly::Crossed ? k::four_bar::Branch::Crossed
                                                         : k::four_bar::Branch::Open;
            // The follower pivot goes ground_len to the right of the crank pivot, on the crank
            // pivot's level.
            l.follower_pivot = {k::stored(l.crank_pivot.x + l.ground_len), l.crank_pivot.y};
        }
        return l;
    }
    k::AnyLayout operator()(const k::crank_shaper::Design &d) const {
        const Changes c{n, len};
        k::crank_shaper::Layout l = k::crank_shaper::measure(d);
        l.crank_len = c.twipsOr(0, l.crank_len);
        if (c.at(1)) {
            // The lever pivot stays as far below the frame's top as described.
            const double grown = twips(len.mm[1]) - l.frame_len;
            l.frame_len = twips(len.mm[1]);
            l.lever_pivot.y = k::stored(l.lever_pivot.y + grown);
        }
        l.lever_len = c.twipsOr(2, l.lever_len);
        l.link_len = c.twipsOr(3, l.link_len);
        if (c.at(4))
            l.ram_dy = -twips(len.mm[4]);
        return l;
    }
    k::AnyLayout operator()(const k::whitworth::Design &d) const {
        const Changes c{n, len};
        k::whitworth::Layout l = k::whitworth::measure(d);
        l.crank_len = c.twipsOr(0, l.crank_len);
        // Here the pivot moves the other way: y falls by `grown`, because the Whitworth's lever
        // pivot lies above the crank centre.
        if (c.at(1)) {
            // The lever pivot above the crank centre.
            const double grown = twips(len.mm[1]) - l.frame_dy;
            l.frame_dy = twips(len.mm[1]);
            l.lever_pivot.y = k::stored(l.lever_pivot.y - grown);
        }
        l.short_arm = c.twipsOr(2, l.short_arm);
        l.long_arm = c.twipsOr(3, l.long_arm);
        l.link_len = c.twipsOr(4, l.link_len);
        return l;
    }
    k::AnyLayout operator()(const k::pantograph::Design &d) const {
        const Changes c{n, len};
        k::pantograph::Layout l = k::pantograph::measure(d);
        // With none of the three lengths changed, the described layout is returned as it is,
        // pen_dist included.
        if (!(c.at(0) || c.at(1) || c.at(2)))
            return l;
        // OA and BC take one value, so the two sides stay equal.
        l.oa_len = l.bc_len = c.twipsOr(0, l.oa_len);
        l.ap_len = c.twipsOr(1, l.ap_len);
        l.ob_len = c.twipsOr(2, l.ob_len);
        // The pen sits OB·OA/AP along its bar. For example, OA 100, AP 300 and OB 150 give
        // pen_dist 50, all in twips.
        l.pen_dist = l.ob_len * (l.oa_len / l.ap_len);
        return l;
    }
    k::AnyLayout operator()(const k::toggle::Design &d) const {
        const Changes c{n, len};
        k::toggle::Layout l = k::toggle::measure(d);
        l.lever_len = c.twipsOr(0, l.lever_len);
        if (c.at(1)) {
            // G hangs straight below U by the rod's length: U, D, J and G stay a parallelogram.
            l.rod_len = twips(len.mm[1]);
            // The lower pivot's y comes from the wall pivot's y plus the rod's length, which is
            // the rule that dragged's lower_pivot branch inverts.
            l.lower_pivot.y = k::stored(l.wall_pivot.y + l.rod_len);
        }
        l.handle_len = c.twipsOr(2, l.handle_len);
        return l;
    }
};

} // namespace

// The ranges come from the longest described length, taken by absolute value so that a negative
// offset counts. For example, crank 50, rod 200 and offset −20 give longest 200. Crank and rod
// then range over [1, 800] and the offset over [−800, 800].
std::vector<NamedLength> namedLengths(const k::AnyDesign &described) {
    const std::vector<Named> n = namedOf(described);
    double longest = 0;
    for (const Named &x : n)
        longest = std::max(longest, std::fabs(x.described));
    std::vector<NamedLength> entries;
    for (const Named &x : n) {
        const bool signedLength = std::string_view(x.name) == "offset";
        entries.push_back(
            {x.name, x.label, x.described, signedLength ? -4 * longest : 1.0, 4 * longest});
    }
    return entries;
}

// Lengths come in named() order. Only a four-bar gets an assembly set here, Open; any other design
// keeps the Lengths default.
Lengths describedLengths(const k::AnyDesign &described) {
    Lengths l;
    for (const Named &x : namedOf(described))
        l.mm.push_back(x.described);
    if (std::holds_alternative<k::four_bar::Design>(described))
        l.assembly = Assembly::Open;
    return l;
}

// nullopt when the design has no length of that name.
std::optional<std::size_t> lengthIndex(const k::AnyDesign &described, std::string_view name) {
    const std::vector<Named> n = namedOf(described);
    for (std::size_t i = 0; i < n.size(); ++i)
        if (name == n[i].name)
            return i;
    return std::nullopt;
}

// The names are joined with ", ", for example "crank, rod, offset" for the crank-slider.
std::string lengthNames(const k::AnyDesign &described) {
    std::string out;
    for (const Named &x : namedOf(described))
        out += (out.empty() ? "" : ", ") + std::string(x.name);
    return out;
}

// Refusals come in this order: a wrong count first, then each length in turn (not finite, not
// positive, out of range), then the whole layout. A refusal tied to one length carries its index;
// any other carries −1.
Check check(const k::AnyDesign &described, const Lengths &lengths) {
    const std::vector<NamedLength> entries = namedLengths(described);
    if (lengths.mm.size() != entries.size())
        return {Refusal::AssemblesNowhere, -1};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double v = lengths.mm[i];
        const int at = int(i);
        if (!std::isfinite(v))
            return {Refusal::NotFinite, at};
        // This test applies only where the least allowed value is positive. With a least of 1, a
        // value of 0 or −3 is refused as NotPositive and 0.5 as OutOfRange. The offset, whose
        // least is negative, skips it.
        if (entries[i].least > 0 && v <= 0)
            return {Refusal::NotPositive, at};
        if (v < entries[i].least || v > entries[i].most)
            return {Refusal::OutOfRange, at};
    }
    const k::AnyLayout layout = layoutWith(described, lengths);
    if (const auto *p = std::get_if<k::pantograph::Layout>(&layout); p && p->ob_len >= p->ap_len)
        return {Refusal::AssemblesNowhere, -1}; // the pen would lie beyond C, off its bar
    if (!reach(layout))
        return {Refusal::AssemblesNowhere, -1};
    // The requires-expression calls blockStaysOnLever only for layouts that have such an overload.
    // Every other mechanism passes this test.
    const bool blockOnLever = std::visit(
        [](const auto &l) {
            if constexpr (requires { blockStaysOnLever(l); })
                return blockStaysOnLever(l);
            else
                return true;
        },
        layout);
    if (!blockOnLever)
        return {Refusal::BlockOffLever, -1};
    return {};
}

// `n` outlives the visit. This matters because Lay holds references to it, not copies.
k::AnyLayout layoutWith(const k::AnyDesign &described, const Lengths &lengths) {
    const std::vector<Named> n = namedOf(described);
    return std::visit(Lay{n, lengths}, described);
}

namespace {

// The joints' places at a sample, by name.
struct Places {
    const k::Joints &joints;
    // A linear search by name. A joint the sample lacks gives NaN coordinates, so any length
    // worked from it is NaN, and check refuses that as NotFinite.
    k::Vec operator[](std::string_view name) const {
        for (const k::NamedJoint &j : joints)
            if (j.name == name)
                return {j.at.x.v, j.at.y.v};
        return {NAN, NAN};
    }
};

// Positions in twips in, a distance in millimetres out.
double distance(k::Vec a, k::Vec b) {
    return std::hypot(a.x - b.x, a.y - b.y) * kMm;
}

// Sets a named length, if the design has it.
void set(const std::vector<Named> &n, Lengths &l, std::string_view name, double mm) {
    for (std::size_t i = 0; i < n.size() && i < l.mm.size(); ++i)
        if (name == n[i].name)
            l.mm[i] = mm;
}

} // namespace

// The joints a screen may drag, each matched by name in a branch of dragged(). The pantograph
// offers none.
std::vector<std::string> handleJoints(const k::AnyDesign &described) {
    struct Of {
        std::vector<std::string> operator()(const k::crank_slider::Design &) const {
            return {"crank_pin", "slider_pin"};
        }
        std::vector<std::string> operator()(const k::four_bar::Design &) const {
            return {"crank_pin", "follower_pin", "follower_pivot"};
        }
        std::vector<std::string> operator()(const k::crank_shaper::Design &) const {
            return {"crank_pin", "lever_pivot", "lever_tip", "ram_pin"};
        }
        std::vector<std::string> operator()(const k::whitworth::Design &) const {
            return {"crank_pin", "lever_pivot", "link_pin", "ram_pin"};
        }
        std::vector<std::string> operator()(const k::pantograph::Design &) const { return {}; }
        std::vector<std::string> operator()(const k::toggle::Design &) const {
            return {"lever_end", "lower_pivot"};
        }
    };
    return std::visit(Of{}, described);
}

// Starts from a copy of `lengths` and changes only the lengths tied to the dragged joint. An
// unknown joint or design gives the copy back unchanged.
Lengths dragged(const k::AnyDesign &described, const Lengths &lengths, const k::Joints &at,
                std::string_view joint, k::Point place) {
    const std::vector<Named> n = namedOf(described);
    const Places p{at};
    const k::Vec to{place.x, place.y};
    Lengths l = lengths;
    const auto length = [&](const char *name, double mm) { set(n, l, name, mm); };
    if (std::holds_alternative<k::crank_slider::Design>(described)) {
        if (joint == "crank_pin") {
            length("crank", distance(to, p["crank_pivot"]));
            length("rod", distance(to, p["slider_pin"]));
        } else if (joint == "slider_pin") {
            // The guide follows the pin up or down; the rod reaches it where it is dragged.
            length("offset", (p["crank_pivot"].y - to.y) * kMm);
            length("rod", distance(to, p["crank_pin"]));
        }
    } else if (std::holds_alternative<k::four_bar::Design>(described)) {
        const k::Vec pivot = p["crank_pivot"];
        if (joint == "crank_pin") {
            length("crank", distance(to, pivot));
            length("coupler", distance(to, p["follower_pin"]));
        } else if (joint == "follower_pin") {
            length("coupler", distance(to, p["crank_pin"]));
            length("follower", distance(to, p["follower_pivot"]));
        } else if (joint == "follower_pivot") {
            // The ground stays level from the crank pivot.
            const k::Vec level{std::max(to.x, pivot.x + 1 / kMm), pivot.y};
            length("ground", distance(level, pivot));
            length("follower", distance(level, p["follower_pin"]));
        }
    } else if (std::holds_alternative<k::crank_shaper::Design>(described)) {
        const k::Vec centre = p["crank_centre"], leverPivot = p["lever_pivot"];
        // `gap` is the fixed distance from the crank centre down to the frame's top. It is found
        // from the current centres length so that dragging the pivot changes only the centres.
        const double centres = lengths.mm[1];
        // The frame runs straight down from a little below the crank centre to the pivot.
        const double gap = (leverPivot.y - centre.y) * kMm - centres;
        if (joint == "crank_pin") {
            length("crank", distance(to, centre));
        } else if (joint == "lever_pivot") {
            // For example, with a gap of 10 mm and the pivot dragged 110 mm below the crank
            // centre, the centres length becomes 100.
            length("centres", (to.y - centre.y) * kMm - gap);
        } else if (joint == "lever_tip") {
            length("lever", distance(to, leverPivot));
            length("link", distance(to, p["ram_pin"]));
        } else if (joint == "ram_pin") {
            // Positive when the ram pin is above the lever pivot, matching the sign named() gives
            // ram_height.
            length("ram_height", (leverPivot.y - to.y) * kMm);
            length("link", distance(to, p["lever_tip"]));
        }
    } else if (std::holds_alternative<k::whitworth::Design>(described)) {
        const k::Vec centre = p["crank_centre"], leverPivot = p["lever_pivot"];
        const double centres = lengths.mm[1];
        // Measured upward, since the lever pivot lies above the crank centre. A pivot dragged 110
        // mm above the centre with a gap of 10 mm again gives a centres length of 100.
        const double gap = (centre.y - leverPivot.y) * kMm - centres;
        if (joint == "crank_pin") {
            length("crank", distance(to, centre));
        } else if (joint == "lever_pivot") {
            length("centres", (centre.y - to.y) * kMm - gap);
        } else if (joint == "link_pin") {
            length("short_arm", distance(to, leverPivot));
            length("link", distance(to, p["ram_pin"]));
        } else if (joint == "ram_pin") {
            // The ram runs on the lever pivot's level: only its distance along counts.
            length("link", distance({to.x, p["ram_pin"].y}, p["link_pin"]));
        }
    } else if (std::holds_alternative<k::toggle::Design>(described)) {
        if (joint == "lever_end")
            length("lever", distance(to, p["wall_pivot"]));
        else if (joint == "lower_pivot")
            length("rod", (to.y - p["wall_pivot"].y) * kMm);
    }
    return l;
}

} // namespace analysis

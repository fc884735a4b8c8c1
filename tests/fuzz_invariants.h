// What must hold on every form after every event, whatever the events were: the table that
// the event fuzzer checks. Each row is one form, stated in the vocabulary of its layout: the
// controls that may move (everything else stays where the layout put it), the fixed joints,
// the distances that the mechanism keeps, the ranges its parts stay in, the pins that stay
// on their joints, and how a right-button drive is judged.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A distance marked `untilFirstStep` holds once the mechanism has been solved: the layout
// draws some parts only roughly in place (the drag-link's coupler stops 15 twips short of the
// follower, the pantograph's bar OB is stored from B to O, the toggle's workpiece is a round
// 732), and the first solve puts them exactly. Such a rule passes while both of its points
// still stand where the layout put them.
#pragma once

#include "kinematics/design.h"

#include <QPointF>
#include <cmath>
#include <functional>
#include <variant>
#include <vector>

namespace fuzz {

// A twip is the tolerance of every length and joint: the joints are stored in single
// precision and each solve reads them back.
inline constexpr double kTwip = 1.0;

// Which point of a control a rule speaks of.
enum class Part {
    End1,   // a bar's (X1, Y1)
    End2,   // a bar's (X2, Y2)
    Middle, // a bar's midpoint
    Corner, // a figure's or picture's (Left, Top)
    Centre, // the centre of a figure's box
};

struct At {
    const char *control;
    Part part;
};

// |a - b| lies in [min, max].
struct Apart {
    At a, b;
    double min, max;
    bool untilFirstStep = false;
};

inline Apart length(const char *bar, double len, double tolerance = kTwip) {
    return {{bar, Part::End1}, {bar, Part::End2}, len - tolerance, len + tolerance};
}
inline Apart joined(At a, At b, bool untilFirstStep = false) {
    return {a, b, 0, kTwip, untilFirstStep};
}

// A property stays in [min, max].
struct Within {
    const char *control;
    const char *property;
    double min, max;
};

// A pin (a figure) keeps its joint inside its box.
struct Covers {
    const char *figure;
    At joint;
};

// How the screen answers the form's MouseMove with the right button alone.
enum class Drive {
    None,       // the splash and main screens have no drive
    Crank,      // the crank points from its pivot at the pointer, wherever it is
    Pantograph, // the tracer point follows the pointer inside the reach, else nothing moves
    Toggle,     // the lever follows the pointer's direction inside the guard, else nothing moves
};

struct Rules {
    const char *form;
    // "Line2" for every end of a bar, "Line2.X2" for one property; everything else of
    // position or size never moves.
    std::vector<const char *> moving = {};
    std::vector<std::pair<At, QPointF>> fixedJoints = {};
    std::vector<Apart> apart = {};
    std::vector<Within> within = {};
    std::vector<Covers> covers = {};
    Drive drive = Drive::None;
    At pivot{nullptr, Part::End1}; // the crank's fixed end, for Drive::Crank
    At crankPin{nullptr, Part::End2};
    // The run button and the timer's interval while running: the caption is the run state,
    // "等速旋轉" with Interval 0 or "暫停" with this interval.
    const char *runButton = nullptr;
    int interval = 0;
};

// The pantograph's reach: the guard admits the pointer while the cosine of the angle at A
// lies strictly within +-0.99, that is for r strictly between these two.
inline constexpr double kPantographOA = 1874.4599;
inline constexpr double kPantographAP = 4947.7268;
inline constexpr double kPantographOB = 2040.0;
// The distance from O at which the angle at A has the given cosine; the guard's edges are
// at +-0.99, strictly inside the bars' full reach.
inline double pantographReach(double cosineAtA) {
    return std::sqrt(kPantographOA * kPantographOA + kPantographAP * kPantographAP -
                     2 * kPantographOA * kPantographAP * cosineAtA);
}
// The toggle's guard on the lever's direction, and its clamp short of the level.
inline constexpr double kToggleSteepest = -0.5;
inline constexpr double kToggleFlattest = -0.01;
inline constexpr double kToggleLever = 3413.1510;
// The crank-rocker's rocker direction stays within these screen angles (degrees).
inline constexpr double kRockerMostUp = -130.07, kRockerLeastUp = -69.99;
// The shaper's lever swings at most this far either side of the upward vertical (degrees).
inline constexpr double kShaperSwing = 28.984;

inline const std::vector<Rules> &rules() {
    using P = Part;
    static const std::vector<Rules> table = {
        {
            .form = "Caption_form",
            .moving = {"Label3.Left", "Label4.Left"},
            // "歡迎使用" wraps to the box's right edge once it has left on the left; "本系統！"
            // rides on it or finishes its own way out.
            .within = {{"Label3", "Left", -1452, 3132}, {"Label4", "Left", -2 * 1452, 3132}},
        },
        {
            .form = "MainForm",
            .moving = {"Image1.Left", "Image1.Top"},
            // It flies left and down, and re-enters at the top once its right edge has passed
            // the window's left edge.
            .within = {{"Image1", "Left", -6936 - 200, 1e38}, {"Image1", "Top", 0, 1e38}},
        },
        {
            .form = "crank_slider_form",
            .moving = {"Line1.X2", "Line1.Y2", "Line2.X1", "Line2.Y1", "Line2.X2", "Shape1.Left",
                       "Shape1.Top", "Shape2.Left", "Shape7.Left"},
            .fixedJoints = {{{"Line1", P::End1}, {2040, 3720}}},
            // The crank keeps its length; the rod is solved for a path through the pivot's
            // height but drawn on the guide 120 twips lower, so as drawn it runs 3828 to 3929.
            .apart = {length("Line1", 1632.1765),
                      {{"Line2", P::End1}, {"Line2", P::End2}, 3828 - kTwip, 3929 + kTwip},
                      joined({"Line2", P::End1}, {"Line1", P::End2}),
                      joined({"Shape1", P::Centre}, {"Line1", P::End2}),
                      joined({"Shape2", P::Centre}, {"Line2", P::End2}),
                      joined({"Shape7", P::Centre}, {"Line2", P::End2})},
            .within = {{"Line2", "X2", 4285.14 - kTwip, 7549.50 + kTwip}},
            .drive = Drive::Crank,
            .pivot = {"Line1", P::End1},
            .crankPin = {"Line1", P::End2},
            .runButton = "Command1",
            .interval = 100,
        },
        {
            .form = "crank_roller_form",
            .moving = {"Line2.X2", "Line2.Y2", "Line3", "Line4.X1", "Line4.Y1", "Shape1.Left",
                       "Shape1.Top", "Shape2.Left", "Shape2.Top"},
            .fixedJoints = {{{"Line2", P::End1}, {2220, 4415}}, {{"Line4", P::End2}, {4750, 4425}}},
            // The ground is taken as level though its pivots differ by 10 twips: the coupler
            // between the solved pins differs from its length by up to 9.7 twips.
            .apart = {length("Line2", 1000), length("Line4", 2506.2173),
                      length("Line3", 3125.7999, 9.7 + kTwip),
                      joined({"Line3", P::End1}, {"Line2", P::End2}),
                      joined({"Line3", P::End2}, {"Line4", P::End1})},
            .covers = {{"Shape1", {"Line2", P::End2}}, {"Shape2", {"Line4", P::End1}}},
            .drive = Drive::Crank,
            .pivot = {"Line2", P::End1},
            .crankPin = {"Line2", P::End2},
            .runButton = "Command1",
            .interval = 200,
        },
        {
            .form = "drag_link_form",
            .moving = {"Line2.X2", "Line2.Y2", "Line3", "Line4.X1", "Line4.Y1", "Shape1.Left",
                       "Shape1.Top", "Shape2.Left", "Shape2.Top"},
            .fixedJoints = {{{"Line2", P::End1}, {3480, 3600}}, {{"Line4", P::End2}, {4755, 3600}}},
            // Each start takes the links' extents afresh, and keeps their lengths: however
            // often it is started, no link creeps.
            .apart = {length("Line2", 2011.5666), length("Line3", 3394.1125),
                      length("Line4", 2830.1943), joined({"Line3", P::End1}, {"Line2", P::End2}),
                      joined({"Line3", P::End2}, {"Line4", P::End1}, true)},
            .covers = {{"Shape1", {"Line2", P::End2}}, {"Shape2", {"Line4", P::End1}}},
            .drive = Drive::Crank,
            .pivot = {"Line2", P::End1},
            .crankPin = {"Line2", P::End2},
            .runButton = "Command1",
            .interval = 200,
        },
        {
            .form = "crank_shaper_form",
            .moving = {"Line2.X2", "Line2.Y2", "Line3", "Line4.X2", "Line4.Y2", "Line5",
                       "Shape1.Left", "Shape8.Left", "Shape8.Top", "Shape9.Left", "Shape9.Top",
                       "Shape12.Left", "Shape12.Top"},
            .fixedJoints = {{{"Line2", P::End1}, {2280, 2920}}, {{"Line4", P::End1}, {2280, 4920}}},
            .apart = {length("Line2", 930.376), length("Line3", 505.964), length("Line4", 3721.935),
                      length("Line5", 2126.405), joined({"Line5", P::End1}, {"Line4", P::End2}),
                      // The sliding block stays centred on the crank pin.
                      joined({"Line3", P::Middle}, {"Line2", P::End2}, true)},
            // The ram pin runs along the guide at y 840, through the ram's stroke.
            .within = {{"Line5", "Y2", 840 - kTwip, 840 + kTwip},
                       {"Line5", "X2", 2436.6 - kTwip, 6043.7 + kTwip}},
            .covers = {{"Shape12", {"Line2", P::End2}},
                       {"Shape8", {"Line4", P::End2}},
                       {"Shape9", {"Line5", P::End2}},
                       {"Shape1", {"Line5", P::End2}}},
            .drive = Drive::Crank,
            .pivot = {"Line2", P::End1},
            .crankPin = {"Line2", P::End2},
            .runButton = "Command2",
            .interval = 200,
        },
        {
            .form = "whitworth_form",
            .moving = {"Line2.X2", "Line2.Y2", "Line3", "Line4", "Line5.X1", "Line5.Y1", "Line5.X2",
                       "Shape1.Left", "Shape1.Top", "Shape2.Left", "Shape2.Top", "Shape3.Left",
                       "Shape4.Left"},
            // Line1 starts at the lever pivot; the ram pin's y (Line5.Y2, not among the moving)
            // is the pivot's, 2808.
            .fixedJoints = {{{"Line1", P::End1}, {3360, 2808}}, {{"Line2", P::End1}, {3360, 3240}}},
            .apart = {length("Line2", 1464.787),
                      length("Line3", 339.411),
                      length("Line4", 3480.117),
                      length("Line5", 3657.855),
                      // The lever's two arms about its pivot.
                      {{"Line1", P::End1}, {"Line4", P::End1}, 883.122 - kTwip, 883.122 + kTwip},
                      {{"Line1", P::End1}, {"Line4", P::End2}, 2596.995 - kTwip, 2596.995 + kTwip},
                      // The crank pin stays inside the long arm: the block never leaves the slot.
                      {{"Line1", P::End1}, {"Line2", P::End2}, 1032.8 - kTwip, 1896.8 + kTwip},
                      joined({"Line5", P::End1}, {"Line4", P::End1}),
                      joined({"Line3", P::Middle}, {"Line2", P::End2}),
                      joined({"Shape1", P::Centre}, {"Line2", P::End2}, true),
                      joined({"Shape2", P::Centre}, {"Line4", P::End1}, true),
                      joined({"Shape3", P::Centre}, {"Line5", P::End2}),
                      joined({"Shape4", P::Centre}, {"Line5", P::End2})},
            .within = {{"Line5", "X2", 6134.7 - kTwip, 7901.0 + kTwip}},
            .drive = Drive::Crank,
            .pivot = {"Line2", P::End1},
            .crankPin = {"Line2", P::End2},
            .runButton = "Command2",
            .interval = 200,
        },
        {
            .form = "pantograph_form",
            .moving = {"Line2.X2", "Line2.Y2", "Line3", "Line4", "Line5", "Line6", "Shape2.Left",
                       "Shape2.Top", "Shape5.Left", "Shape5.Top", "Shape7.Left", "Shape7.Top",
                       "Image1.Left", "Image1.Top", "Image2.Left", "Image2.Top"},
            .fixedJoints = {{{"Line2", P::End1}, {1920, 3240}}},
            // O, A, C, B is a parallelogram: OA = BC, OB = AC; C lies on AP.
            .apart = {length("Line2", kPantographOA),
                      length("Line3", kPantographAP),
                      length("Line5", kPantographOB),
                      length("Line6", 772.5283),
                      {{"Line4", P::End1},
                       {"Line4", P::End2},
                       kPantographOA - kTwip,
                       kPantographOA + kTwip,
                       true},
                      {{"Line2", P::End2},
                       {"Line4", P::End2},
                       kPantographOB - kTwip,
                       kPantographOB + kTwip,
                       true},
                      joined({"Line3", P::End1}, {"Line2", P::End2}),
                      joined({"Line5", P::End1}, {"Line2", P::End1}, true),
                      joined({"Line4", P::End1}, {"Line5", P::End2}, true),
                      joined({"Shape2", P::Centre}, {"Line2", P::End2}, true),
                      joined({"Shape5", P::Centre}, {"Line5", P::End2}, true),
                      joined({"Shape7", P::Centre}, {"Line4", P::End2}, true),
                      // The plate's centre lies 100 twips beyond C.
                      {{"Line6", P::Middle}, {"Line4", P::End2}, 100 - kTwip, 100 + kTwip},
                      // The stylus' tip is the tracer point, inside the reach.
                      joined({"Image1", P::Corner}, {"Line3", P::End2}),
                      {{"Line2", P::End1}, {"Line3", P::End2}, 3103.30 - kTwip, 6808.58 + kTwip}},
            .drive = Drive::Pantograph,
        },
        {
            .form = "toggle_form",
            .moving = {"Line2.X2", "Line2.Y2", "Line3", "Line4.X2", "Line4.Y2", "Line5", "Line6",
                       "Line7", "Shape2.Left", "Shape2.Top", "Shape3.Left", "Shape3.Top",
                       "Shape5.Left", "Shape5.Top", "Shape6.Left", "Shape6.Top", "Shape14"},
            .fixedJoints = {{{"Line2", P::End1}, {1560, 2760}}, {{"Line4", P::End1}, {1560, 3600}}},
            // U, D, J, G is a parallelogram and JS mirrors GJ: each link is half the lever.
            .apart = {length("Line2", kToggleLever),
                      length("Line3", 840),
                      length("Line4", kToggleLever / 2),
                      length("Line5", kToggleLever / 2),
                      length("Line6", 729.9315),
                      length("Line7", 1106.3453),
                      joined({"Line3", P::End1}, {"Line2", P::Middle}),
                      joined({"Line4", P::End2}, {"Line3", P::End2}),
                      joined({"Line5", P::End1}, {"Line4", P::End2}),
                      joined({"Line7", P::End1}, {"Line2", P::End2}),
                      joined({"Shape2", P::Centre}, {"Line3", P::End1}, true),
                      joined({"Shape3", P::Centre}, {"Line3", P::End2}, true),
                      joined({"Shape5", P::Centre}, {"Line5", P::End2}, true),
                      joined({"Shape6", P::Centre}, {"Line5", P::End2}, true),
                      // The plate stands 100 twips above D.
                      {{"Line6", P::Middle}, {"Line3", P::End1}, 100 - kTwip, 100 + kTwip, true}},
            // S runs along the floor at G's height, between the guard's two ends.
            .within = {{"Line5", "Y2", 3600 - kTwip, 3600 + kTwip},
                       {"Line5", "X2", 4555.32 - kTwip, 4972.98 + kTwip},
                       {"Shape14", "Width", 661.02 - kTwip, 1078.68 + kTwip}},
            .drive = Drive::Toggle,
        },
    };
    return table;
}

// ------------------------------------------------------------------- a changed design

// How a link's length is read off the screen with a changed design.
enum class Measure {
    Bar, // a bar's end-to-end length
    // The four-bar's coupler between its pins, the ground taken as level at its length from
    // the crank pivot while the follower hangs from its pivot as laid out (on the crank-rocker
    // a few twips below): so the solve puts it.
    FourBarCoupler,
    // The crank-slider's rod, drawn down to the guide some way below the line its pin runs
    // on: the crank pin's distance from that line at the drawn end's x.
    SliderRod,
};

// A link on a screen laid out with a changed design, and the length the layout gives it: it
// keeps that length on the screen, within a twip, however the mechanism moves.
struct DesignLink {
    const char *form;
    const char *bar;
    Measure measure;
    std::function<double(const kinematics::AnyLayout &)> length;
};

inline const std::vector<DesignLink> &designLinks() {
    namespace k = kinematics;
    const auto slider = [](const k::AnyLayout &l) { return std::get<k::crank_slider::Layout>(l); };
    const auto fourBar = [](const k::AnyLayout &l) { return std::get<k::four_bar::Layout>(l); };
    const auto shaper = [](const k::AnyLayout &l) { return std::get<k::crank_shaper::Layout>(l); };
    const auto whitworth = [](const k::AnyLayout &l) { return std::get<k::whitworth::Layout>(l); };
    const auto toggle = [](const k::AnyLayout &l) { return std::get<k::toggle::Layout>(l); };
    const auto pantograph = [](const k::AnyLayout &l) {
        return std::get<k::pantograph::Layout>(l);
    };
    using M = Measure;
    static const std::vector<DesignLink> table = {
        {"crank_slider_form", "Line1", M::Bar, [=](auto &l) { return slider(l).crank_len; }},
        {"crank_slider_form", "Line2", M::SliderRod, [=](auto &l) { return slider(l).rod_len; }},
        {"crank_roller_form", "Line2", M::Bar, [=](auto &l) { return fourBar(l).crank_len; }},
        {"crank_roller_form", "Line3", M::FourBarCoupler,
         [=](auto &l) { return fourBar(l).coupler_len; }},
        {"crank_roller_form", "Line4", M::Bar, [=](auto &l) { return fourBar(l).follower_len; }},
        {"drag_link_form", "Line2", M::Bar, [=](auto &l) { return fourBar(l).crank_len; }},
        {"drag_link_form", "Line3", M::FourBarCoupler,
         [=](auto &l) { return fourBar(l).coupler_len; }},
        {"drag_link_form", "Line4", M::Bar, [=](auto &l) { return fourBar(l).follower_len; }},
        {"crank_shaper_form", "Line2", M::Bar, [=](auto &l) { return shaper(l).crank_len; }},
        {"crank_shaper_form", "Line4", M::Bar, [=](auto &l) { return shaper(l).lever_len; }},
        {"crank_shaper_form", "Line5", M::Bar, [=](auto &l) { return shaper(l).link_len; }},
        {"whitworth_form", "Line2", M::Bar, [=](auto &l) { return whitworth(l).crank_len; }},
        {"whitworth_form", "Line4", M::Bar,
         [=](auto &l) { return whitworth(l).short_arm + whitworth(l).long_arm; }},
        {"whitworth_form", "Line5", M::Bar, [=](auto &l) { return whitworth(l).link_len; }},
        {"toggle_form", "Line2", M::Bar, [=](auto &l) { return toggle(l).lever_len; }},
        {"toggle_form", "Line3", M::Bar, [=](auto &l) { return toggle(l).rod_len; }},
        {"toggle_form", "Line4", M::Bar, [=](auto &l) { return toggle(l).lever_len / 2; }},
        {"toggle_form", "Line5", M::Bar, [=](auto &l) { return toggle(l).lever_len / 2; }},
        {"toggle_form", "Line7", M::Bar, [=](auto &l) { return toggle(l).handle_len; }},
        {"pantograph_form", "Line2", M::Bar, [=](auto &l) { return pantograph(l).oa_len; }},
        {"pantograph_form", "Line3", M::Bar, [=](auto &l) { return pantograph(l).ap_len; }},
        {"pantograph_form", "Line4", M::Bar, [=](auto &l) { return pantograph(l).bc_len; }},
        {"pantograph_form", "Line5", M::Bar, [=](auto &l) { return pantograph(l).ob_len; }},
    };
    return table;
}

} // namespace fuzz

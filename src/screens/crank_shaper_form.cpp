// The crank shaper screen: its layout table, bindings and apply(pose).
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/crank_shaper_form.h"

#include "screens/kit/place.h"
#include "screens/kit/screen_buttons.h"

#include <algorithm>

using namespace framework;
using namespace kit;
namespace mechanism = kinematics::crank_shaper;

namespace {
// The markers' top-left corners stand this far above and left of their joints.
constexpr double kMarkerOffset = 123;
} // namespace

// ------------------------------------------------------------------------ layout table

crank_shaper_form::crank_shaper_form()
    : QuickReturnForm(QStringLiteral("crank_shaper_form"), {.caption = tr("曲柄式牛頭刨床"),
                                                            .backColor = rgb(255, 192, 192),
                                                            .client = {7860, 5685},
                                                            .autoRedraw = true}) {
    const QColor cyan = rgb(0, 255, 255), yellow = rgb(255, 255, 0), blue = rgb(0, 0, 255);
    const ShapeControl::Style hatched = {.fillStyle = ShapeControl::UpwardDiagonal,
                                         .borderStyle = ShapeControl::NoBorder};
    const ShapeControl::Style outline = {};
    const ShapeControl::Style ring = {.kind = ShapeControl::Circle};
    // Every pin is a solidly filled circle that differs only in fill colour. The pivot and centre
    // pins below add their own back or border colours to a copy of this style.
    auto pin = [](QColor fill) {
        return ShapeControl::Style{
            .kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid, .fillColor = fill};
    };

    // Starts zeroed; the buttons, timer and lines set below are handed over together to
    // bindMechanism.
    Parts parts{};

    parts.phaseButton = button("Command3", {5280, 3600, 1815, 735}, tr("相位"), ming(27.75));
    parts.tickTimer = timer("Timer1");
    parts.runButton = button("Command2", {5280, 2280, 1815, 735}, runCaption(), ming(18));
    parts.backButton = button("Command1", {5280, 4680, 1815, 735}, tr("結束"), ming(24));
    // The markers, the ram and the frame are members rather than locals, because apply and the
    // layout-change callback move them later.
    crankPinMarker = shape("Shape12", boxOf(design.crank_pin_marker), pin(cyan));
    auto *wallHatch = shape("Shape11", {1440, 2400, 495, 3015}, hatched);
    auto *wall = line("Line7", {1920, 2400, 1920, 5400});
    auto *ramGuide = line("Line6", {2280, 1080, 7080, 1080});
    auto *ramGuideHatch = shape("Shape10", {2280, 1080, 4815, 495}, hatched);
    ramPinMarker = shape("Shape9", boxOf(design.ram_pin_marker), pin(yellow));
    leverTipMarker = shape("Shape8", boxOf(design.lever_tip_marker), pin(yellow));
    ShapeControl::Style pivotPin = pin(blue);
    pivotPin.backColor = rgb(255, 0, 0);
    auto *leverPivotPin = shape("Shape7", {2160, 4800, 255, 255}, pivotPin);
    ShapeControl::Style centrePin = pin(cyan);
    centrePin.borderColor = cyan;
    centrePin.backStyle = ShapeControl::OpaqueBack;
    shape("Shape6", {2160, 2800, 255, 255}, centrePin);
    auto *leverPivotBlock = shape("Shape5", {1920, 4680, 375, 495}, outline);
    auto *leverPivotRing = shape("Shape4", {2040, 4680, 495, 495}, ring);
    shape("Shape3", {1920, 2700, 375, 495}, outline);
    shape("Shape2", {2040, 2640, 495, 615}, ring);
    ram = shape("Shape1", boxOf(design.ram),
                {.fillStyle = ShapeControl::Solid,
                 .fillColor = rgb(0, 255, 0),
                 .borderColor = rgb(0, 255, 0)});
    parts.block = line("Line3", ends(design.block), {.width = 20});
    parts.link = line("Line5", ends(mechanism::linkOf(design)), {.color = yellow, .width = 5});
    parts.lever = line("Line4", ends(mechanism::leverOf(design)), {.color = blue, .width = 5});
    parts.crank = line("Line2", ends(mechanism::crankOf(design)), {.color = cyan, .width = 5});
    frame = line("Line1", ends(mechanism::frameOf(design)), {.borderStyle = LineControl::Dotted});

    // ------------------------------------------------------------------------ bindings

    laidOut_.keep({ramGuide, ramGuideHatch, leverPivotPin, leverPivotBlock, leverPivotRing, frame,
                   wall, wallHatch});
    // Hands over the parts, the design, the layout and pose members, and a callback that applies
    // each solved pose. It also passes the four figures from crankPinMarker to ram and a callback
    // that runs with each changed layout.
    bindMechanism(
        parts, design, layout, pose, [this](const mechanism::Pose &solved) { apply(solved); },
        {crankPinMarker, ramPinMarker, leverTipMarker, ram},
        [=, this](const mechanism::Layout &changed) {
            // The lever pivot, its pin and bearing, and the frame's end go where the distance
            // between the centres puts the pivot; the ram and its guide keep their height above
            // it.
            const mechanism::Layout was = mechanism::measure(design);
            // Compared each call with the layout measured from the design itself, not with the
            // last change, and the float coordinates are widened before subtracting. For example,
            // a pivot 100 twips lower than designed gives pivotMoved (0, 100).
            const kinematics::Vec pivotMoved{double(changed.lever_pivot.x) - was.lever_pivot.x,
                                             double(changed.lever_pivot.y) - was.lever_pivot.y};
            laidOut_.shift({leverPivotPin, leverPivotBlock, leverPivotRing}, pivotMoved);
            // Only the frame's second end moves, by the pivot's shift in both coordinates.
            laidOut_.offset(frame, "X2", pivotMoved.x);
            laidOut_.offset(frame, "Y2", pivotMoved.y);
            // The wall the pivot's bearing stands against reaches down past it, as laid out.
            const double lower = std::max(0.0, pivotMoved.y);
            // Only a downward move lengthens the wall. With pivotMoved.y = 100, the wall's Y2 and
            // the hatch's height both grow by 100; a pivot moved up by 50 gives max(0, −50) = 0,
            // and the wall keeps its length.
            laidOut_.offset(wall, "Y2", lower);
            laidOut_.offset(wallHatch, "Height", lower);
            // The ram follows both the pivot and the change in ram_dy. A pivot 100 lower with
            // ram_dy 40 smaller shifts the guide, its hatch and the ram by 100 − 40 = 60.
            const double ramMoved = pivotMoved.y + (changed.ram_dy - was.ram_dy);
            laidOut_.shift({ramGuide, ramGuideHatch, ram}, {0, ramMoved});
        });
}

// ------------------------------------------------------------------------------- apply

// The ram slides sideways only, centred on its pin; the markers follow the joints.
void crank_shaper_form::apply(const mechanism::Pose &solved) {
    // Half the designed width to the left of the link's ram end keeps the ram centred on its pin.
    // Only its left edge is set, so its height stays as laid out or as the layout callback shifted
    // it.
    const float ramLeft = solved.link.p2.x - design.ram.width / 2;
    ram->setLeft(ramLeft);
    // offsetFrom places each marker's corner kMarkerOffset above and left of its joint; for
    // example, a joint at (4000, 2000) gives (3877, 1877).
    place(leverTipMarker, offsetFrom(solved.lever.p2, kMarkerOffset));
    place(ramPinMarker, offsetFrom(solved.link.p2, kMarkerOffset));
    place(crankPinMarker, offsetFrom(solved.crank.p2, kMarkerOffset));
}

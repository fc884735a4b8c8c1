// The Whitworth screen: its layout table, bindings and apply(pose).
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/whitworth_form.h"

#include "screens/kit/place.h"
#include "screens/kit/screen_buttons.h"

#include <algorithm>

using namespace framework;
using namespace kit;
namespace mechanism = kinematics::whitworth;

// ------------------------------------------------------------------------ layout table

//: The window's title, left as the form's name in Chinese; in English it names the screen.
whitworth_form::whitworth_form()
    : QuickReturnForm(QStringLiteral("whitworth_form"), {.caption = tr("Form1"),
                                                         .backColor = rgb(255, 192, 192),
                                                         .client = {9480, 6795},
                                                         .autoRedraw = true}) {
    const QColor blue = rgb(0, 0, 255);
    const ShapeControl::Style outline = {};
    const ShapeControl::Style ring = {.kind = ShapeControl::Circle};
    const ShapeControl::Style pin = {
        .kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid, .fillColor = blue};

    Parts parts{};

    // Narrower than the other screens' phase buttons: its English caption is a shorter word.
    parts.phaseButton = button("Command3", {6720, 4200, 1335, 735}, tr("相位"), ming(27.75));
    parts.tickTimer = timer("Timer1");
    parts.runButton = button("Command2", {3840, 4200, 2535, 735}, runCaption(), ming(27.75));
    parts.backButton = button("Command1", {3840, 5280, 2415, 735}, tr("結束"), ming(27.75));
    auto *wallHatch =
        shape("Shape12", {3720, 2520, 372, 1092},
              {.fillStyle = ShapeControl::UpwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    auto *wall = line("Line7", {3720, 2520, 3720, 3600});
    shape("Shape11", {3360, 3050, 372, 372}, outline);
    auto *leverPivotBlock = shape("Shape10", {3360, 2640, 372, 372}, outline);
    shape("Shape9", {3180, 3060, 372, 372}, ring);
    auto *leverPivotRing = shape("Shape8", {3172, 2622, 372, 372}, ring);
    auto *leverPivotPin = shape("Shape7", {3232, 2682, 252, 252}, pin);
    shape("Shape6", {3240, 3120, 252, 252}, pin);
    auto *ramGuideHatch =
        shape("Shape5", {5160, 3054, 4332, 612},
              {.fillStyle = ShapeControl::DownwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    auto *ramGuide = line("Line6", {5040, 3054, 9600, 3054});
    ramPin = shape("Shape4", boxOf(design.ram_pin_figure), pin);
    ram = shape("Shape3", boxOf(design.ram),
                {.fillStyle = ShapeControl::Solid, .fillColor = rgb(128, 255, 128)});
    linkPin = shape("Shape2", boxOf(design.link_pin_figure), pin);
    crankPin = shape("Shape1", boxOf(design.crank_pin_figure), pin);
    parts.block = line("Line3", ends(design.block), {.width = 20});
    parts.link =
        line("Line5", ends(mechanism::linkOf(design)), {.color = rgb(255, 0, 0), .width = 5});
    parts.lever =
        line("Line4", ends(mechanism::leverOf(design)), {.color = rgb(255, 255, 0), .width = 5});
    parts.crank =
        line("Line2", ends(mechanism::crankOf(design)), {.color = rgb(255, 0, 255), .width = 5});
    frame =
        line("Line1", ends(mechanism::frameOf(design)), {.borderStyle = LineControl::Invisible});

    // ------------------------------------------------------------------------ bindings

    laidOut_.keep({leverPivotBlock, leverPivotRing, leverPivotPin, ramGuideHatch, ramGuide, frame,
                   wall, wallHatch});
    bindMechanism(
        parts, design, layout, pose, [this](const mechanism::Pose &solved) { apply(solved); },
        {ramPin, ram, linkPin, crankPin},
        [=, this](const mechanism::Layout &changed) {
            // The lever pivot, its pin and bearing, and the frame's end go where the distance
            // between the centres puts the pivot; the ram runs level with it on its guide.
            const mechanism::Layout was = mechanism::measure(design);
            const kinematics::Vec pivotMoved{double(changed.lever_pivot.x) - was.lever_pivot.x,
                                             double(changed.lever_pivot.y) - was.lever_pivot.y};
            laidOut_.shift({leverPivotBlock, leverPivotRing, leverPivotPin}, pivotMoved);
            laidOut_.offset(frame, "X1", pivotMoved.x);
            laidOut_.offset(frame, "Y1", pivotMoved.y);
            laidOut_.shift({ramGuideHatch, ramGuide}, {0, pivotMoved.y});
            // The wall both bearings stand against reaches up past the pivot, as laid out.
            const double higher = std::max(0.0, -pivotMoved.y);
            laidOut_.offset(wall, "Y1", -higher);
            laidOut_.offset(wallHatch, "Top", -higher);
            laidOut_.offset(wallHatch, "Height", higher);
        });
}

// ------------------------------------------------------------------------------- apply

// Each figure is centred on its joint by its own size; the ram and its pin move sideways only,
// since the link's far end never leaves the pivot's height.
void whitworth_form::apply(const mechanism::Pose &solved) {
    place(crankPin, centredOn(solved.crank.p2, sizeOf(design.crank_pin_figure)));
    place(linkPin, centredOn(solved.link.p1, sizeOf(design.link_pin_figure)));
    place(ram, centredOn(solved.link.p2, sizeOf(design.ram)));
    place(ramPin, centredOn(solved.link.p2, sizeOf(design.ram_pin_figure)));
}

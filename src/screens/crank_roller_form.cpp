// The crank-rocker screen: its layout table.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/crank_roller_form.h"

#include "screens/kit/place.h"
#include "screens/kit/screen_buttons.h"

using namespace framework;
using namespace kit;
using kinematics::four_bar::couplerOf, kinematics::four_bar::crankOf,
    kinematics::four_bar::followerOf;

// ------------------------------------------------------------------------ layout table

crank_roller_form::crank_roller_form()
    : FourBarForm(QStringLiteral("crank_roller_form"), {.caption = tr("曲柄搖桿機構"),
                                                        .backColor = rgb(255, 192, 192),
                                                        .client = {8145, 6030},
                                                        .autoRedraw = true}) {
    const ShapeControl::Style pin{.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid};
    const ShapeControl::Style bearing{.kind = ShapeControl::Circle};
    const auto &design = kinematics::four_bar::kCrankRocker;
    Parts parts{};

    parts.phaseButton = button("Command3", {5520, 360, 1815, 735}, tr("相位"), ming(27.75));
    parts.backButton = button("Command2", {360, 360, 1215, 735}, tr("結束"), ming(24));
    parts.tickTimer = timer("Timer1");
    parts.runButton = button("Command1", {2400, 360, 2415, 735}, runCaption(), ming(24));
    parts.runButton->setMousePointer(CommandButton::IconPointer);
    parts.ground = line("Line1", {1440, 4800, 6120, 4800});
    parts.groundHatch =
        shape("Shape9", {1440, 4800, 4695, 495},
              {.fillStyle = ShapeControl::UpwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    parts.followerBlock = shape("Shape4", {4500, 4440, 495, 375});
    parts.followerPivotPin = shape("Shape8", {4620, 4320, 255, 255}, pin);
    parts.crankPin = shape("Shape1", boxOf(design.crank_pin_figure), pin);
    shape("Shape7", {2100, 4320, 255, 255}, pin);
    parts.followerBearing = shape("Shape6", {4440, 4200, 615, 495}, bearing);
    shape("Shape5", {1920, 4200, 615, 495}, bearing);
    shape("Shape3", {1980, 4440, 495, 375});
    parts.followerPin = shape("Shape2", boxOf(design.follower_pin_figure), pin);
    parts.follower = line("Line4", ends(followerOf(design)), {.color = rgb(0, 255, 0), .width = 5});
    parts.coupler = line("Line3", ends(couplerOf(design)), {.color = rgb(255, 0, 255), .width = 5});
    parts.crank = line("Line2", ends(crankOf(design)), {.color = rgb(255, 255, 0), .width = 5});

    // The crank pin always stays left of the rocker pivot, so the acute angle at the rocker
    // pivot is the only one the solve needs. Every start turns on from the layout's crank
    // angle, wherever a pause or the pointer left the crank.
    bindLinkage(parts, design, Restart::FromDesign);
}

// The drag-link screen: its layout table.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/drag_link_form.h"

#include "screens/kit/place.h"
#include "screens/kit/screen_buttons.h"

using namespace framework;
using namespace kit;
using kinematics::four_bar::couplerOf, kinematics::four_bar::crankOf,
    kinematics::four_bar::followerOf;

// ------------------------------------------------------------------------ layout table

drag_link_form::drag_link_form()
    : FourBarForm(QStringLiteral("drag_link_form"), {.caption = tr("牽桿機構"),
                                                     .backColor = rgb(255, 192, 192),
                                                     .client = {8145, 6030},
                                                     .autoRedraw = true}) {
    const ShapeControl::Style pin{.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid};
    const ShapeControl::Style bearing{.kind = ShapeControl::Circle};
    const auto &design = kinematics::four_bar::kDragLink;
    Parts parts{};

    // Narrower than the other screens' phase buttons: its English caption is a shorter word.
    parts.phaseButton = button("Command3", {360, 1320, 1215, 615}, tr("相位"), ming(24));
    parts.backButton = button("Command2", {360, 2520, 1215, 615}, tr("結束"), ming(24));
    parts.tickTimer = timer("Timer1");
    parts.runButton = button("Command1", {360, 240, 2415, 735}, runCaption(), ming(24));
    parts.runButton->setMousePointer(CommandButton::IconPointer);
    parts.ground = line("Line1", {1440, 3960, 6120, 3960});
    parts.groundHatch =
        shape("Shape9", {1440, 3960, 4695, 495},
              {.fillStyle = ShapeControl::UpwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    parts.followerBlock = shape("Shape4", {4500, 3600, 495, 375});
    parts.followerPivotPin = shape("Shape8", {4620, 3480, 255, 255}, pin);
    parts.crankPin = shape("Shape1", boxOf(design.crank_pin_figure), pin);
    shape("Shape7", {3360, 3480, 255, 255}, pin);
    parts.followerBearing = shape("Shape6", {4440, 3360, 615, 495}, bearing);
    shape("Shape5", {3180, 3360, 615, 495}, bearing);
    shape("Shape3", {3240, 3600, 495, 375});
    parts.followerPin = shape("Shape2", boxOf(design.follower_pin_figure), pin);
    parts.follower =
        line("Line4", ends(followerOf(design)), {.color = rgb(128, 128, 0), .width = 5});
    parts.coupler = line("Line3", ends(couplerOf(design)), {.color = rgb(128, 0, 0), .width = 5});
    parts.crank = line("Line2", ends(crankOf(design)), {.color = rgb(0, 255, 0), .width = 5});

    // The crank pin swings past the follower pivot on the right; there the angle at the
    // follower pivot between ground and diagonal is obtuse. A start after a pause or a drag
    // turns on from where the crank is.
    bindLinkage(parts, design, Restart::FromWhereItIs);
}

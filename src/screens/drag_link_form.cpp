// The drag-link screen: its layout table.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/drag_link_form.h"

#include "framework/screen_buttons.h"

using namespace framework;

// ------------------------------------------------------------------------ layout table

drag_link_form::drag_link_form()
    : FourBarForm(QStringLiteral("drag_link_form"), {.caption = tr("牽桿機構"),
                                                     .backColor = rgb(255, 192, 192),
                                                     .client = {8145, 6030},
                                                     .autoRedraw = true}) {
    const ShapeControl::Style pin{.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid};
    const ShapeControl::Style bearing{.kind = ShapeControl::Circle};
    Parts parts{};

    // Narrower than the other screens' phase buttons: its English caption is a shorter word.
    parts.phaseButton = button("Command3", {360, 1320, 1215, 615}, tr("相位"), ming(24));
    parts.backButton = button("Command2", {360, 2520, 1215, 615}, tr("結束"), ming(24));
    parts.tickTimer = timer("Timer1");
    parts.runButton = button("Command1", {360, 240, 2415, 735}, runCaption(), ming(24));
    parts.runButton->setMousePointer(CommandButton::IconPointer);
    line("Line1", {1440, 3960, 6120, 3960});
    shape("Shape9", {1440, 3960, 4695, 495},
          {.fillStyle = ShapeControl::UpwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    shape("Shape4", {4500, 3600, 495, 375});
    shape("Shape8", {4620, 3480, 255, 255}, pin);
    parts.crankPin = shape("Shape1", {2760, 1560, 250, 250}, pin);
    shape("Shape7", {3360, 3480, 255, 255}, pin);
    shape("Shape6", {4440, 3360, 615, 495}, bearing);
    shape("Shape5", {3180, 3360, 615, 495}, bearing);
    shape("Shape3", {3240, 3600, 495, 375});
    parts.followerPin = shape("Shape2", {6120, 1080, 255, 255}, pin);
    parts.follower =
        line("Line4", {6255, 1200, 4755, 3600}, {.color = rgb(128, 128, 0), .width = 5});
    parts.coupler = line("Line3", {2880, 1680, 6240, 1200}, {.color = rgb(128, 0, 0), .width = 5});
    parts.crank = line("Line2", {3480, 3600, 2880, 1680}, {.color = rgb(0, 255, 0), .width = 5});

    // The crank pin swings past the follower pivot on the right; there the angle at the
    // follower pivot between ground and diagonal is obtuse. A start after a pause or a drag
    // turns on from where the crank is.
    bindLinkage(parts, kinematics::four_bar::Branch::ObtuseBeyondPivot, Restart::FromWhereItIs);
}

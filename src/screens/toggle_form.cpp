// The toggle press screen: its layout table, bindings and apply(pose).
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/toggle_form.h"

#include "screens/kit/fit.h"
#include "screens/kit/place.h"
#include "screens/kit/screen_buttons.h"

#include <cmath>

using namespace framework;
using namespace kit;
namespace mechanism = kinematics::toggle;

namespace {
const QColor kPinBlue = rgb(0, 0, 255);
const QColor kGreen = rgb(0, 255, 0);

// The plate stands this far above the lever's midpoint.
constexpr float kPlateAboveD = 100;
// The workpiece keeps its girth as it is squeezed: width and height always add up to twice
// its laid-out diameter of 732.
constexpr float kWorkpieceGirth = 1464;

// The workpiece fills the gap from the slider block's right face to the fixed block's face and
// rests on the floor; the narrower the gap, the taller it stands.
kinematics::Box squeezed(const kinematics::toggle::Design &d, kinematics::Point block) {
    kinematics::Box b;
    b.left = block.x + d.block.width;
    b.width = d.fixed_face.p1.x - b.left;
    b.height = kWorkpieceGirth - b.width;
    b.top = d.floor.p1.y - b.height;
    return b;
}

ShapeControl::Style pin(QColor border = kBlack) {
    return {.kind = ShapeControl::Circle,
            .fillStyle = ShapeControl::Solid,
            .fillColor = kPinBlue,
            .borderColor = border};
}
} // namespace

// ------------------------------------------------------------------------ layout table

toggle_form::toggle_form()
    : Form(QStringLiteral("toggle_form"),
           {.caption = tr("toggle"), .backColor = rgb(255, 192, 192), .client = {8415, 6735}}) {
    backButton = button("Command1", {3480, 6000, 1332, 492}, tr("結束"), ming(19.5));
    label("Label3", {6720, 5040, 492, 612}, tr("倍"),
          {.font = ming(22.5), .backStyle = LabelControl::TransparentBack});
    factorLabel = label("Label2", {4920, 5040, 1812, 612}, QString(),
                        {.font = ming(22.5),
                         .borderStyle = LabelControl::SingleBorder,
                         .alignment = LabelControl::Centred});
    label("Label1", {1080, 5160, 3372, 492}, tr("施力放大倍數："), {.font = kai(22.5)});
    workpiece = shape("Shape14", boxOf(design.workpiece),
                      {.kind = ShapeControl::Oval,
                       .fillStyle = ShapeControl::Solid,
                       .fillColor = rgb(0, 192, 192)});
    fixedHatch =
        shape("Shape13", {6360, 3120, 1092, 852},
              {.fillStyle = ShapeControl::DownwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    fixedBack = line("Line12", {7440, 3120, 7440, 4440});
    fixedTop = line("Line11", {6360, 3120, 7440, 3120});
    fixedFace = line("Line10", ends(design.fixed_face));
    floorHatch =
        shape("Shape12", {1080, 3960, 6252, 492},
              {.fillStyle = ShapeControl::DownwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    wallHatch =
        shape("Shape11", {600, 1560, 492, 2892},
              {.fillStyle = ShapeControl::DownwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    floor = line("Line9", ends(design.floor));
    wall = line("Line8", {1080, 1560, 1080, 3960});
    lowerPivotBlock = shape("Shape10", {1380, 3600, 372, 372});
    lowerPivotRing = shape("Shape9", {1380, 3420, 372, 372}, {.kind = ShapeControl::Circle});
    shape("Shape8", {1080, 2580, 492, 372});
    shape("Shape7", {1380, 2580, 372, 372}, {.kind = ShapeControl::Circle});
    sliderPin = shape("Shape6", boxOf(design.slider_pin_figure), pin());
    block = shape("Shape5", boxOf(design.block),
                  {.fillStyle = ShapeControl::Solid, .fillColor = rgb(255, 224, 192)});
    lowerPivotPin = shape("Shape4", {1440, 3480, 252, 252}, pin());
    knee = shape("Shape3", boxOf(design.knee_figure), pin());
    kneeTop = shape("Shape2", boxOf(design.knee_top_figure), pin());
    shape("Shape1", {1440, 2640, 252, 252}, pin(kPinBlue));
    handle = line("Line7", ends(mechanism::handleOf(design)), {.color = kPinBlue, .width = 20});
    plate = line("Line6", ends(design.plate), {.color = kGreen, .width = 20});
    sliderLink = line("Line5", ends(mechanism::sliderLinkOf(design)),
                      {.color = rgb(255, 255, 0), .width = 5});
    lowerLink =
        line("Line4", ends(mechanism::lowerLinkOf(design)), {.color = rgb(255, 0, 0), .width = 5});
    rod = line("Line3", ends(mechanism::rodOf(design)), {.color = rgb(255, 128, 0), .width = 5});
    lever = line("Line2", ends(mechanism::leverOf(design)), {.color = kGreen, .width = 5});
    pivotLine = line("Line1", ends({design.wall_pivot, design.lower_pivot}),
                     {.borderStyle = LineControl::Invisible});

    // ------------------------------------------------------------------------ bindings

    connect(this, &Form::Load, this, &toggle_form::measureLayout);
    // A pointer far along a direction stands for it: the guard then holds or refuses the
    // direction exactly as it does the pointer's.
    leverInput = new kit::HandInput(
        this, {.value = [this] { return kit::InputValue(leverAngle_); },
               .follow = [this](kinematics::Point pointer) { return followPointer(pointer); },
               .pointerFor =
                   [this](double angle) {
                       const kinematics::Point u = layout.wall_pivot;
                       return kinematics::Point{float(u.x + 4000 * std::cos(angle)),
                                                float(u.y + 4000 * std::sin(angle))};
                   }});
    bindBackButton(this, backButton);
    laidOut.keep({lever,     rod,         lowerLink,     sliderLink,     plate,
                  handle,    kneeTop,     knee,          block,          sliderPin,
                  workpiece, factorLabel, lowerPivotPin, lowerPivotRing, lowerPivotBlock,
                  floor,     wall,        fixedFace,     fixedTop,       fixedBack,
                  pivotLine, floorHatch,  wallHatch,     fixedHatch});
}

// ---------------------------------------------------------------------- lengths at load

void toggle_form::measureLayout() {
    described = layout = mechanism::measure(design);
    bed = design;
    const kinematics::Vec e = kinematics::extent(mechanism::leverOf(design));
    leverAngle_ = std::atan2(double(e.y), double(e.x));
}

// ------------------------------------------------------------------------- mouse drive

// A pointer the lever may not point at leaves everything as it was.
bool toggle_form::followPointer(kinematics::Point pointer) {
    const auto angle = mechanism::leverAngleFor(layout, pointer);
    if (!angle)
        return false;
    atRest = false;
    apply(mechanism::solve(layout, *angle));
    return true;
}

// ------------------------------------------------------------------------------ redesign

// The described layout on a press that has not moved yet puts back the picture as laid out;
// any other is solved with the lever where it stands.
bool toggle_form::redesign(const kinematics::AnyLayout &given) {
    const auto *changed = std::get_if<mechanism::Layout>(&given);
    if (!changed)
        return false;
    layout = *changed;
    standBed();
    if (atRest && layout == described)
        laidOut.restore({lever, rod, lowerLink, sliderLink, plate, handle, kneeTop, knee, block,
                         sliderPin, workpiece, factorLabel});
    else
        apply(mechanism::solve(layout, leverAngle_));
    kit::fitMotion(*this, layout, described);
    return true;
}

// G's pin, ring and block follow G; the floor, at G's height as the slider runs, with them, and
// the wall down to it. The fixed block goes as far along as the slider's reach grew with the
// lever, so that the workpiece is squeezed as laid out.
void toggle_form::standBed() {
    const kinematics::Vec g{double(layout.lower_pivot.x) - described.lower_pivot.x,
                            double(layout.lower_pivot.y) - described.lower_pivot.y};
    const double reachGrown = g.x + (layout.lever_len - described.lever_len);
    laidOut.shift({lowerPivotPin, lowerPivotRing, lowerPivotBlock}, g);
    laidOut.offset(pivotLine, "X2", g.x);
    laidOut.offset(pivotLine, "Y2", g.y);
    laidOut.shift({fixedHatch, fixedBack, fixedTop, fixedFace}, {reachGrown, g.y});
    laidOut.shift({floor, floorHatch}, {0, g.y});
    laidOut.offset(floor, "X2", reachGrown);
    laidOut.offset(floorHatch, "Width", reachGrown);
    laidOut.offset(wall, "Y2", g.y);
    laidOut.offset(wallHatch, "Height", g.y);
    bed.floor = barOf(floor);
    bed.fixed_face = barOf(fixedFace);
}

void toggle_form::pointLeverAt(double angle) {
    leverInput->driveTo(angle);
}

// ------------------------------------------------------------------------------- apply

// The workpiece keeps to the gap the block leaves; the factor is shown cut (not rounded) to
// hundredths.
void toggle_form::apply(const mechanism::Pose &pose) {
    place(lever, pose.lever);
    place(rod, pose.rod);
    place(lowerLink, pose.lower_link);
    place(sliderLink, pose.slider_link);
    // The plate stands above D, the rod's top, along the lever.
    const kinematics::Point d = pose.rod.p1;
    const kinematics::Vec plateCentre{d.x, d.y - kPlateAboveD};
    place(plate, laidAlong(plateCentre, kinematics::length(design.plate), pose.lever_angle));
    place(handle, pose.handle);
    place(kneeTop, centredOn(pose.rod.p1, sizeOf(design.knee_top_figure)));
    place(knee, centredOn(pose.rod.p2, sizeOf(design.knee_figure)));
    const kinematics::Point blockCorner = centredOn(pose.slider_link.p2, sizeOf(design.block));
    place(block, blockCorner);
    place(sliderPin, centredOn(pose.slider_link.p2, sizeOf(design.slider_pin_figure)));
    const kinematics::Box piece = squeezed(bed, blockCorner);
    workpiece->setLeft(piece.left);
    workpiece->setWidth(piece.width);
    workpiece->setHeight(piece.height);
    workpiece->setTop(piece.top);
    const double hundredths = std::floor(100 * pose.factor);
    factorLabel->setCaption(numberText(hundredths / 100));
    leverAngle_ = pose.lever_angle;
}

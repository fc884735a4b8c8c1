// The pantograph screen: its layout table, bindings and apply(pose).
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/pantograph_form.h"

#include "screens/kit/fit.h"
#include "screens/kit/place.h"
#include "screens/kit/screen_buttons.h"

#include <algorithm>
#include <cmath>

using namespace framework;
using namespace kit;
namespace mechanism = kinematics::pantograph;

namespace {
const QColor kPinBlue = rgb(0, 0, 255);
const QColor kOrange = rgb(255, 128, 0);
// Pin C's plate sits this far beyond C, going on from B through C.
constexpr double kPlateBeyondC = 100;
} // namespace

// ------------------------------------------------------------------------ layout table

pantograph_form::pantograph_form()
    : Form(QStringLiteral("pantograph_form"), {.caption = tr("pantograph"),
                                               .backColor = rgb(255, 192, 192),
                                               .client = {8280, 6795},
                                               .autoRedraw = true,
                                               .drawWidth = 3}) {
    const ShapeControl::Style pin{
        .kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid, .fillColor = kPinBlue};

    backButton = button("Command2", {4200, 5400, 1332, 492}, tr("結束"), ming(19.5));
    clearButton = button("Command1", {2280, 5400, 1332, 492}, tr("清除"), ming(19.5));
    shape("Shape9", {1530, 3720, 852, 492},
          {.fillStyle = ShapeControl::UpwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    shape("Shape8", {1740, 3240, 372, 492});
    pinC = shape("Shape7", boxOf(design.pin_c_figure), pin);
    plate = line("Line6", ends(design.plate), {.color = kOrange, .width = 20});
    // The two cursor pictures at their own 32 x 32 size, tips at their top-left corners.
    pencil = image("Image2", boxOf(design.pencil), QStringLiteral(":/pencil.png"), false);
    stylus = image("Image1", boxOf(design.stylus), QStringLiteral(":/stylus.png"), false);
    shape("Shape6", {1680, 3065, 492, 372}, {.kind = ShapeControl::Circle});
    pinB = shape("Shape5", boxOf(design.pin_b_figure), pin);
    pinA = shape("Shape2", boxOf(design.pin_a_figure), pin);
    shape("Shape1", {1800, 3120, 252, 252}, pin);
    barOB = line("Line5", ends(mechanism::obOf(design)), {.color = rgb(0, 255, 255), .width = 5});
    barBC = line("Line4", ends(mechanism::bcOf(design)), {.color = rgb(255, 255, 0), .width = 5});
    barAP = line("Line3", ends(mechanism::apOf(design)), {.color = kOrange, .width = 5});
    barOA = line("Line2", ends(mechanism::oaOf(design)), {.color = rgb(0, 255, 0), .width = 5});
    line("Line1", {1440, 3720, 2400, 3720});

    // ------------------------------------------------------------------------ bindings

    connect(this, &Form::Load, this, &pantograph_form::measureLayout);
    connect(this, &Form::MouseDown, this, &pantograph_form::markPointer);
    tracer = design.tracer;
    pen = {design.pencil.left, design.pencil.top};
    tracerInput = new kit::HandInput(
        this, {.value = [this] { return kit::InputValue(tracer); },
               .follow = [this](kinematics::Point pointer) { return followPointer(pointer); },
               .pen = [this] { return pen; }});
    connect(clearButton, &CommandButton::Click, this, &Form::clearTrace);
    bindBackButton(this, backButton);
    laidOut.keep({barOA, pinA, barAP, barOB, pinB, barBC, pinC, plate, stylus, pencil});
}

// ---------------------------------------------------------------------- lengths at load

void pantograph_form::measureLayout() {
    described = layout = mechanism::measure(design);
}

// ------------------------------------------------------------------------ mouse events

// A press of any button marks the pointer.
void pantograph_form::markPointer(int, int, float x, float y) {
    plotPoint({x, y});
}

// Out of reach: the linkage and both pictures keep their last place, and no dot.
bool pantograph_form::followPointer(kinematics::Point pointer) {
    const auto pose = mechanism::solve(layout, pointer);
    if (!pose)
        return false;
    atRest = false;
    apply(*pose);
    return true;
}

// ------------------------------------------------------------------------------ redesign

namespace {
// Where the bars reach the tracer, as a distance from O: the angle at A kept a little inside
// the bounds the solve admits, so that the point stored in single precision is still admitted.
constexpr double kMostCosineAtAHeld = 0.985;

kinematics::Point withinReach(const mechanism::Layout &l, kinematics::Point tracer) {
    const double dx = double(tracer.x) - l.pivot.x, dy = double(tracer.y) - l.pivot.y;
    const double reach = std::hypot(dx, dy);
    const double cosA = std::clamp((l.oa_len * l.oa_len + l.ap_len * l.ap_len - reach * reach) /
                                       (2 * l.oa_len * l.ap_len),
                                   -kMostCosineAtAHeld, kMostCosineAtAHeld);
    const double held =
        std::sqrt(l.oa_len * l.oa_len + l.ap_len * l.ap_len - 2 * l.oa_len * l.ap_len * cosA);
    const double s = reach > 0 ? held / reach : 0;
    const double ux = reach > 0 ? dx * s : held;
    return {kinematics::stored(l.pivot.x + ux), kinematics::stored(l.pivot.y + dy * s)};
}
} // namespace

// The described lengths on a linkage the hand has not moved put back the picture as laid out,
// whose bar BC no solve draws.
bool pantograph_form::redesign(const kinematics::AnyLayout &given) {
    const auto *changed = std::get_if<mechanism::Layout>(&given);
    if (!changed)
        return false;
    std::optional<mechanism::Pose> pose = mechanism::solve(*changed, tracer);
    if (!pose)
        pose = mechanism::solve(*changed, withinReach(*changed, tracer));
    if (!pose)
        return false;
    layout = *changed;
    if (atRest && layout == described) {
        laidOut.restore({barOA, pinA, barAP, barOB, pinB, barBC, pinC, plate, stylus, pencil});
        tracer = design.tracer;
        pen = {design.pencil.left, design.pencil.top};
    } else {
        placeLinkage(*pose);
        stylus->moveTo({tracer.x, tracer.y});
        pencil->moveTo({pen.x, pen.y});
    }
    kit::fitMotion(*this, layout, described);
    return true;
}

// ------------------------------------------------------------------------------- apply

// The stylus' tip at the pointer and the pencil's at the pen point, each leaving a dot.
void pantograph_form::apply(const mechanism::Pose &pose) {
    placeLinkage(pose);
    const QPointF tracerAt(tracer.x, tracer.y), penAt(pen.x, pen.y);
    stylus->moveTo(tracerAt);
    plotPoint(tracerAt);
    pencil->moveTo(penAt);
    plotPoint(penAt);
    emit traced(pose.tracer.x, pose.tracer.y, pose.pen.x, pose.pen.y);
}

void pantograph_form::placeLinkage(const mechanism::Pose &pose) {
    place(barOA, pose.oa);
    place(pinA, centredOn(pose.oa.p2, sizeOf(design.pin_a_figure)));
    place(barAP, pose.ap);
    place(barOB, pose.ob);
    place(pinB, centredOn(pose.ob.p2, sizeOf(design.pin_b_figure)));
    place(barBC, pose.bc);
    place(pinC, centredOn(pose.bc.p2, sizeOf(design.pin_c_figure)));
    // The plate lies across the long bar beyond C, parallel to it: from B along BC, which
    // runs as OA does.
    const double toPlate = layout.bc_len + kPlateBeyondC;
    const kinematics::Vec plateCentre{pose.bc.p1.x + toPlate * std::cos(pose.theta_oa),
                                      pose.bc.p1.y + toPlate * std::sin(pose.theta_oa)};
    place(plate, laidAlong(plateCentre, kinematics::length(design.plate), pose.theta_ap));
    tracer = pose.tracer;
    pen = pose.pen;
}

// The crank-slider screen: its layout table, bindings, speed and apply(pose).
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/crank_slider_form.h"

#include "analysis/cycle.h"
#include "kinematics/pace.h"
#include "screens/kit/fit.h"
#include "screens/kit/place.h"
#include "screens/kit/screen_buttons.h"

#include <cmath>
#include <numbers>

using namespace framework;
using namespace kit;
namespace mechanism = kinematics::crank_slider;
namespace pace = kinematics::pace;

namespace {
// The crank pin's figure sits this far up and left of the pin; the slider block's left side
// this far left of the slider pin, and the slider pin's figure half its 240 twips. Each is
// subtracted from a single-precision end in single precision, as the figures store it.
constexpr double kCrankPinOffset = 120;
constexpr float kBlockLeftOfPin = 360;
constexpr float kSliderPinLeftOfPin = 120;
} // namespace

// ------------------------------------------------------------------------ layout table

crank_slider_form::crank_slider_form()
    : Form(QStringLiteral("crank_slider_form"), {.caption = tr("曲柄滑塊機構"),
                                                 .backColor = rgb(255, 192, 192),
                                                 .client = {8490, 5190},
                                                 .autoRedraw = true}) {
    phaseButton = button("Command3", {3720, 360, 1935, 975}, tr("相位"), ming(27.75));
    backButton = button("Command2", {240, 1680, 1215, 975}, tr("結束"), ming(24));
    speedBar = hscroll("HScroll1", {6120, 600, 1935, 375}, {.min = 0, .max = 60, .value = 0});
    auto *unusedBar = vscroll("VScroll1", {840, 2160, 255, 30}, {});
    tickTimer = timer("Timer1");
    runButton = button("Command1", {240, 360, 3015, 975}, runCaption(), ming(24));
    sliderPin = shape("Shape7", boxOf(design.slider_pin_figure),
                      {.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid});
    speedLabel = label("Label1", {6120, 1440, 1935, 615}, QStringLiteral("       rpm"),
                       {.font = ming(24), .borderStyle = LabelControl::SingleBorder});
    shape("Shape6", {1920, 3600, 240, 240},
          {.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid});
    guide = line("Line3", {240, 4080, 7680, 4080});
    guideHatch =
        shape("Shape5", {480, 4080, 6855, 375},
              {.fillStyle = ShapeControl::UpwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    shape("Shape4", {1800, 3480, 495, 495}, {.kind = ShapeControl::Circle});
    shape("Shape3", {1800, 3720, 495, 375});
    sliderBlock = shape("Shape2", boxOf(design.block),
                        {.kind = ShapeControl::RoundedRectangle,
                         .fillStyle = ShapeControl::Solid,
                         .fillColor = kWhite,
                         .borderColor = rgb(0, 192, 192)});
    crankPin = shape("Shape1", boxOf(design.crank_pin_figure),
                     {.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid});
    rod = line("Line2", ends(mechanism::rodOf(design)), {.color = rgb(255, 255, 0), .width = 5});
    crank =
        line("Line1", ends(mechanism::crankOf(design)), {.color = rgb(255, 0, 255), .width = 5});

    setFocusOrder({runButton, unusedBar, speedBar, backButton, phaseButton});

    // ------------------------------------------------------------------------ bindings

    connect(this, &Form::Load, this, &crank_slider_form::measureLayout);
    connect(speedBar, &ScrollBarControl::Change, this, &crank_slider_form::showSpeed);
    // The run button reacts to any mouse button going down on it, and to no key. A tick
    // lets pending events run first, and every start runs at 4 rpm whatever the scroll bar
    // showed.
    drive = new CrankDrive(this,
                           {.runButton = runButton,
                            .runEvent = RunEvent::MouseDown,
                            .timer = tickTimer,
                            .interval = pace::kCrankSliderTickMs,
                            .letEventsRunEachTick = true},
                           {crank->x1(), crank->y1()},
                           {.startAngle = [this] { return mechanism::crankDirection(pose); },
                            .turnTo =
                                [this](double a) {
                                    atRest = false;
                                    apply(mechanism::solve(layout, a));
                                },
                            .afterStart = [this] { startSpeed(); },
                            .speedChosen = [this] { followChosenSpeed(); }});
    bindPhaseButton(this, phaseButton, {{crank, 4}, {rod, 2}});
    bindBackButton(this, backButton);
    laidOut.keep({crank, rod, crankPin, sliderPin, sliderBlock, guide, guideHatch});
}

// ---------------------------------------------------------------------- lengths at load

void crank_slider_form::measureLayout() {
    described = layout = mechanism::measure(design);
    pose = mechanism::restPose(design);
}

// ------------------------------------------------------------------------------ redesign

// The described layout on a linkage that has not moved yet puts back the picture as laid out;
// any other is solved where the crank stands, or, not yet moved, where it is laid out.
std::optional<double> crank_slider_form::shownAngle() const {
    return atRest ? drive->held(mechanism::crankDirection(mechanism::restPose(design)))
                  : drive->angle();
}

bool crank_slider_form::redesign(const kinematics::AnyLayout &given) {
    const auto *changed = std::get_if<mechanism::Layout>(&given);
    if (!changed || !analysis::reach(*changed))
        return false;
    layout = *changed;
    const bool asDescribed = layout == described;
    drive->setReach(asDescribed ? std::nullopt
                                : assembledReach(analysis::reach(layout), [this](double a) {
                                      return finite(mechanism::solve(layout, a).rod);
                                  }));
    // The guide, and the block and pin riding on it, lie the offset below where they were laid.
    laidOut.shift({guide, guideHatch, sliderBlock, sliderPin},
                  {0, layout.offset - described.offset});
    if (atRest && asDescribed) {
        laidOut.restore({crank, rod, crankPin, sliderPin, sliderBlock});
        pose = mechanism::restPose(design);
    } else {
        const double restAngle = mechanism::crankDirection(mechanism::restPose(design));
        apply(mechanism::solve(layout, atRest ? drive->held(restAngle) : drive->angle()));
    }
    kit::fitMotion(*this, layout, described);
    return true;
}

// ------------------------------------------------------------------------------- speed

void crank_slider_form::showSpeed() {
    const int v = speedBar->value();
    if (!followingChosenSpeed)
        drive->setStep(pace::crankSliderStep(v));
    speedLabel->setCaption(QStringLiteral("  ") + numberText(v) + QStringLiteral("  rpm"));
}

// Every start runs at 4 rpm. With the bar at 4 already its step is usually the one for 4, but
// not after a speed chosen in the analysis window between 3.5 and 4.5 rpm, which left the bar
// at 4 too.
void crank_slider_form::startSpeed() {
    speedBar->setControlValue(pace::kCrankSliderStartRpm);
    drive->setStep(pace::crankSliderStep(pace::kCrankSliderStartRpm));
}

// A speed chosen from outside, in any tenth of an rpm: the bar and its label show the nearest
// whole rpm they can, and the bar's Change leaves the exact step chosen as it is.
void crank_slider_form::followChosenSpeed() {
    // Taken to a millionth first: half an rpm, through radians a tick and back, comes out a
    // hair under a half and would round down to a crank standing still.
    const double rpm = std::round(std::fabs(drive->pace()) * 60 / (2 * std::numbers::pi) * 1e6);
    followingChosenSpeed = true;
    speedBar->setControlValue(int(std::lround(rpm / 1e6)));
    followingChosenSpeed = false;
}

// ------------------------------------------------------------------------------- apply

// The rod's far end stays on the guide, and the block and its pin slide sideways only.
void crank_slider_form::apply(const mechanism::Pose &solved) {
    pose = solved;
    place(crank, pose.crank);
    place(rod, pose.rod);
    // The block and the slider pin slide sideways only: their tops stay.
    place(crankPin, offsetFrom(pose.crank.p2, kCrankPinOffset));
    const float sliderPinX = pose.rod.p2.x;
    const float blockLeft = sliderPinX - kBlockLeftOfPin;
    const float sliderPinLeft = sliderPinX - kSliderPinLeftOfPin;
    sliderBlock->setLeft(blockLeft);
    sliderPin->setLeft(sliderPinLeft);
}

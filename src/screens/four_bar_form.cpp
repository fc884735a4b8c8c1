// The four-bar screens' shared bindings, lengths at load and apply(pose).
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/four_bar_form.h"

#include "screens/kit/place.h"
#include "screens/kit/screen_buttons.h"

using namespace framework;
using namespace kit;
namespace mechanism = kinematics::four_bar;

namespace {
// Where the pin figures stand: their top-left corner this far above and left of the joint.
constexpr double kPinOffset = 125;
} // namespace

// ------------------------------------------------------------------------------ bindings

void FourBarForm::bindLinkage(const Parts &parts, const mechanism::Design &design,
                              Restart restart) {
    parts_ = parts;
    designed_ = design;
    restart_ = restart;
    connect(this, &Form::Load, this, &FourBarForm::measureLayout);
    // A restart from where the crank is takes its direction only: the lengths stay those of
    // the layout. Every solve sets the follower a few thousandths of a twip off the exact
    // solution (its half turn is 3.14159), and lengths taken afresh from the solved joints at
    // each start would add those errors up, the coupler growing by some four twips every
    // thousand starts.
    drive_ =
        driveAtCommonPace(this, parts.runButton, parts.tickTimer, parts.crank,
                          {.startAngle =
                               [this] {
                                   return mechanism::crankDirection(
                                       restart_ == Restart::FromDesign ? design_ : pose_);
                               },
                           .turnTo = [this](double a) { apply(mechanism::solve(layout_, a)); }});
    bindPhaseButton(this, parts.phaseButton,
                    {{parts.crank, 2}, {parts.coupler, 4}, {parts.follower, 6}});
    bindBackButton(this, parts.backButton);
}

// ---------------------------------------------------------------------- lengths at load

// The lengths are taken once, from the design, and kept while the screen is open.
void FourBarForm::measureLayout() {
    layout_ = mechanism::measure(designed_);
    design_ = pose_ = mechanism::restPose(designed_);
}

// ------------------------------------------------------------------------------- apply

void FourBarForm::apply(const mechanism::Pose &pose) {
    pose_ = pose;
    place(parts_.crank, pose.crank);
    place(parts_.coupler, pose.coupler);
    place(parts_.crankPin, offsetFrom(pose.crank.p2, kPinOffset));
    place(parts_.follower, pose.follower);
    place(parts_.followerPin, offsetFrom(pose.follower.p1, kPinOffset));
}

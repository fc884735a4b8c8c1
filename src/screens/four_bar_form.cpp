// The four-bar screens' shared bindings, lengths at load and apply(pose).
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/four_bar_form.h"

#include "analysis/cycle.h"
#include "screens/kit/fit.h"
#include "screens/kit/place.h"
#include "screens/kit/screen_buttons.h"

#include <algorithm>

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
    drive_ = driveAtCommonPace(this, parts.runButton, parts.tickTimer, parts.crank,
                               {.startAngle =
                                    [this] {
                                        return mechanism::crankDirection(
                                            restart_ == Restart::FromDesign ? design_ : pose_);
                                    },
                                .turnTo =
                                    [this](double a) {
                                        atRest_ = false;
                                        apply(mechanism::solve(layout_, a));
                                    }});
    bindPhaseButton(this, parts.phaseButton,
                    {{parts.crank, 2}, {parts.coupler, 4}, {parts.follower, 6}});
    bindBackButton(this, parts.backButton);
    laidOut_.keep({parts.crank, parts.coupler, parts.follower, parts.crankPin, parts.followerPin,
                   parts.followerBearing, parts.followerPivotPin, parts.followerBlock, parts.ground,
                   parts.groundHatch});
}

// ---------------------------------------------------------------------- lengths at load

// The lengths are taken once, from the design, and kept while the screen is open.
void FourBarForm::measureLayout() {
    described_ = layout_ = mechanism::measure(designed_);
    design_ = pose_ = mechanism::restPose(designed_);
}

// ------------------------------------------------------------------------------ redesign

std::optional<double> FourBarForm::shownAngle() const {
    return atRest_ ? drive_->held(mechanism::crankDirection(design_)) : drive_->angle();
}

// The described layout on a linkage that has not moved yet puts back the picture as laid out,
// which no solve gives to the last bit; any other is solved where the crank stands, or, not
// yet moved, where it is laid out.
bool FourBarForm::redesign(const kinematics::AnyLayout &layout) {
    const auto *changed = std::get_if<mechanism::Layout>(&layout);
    if (!changed || !analysis::reach(*changed))
        return false;
    layout_ = *changed;
    const bool described = layout_ == described_;
    drive_->setReach(described ? std::nullopt
                               : assembledReach(analysis::reach(layout_), [this](double a) {
                                     const mechanism::Pose p = mechanism::solve(layout_, a);
                                     return finite(p.coupler) && finite(p.follower);
                                 }));
    standFollowerPivot();
    if (atRest_ && described) {
        laidOut_.restore(
            {parts_.crank, parts_.coupler, parts_.follower, parts_.crankPin, parts_.followerPin});
        pose_ = design_;
    } else {
        apply(mechanism::solve(layout_, atRest_ ? drive_->held(mechanism::crankDirection(design_))
                                                : drive_->angle()));
    }
    kit::fitMotion(*this, layout_, described_);
    return true;
}

// The bearing, pin and block go where the ground's length moved the pivot; the ground drawn
// under them reaches as far beyond it as laid out, or further.
void FourBarForm::standFollowerPivot() {
    const kinematics::Point at = layout_.follower_pivot, was = described_.follower_pivot;
    const kinematics::Vec moved{double(at.x) - was.x, double(at.y) - was.y};
    laidOut_.shift({parts_.followerBearing, parts_.followerPivotPin, parts_.followerBlock}, moved);
    const double longer = std::max(0.0, moved.x);
    laidOut_.offset(parts_.ground, "X2", longer);
    laidOut_.offset(parts_.groundHatch, "Width", longer);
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

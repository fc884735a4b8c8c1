// The quick-return screens' shared bindings and bars.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/quick_return_form.h"

#include "screens/kit/crank_drive.h"
#include "screens/kit/place.h"
#include "screens/kit/screen_buttons.h"

using namespace kit;

void QuickReturnForm::bindDrive(const Parts &parts, const kinematics::quick_return::Bars &pose,
                                std::function<void(double)> turnTo) {
    parts_ = parts;
    // Each start takes the crank's present direction, which also brings the angle back into
    // vector_angle's range after a long run.
    drive_ = driveAtCommonPace(
        this, parts.runButton, parts.tickTimer, parts.crank,
        {.startAngle = [&pose] { return kinematics::quick_return::crankDirection(pose); },
         .turnTo = std::move(turnTo)});
    bindPhaseButton(this, parts.phaseButton, {{parts.crank, 2}, {parts.lever, 6}, {parts.link, 4}});
    bindBackButton(this, parts.backButton);
}

// The crank, lever, block and link at a solved pose, in the order both screens have always
// moved them.
void QuickReturnForm::placeBars(const kinematics::quick_return::Bars &pose) {
    place(parts_.crank, pose.crank);
    place(parts_.lever, pose.lever);
    // The block slides in the lever's slot, so it lies along the lever, centred on the pin.
    place(parts_.block, laidAlong(kinematics::toVec(pose.crank.p2), blockLen_, pose.lever_angle));
    place(parts_.link, pose.link);
}

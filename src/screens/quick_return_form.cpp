// The quick-return screens' shared bindings.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/quick_return_form.h"

#include "kinematics/pace.h"
#include "screens/kit/crank_drive.h"
#include "screens/kit/screen_buttons.h"

using namespace framework;
using namespace kit;

void QuickReturnForm::bindQuickReturn(const Parts &parts,
                                      const kinematics::quick_return::Bars &pose,
                                      std::function<void(double)> turnTo) {
    // Each start takes the crank's present direction, which also brings the angle back into
    // vector_angle's range after a long run.
    new CrankDrive(
        this,
        {.runButton = parts.runButton,
         .runEvent = RunEvent::Click,
         .timer = parts.tickTimer,
         .interval = kinematics::pace::kCrankTickMs,
         .step = kinematics::pace::kCrankStep},
        {parts.crank->x1(), parts.crank->y1()},
        {.startAngle = [&pose] { return kinematics::quick_return::crankDirection(pose); },
         .turnTo = std::move(turnTo)});
    bindPhaseButton(this, parts.phaseButton, {{parts.crank, 2}, {parts.lever, 6}, {parts.link, 4}});
    bindBackButton(this, parts.backButton);
}

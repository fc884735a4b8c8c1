// The Whitworth quick-return mechanism: a long crank turning about a fixed centre carries a
// sliding block round a slotted lever whose pivot sits just above the crank centre, so the
// lever makes full turns, fast on one side and slow on the other. A link from the lever's
// short end, beyond the pivot, drives the ram along a guide level with the pivot.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/whitworth.h"
#include "screens/quick_return_form.h"

class whitworth_form : public QuickReturnForm {
    Q_OBJECT

public:
    whitworth_form();

    // The mechanism as measured at load, for working out its motion without the window.
    const kinematics::whitworth::Layout &mechanismLayout() const { return layout; }

private:
    void apply(const kinematics::whitworth::Pose &pose);

    framework::ShapeControl *ramPin;
    framework::ShapeControl *ram;
    framework::ShapeControl *linkPin;
    framework::ShapeControl *crankPin;
    framework::LineControl *frame;

    kinematics::whitworth::Design design; // as described: the moving bars, pins and ram
    kinematics::whitworth::Layout layout;
    kinematics::whitworth::Pose pose;
};

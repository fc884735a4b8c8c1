// The crank shaper: the quick-return drive of a shaping machine. A crank turning about a
// fixed centre carries a sliding block up and down a slotted lever, which swings about a
// pivot straight below the crank centre; a link from the lever's tip pushes the ram along a
// horizontal guide. The crank is shorter than the distance between the centres, so the
// lever only swings and the ram's return stroke takes about a third of the turn.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/crank_shaper.h"
#include "screens/quick_return_form.h"

class crank_shaper_form : public QuickReturnForm {
    Q_OBJECT

public:
    crank_shaper_form();

    // The mechanism as measured at load, for working out its motion without the window.
    const kinematics::crank_shaper::Layout &mechanismLayout() const { return layout; }

private:
    void apply(const kinematics::crank_shaper::Pose &pose);

    framework::ShapeControl *crankPinMarker;
    framework::ShapeControl *ramPinMarker;
    framework::ShapeControl *leverTipMarker;
    framework::ShapeControl *ram;
    framework::LineControl *frame;

    kinematics::crank_shaper::Design design; // as described: the moving bars, pins and ram
    kinematics::crank_shaper::Layout layout;
    kinematics::crank_shaper::Pose pose;
};

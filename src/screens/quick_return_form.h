// What the crank shaper and Whitworth screens share: both turn a crank that slides a block along
// a slotted lever, and the lever drives a ram through a link. Each screen lays out its own
// controls and solves its own mechanism; the crank drive, the phase and back buttons and the
// colours the phase stamps its bars in are the same for both.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/form.h"
#include "framework/items.h"
#include "kinematics/quick_return.h"

#include <functional>

class QuickReturnForm : public Form {
    Q_OBJECT

public:
    using Form::Form;

protected:
    struct Parts {
        framework::CommandButton *runButton, *phaseButton, *backButton;
        framework::TimerControl *tickTimer;
        framework::LineControl *crank, *lever, *link;
    };

    // Binds the buttons and the crank drive. Each start takes the crank's direction from the
    // pose the screen holds (`pose`, which must outlive the drive), and each step turns the
    // crank to an angle through `turnTo`.
    void bindQuickReturn(const Parts &parts, const kinematics::quick_return::Bars &pose,
                         std::function<void(double)> turnTo);
};

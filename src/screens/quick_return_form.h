// What the crank shaper and Whitworth screens share: both turn a crank that slides a block along
// a slotted lever, and the lever drives a ram through a link. Each screen lays out its own
// controls and solves its own mechanism; the crank drive, the phase and back buttons, the
// colours the phase stamps its bars in and the placing of the four shared bars are the same
// for both.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/form.h"
#include "framework/line_control.h"
#include "kinematics/quick_return.h"
#include "screens/kit/mechanism_input.h"

#include <functional>
#include <type_traits>

class QuickReturnForm : public Form, public kit::MechanismScreen {
    Q_OBJECT
    Q_INTERFACES(kit::MechanismScreen)

public:
    using Form::Form;

    // The crank drive.
    kit::MechanismInput *input() const override { return drive_; }

protected:
    struct Parts {
        framework::CommandButton *runButton, *phaseButton, *backButton;
        framework::TimerControl *tickTimer;
        framework::LineControl *crank, *block, *lever, *link;
    };

    // Binds the screen to its mechanism, whose design, layout and pose the screen holds (and
    // which must outlive it): the lengths are measured from the design at load, each start
    // takes the crank's direction from the pose, and each step solves the layout at the
    // crank's angle, keeps the pose, places the three shared bars on its joints and the block
    // along the lever, and lets `show` place the screen's own figures.
    template <class Design, class Layout, class Pose>
    void bindMechanism(const Parts &parts, const Design &design, Layout &layout, Pose &pose,
                       std::type_identity_t<std::function<void(const Pose &)>> show) {
        connect(this, &Form::Load, this, [this, &design, &layout, &pose] {
            layout = measure(design);
            pose = restPose(design);
            blockLen_ = kinematics::length(design.block);
        });
        bindDrive(parts, pose, [this, &layout, &pose, show = std::move(show)](double angle) {
            pose = solve(layout, angle);
            placeBars(pose);
            show(pose);
        });
    }

private:
    void bindDrive(const Parts &parts, const kinematics::quick_return::Bars &pose,
                   std::function<void(double)> turnTo);
    void placeBars(const kinematics::quick_return::Bars &pose);

    Parts parts_{};
    double blockLen_ = 0; // the sliding block's, as designed
    kit::MechanismInput *drive_ = nullptr;
};

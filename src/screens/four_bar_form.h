// What the crank-rocker and drag-link screens share: both animate the same four-bar linkage,
// laid out differently and assembled on different branches. Each screen lays out its own
// controls and binds them here; the lengths at load, the crank drive, the phase and back
// buttons and the writing of a solved pose are the same for both.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/form.h"
#include "kinematics/four_bar.h"
#include "screens/kit/crank_drive.h"
#include "screens/kit/laid_out.h"

class FourBarForm : public Form, public kit::MechanismScreen {
    Q_OBJECT
    Q_INTERFACES(kit::MechanismScreen)

public:
    using Form::Form;

    // The linkage as measured at load, for working out its motion over a whole turn.
    const kinematics::four_bar::Layout &mechanismLayout() const { return layout_; }
    // The crank drive.
    kit::MechanismInput *input() const override { return drive_; }
    std::optional<double> shownAngle() const override;
    // A four-bar's layout, changed or as described: the follower pivot and its bearing stand
    // where the ground's length puts them, and the crank turns on from where it stands, held
    // within what the new lengths let it reach.
    bool redesign(const kinematics::AnyLayout &layout) override;

protected:
    // Where a start turns on from.
    enum class Restart {
        FromDesign,    // the crank's direction as laid out, wherever it stands now
        FromWhereItIs, // the crank's direction as it stands
    };

    struct Parts {
        framework::CommandButton *runButton, *phaseButton, *backButton;
        framework::TimerControl *tickTimer;
        framework::LineControl *crank, *coupler, *follower;
        framework::ShapeControl *crankPin, *followerPin;
        // What stands on the follower pivot: its bearing, pin and block, which a changed
        // ground's length moves with it.
        framework::ShapeControl *followerBearing, *followerPivotPin, *followerBlock;
        // The ground both pivots stand on, which a longer ground stretches.
        framework::LineControl *ground;
        framework::ShapeControl *groundHatch;
    };

    void bindLinkage(const Parts &parts, const kinematics::four_bar::Design &design,
                     Restart restart);

private slots:
    void measureLayout();

private:
    void apply(const kinematics::four_bar::Pose &pose);
    void standFollowerPivot();

    Parts parts_{};
    kinematics::four_bar::Design designed_;
    Restart restart_ = Restart::FromDesign;
    kit::CrankDrive *drive_ = nullptr;
    kinematics::four_bar::Layout layout_;
    kinematics::four_bar::Pose design_; // the pose as designed
    kinematics::four_bar::Pose pose_;
    kinematics::four_bar::Layout described_; // as measured at load
    kit::LaidOut laidOut_;
    bool atRest_ = true; // nothing has moved the linkage since load
};

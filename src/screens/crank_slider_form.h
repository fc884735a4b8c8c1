// The crank-slider: a crank turning about a fixed pivot drives, through the connecting rod,
// a slider block along a horizontal guide. The crank turns at the speed set on the scroll
// bar in revolutions per minute, or points at the pointer while the right button is held.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/form.h"
#include "kinematics/crank_slider.h"
#include "screens/kit/crank_drive.h"
#include "screens/kit/laid_out.h"
#include "screens/kit/mechanism_input.h"

class crank_slider_form : public Form, public kit::MechanismScreen {
    Q_OBJECT
    Q_INTERFACES(kit::MechanismScreen)

public:
    crank_slider_form();

    // The mechanism as measured at load, for working out its motion over a whole turn.
    const kinematics::crank_slider::Layout &mechanismLayout() const { return layout; }
    // The crank drive.
    kit::MechanismInput *input() const override { return drive; }
    std::optional<double> shownAngle() const override;
    // A crank-slider's layout, changed or as described: the guide, the block and its pin stand
    // at the guide's offset, and the crank turns on from where it stands, held within what
    // the new lengths let it reach.
    bool redesign(const kinematics::AnyLayout &layout) override;

private slots:
    void measureLayout();
    void showSpeed();

private:
    void startSpeed();
    void followChosenSpeed();
    void apply(const kinematics::crank_slider::Pose &pose);

    framework::CommandButton *phaseButton;
    framework::CommandButton *backButton;
    framework::ScrollBarControl *speedBar;
    framework::TimerControl *tickTimer;
    framework::CommandButton *runButton;
    framework::ShapeControl *sliderPin;
    framework::LabelControl *speedLabel;
    framework::ShapeControl *sliderBlock;
    framework::ShapeControl *crankPin;
    framework::LineControl *rod;
    framework::LineControl *crank;
    framework::LineControl *guide;
    framework::ShapeControl *guideHatch;

    kit::CrankDrive *drive = nullptr;
    bool followingChosenSpeed = false;       // the bar is moved to show a speed chosen elsewhere
    kinematics::crank_slider::Design design; // as described: the moving bars and pins
    kinematics::crank_slider::Layout layout;
    kinematics::crank_slider::Pose pose;
    kinematics::crank_slider::Layout described; // as measured at load
    kit::LaidOut laidOut;
    bool atRest = true; // nothing has moved the linkage since load
};

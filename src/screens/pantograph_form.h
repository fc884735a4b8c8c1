// The pantograph: a parallelogram linkage about one fixed pivot O. The tracer point P at the
// end of the long bar follows the pointer while the right button is held, and the pen point
// Q on the bar BC, on the line from O to P, draws the same path reduced about O. Each
// accepted pointer position leaves a dot at the pointer and a dot at the pen point.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/form.h"
#include "kinematics/pantograph.h"
#include "screens/kit/hand_input.h"
#include "screens/kit/laid_out.h"

class pantograph_form : public Form, public kit::MechanismScreen {
    Q_OBJECT
    Q_INTERFACES(kit::MechanismScreen)

public:
    pantograph_form();

    // The mechanism as measured at load, for working out its motion without the window.
    const kinematics::pantograph::Layout &mechanismLayout() const { return layout; }
    // The tracer P, moved by hand only; its pen is Q.
    kit::MechanismInput *input() const override { return tracerInput; }
    // The bars' lengths, changed or as described: the linkage laid out again about O with the
    // tracer where it stands, or, beyond the new bars' reach, as near it as they reach along
    // the line from O. It leaves no dot: only the hand draws.
    bool redesign(const kinematics::AnyLayout &layout) override;

signals:
    // After every accepted pointer position: the tracer point P and the pen point Q, in twips.
    void traced(double tracerX, double tracerY, double penX, double penY);

private slots:
    void measureLayout();
    void markPointer(int button, int shift, float x, float y);

private:
    bool followPointer(kinematics::Point pointer);
    void apply(const kinematics::pantograph::Pose &pose);
    void placeLinkage(const kinematics::pantograph::Pose &pose);

    framework::CommandButton *backButton;
    framework::CommandButton *clearButton;
    framework::ShapeControl *pinC;
    framework::LineControl *plate;
    framework::ImageControl *pencil;
    framework::ImageControl *stylus;
    framework::ShapeControl *pinB;
    framework::ShapeControl *pinA;
    framework::LineControl *barOB;
    framework::LineControl *barBC;
    framework::LineControl *barAP;
    framework::LineControl *barOA;

    kinematics::pantograph::Design design; // as described: the moving bars, pins and pictures
    kinematics::pantograph::Layout layout;
    kinematics::pantograph::Layout described; // as measured at load
    kit::LaidOut laidOut;
    bool atRest = true; // the hand has not moved the tracer since load
    kit::HandInput *tracerInput = nullptr;
    // Where the tracer and the pen stand: as laid out until the first accepted pointer.
    kinematics::Point tracer;
    kinematics::Vec pen;
};

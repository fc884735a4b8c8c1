// The toggle press: a hand lever about the wall pivot U carries, at its midpoint D, a rod
// hanging down to the knee J of a toggle whose lower link turns about G below U and whose
// slider link pushes a block along the floor. As the lever comes down toward the level
// the toggle straightens, the block squeezes the workpiece against the fixed block, and
// the label shows the force amplification factor. The lever points from U at the pointer
// while the right button is held.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/form.h"
#include "kinematics/toggle.h"
#include "screens/kit/hand_input.h"
#include "screens/kit/laid_out.h"

class toggle_form : public Form, public kit::MechanismScreen {
    Q_OBJECT
    Q_INTERFACES(kit::MechanismScreen)

public:
    toggle_form();

    // The mechanism as measured at load, for working out its motion without the window.
    const kinematics::toggle::Layout &mechanismLayout() const { return layout; }
    // The lever's direction from U as it stands, radians above the level (negative).
    double leverAngle() const { return leverAngle_; }
    // Points the lever in a direction as a right-button drag pointing there would: a direction
    // the lever may not take leaves everything as it was.
    void pointLeverAt(double angle);
    // The lever, moved by hand only; its value is leverAngle().
    kit::MechanismInput *input() const override { return leverInput; }
    // The press's layout, changed or as described: G and what stands on it go where the rod's
    // length puts it, the floor and the fixed block with it, the fixed block as far beyond the
    // slider's reach as laid out; the lever keeps its angle.
    bool redesign(const kinematics::AnyLayout &layout) override;

private slots:
    void measureLayout();

private:
    bool followPointer(kinematics::Point pointer);
    void apply(const kinematics::toggle::Pose &pose);
    void standBed();

    framework::CommandButton *backButton;
    framework::LabelControl *factorLabel;
    framework::ShapeControl *workpiece;
    framework::ShapeControl *sliderPin;
    framework::ShapeControl *block;
    framework::ShapeControl *knee;
    framework::ShapeControl *kneeTop;
    framework::LineControl *handle;
    framework::LineControl *plate;
    framework::LineControl *sliderLink;
    framework::LineControl *lowerLink;
    framework::LineControl *rod;
    framework::LineControl *lever;
    // The fixed parts a changed design moves: G's pin, ring and block; the floor, the wall down
    // to it and their hatching; the fixed block and its face; the line from U to G.
    framework::ShapeControl *lowerPivotPin, *lowerPivotRing, *lowerPivotBlock;
    framework::LineControl *floor, *wall, *fixedFace, *fixedTop, *fixedBack, *pivotLine;
    framework::ShapeControl *floorHatch, *wallHatch, *fixedHatch;
    kit::HandInput *leverInput = nullptr;

    kinematics::toggle::Design design; // as described: the moving bars and figures
    kinematics::toggle::Layout layout;
    kinematics::toggle::Layout described; // as measured at load
    // The floor and the fixed block's face where the workpiece is squeezed, as the layout
    // puts them.
    kinematics::toggle::Design bed;
    kit::LaidOut laidOut;
    bool atRest = true; // nothing has moved the press since load
    double leverAngle_ = 0;
};

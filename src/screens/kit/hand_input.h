// An input moved by hand only, with the right button held down on the form: the toggle press's
// lever and the pantograph's tracer. Each move of the pointer asks the screen to follow it;
// what the screen accepts moves the input and is signalled, what it refuses leaves everything
// as it was. Also the right-button drag itself, which drives every mechanism screen's input.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/form.h"
#include "kinematics/geometry.h"
#include "screens/kit/mechanism_input.h"

#include <functional>

namespace kit {

// Calls `follow` with the pointer at each move of the mouse over the form while the right
// button alone is held, for as long as `context` lives.
void onRightDrag(Form *form, QObject *context,
                 std::function<void(kinematics::Point pointer)> follow);

class HandInput : public MechanismInput {
    Q_OBJECT

public:
    struct Hooks {
        // The input as the screen holds it.
        std::function<InputValue()> value = {};
        // Moves the mechanism so that its input follows the pointer; false, and nothing
        // moved, where the pointer is out of its reach.
        std::function<bool(kinematics::Point pointer)> follow = {};
        // For an angle, the pointer that stands for it.
        std::function<kinematics::Point(double angle)> pointerFor = {};
        // Where the pen copying the input's path stands, on a screen that has one.
        std::function<kinematics::Vec()> pen = {};
    };

    // Binds the right-button drag of the form.
    HandInput(Form *form, Hooks hooks);

    InputValue value() const override { return hooks_.value(); }
    void driveTo(const InputValue &value) override;
    double pace() const override { return 0; }
    std::optional<kinematics::Vec> pen() const override;

private:
    void pointAt(kinematics::Point pointer);

    Hooks hooks_;
};

} // namespace kit

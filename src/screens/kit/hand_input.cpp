// The right-button drag, and the inputs it alone moves.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/kit/hand_input.h"

namespace kit {

void onRightDrag(Form *form, QObject *context,
                 std::function<void(kinematics::Point pointer)> follow) {
    QObject::connect(form, &Form::MouseMove, context,
                     [follow = std::move(follow)](int button, int, float x, float y) {
                         if (button == framework::kRightButton)
                             follow({x, y});
                     });
}

HandInput::HandInput(Form *form, Hooks hooks)
    : MechanismInput(form)
    , hooks_(std::move(hooks)) {
    onRightDrag(form, this, [this](kinematics::Point pointer) { pointAt(pointer); });
}

void HandInput::driveTo(const InputValue &value) {
    if (const auto *angle = std::get_if<double>(&value)) {
        // A tracer has no direction to be turned to.
        if (hooks_.pointerFor)
            pointAt(hooks_.pointerFor(*angle));
    } else {
        pointAt(std::get<kinematics::Point>(value));
    }
}

std::optional<kinematics::Vec> HandInput::pen() const {
    if (!hooks_.pen)
        return std::nullopt;
    return hooks_.pen();
}

void HandInput::pointAt(kinematics::Point pointer) {
    if (hooks_.follow(pointer))
        emit moved(hooks_.value());
}

} // namespace kit

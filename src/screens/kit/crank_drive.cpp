// The crank drive: a start, a tick and a right-button drive of a crank screen.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/kit/crank_drive.h"

#include "framework/line_control.h"
#include "kinematics/module1.h"
#include "kinematics/pace.h"
#include "screens/kit/hand_input.h"

namespace kit {

using framework::TimerControl;

CrankDrive::CrankDrive(Form *form, const Binding &binding, kinematics::Point pivot, Hooks hooks)
    : MechanismInput(form)
    , form_(form)
    , pivot_(pivot)
    , hooks_(std::move(hooks))
    , step_(binding.step)
    , interval_(binding.interval)
    , letEventsRunEachTick_(binding.letEventsRunEachTick) {
    bindRunButton(binding.runButton, binding.runEvent, binding.timer, binding.interval,
                  [this] { start(); });
    connect(binding.timer, &TimerControl::Timer, this, &CrankDrive::tick);
    onRightDrag(form, this, [this](kinematics::Point pointer) { pointAt(pointer); });
}

void CrankDrive::driveTo(double angle) {
    angle_ = angle;
    hooks_.turnTo(angle_);
    emit moved(angle_);
}

void CrankDrive::driveTo(const InputValue &value) {
    if (const auto *angle = std::get_if<double>(&value))
        driveTo(*angle);
    else
        pointAt(std::get<kinematics::Point>(value));
}

// A crank set to stand still (the crank-slider at 0 rpm) has no pace.
double CrankDrive::pace() const {
    if (interval_ <= 0 || step_ <= 0)
        return 0;
    return step_ / (interval_ / 1000.0);
}

void CrankDrive::start() {
    angle_ = hooks_.startAngle();
    if (hooks_.afterStart)
        hooks_.afterStart();
    emit moved(angle_);
}

void CrankDrive::tick() {
    // A back press handled here unloads the screen: the rest of the tick must not run.
    if (letEventsRunEachTick_ && !form_->letPendingEventsRun())
        return;
    advance();
}

// The crank points from its pivot at the pointer; the differences are taken in single
// precision, as the stored coordinates are.
void CrankDrive::pointAt(kinematics::Point pointer) {
    const float dx = pointer.x - pivot_.x;
    const float dy = pointer.y - pivot_.y;
    driveTo(Module1::vector_angle(dx, dy));
}

CrankDrive *driveAtCommonPace(Form *form, framework::CommandButton *runButton,
                              framework::TimerControl *timer, const framework::LineControl *crank,
                              CrankDrive::Hooks hooks) {
    return new CrankDrive(form,
                          {.runButton = runButton,
                           .runEvent = RunEvent::Click,
                           .timer = timer,
                           .interval = kinematics::pace::kCrankTickMs,
                           .step = kinematics::pace::kCrankStep},
                          {crank->x1(), crank->y1()}, std::move(hooks));
}

} // namespace kit

// The crank drive: a start, a tick and a right-button drive of a crank screen.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/kit/crank_drive.h"

#include "framework/line_control.h"
#include "kinematics/module1.h"
#include "kinematics/pace.h"
#include "screens/kit/hand_input.h"

#include <algorithm>
#include <cmath>

namespace kit {

using framework::TimerControl;

CrankDrive::CrankDrive(Form *form, const Binding &binding, kinematics::Point pivot, Hooks hooks)
    : MechanismInput(form)
    , form_(form)
    , pivot_(pivot)
    , hooks_(std::move(hooks))
    , stepSize_(std::fabs(binding.step))
    , direction_(binding.step < 0 ? -1 : 1)
    , interval_(binding.interval)
    , letEventsRunEachTick_(binding.letEventsRunEachTick) {
    bindRunButton(binding.runButton, binding.runEvent, binding.timer, binding.interval,
                  [this] { start(); });
    connect(binding.timer, &TimerControl::Timer, this, &CrankDrive::tick);
    onRightDrag(form, this, [this](kinematics::Point pointer) { pointAt(pointer); });
}

void CrankDrive::driveTo(double angle) {
    angle_ = held(angle);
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
    if (interval_ <= 0 || stepSize_ == 0)
        return 0;
    return step() / (interval_ / 1000.0);
}

void CrankDrive::setStep(double radiansPerTick) {
    const double size = std::max(radiansPerTick, 0.0);
    if (size == stepSize_)
        return;
    stepSize_ = size;
    emit paceChanged(pace());
}

// The timer keeps its interval, so a pace is a step a tick: at a tick every 100 ms, 6 rpm is
// a turn in 100 ticks.
void CrankDrive::setSpeed(double radiansPerSecond) {
    if (interval_ <= 0 || !std::isfinite(radiansPerSecond))
        return;
    stepSize_ = std::fabs(radiansPerSecond) * interval_ / 1000.0;
    if (hooks_.speedChosen)
        hooks_.speedChosen();
    emit paceChanged(pace());
}

void CrankDrive::setDirection(int direction) {
    const int way = direction < 0 ? -1 : 1;
    if (interval_ <= 0 || way == direction_)
        return;
    direction_ = way;
    emit paceChanged(pace());
}

void CrankDrive::start() {
    angle_ = held(hooks_.startAngle());
    if (hooks_.afterStart)
        hooks_.afterStart();
    emit moved(angle_);
}

void CrankDrive::tickBy(int ticks) {
    if (reach_)
        rockBy(ticks);
    else
        driveTo(angle_ + ticks * step());
}

// Rocking turns the crank back at every limit; a crank that can turn right round again turns
// the way it turned before it began to rock, as the ticks alone chose the way in between.
void CrankDrive::setReach(std::optional<analysis::Reach> reach) {
    const bool wasRocking = reach_.has_value();
    reach_ = reach && !reach->wholeTurn() ? reach : std::nullopt;
    if (reach_ && !wasRocking)
        directionBeforeRocking_ = direction_;
    else if (!reach_ && wasRocking && direction_ != directionBeforeRocking_) {
        direction_ = directionBeforeRocking_;
        emit paceChanged(pace());
    }
    angle_ = held(angle_);
}

double CrankDrive::held(double angle) const {
    return reach_ ? reach_->held(angle) : angle;
}

// A crank between two limits runs to and fro as if along a loop twice the arc long: out from
// the near limit, back from the far one. Its place on that loop moves on by a step a tick, and
// a tick that would pass a limit turns back from it by what is left of the step. Ticks back
// run the loop the other way, so a tick on and a tick back come to where they began.
void CrankDrive::rockBy(int ticks) {
    const double from = reach_->from, arc = reach_->to - from;
    const double along = angle_ - from;
    const double loop = 2 * arc;
    double place = direction_ > 0 ? along : loop - along;
    if (loop > 0) {
        place = std::fmod(place + ticks * stepSize_, loop);
        if (place < 0)
            place += loop;
    }
    const bool outward = place < arc;
    const int way = outward ? 1 : -1;
    const double angle = std::clamp(from + (outward ? place : loop - place), from, reach_->to);
    if (way != direction_) {
        direction_ = way;
        emit paceChanged(pace());
    }
    driveTo(angle);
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

std::optional<analysis::Reach> assembledReach(std::optional<analysis::Reach> reach,
                                              const std::function<bool(double)> &assembles) {
    if (!reach || reach->wholeTurn())
        return reach;
    const double half = 0.5 * (reach->to - reach->from);
    const auto drawnIn = [&](double limit, double inward) {
        for (double by = 0; by < half; by = by == 0 ? 1e-12 : 4 * by)
            if (assembles(limit + inward * by))
                return limit + inward * by;
        return limit + inward * half;
    };
    return analysis::Reach{drawnIn(reach->from, 1), drawnIn(reach->to, -1)};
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

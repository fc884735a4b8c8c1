// The crank that an animated screen turns: the run button starts it turning a fixed step a
// tick from where the screen says it stands, and the right button held on the form points it
// at the pointer. Each screen gives its own pivot, its start direction and how it shows the
// mechanism at an angle; the rest is the same on every crank screen. The drive is the crank
// screens' input: its value is the crank's angle. A changed design whose crank cannot turn
// right round gives the drive its reach: the ticks then rock the crank between the two limits
// and every other move stops at the nearer one.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"
#include "framework/form.h"
#include "kinematics/geometry.h"
#include "screens/kit/mechanism_input.h"
#include "screens/kit/screen_buttons.h"

#include <functional>
#include <optional>

namespace kit {

class CrankDrive : public MechanismInput {
    Q_OBJECT

public:
    struct Binding {
        framework::CommandButton *runButton = nullptr;
        RunEvent runEvent = RunEvent::Click;
        framework::TimerControl *timer = nullptr;
        int interval = 0; // ms between ticks while running
        double step = 0;  // radians a tick
        // Whether each tick first lets pending events run (and stops if they unloaded the
        // screen), as a screen whose tick may outlast its interval must.
        bool letEventsRunEachTick = false;
    };
    struct Hooks {
        // The direction a start turns on from.
        std::function<double()> startAngle = {};
        // Solves the mechanism with its crank at an angle and shows it.
        std::function<void(double)> turnTo = {};
        // What else a start does, after the direction is taken.
        std::function<void()> afterStart = {};
        // What the screen shows of a speed chosen from outside (the analysis window), once the
        // step a tick is set: the crank-slider's scroll bar follows.
        std::function<void()> speedChosen = {};
    };

    // Binds the run button, the timer's tick and the right-button drive of the form. The
    // pivot is the crank's fixed centre, towards which the pointer's direction is taken.
    CrankDrive(Form *form, const Binding &binding, kinematics::Point pivot, Hooks hooks);

    double angle() const { return angle_; }
    // Radians a tick, signed as the crank turns.
    double step() const { return direction_ * stepSize_; }
    // Milliseconds between two ticks while it runs.
    int interval() const { return interval_; }
    // The screen's own choice of speed, radians a tick (at least 0), in the way the crank
    // turns now.
    void setStep(double radiansPerTick);
    // Points the crank at an angle as a right-button drive does: a later tick goes on from
    // there.
    void driveTo(double angle);
    // As an input: an angle as driveTo above, a position as the right button pointing there.
    InputValue value() const override { return angle_; }
    void driveTo(const InputValue &value) override;
    double pace() const override;
    bool hasPace() const override { return interval_ > 0; }
    int direction() const override { return direction_; }
    void setSpeed(double radiansPerSecond) override;
    void setDirection(int direction) override;
    void tickBy(int ticks) override;
    // The angles the crank may take: nothing (or a whole turn) for a crank that turns right
    // round, as every described design's does; else the arc between its limit positions. The
    // crank is held within it at once, without being shown: the screen that changes its
    // design shows the mechanism at angle() afterwards.
    void setReach(std::optional<analysis::Reach> reach);
    const std::optional<analysis::Reach> &reach() const { return reach_; }
    // An angle as the crank may take it: itself within a whole turn, else moved by whole turns
    // onto the arc or, off it, the nearer limit.
    double held(double angle) const;
    // What the run button does before its timer starts: the crank takes its start direction
    // and the screen its start speed. Whoever ticks the crank without the timer (a film of
    // the cycle) starts it here.
    void start();
    // The crank a step further on, as a tick turns it once pending events have run.
    void advance() { tickBy(1); }

private:
    void tick();
    void pointAt(kinematics::Point pointer);
    void rockBy(int ticks);

    Form *form_;
    kinematics::Point pivot_;
    Hooks hooks_;
    double angle_ = 0;
    double stepSize_ = 0; // radians a tick, whichever way
    int direction_ = 1;
    int interval_ = 0;
    bool letEventsRunEachTick_ = false;
    std::optional<analysis::Reach> reach_; // an arc short of a whole turn, or nothing
    int directionBeforeRocking_ = 1;
};

// A changed design's reach as a screen's own solve can show it: a solve that stores its joints
// in single precision may miss a hair at either end of the arc the smooth motion reaches, so
// each limit is drawn in, by a little more each time, to the nearest angle where `assembles`
// holds. Nothing, or a whole turn, is kept as it is.
std::optional<analysis::Reach> assembledReach(std::optional<analysis::Reach> reach,
                                              const std::function<bool(double)> &assembles);

// The drive of a crank that turns at the common pace (kinematics/pace.h), as the four-bar and
// quick-return screens' cranks do: a click on the run button starts it, and each tick turns it
// one step about the end of its bar where the layout puts its pivot.
CrankDrive *driveAtCommonPace(Form *form, framework::CommandButton *runButton,
                              framework::TimerControl *timer, const framework::LineControl *crank,
                              CrankDrive::Hooks hooks);

} // namespace kit

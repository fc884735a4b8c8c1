// The one input that drives a mechanism screen, as whoever follows or drives the screen from
// outside sees it (the analysis window, the film of a cycle): a crank's angle, the toggle
// press's lever angle or the pantograph tracer's position; how to drive it to a value; how
// fast it turns on its own; and a signal each time it moves. A screen hands it out through
// MechanismScreen, so that nothing outside the screens needs to know a screen's class.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/design.h"
#include "kinematics/geometry.h"

#include <QObject>
#include <optional>
#include <variant>

namespace kit {

// An input's value: a crank's or a lever's angle in radians as the screen holds it (not wrapped
// to a turn), or a tracer's position in twips.
using InputValue = std::variant<double, kinematics::Point>;

class MechanismInput : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual InputValue value() const = 0;
    // Drives the input as the right button does: an angle turns it to that direction, a
    // position points it there (a crank or lever at the place, a tracer onto it). A value the
    // mechanism cannot take leaves everything as it was, with no signal.
    virtual void driveTo(const InputValue &value) = 0;
    // Radians a second while the screen turns it on its own, signed as its angle goes: positive
    // as the angle grows, which on the screen (y down) is clockwise, negative turning back; 0
    // for an input moved by hand, or one set to stand still.
    virtual double pace() const = 0;
    // Whether the screen turns it on its own, at a pace that can then be chosen from outside:
    // a crank; not an input moved by hand.
    virtual bool hasPace() const { return false; }
    // The way it turns on its own: 1 as its angle grows, -1 back. Kept while it stands still,
    // so that a speed set later turns it the same way.
    virtual int direction() const { return 1; }
    // Chooses how fast it turns, radians a second, keeping the way it turns; or the way,
    // keeping the speed. The screen's timer keeps its interval: each tick turns it further or
    // less far. Both signal paceChanged. Nothing for an input without a pace.
    virtual void setSpeed(double radiansPerSecond) { Q_UNUSED(radiansPerSecond); }
    virtual void setDirection(int direction) { Q_UNUSED(direction); }
    // Moves it on (ticks > 0) or back by whole ticks at the present pace and direction, exactly
    // as that many of the screen's ticks would, whether its timer runs or not.
    virtual void tickBy(int ticks) { Q_UNUSED(ticks); }
    // Where the pen stands that copies the input's path, on a screen that draws one (the
    // pantograph); nothing elsewhere.
    virtual std::optional<kinematics::Vec> pen() const { return std::nullopt; }

signals:
    // After every move of the input, with its new value.
    void moved(const kit::InputValue &value);
    // After its pace or direction changed, from the screen's side (a start, the crank-slider's
    // scroll bar) or from outside, with the new pace.
    void paceChanged(double radiansPerSecond);
};

// A screen driven by one input.
class MechanismScreen {
public:
    virtual ~MechanismScreen() = default;
    virtual MechanismInput *input() const = 0;
    // Lays the screen's mechanism out anew, with a changed design's layout or the described one
    // again, and shows it at its input held within the layout's reach. False, with nothing
    // changed, for a layout of another kind or a screen that cannot be laid out anew.
    virtual bool redesign(const kinematics::AnyLayout &layout) {
        Q_UNUSED(layout);
        return false;
    }
    // The input's angle as the screen draws the mechanism now, where it is an angle: a crank
    // not yet moved stands at the angle it is laid out at, which its drive reports only once
    // it moves.
    virtual std::optional<double> shownAngle() const;

protected:
    MechanismScreen() = default;
    MechanismScreen(const MechanismScreen &) = default;
    MechanismScreen &operator=(const MechanismScreen &) = default;
};

// The input of a mechanism screen; nothing for any other form (or none).
MechanismInput *inputOf(const QObject *form);

} // namespace kit

Q_DECLARE_INTERFACE(kit::MechanismScreen, "mechanisms.kit.MechanismScreen")

// The films of the mechanism screens' cycles.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "animation/cycle_film.h"

#include "kinematics/geometry.h"
#include "kinematics/toggle.h"
#include "screens/kit/crank_drive.h"
#include "screens/kit/mechanism_input.h"

#include <algorithm>
#include <cmath>

namespace animation {

namespace {

using kinematics::kTurn;

// Frames standing `ms` each, and the last `holdMs` longer.
std::vector<double> evenlyPaced(std::size_t frames, double ms, double holdMs = 0) {
    std::vector<double> ends;
    for (std::size_t k = 1; k <= frames; ++k)
        ends.push_back(double(k) * ms);
    if (!ends.empty())
        ends.back() += holdMs;
    return ends;
}

// The pointer at a point, in the single precision of the form's mouse events.
kinematics::Point pointer(QPointF p) {
    return {float(p.x()), float(p.y())};
}

// The input driven along `points` as a right-button drag along them drives it, one frame every
// `perFrame` of them after the first; `press` does first what the drag's press does on the
// screen.
Film dragAlong(kit::MechanismInput *input, std::vector<QPointF> points, int perFrame,
               double frameMs, double holdMs, std::function<void(kinematics::Point)> press) {
    const std::size_t frames = 1 + (points.size() - 1 + std::size_t(perFrame) - 1) / perFrame;
    Film film;
    film.endsMs = evenlyPaced(frames, frameMs, holdMs);
    film.show = [input, points, perFrame, press = std::move(press)](int k) {
        if (k == 0) {
            press(pointer(points[0]));
            input->driveTo(pointer(points[0]));
            return;
        }
        const std::size_t from = 1 + std::size_t(k - 1) * perFrame;
        const std::size_t to = std::min(points.size(), from + perFrame);
        for (std::size_t i = from; i < to; ++i)
            input->driveTo(pointer(points[i]));
    };
    return film;
}

// ------------------------------------------------------------------------ crank screens

// The run button's start, then a tick at a time, each frame standing one interval. The step
// rarely divides a turn: the last frame stands only for the part of a tick that completes the
// turn, so that the loop takes as long as a turn does on the screen. A crank that cannot turn
// right round (a changed design's) rocks out to one limit and back from the other: its loop is
// twice its arc.
Film crankTurn(kit::CrankDrive *drive) {
    drive->start();
    const std::optional<analysis::Reach> &reach = drive->reach();
    const double loop = reach ? 2 * (reach->to - reach->from) : kTurn;
    const double ticksPerTurn = loop / std::abs(drive->step());
    // A tick that falls within a thousandth of a tick of the full turn would show the first
    // frame again.
    const auto frames = std::size_t(std::ceil(ticksPerTurn - 1e-3));
    Film film;
    film.endsMs = evenlyPaced(frames, drive->interval());
    film.endsMs.back() = ticksPerTurn * drive->interval();
    film.show = [drive](int k) {
        if (k == 0)
            drive->driveTo(drive->angle());
        else
            drive->advance();
    };
    return film;
}

// ------------------------------------------------------------------------- toggle press

// From the steepest direction the screen admits down to the flattest, and back up to just
// below the steepest, so that the loop goes on from the first frame.
std::vector<double> leverSweep() {
    namespace toggle = kinematics::toggle;
    std::vector<double> down;
    for (double a = toggle::kSteepestLever + kLeverStep; a < toggle::kFlattestLever - 1e-9;
         a += kLeverStep)
        down.push_back(a);
    down.push_back(toggle::kFlattestLever);
    std::vector<double> sweep = down;
    sweep.insert(sweep.end(), down.rbegin() + 1, down.rend() - 1);
    return sweep;
}

// The pointer a lever's length from the wall pivot, in the lever's direction, as the press is
// designed. A press does nothing on the toggle press.
Film leverStroke(kit::MechanismInput *lever) {
    const kinematics::toggle::Layout l = kinematics::toggle::measure(kinematics::toggle::Design{});
    std::vector<QPointF> points;
    for (double a : leverSweep())
        points.emplace_back(l.wall_pivot.x + l.lever_len * std::cos(a),
                            l.wall_pivot.y + l.lever_len * std::sin(a));
    return dragAlong(lever, points, 1, kLeverFrameMs, 0, [](kinematics::Point) {});
}

// -------------------------------------------------------------------------- pantograph

// A five-pointed star drawn in one stroke, point to point, in steps of kTraceStep. It lies
// wholly within the tracer's reach: between 3,230 and 5,030 twips from the pivot, which the
// long bar and OA reach from 3,074 to 6,822.
std::vector<QPointF> starStroke() {
    const QPointF centre(6000, 2600);
    const double radius = 900;
    std::vector<QPointF> corners;
    for (int i = 0; i <= 5; ++i) {
        const double a = 2 * kTurn * i / 5;
        corners.emplace_back(centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a));
    }
    std::vector<QPointF> points{corners.front()};
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const QPointF from = corners[i - 1], to = corners[i];
        const int steps =
            int(std::ceil(std::hypot(to.x() - from.x(), to.y() - from.y()) / kTraceStep));
        for (int s = 1; s <= steps; ++s)
            points.push_back(from + (to - from) * (double(s) / steps));
    }
    return points;
}

// The drawing starts from a clean sheet, and the finished star stands a while with its copy.
// The drag's press marks the pointer, as any press on the pantograph does.
Film starTrace(Form *form, kit::MechanismInput *tracer) {
    form->clearTrace();
    return dragAlong(tracer, starStroke(), kTraceStepsPerFrame, kTraceFrameMs, kFinishedFigureMs,
                     [form](kinematics::Point p) {
                         form->plotPoint({p.x, p.y});
                     });
}

} // namespace

// A crank is filmed turning; the one input moved by hand at an angle, the toggle press's
// lever, sweeping; a tracer drawing.
std::optional<Film> filmOf(Form *form) {
    kit::MechanismInput *input = kit::inputOf(form);
    if (!input)
        return std::nullopt;
    if (auto *drive = qobject_cast<kit::CrankDrive *>(input))
        return crankTurn(drive);
    if (std::holds_alternative<kinematics::Point>(input->value()))
        return starTrace(form, input);
    return leverStroke(input);
}

} // namespace animation

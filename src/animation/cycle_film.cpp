// The films of the mechanism screens' cycles.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "animation/cycle_film.h"

#include "kinematics/toggle.h"
#include "screens/kit/crank_drive.h"
#include "screens/pantograph_form.h"
#include "screens/toggle_form.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace animation {

namespace {

constexpr int kRightButton = 2;
constexpr double kTurn = 2 * std::numbers::pi;

// Frames standing `ms` each, and the last `holdMs` longer.
std::vector<double> evenlyPaced(std::size_t frames, double ms, double holdMs = 0) {
    std::vector<double> ends;
    for (std::size_t k = 1; k <= frames; ++k)
        ends.push_back(double(k) * ms);
    if (!ends.empty())
        ends.back() += holdMs;
    return ends;
}

// A right-button drag along `points`, one frame every `perFrame` of them after the press.
Film dragAlong(Form *form, std::vector<QPointF> points, int perFrame, double frameMs,
               double holdMs) {
    const std::size_t frames = 1 + (points.size() - 1 + std::size_t(perFrame) - 1) / perFrame;
    Film film;
    film.endsMs = evenlyPaced(frames, frameMs, holdMs);
    film.show = [form, points, perFrame](int k) {
        const auto move = [form](QPointF p) {
            emit form->MouseMove(kRightButton, 0, float(p.x()), float(p.y()));
        };
        if (k == 0) {
            emit form->MouseDown(kRightButton, 0, float(points[0].x()), float(points[0].y()));
            move(points[0]);
            return;
        }
        const std::size_t from = 1 + std::size_t(k - 1) * perFrame;
        const std::size_t to = std::min(points.size(), from + perFrame);
        for (std::size_t i = from; i < to; ++i)
            move(points[i]);
    };
    film.end = [form, last = points.back()] {
        emit form->MouseUp(kRightButton, 0, float(last.x()), float(last.y()));
    };
    return film;
}

// ------------------------------------------------------------------------ crank screens

// The run button's start, then a tick at a time, each frame standing one interval. The step
// rarely divides a turn: the last frame stands only for the part of a tick that completes the
// turn, so that the loop takes as long as a turn does on the screen.
Film crankTurn(kit::CrankDrive *drive) {
    drive->start();
    const double ticksPerTurn = kTurn / drive->step();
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

// The pointer a lever's length from the wall pivot, in the lever's direction.
Film leverStroke(toggle_form *form) {
    const kinematics::toggle::Layout &l = form->mechanismLayout();
    std::vector<QPointF> points;
    for (double a : leverSweep())
        points.emplace_back(l.wall_pivot.x + l.lever_len * std::cos(a),
                            l.wall_pivot.y + l.lever_len * std::sin(a));
    return dragAlong(form, points, 1, kLeverFrameMs, 0);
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
Film starTrace(pantograph_form *form) {
    form->clearTrace();
    return dragAlong(form, starStroke(), kTraceStepsPerFrame, kTraceFrameMs, kFinishedFigureMs);
}

} // namespace

std::optional<Film> filmOf(Form *form) {
    if (auto *f = qobject_cast<toggle_form *>(form))
        return leverStroke(f);
    if (auto *f = qobject_cast<pantograph_form *>(form))
        return starTrace(f);
    if (auto *drive = form->findChild<kit::CrankDrive *>())
        return crankTurn(drive);
    return std::nullopt;
}

} // namespace animation

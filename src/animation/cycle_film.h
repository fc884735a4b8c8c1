// One cycle of a mechanism screen's motion, frame by frame, driven as the screen itself is
// driven: a crank screen ticked at its own step and pace, the toggle press's lever drawn down
// and let up with the right button, a figure traced on the pantograph with the right button.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/form.h"

#include <functional>
#include <optional>
#include <vector>

namespace animation {

// The toggle press's lever moves this far between two frames, each shown this long.
inline constexpr double kLeverStep = 0.01; // radians
inline constexpr int kLeverFrameMs = 40;

// The pantograph's pointer moves in steps this long, a frame every few steps, each shown
// this long; the finished figure stands a while before the drawing starts again.
inline constexpr double kTraceStep = 30; // twips, two design pixels: the dots join up
inline constexpr int kTraceStepsPerFrame = 3;
inline constexpr int kTraceFrameMs = 40;
inline constexpr int kFinishedFigureMs = 2000;

struct Film {
    // When each frame ends, in milliseconds from the start of the cycle: one entry a frame.
    std::vector<double> endsMs;
    // Puts frame k on the form; called once for each frame, in order from 0.
    std::function<void(int k)> show;
    // Lets go of the form once the last frame is taken.
    std::function<void()> end = [] {};
};

// The film of a loaded form's cycle; nothing for a form that is not a mechanism screen.
std::optional<Film> filmOf(Form *form);

} // namespace animation

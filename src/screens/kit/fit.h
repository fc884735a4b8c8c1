// Fitting a changed design into the window: the box of twips a screen must show for the whole
// motion of a design, and the form's extent set to it, so that a design whose motion would
// leave the client area is drawn at the smaller scale that keeps it whole.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/form.h"
#include "kinematics/design.h"

#include <QRectF>

namespace kit {

// How far the figures drawn on a joint (a pin, the slider block, a ram's head) reach beyond
// it, twips: half the largest of them, the crank-slider's block, with its pen.
inline constexpr double kFigureReach = 400;

// The box every joint of the layout passes through over its whole reach, with the figures'
// reach round each; empty for a layout whose analysis names no joints.
QRectF motionBox(const kinematics::AnyLayout &layout);

// The box of twips a form must show whole for a changed layout: the client area grown to hold
// the changed motion and what the form draws now (the fixed parts a changed design moved or
// stretched). The described screen may already reach a little past its client area (a crank
// pin's figure at the bottom edge, the ram's end); a changed one is given the same leeway on
// each side, so that a design a hair from the described one keeps the described scale and the
// scale shrinks only as far as the drawing goes beyond where the described one goes, in steps
// of a sixteenth.
QRectF motionExtent(const framework::Form &form, const kinematics::AnyLayout &layout,
                    const kinematics::AnyLayout &described);

// Sets the form's extent for a layout just laid out on it: the described layout keeps the
// client area, and so its scale, exactly. Each screen's redesign ends with it.
void fitMotion(framework::Form &form, const kinematics::AnyLayout &layout,
               const kinematics::AnyLayout &described);

} // namespace kit

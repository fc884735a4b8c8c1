// Any one of the mechanisms' designs, so that a list of the mechanisms can hold each one's
// described design as plain data and the analysis can take whichever it is given.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/crank_shaper.h"
#include "kinematics/crank_slider.h"
#include "kinematics/four_bar.h"
#include "kinematics/pantograph.h"
#include "kinematics/toggle.h"
#include "kinematics/whitworth.h"

#include <variant>

namespace kinematics {

// The crank-rocker and the drag link share the four-bar's design; which of them a design is
// follows from its lengths, not from its name.
using AnyDesign = std::variant<crank_slider::Design, four_bar::Design, crank_shaper::Design,
                               whitworth::Design, pantograph::Design, toggle::Design>;

// The same six, as laid out for the motion: what a design's lengths come to, and what a changed
// design changes.
using AnyLayout = std::variant<crank_slider::Layout, four_bar::Layout, crank_shaper::Layout,
                               whitworth::Layout, pantograph::Layout, toggle::Layout>;

// The layout a design is measured to, as its screen measures it at load.
inline AnyLayout measure(const AnyDesign &design) {
    return std::visit([](const auto &d) -> AnyLayout { return measure(d); }, design);
}

} // namespace kinematics

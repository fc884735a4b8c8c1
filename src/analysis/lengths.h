// A design's named lengths in millimetres, as a student changes them: which lengths each
// mechanism has, what they are as described, how far each may go, and the layout a changed
// set comes to. The names are those of the command line and the design files.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"
#include "kinematics/design.h"
#include "kinematics/joints.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace analysis {

// One named length of a design.
struct NamedLength {
    const char *name;     // as `--set NAME=MM` and the files name it
    const char *label;    // what the window calls it, Chinese, translated in the context "Design"
    double described = 0; // mm
    double least = 0, most = 0; // mm, both allowed
};

// The two ways a four-bar assembles for one crank angle.
enum class Assembly { Open, Crossed };

// A design's lengths in mm, in the order of its entries, and its assembly where it has two (the
// four-bars).
struct Lengths {
    std::vector<double> mm;
    std::optional<Assembly> assembly;
    bool operator==(const Lengths &) const = default;
};

// The lengths a design has: each from 1 mm (the crank-slider's offset from as far below the
// pivot as above) up to four times the design's longest described length.
std::vector<NamedLength> namedLengths(const kinematics::AnyDesign &described);
// The described design's lengths and assembly.
Lengths describedLengths(const kinematics::AnyDesign &described);
// The index of a named length among the entries; nothing for a name the design lacks.
std::optional<std::size_t> lengthIndex(const kinematics::AnyDesign &described,
                                       std::string_view name);
// The names, comma-separated, for messages that list them.
std::string lengthNames(const kinematics::AnyDesign &described);

// Why a set of lengths is not a design; None when it is.
enum class Refusal {
    None,
    NotFinite,        // a length that is not a number
    NotPositive,      // a length at or below zero
    OutOfRange,       // beyond the length's least or most
    AssemblesNowhere, // no input at which the links close
    BlockOffLever,    // a quick-return's sliding block runs off its lever somewhere in the turn
};
struct Check {
    Refusal refusal = Refusal::None;
    int length = -1; // the length at fault, or -1 for the design as a whole
    explicit operator bool() const { return refusal == Refusal::None; }
};
Check check(const kinematics::AnyDesign &described, const Lengths &lengths);

// The layout the described design comes to with the lengths set: each fixed pivot moved along
// its line from the other as the lengths say, the rest as described. Where the lengths are the
// described ones to the last bit the layout is the described one exactly. A four-bar with any
// length changed, or crossed, is solved on its open or crossed branch.
kinematics::AnyLayout layoutWith(const kinematics::AnyDesign &described, const Lengths &lengths);

// The joints a left drag on the screen moves to change a design, as the cycle's samples name
// them: the pins and the fixed pivots that set its lengths. None for the pantograph, whose
// joints the cycle does not give.
std::vector<std::string> handleJoints(const kinematics::AnyDesign &described);

// The lengths with one of those joints dragged to a place (twips, the window's frame), the
// other joints where they stand in `at`: each length that ends on the joint takes its new
// distance, the rest stay. A pivot that stands on a line of the frame moves along it only.
// The result is not checked: a drag to where the links cannot close is refused as any change.
Lengths dragged(const kinematics::AnyDesign &described, const Lengths &lengths,
                const kinematics::Joints &at, std::string_view joint, kinematics::Point place);

} // namespace analysis

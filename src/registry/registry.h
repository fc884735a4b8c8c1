// The one list of the mechanisms: for each, the name of its screen's form, what the menu calls
// it, how to build its screen, its described design (and so its analysis), and what the window and
// the worksheet say about it. Everything that needs to know which mechanisms there are, or
// something particular to one of them, looks it up here.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"
#include "kinematics/design.h"

#include <QStringList>
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace framework {
class Form;
}

namespace registry {

// A joint the worksheet letters, found on the screen by a control that ends or stands there.
struct JointLetter {
    const char *letter; // UTF-8
    const char *control;
    // Where on the control: 1 or 2 a line's end, 0 a link's letter at the line's middle, 3 the
    // centre of a pin's figure.
    int at;
};

// Texts are the program's Chinese, translated where they are shown: the name, overview and
// about in the context "Figures", the questions in "Worksheet".
struct Mechanism {
    const char *form;     // the screen's form name, as navigation builds it
    const char *name;     // as the main screen's menu names it
    const char *overview; // a line for the list of all mechanisms, the name in bold
    const char *about;    // what the mechanism does, above its figures
    std::span<const JointLetter> joints;
    std::array<const char *, 3> questions; // the worksheet's, to be answered on ruled lines
    framework::Form *(*build)();
    // The design its screen shows, as described.
    kinematics::AnyDesign design;

    // One cycle of the described design, sampled every stepDegrees, named for this screen.
    analysis::Cycle analyse(double stepDegrees) const {
        analysis::Cycle cycle = analysis::analyse(design, stepDegrees);
        cycle.form = form;
        return cycle;
    }
};

// Every mechanism, in the main screen's menu order.
std::span<const Mechanism> all();

// The mechanism whose screen is the named form; null for a form that is not a mechanism screen.
const Mechanism *find(std::string_view form);
const Mechanism *find(const QString &form);

// What a four-bar of a Grashof class does and the worksheet's questions on it, for a design
// changed into another class than its screen's: the crank-rocker's and the drag link's own for
// theirs. Null for a name that is not a class. A change-point design is told apart by whether its
// crank turns right round (a parallelogram's does) or only rocks.
struct ClassTexts {
    const char *about;
    std::array<const char *, 3> questions;
    // What a design of the class is called, in the context "Figures": a screen's own name for
    // its own class; null for a class that keeps the screen's name.
    const char *name = nullptr;
};
const ClassTexts *fourBarTexts(std::string_view grashofClass, bool crankTurns = false);

// The same for a changed design of another mechanism that is no longer what its screen shows:
// a crank-slider whose crank only rocks ("rocking-crank"), a quick-return whose lever turns
// right round or only rocks where its screen's does the other ("lever-turns", "lever-rocks"),
// a quick-return whose ram turns back more than twice a turn ("turns-back"). Null where the
// screen's own texts hold.
const ClassTexts *kindTexts(std::string_view form, std::string_view kind);

// The worksheet's question for a design whose output turns back more than twice a turn, in
// place of the one on its time ratio; in the context "Worksheet".
const char *turningBackQuestion();

// The form names, in the menu's order.
QStringList formNames();

// The described design's cycle of the named mechanism; nothing for another name.
std::optional<analysis::Cycle> analyse(const QString &form, double stepDegrees);

} // namespace registry

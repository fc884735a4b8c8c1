// The analysis of a mechanism screen, from the layout the screen measures when it loads: the
// same lengths the screen moves its bars by, so the curves are those the screen draws.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"

#include <QString>
#include <optional>

class QWidget;

namespace analysis {

// The names of the forms that have an analysis, in the menu's order.
QStringList analysedForms();

// The analysis of a loaded screen; nothing for a form that is not a mechanism screen.
std::optional<Cycle> analyseScreen(const QWidget *form, double stepDegrees);

// Builds the named screen without showing it, lets it measure its layout, and analyses it;
// nothing for a name that is not a mechanism screen. Needs a QApplication, on any platform.
std::optional<Cycle> analyseForm(const QString &name, double stepDegrees);

} // namespace analysis

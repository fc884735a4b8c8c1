// F1 opens and closes the analysis window from any screen of the program, and the window
// follows whichever screen is shown, kept above it and out of the way of its controls. Ending
// the program closes it.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace window {

class AnalysisWindow;

// Listens for F1, for the stepping keys and for screens being shown, for as long as the
// application runs.
void installAnalysisKey();
// The analysis window, if it is open.
AnalysisWindow *openAnalysisWindow();
// Opens the window beside the loaded screen; brings it forward if it is open but out of view
// (minimised, or not kept above the screen shown); closes it if it is open and in view.
void toggleAnalysisWindow();

// Where in `area` a window's frame goes so that it covers none of `controls`: the free
// rectangle that holds the most of `preferred`, at least `minimum`, the window at its top
// right corner. Empty when no free rectangle holds `minimum`.
QRect freePlace(const QRect &area, const std::vector<QRect> &controls, QSize preferred,
                QSize minimum);

} // namespace window

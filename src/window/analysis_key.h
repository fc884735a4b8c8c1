// F1 opens and closes the analysis window from any screen of the program, and the window
// follows whichever screen is shown. Ending the program closes it.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace window {

class AnalysisWindow;

// Listens for F1 and for screens being shown, for as long as the application runs.
void installAnalysisKey();
// The analysis window, if it is open.
AnalysisWindow *openAnalysisWindow();
// Opens the window beside the loaded screen, or closes it if it is open.
void toggleAnalysisWindow();

} // namespace window

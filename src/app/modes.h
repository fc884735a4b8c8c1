// What the program does once its command line is read: opens its window on the splash screen,
// writes an analysis or a film and ends, or shows its help. Each makes the application object
// it needs and returns the exit status.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/command_line.h"

namespace app {

int openWindow(const Request &request, int &argc, char *argv[]);
int writeAnalysis(const Request &request, int &argc, char *argv[]);
int writeGif(const Request &request, int &argc, char *argv[]);
void showHelp(const QCommandLineParser &parser, int &argc, char *argv[]);

} // namespace app

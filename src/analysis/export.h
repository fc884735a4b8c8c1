// An analysis written out: JSON for programs, CSV for spreadsheets, and a file written so that
// a failed write leaves what was there before whole, or a device or pipe written straight into.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"
#include "analysis/lengths.h"

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace analysis {

// {"form", "input", "output", "input_speed", "joint_rates", "samples": [{"input", "output",
//  "d_output", "dd_output", ..., "crank_angle_deg", "slider_x_mm", "joints": {...},
//  "instant_centres": {...}}], "summary": {...}, "marks": {...}}; numbers in the shortest form
// that reads back exactly, the textbook's angles to a millionth of a degree; null for a number
// that is none, and for a velocity or an acceleration where it is unbounded (rates.h says
// where).
QByteArray toJson(const Cycle &cycle);
// The same with the design the cycle is of after "output": "design": {NAME: mm, ...,
// "branch": "open" or "crossed" where the design assembles two ways}, every name, changed or
// not.
QByteArray toJson(const Cycle &cycle, const kinematics::AnyDesign &described,
                  const Lengths &lengths);

// UTF-8, a header row, one row per sample: the screen's input in degrees, then the same fields
// as the JSON samples in the same order, each header the field's key with its unit
// ("input_rad", "output_twip", "transmission_angle_deg", "slider_x_mm"), then each joint's six
// columns and each instant centre's two ("crank_pin_vx_mm_s", "I13_x_mm"), a value that is no
// number or an unbounded rate written null as in the JSON. A cycle with no samples (the
// pantograph's) gives the header of traceCsv.
QByteArray toCsv(const Cycle &cycle);

// A point of the pantograph's drawing: the pointer P and the pen Q, in millimetres as drawn,
// from the screen's top-left corner with y downward, as the screen and the window give them.
struct TracedPoint {
    double pointerX = 0, pointerY = 0, penX = 0, penY = 0;
};

// The points traced, one row each, under a header.
QByteArray traceCsv(const std::vector<TracedPoint> &points);

// What the exports and the design files write JSON with: a number in the shortest text that
// reads back to the same double (null for one that is no number), and a name of our own
// making in quotes, its quotes and backslashes escaped.
std::string jsonNumber(double v);
std::string jsonString(std::string_view text);

// Writes the whole of `data` to `path`. A new name or a regular file is written through a
// temporary file beside it, renamed over the old file only once everything is on disk: on
// failure the old file is untouched and no temporary is left. A symbolic link is followed, so
// the link stays and the file it names is the one replaced. A name that leads to anything
// else that exists (a character device such as /dev/null, a FIFO, a socket) is written
// straight into, as a shell's `>` would, for replacing it with a file would destroy it; its
// write errors (a full device, a reader gone away) are reported like any other. On failure
// `why` says what went wrong.
bool writeOutput(const QString &path, const QByteArray &data, QString *why);

// The whole of `data` to standard output, its write errors reported in `why`.
bool writeStandardOutput(const QByteArray &data, QString *why);

} // namespace analysis

// An analysis written out: JSON for programs, CSV for spreadsheets, and a file written so that
// a failed write leaves what was there before whole.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"

#include <QByteArray>
#include <QString>

namespace analysis {

// {"form", "input", "output", "samples": [{"input", "output", "d_output", "dd_output", ...}],
//  "summary": {...}, "marks": {...}}; numbers in the shortest form that reads back exactly.
QByteArray toJson(const Cycle &cycle);

// UTF-8, a header row, one row per sample: the same fields as the JSON samples, and the input
// in degrees beside its radians.
QByteArray toCsv(const Cycle &cycle);

// Writes the whole of `data` to `path` through a temporary file beside it, renamed over the
// old file only once everything is on disk. On failure the old file is untouched, no temporary
// is left, and `why` says what went wrong.
bool writeAtomically(const QString &path, const QByteArray &data, QString *why);

} // namespace analysis

// What the analysis window exports and how: the formats, the pictures, and an export made with
// no window shown, as the command line asks for one. The window's own export members are
// written in exports.cpp beside these.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/lengths.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace window {

// The samples, the curves as a drawing or a picture, the one-page worksheet, and the screen's
// cycle as a looping animation for slides.
enum class ExportFormat { Csv, Svg, Png, Pdf, Gif };

// The format a file name's suffix asks for, if any.
std::optional<ExportFormat> formatForSuffix(const QString &suffix);

// What a picture shows: the curves; the mechanism alone, its bars and trace on white without
// the screen's buttons; or the whole screen as it is shown, buttons and all. A GIF shows the
// mechanism or the screen.
enum class Picture { Curves, Mechanism, Screen };

// How an export is to be made, beyond its format.
struct ExportChoice {
    Picture picture = Picture::Curves;
    bool blank = false;    // the worksheet's figures without their numbers, for an exercise
    bool polygons = false; // the worksheet carries the polygons at the present input
    // For an export made with no window shown: a changed design to lay the screen and its
    // analysis out with first; nothing for the described design.
    std::optional<analysis::Lengths> lengths;
    // For an export made with no window shown: the input to stand the screen at, radians as
    // the screen holds it; nothing for the input it is laid out at.
    std::optional<double> at;
};

// The analysis of a named screen exported as the window exports it, with no window shown: the
// screen is built and loaded at its design size but never shown, its input standing as laid
// out or where the choice puts it, and a star traced on the pantograph, so that a picture of it
// has something to show. Empty, with the reason, for a name that is not a mechanism screen or
// a changed design it cannot be laid out with.
QByteArray exportForm(const QString &formName, ExportFormat format, double stepDegrees,
                      QString *why, const ExportChoice &choice = {});

} // namespace window

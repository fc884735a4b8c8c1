// A mechanism screen's cycle as a looping animated GIF, for slides: built on a form of its
// own that is never shown, so it works with no display at all, and beside a running program
// without touching the form it shows.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics/design.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace animation {

// The sides a picture may have, in pixels.
inline constexpr int kSmallestSide = 16;
inline constexpr int kLargestSide = 4096;

// What each frame shows: the whole screen as the window shows it, buttons and all, or the
// mechanism alone, its bars and its trace on white, as a slide wants it.
enum class Picture { Screen, Mechanism };

// The forms that have a cycle to film: the mechanism screens, in the menu's order.
QStringList filmedForms();

// Whether a picture of that size can be made; an empty size means the screen's design size.
bool sizeAllowed(QSize size);

// The named screen's cycle, every frame of `size` pixels (empty: the screen at its design
// size, 15 twips to a pixel), at the screen's own pace, looping for ever; with a `layout`, the
// screen laid out anew to that changed design first. Nothing, and why, for a form with no
// cycle, a size out of range, a layout the screen cannot take or a GIF that could not be made.
// Needs a QApplication, on any platform; the loaded form, if any, is left as it is.
std::optional<QByteArray> cycleGif(const QString &form, QSize size, QString *why,
                                   Picture picture = Picture::Screen,
                                   const std::optional<kinematics::AnyLayout> &layout = {});

// The same, written to `path` as analysis::writeOutput writes: a file is replaced only once the
// whole picture is written, a device or a FIFO written straight into; on failure `why` says
// what went wrong.
bool writeCycleGif(const QString &form, QSize size, const QString &path, QString *why,
                   Picture picture = Picture::Screen);

} // namespace animation

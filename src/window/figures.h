// What the analysis window says in words: the figures of a mechanism with their formulas and
// the numbers filled in, the names of its curves and marks, and the overview of all seven.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"

#include <QCoreApplication>
#include <QString>

namespace registry {
struct ClassTexts;
}

namespace window {

// How the window gives angles: counter-clockwise positive with y upward, as a textbook and
// the exports do, or clockwise positive with y downward, as the screen holds them.
enum class Angles { Textbook, Screen };

class Figures {
    Q_DECLARE_TR_FUNCTIONS(Figures)
public:
    // The mechanism's name as the main screen's menu gives it.
    static QString mechanismName(const analysis::Cycle &cycle);
    // The figures as rich text: what the mechanism is for, then each figure with its formula,
    // the angles as asked for.
    static QString html(const analysis::Cycle &cycle, Angles angles = Angles::Textbook);
    // The seven mechanisms, a line each, shown while no mechanism screen is open.
    static QString overview();
    // A mark's name: a limit position, the best or worst transmission.
    static QString markName(const std::string &key);
};

QString figureText(const analysis::Cycle &cycle, const std::string &key);

// What a four-bar's Grashof class does and the worksheet asks of it: a changed design may be of
// another class than its screen's. Null for the other mechanisms.
const registry::ClassTexts *classTexts(const analysis::Cycle &cycle);

// Twips as millimetres, lengths as drawn.
double millimetres(double twips);

// A number with some decimals as the window writes it: never a negative nought.
QString numberText(double value, int decimals);
// The same digits, appended to a text without a string of their own.
void appendNumber(QString &text, double value, int decimals);

} // namespace window

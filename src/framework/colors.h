// Colours as the layouts give them, the classic 16-colour palette that phase stamps use,
// and the number text that labels show.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

namespace framework {

inline QColor rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

inline const QColor kBlack = QColor(0, 0, 0);
inline const QColor kWhite = QColor(255, 255, 255);
// The system's button face and window text, the default label background and text colour.
inline const QColor kButtonFace = QColor(240, 240, 240);
inline const QColor kWindowText = QColor(0, 0, 0);

// Palette colour n (0..15) of the classic palette: 2 green, 4 dark red, 6 olive, ...
QColor paletteColor(int n);

// The decimal text of a number as the labels show it: a leading blank where the sign of a
// negative number would stand, plain decimal notation with a period, no trailing zeros.
QString numberText(double value);

} // namespace framework

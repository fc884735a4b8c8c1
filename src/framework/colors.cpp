// The palette and system colours the controls are painted in.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/colors.h"

#include <array>
#include <cmath>

namespace framework {

QColor paletteColor(int n) {
    static const std::array<QColor, 16> palette = {
        rgb(0, 0, 0),       rgb(0, 0, 128),   rgb(0, 128, 0),   rgb(0, 128, 128),
        rgb(128, 0, 0),     rgb(128, 0, 128), rgb(128, 128, 0), rgb(192, 192, 192),
        rgb(128, 128, 128), rgb(0, 0, 255),   rgb(0, 255, 0),   rgb(0, 255, 255),
        rgb(255, 0, 0),     rgb(255, 0, 255), rgb(255, 255, 0), rgb(255, 255, 255),
    };
    return palette[static_cast<std::size_t>(n & 15)];
}

QString numberText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral(" Infinity") : QStringLiteral("-Infinity");
    // Fifteen significant digits, as a double carries them; 'g' drops trailing zeros.
    QString digits = QString::number(std::fabs(value), 'g', 15);
    if (digits.contains(QLatin1Char('e'))) {
        // Plain notation within the usual range; only extreme magnitudes keep an exponent.
        const double magnitude = std::fabs(value);
        if (magnitude >= 1e-4 && magnitude < 1e15) {
            digits = QString::number(magnitude, 'f', 15);
            while (digits.endsWith(QLatin1Char('0')))
                digits.chop(1);
            if (digits.endsWith(QLatin1Char('.')))
                digits.chop(1);
        }
    }
    const bool negative = std::signbit(value) && value != 0.0;
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

} // namespace framework

// Comparisons to within a tolerance in twips or radians, shared by the screen tests and the
// headless kinematics tests: they need only QtCore and QtTest.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QString>
#include <QTest>
#include <cmath>

namespace support {

inline double distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace support

// Compares two points to within a tolerance in twips, reporting both on failure.
#define COMPARE_POINT(actual, expected, tolerance)                                                 \
    do {                                                                                           \
        const QPointF a_ = (actual), e_ = (expected);                                              \
        if (!(support::distance(a_, e_) <= (tolerance))) {                                         \
            QFAIL(qPrintable(QStringLiteral("(%1, %2) is not within %3 of (%4, %5)")               \
                                 .arg(a_.x(), 0, 'f', 3)                                           \
                                 .arg(a_.y(), 0, 'f', 3)                                           \
                                 .arg(tolerance)                                                   \
                                 .arg(e_.x(), 0, 'f', 3)                                           \
                                 .arg(e_.y(), 0, 'f', 3)));                                        \
        }                                                                                          \
    } while (false)

#define COMPARE_NEAR(actual, expected, tolerance)                                                  \
    do {                                                                                           \
        const double a_ = (actual), e_ = (expected);                                               \
        if (!(std::fabs(a_ - e_) <= (tolerance)))                                                  \
            QFAIL(qPrintable(QStringLiteral("%1 is not within %2 of %3")                           \
                                 .arg(a_, 0, 'f', 7)                                               \
                                 .arg(tolerance)                                                   \
                                 .arg(e_, 0, 'f', 7)));                                            \
    } while (false)

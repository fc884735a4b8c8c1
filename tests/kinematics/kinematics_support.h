// What the kinematics tests share: joints and bars read as points, the crank angle a
// right-button drag gives, and whether every number of a pose is finite.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "compare.h"
#include "kinematics/geometry.h"
#include "kinematics/module1.h"

#include <QPointF>
#include <cmath>

namespace support {

inline QPointF at(kinematics::Point p) {
    return {p.x, p.y};
}
inline QPointF at(kinematics::Vec v) {
    return {v.x, v.y};
}
inline QPointF middle(const kinematics::Bar &bar) {
    return (at(bar.p1) + at(bar.p2)) / 2;
}
inline double barLength(const kinematics::Bar &bar) {
    return distance(at(bar.p1), at(bar.p2));
}

// A pointer as the form receives it: in single precision.
inline kinematics::Point pointer(QPointF twips) {
    return {float(twips.x()), float(twips.y())};
}

// The crank angle a right-button drag gives: the direction from the pivot to the pointer, the
// differences taken in single precision as the stored coordinates are.
inline double pointing(kinematics::Point pivot, kinematics::Point at) {
    const float dx = at.x - pivot.x;
    const float dy = at.y - pivot.y;
    return Module1::vector_angle(dx, dy);
}

inline bool finite(double v) {
    return std::isfinite(v);
}
inline bool finite(kinematics::Point p) {
    return finite(p.x) && finite(p.y);
}
inline bool finite(kinematics::Vec v) {
    return finite(v.x) && finite(v.y);
}
inline bool finite(const kinematics::Bar &bar) {
    return finite(bar.p1) && finite(bar.p2);
}
inline bool finite(const kinematics::Box &box) {
    return finite(box.left) && finite(box.top) && finite(box.width) && finite(box.height);
}
template <typename... T> bool allFinite(const T &...parts) {
    return (finite(parts) && ...);
}

// The cross product of two directions made unit: zero when they are parallel.
inline double crossOfUnits(QPointF a, QPointF b) {
    const double la = std::hypot(a.x(), a.y()), lb = std::hypot(b.x(), b.y());
    return (a.x() * b.y() - a.y() * b.x()) / (la * lb);
}

} // namespace support

// A number carried together with its first and second derivatives along one input: the crank
// angle, or the toggle's lever angle. Worked through a mechanism's smooth model, it gives the
// output's velocity and acceleration per radian of input exactly (to rounding), not by sampled
// differences, and stays finite wherever the model itself is smooth.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

namespace kinematics {

struct Jet {
    double v = 0;  // the value
    double d = 0;  // its derivative along the input
    double dd = 0; // its second derivative

    // The input itself: its derivative along itself is one.
    static Jet input(double at) { return {at, 1, 0}; }
    static Jet constant(double c) { return {c, 0, 0}; }
};

inline Jet operator+(Jet a, Jet b) {
    return {a.v + b.v, a.d + b.d, a.dd + b.dd};
}
inline Jet operator-(Jet a, Jet b) {
    return {a.v - b.v, a.d - b.d, a.dd - b.dd};
}
inline Jet operator-(Jet a) {
    return {-a.v, -a.d, -a.dd};
}
// (ab)' = a'b + ab', (ab)'' = a''b + 2a'b' + ab''
inline Jet operator*(Jet a, Jet b) {
    return {a.v * b.v, a.d * b.v + a.v * b.d, a.dd * b.v + 2 * a.d * b.d + a.v * b.dd};
}
inline Jet operator*(double k, Jet a) {
    return {k * a.v, k * a.d, k * a.dd};
}
inline Jet operator+(Jet a, double k) {
    return {a.v + k, a.d, a.dd};
}
inline Jet operator-(double k, Jet a) {
    return {k - a.v, -a.d, -a.dd};
}
inline Jet operator+(double k, Jet a) {
    return a + k;
}
inline Jet operator-(Jet a, double k) {
    return {a.v - k, a.d, a.dd};
}
inline Jet operator*(Jet a, double k) {
    return k * a;
}

// The chain rule for f(a) with f, f' and f'' known at a.v: (f a)' = f' a',
// (f a)'' = f'' a'^2 + f' a''.
inline Jet chain(Jet a, double f, double df, double ddf) {
    return {f, df * a.d, ddf * a.d * a.d + df * a.dd};
}

inline Jet operator/(Jet a, Jet b) {
    // 1/b has derivatives -1/b^2 and 2/b^3.
    const double inv = 1 / b.v;
    return a * chain(b, inv, -inv * inv, 2 * inv * inv * inv);
}

inline Jet operator/(double k, Jet b) {
    return Jet::constant(k) / b;
}
inline Jet operator/(Jet a, double k) {
    return (1 / k) * a;
}
inline Jet tan(Jet a) {
    // tan' = 1 + tan^2, tan'' = 2 tan (1 + tan^2)
    const double t = std::tan(a.v), sec2 = 1 + t * t;
    return chain(a, t, sec2, 2 * t * sec2);
}

inline Jet sin(Jet a) {
    const double s = std::sin(a.v), c = std::cos(a.v);
    return chain(a, s, c, -s);
}
inline Jet cos(Jet a) {
    const double s = std::sin(a.v), c = std::cos(a.v);
    return chain(a, c, -s, -c);
}
inline Jet sqrt(Jet a) {
    const double r = std::sqrt(a.v);
    return chain(a, r, 0.5 / r, -0.25 / (r * a.v));
}
inline Jet acos(Jet a) {
    // acos' = -1/sqrt(1 - x^2), acos'' = -x / (1 - x^2)^(3/2)
    const double q = 1 - a.v * a.v, r = std::sqrt(q);
    return chain(a, std::acos(a.v), -1 / r, -a.v / (q * r));
}
// The direction of (x, y), with the quotient rule worked out once: with n = x^2 + y^2,
// the angle's derivative is (x y' - y x') / n.
inline Jet atan2(Jet y, Jet x) {
    const double n = x.v * x.v + y.v * y.v;
    const double num = x.v * y.d - y.v * x.d;
    const double numD = x.v * y.dd - y.v * x.dd; // (x y' - y x')' = x y'' - y x''
    const double nD = 2 * (x.v * x.d + y.v * y.d);
    return {std::atan2(y.v, x.v), num / n, (numD * n - num * nD) / (n * n)};
}

} // namespace kinematics

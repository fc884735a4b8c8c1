// The angle helpers every mechanism stands on: worked values at the quarter turns and beyond
// the sine's and cosine's range, and sweeps over several turns that hold them to the true
// angle up to what the program's rounded half turn of 3.14159 costs.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare.h"
#include "kinematics/module1.h"

#include <QTest>
#include <cmath>
#include <numbers>

namespace {

using Module1::rounded_pi;
constexpr double kPi = std::numbers::pi;
// What a half turn of 3.14159 misses the true one by: 2.65e-6 radian.
constexpr double kHalfTurnShort = kPi - rounded_pi;

// Evenly spaced angles from `from` to `to`, both included, up to the first that fails.
template <typename F> void sweep(double from, double to, int steps, F check) {
    for (int i = 0; i <= steps && !QTest::currentTestFailed(); ++i)
        check(from + (to - from) * i / steps);
}

} // namespace

class Module1Test : public QObject {
    Q_OBJECT

private slots:
    void angleHelpers_data() {
        QTest::addColumn<int>("helper"); // 0 vector_angle, 1 arc_sin, 2 arc_cos
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("angle");
        QTest::addRow("null vector points up") << 0 << 0.0 << 0.0 << 4.712385;
        QTest::addRow("straight up") << 0 << 0.0 << -5.0 << 4.712385;
        QTest::addRow("straight down") << 0 << 0.0 << 5.0 << 1.570795;
        QTest::addRow("right") << 0 << 1.0 << 0.0 << 0.0;
        QTest::addRow("left") << 0 << -1.0 << 0.0 << 3.14159;
        QTest::addRow("up left") << 0 << -1.0 << -1.0 << 3.9269882;
        QTest::addRow("arc_sin 0.5") << 1 << 0.5 << 0.0 << 0.5235988;
        QTest::addRow("arc_sin 1") << 1 << 1.0 << 0.0 << 1.570795;
        QTest::addRow("arc_sin -1") << 1 << -1.0 << 0.0 << -1.570795;
        QTest::addRow("arc_sin beyond 1") << 1 << 1.5 << 0.0 << 1.570795;
        QTest::addRow("arc_sin beyond -1") << 1 << -7.0 << 0.0 << -1.570795;
        QTest::addRow("arc_cos 0.5") << 2 << 0.5 << 0.0 << 1.0471976;
        QTest::addRow("arc_cos -0.5 with pi 3.14159") << 2 << -0.5 << 0.0 << 2.0943924;
        QTest::addRow("arc_cos 1") << 2 << 1.0 << 0.0 << 0.0;
        QTest::addRow("arc_cos 0") << 2 << 0.0 << 0.0 << 1.570795;
        QTest::addRow("arc_cos -1") << 2 << -1.0 << 0.0 << 3.14159;
        QTest::addRow("arc_cos beyond 1") << 2 << 1.25 << 0.0 << 0.0;
        QTest::addRow("arc_cos beyond -1") << 2 << -2.0 << 0.0 << 3.14159;
    }
    void angleHelpers() {
        QFETCH(int, helper);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, angle);
        const double got = helper == 0   ? Module1::vector_angle(x, y)
                           : helper == 1 ? Module1::arc_sin(x)
                                         : Module1::arc_cos(x);
        QVERIFY(std::isfinite(got));
        COMPARE_NEAR(got, angle, 5e-8);
    }

    // The direction of (cos t, sin t) over four turns either way is t, less whole turns of
    // 2 x 3.14159: exact for a vector pointing right, a half turn's shortfall off for one
    // pointing left, and each of the (up to two) turns taken off adds two more. It never
    // leaves the range from a quarter turn back to three quarters on.
    void vectorAngleOverSeveralTurns() {
        sweep(-4 * kPi, 4 * kPi, 20000, [](double t) {
            const double x = std::cos(t), y = std::sin(t);
            const double got = Module1::vector_angle(x, y);
            QVERIFY2(-kPi / 2 <= got && got < 3 * kPi / 2, qPrintable(QString::number(t)));
            const double turns = std::round((t - got) / (2 * rounded_pi));
            const double cost =
                (x < 0 ? kHalfTurnShort : 0) + 2 * std::fabs(turns) * kHalfTurnShort;
            COMPARE_NEAR(got, t - turns * 2 * rounded_pi, cost + 1e-12);
        });
    }

    // On their principal ranges the helpers undo the sine and the cosine. Where the sine
    // reaches +-1 the arcsine answers the rounded quarter turn, and the cosine's arc past a
    // quarter turn is reckoned from the rounded half turn; near those ends a double's last
    // bit of the sine moves the angle by up to 2e-8.
    void arcSinAndArcCosUndoTheirFunctions() {
        sweep(-kPi / 2, kPi / 2, 20000, [](double t) {
            const double got = Module1::arc_sin(std::sin(t));
            QVERIFY(-kPi / 2 <= got && got <= kPi / 2);
            COMPARE_NEAR(got, t, kHalfTurnShort / 2 + 2e-8);
        });
        sweep(0, kPi, 20000, [](double t) {
            const double got = Module1::arc_cos(std::cos(t));
            QVERIFY(0 <= got && got <= rounded_pi);
            const double cost = std::cos(t) < 0 ? kHalfTurnShort : 0;
            COMPARE_NEAR(got, t, cost + 2e-8);
        });
    }
};

QTEST_APPLESS_MAIN(Module1Test)
#include "test_module1.moc"

// The crank-slider's motion, headless: the worked positions of the first tick and of a
// pointer on the pivot, and what the solve holds over many turns.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinematics/crank_slider.h"
#include "kinematics_support.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace kinematics;
using namespace kinematics::crank_slider;
using namespace support;

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The screen's design: Line1 the crank from its pivot, Line2 the rod to the slider pin.
const Design kDesign{};
const Point kPivot = kDesign.pivot;

Layout laidOut() {
    return measure(kDesign);
}

// Every start runs at 4 rpm, a tick every 100 ms: 4 turns in 600 ticks.
constexpr double kStartStep = 4 * 2 * Module1::rounded_pi / 600;

// The crank angle after the first tick of a fresh screen: one step on from the crank as laid
// out.
double firstTick() {
    return crankDirection(restPose(kDesign)) + kStartStep;
}

} // namespace

class CrankSliderKinematicsTest : public QObject {
    Q_OBJECT

private slots:
    void workedPositions_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPointF>("crankPin");
        QTest::addColumn<double>("sliderX"); // NaN: no worked value
        QTest::addColumn<double>("tolerance");
        QTest::addRow("first tick from a fresh screen")
            << firstTick() << QPointF(3054.43, 2441.36) << 6714.85 << 0.5;
        // 4.712385 is not quite 3pi/2: the pin lies a hair left of the pivot.
        QTest::addRow("pointer on the pivot")
            << pointing(kPivot, kPivot) << QPointF(2040 - 0.0065, 3720 - 1632.1765) << kNone
            << 0.01;
    }
    void workedPositions() {
        QFETCH(double, angle);
        QFETCH(QPointF, crankPin);
        QFETCH(double, sliderX);
        QFETCH(double, tolerance);
        const Pose pose = solve(laidOut(), angle);
        QCOMPARE(pose.crank.p1, kPivot);
        COMPARE_POINT(at(pose.crank.p2), crankPin, tolerance);
        QCOMPARE(pose.rod.p1, pose.crank.p2);
        // The rod's far end stays on the guide at the layout's height.
        QCOMPARE(pose.rod.p2.y, 3840.f);
        if (!std::isnan(sliderX))
            COMPARE_NEAR(pose.rod.p2.x, sliderX, tolerance);
    }

    // Over some ninety turns, as thousands of ticks take it: every number stays finite, the
    // crank keeps its length, and the slider pin stands where the solve puts it, the rod's
    // length beyond the crank pin measured at the pivot's height. (The rod is drawn to the
    // guide 120 twips lower, so the drawn rod is not rod_len long.)
    void sliderFollowsTheCrankOverManyTurns() {
        const Layout layout = laidOut();
        const double start = firstTick();
        for (int i = 0; i < 6000; ++i) {
            const Pose pose = solve(layout, start + 0.1 * i);
            QVERIFY(allFinite(pose.crank_dx, pose.crank_dy, pose.crank, pose.rod));
            QCOMPARE(pose.crank.p1, layout.pivot);
            COMPARE_NEAR(barLength(pose.crank), layout.crank_len, 0.01);
            QCOMPARE(pose.rod.p1, pose.crank.p2);
            QCOMPARE(pose.rod.p2.y, layout.rod_end_y);
            const double reach =
                std::sqrt(layout.rod_len * layout.rod_len - pose.crank_dy * pose.crank_dy);
            COMPARE_NEAR(pose.rod.p2.x, layout.pivot.x + pose.crank_dx + reach, 0.01);
        }
    }
};

QTEST_APPLESS_MAIN(CrankSliderKinematicsTest)
#include "test_crank_slider.moc"

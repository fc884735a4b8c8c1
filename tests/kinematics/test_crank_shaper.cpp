// The crank shaper's motion, headless: the worked positions of the pointer and of the first
// tick, and what the guide, the lever and the links hold over many turns.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinematics/crank_shaper.h"
#include "kinematics_support.h"

#include <QTest>
#include <algorithm>
#include <cmath>

using namespace kinematics;
using namespace kinematics::crank_shaper;
using namespace support;

namespace {

// The screen's design: Line1 the dotted frame, Line2 the crank, Line3 the sliding block, Line4
// the lever from its pivot, Line5 the link to the ram pin; Shape1 the ram.
const Design kDesign{};

Layout laidOut() {
    return measure(kDesign);
}

const QPointF kCrankCentre(2280, 2920);
constexpr double kCrankLen = 930.376;
constexpr double kLinkLen = 2126.405;
// The screen turns the crank 0.1 radian a tick.
constexpr double kTick = 0.1;

// The first tick after a start: one tick on from the crank as it stands.
double firstTick() {
    return quick_return::crankDirection(restPose(kDesign)) + kTick;
}
double pointedAt(QPointF twips) {
    return pointing(kDesign.crank_centre, pointer(twips));
}

} // namespace

class CrankShaperKinematicsTest : public QObject {
    Q_OBJECT

private slots:
    void workedPositions_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPointF>("pin");
        QTest::addColumn<QPointF>("tip");
        QTest::addColumn<QPointF>("ram");
        // Pointing along the crank's own direction gives the design angle, -0.444419.
        QTest::addRow("design direction")
            << pointedAt(kCrankCentre + QPointF(840, -400) * 2) << QPointF(3120, 2520)
            << QPointF(3547.10, 1420.39) << QPointF(5592.77, 840);
        QTest::addRow("first tick after the first start")
            << firstTick() << QPointF(3155.74, 2605.86) << QPointF(3638.30, 1454.77)
            << QPointF(5673.90, 840);
        QTest::addRow("crank straight up, pointer on the centre")
            << pointedAt(kCrankCentre) << QPointF(2280, 1989.62) << QPointF(2280, 1198.07)
            << QPointF(4376.04, 840);
        QTest::addRow("crank straight down")
            << pointedAt(kCrankCentre + QPointF(0, 1500)) << QPointF(2280, 3850.38)
            << QPointF(2280, 1198.07) << QPointF(4376.05, 840);
    }
    void workedPositions() {
        QFETCH(double, angle);
        QFETCH(QPointF, pin);
        QFETCH(QPointF, tip);
        QFETCH(QPointF, ram);
        const Pose pose = solve(laidOut(), angle);
        COMPARE_POINT(at(pose.crank.p2), pin, 0.5);
        COMPARE_POINT(at(pose.lever.p2), tip, 0.5);
        COMPARE_POINT(at(pose.link.p1), tip, 0.5);
        COMPARE_POINT(at(pose.link.p2), ram, 0.5);
        // The fixed centres stay where they were laid out.
        QCOMPARE(at(pose.crank.p1), kCrankCentre);
        QCOMPARE(at(pose.lever.p1), QPointF(2280, 4920));
    }

    // Over some eighty turns of ticks every number stays finite; the guide holds the ram pin
    // at y = 840, the crank, the lever and the link keep their lengths, and the lever only
    // swings, about 29 degrees either side of the vertical. Ticks of 0.1 rad come within a
    // few twips of the ends of the ram's stroke.
    void guideAndLinksHoldOverManyTurns() {
        const Layout layout = laidOut();
        const double start = firstTick();
        double leftMost = 1e9, rightMost = -1e9;
        for (int i = 0; i < 5000; ++i) {
            const Pose pose = solve(layout, start + kTick * i);
            QVERIFY(allFinite(pose.crank_dx, pose.crank_dy, pose.lever_angle, pose.crank,
                              pose.lever, pose.link));
            COMPARE_NEAR(pose.link.p2.y, 840.0, 0.001);
            COMPARE_NEAR(barLength(pose.link), kLinkLen, 0.01);
            COMPARE_NEAR(barLength(pose.crank), kCrankLen, 0.01);
            COMPARE_NEAR(barLength(pose.lever), layout.lever_len, 0.01);
            const QPointF lever = at(pose.lever.p2) - at(pose.lever.p1);
            QVERIFY(std::fabs(std::atan2(lever.x(), -lever.y())) < 0.50587 + 1e-4);
            leftMost = std::min(leftMost, double(pose.link.p2.x));
            rightMost = std::max(rightMost, double(pose.link.p2.x));
        }
        COMPARE_NEAR(leftMost, 2436.6, 5);
        COMPARE_NEAR(rightMost, 6043.7, 5);
    }
};

QTEST_APPLESS_MAIN(CrankShaperKinematicsTest)
#include "test_crank_shaper.moc"

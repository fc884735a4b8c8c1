// The Whitworth mechanism's motion, headless: the worked positions of the pointer and of the
// first tick, the figures at the design direction, and what the lever, the guide and the
// links hold over many turns.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinematics/whitworth.h"
#include "kinematics_support.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <numbers>

using namespace kinematics;
using namespace kinematics::whitworth;
using namespace support;

namespace {

// The screen's design: Line1 the invisible frame from the lever pivot down, Line2 the crank,
// Line3 the sliding block, Line4 the lever from its short end to its long end, Line5 the link
// to the ram pin; Shape1 to Shape4 the crank pin, the link pin, the ram and the ram pin.
const Design kDesign{};

Layout laidOut() {
    return measure(kDesign);
}

const QPointF kCrankCentre(3360, 3240);
const QPointF kPivot(3360, 2808);
constexpr double kCrankLen = 1464.787;
constexpr double kLinkLen = 3657.855;
constexpr double kLeverLen = 3480.117;
// The screen turns the crank 0.1 radian a tick.
constexpr double kTick = 0.1;
constexpr double kTwoPi = 2 * std::numbers::pi;

double firstTick() {
    return quick_return::crankDirection(restPose(kDesign)) + kTick;
}
double pointedAt(QPointF twips) {
    return pointing(kDesign.crank_centre, pointer(twips));
}

// The distance from a point to the line through a and b.
double offLine(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a, ap = p - a;
    return std::fabs(ab.x() * ap.y() - ab.y() * ap.x()) / distance(a, b);
}

// The angle from one direction to the next, positive clockwise on screen.
double turnBetween(QPointF before, QPointF after) {
    return std::atan2(before.x() * after.y() - before.y() * after.x(),
                      before.x() * after.x() + before.y() * after.y());
}

} // namespace

class WhitworthKinematicsTest : public QObject {
    Q_OBJECT

private slots:
    void workedPositions_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPointF>("pin");
        QTest::addColumn<QPointF>("longEnd");
        QTest::addColumn<QPointF>("shortEnd");
        QTest::addColumn<QPointF>("ram");
        // Pointing along the crank's own direction gives the design angle, 2.530864.
        QTest::addRow("design direction")
            << pointedAt(kCrankCentre + QPointF(-1200, 840) * 2) << QPointF(2160.00, 4080.00)
            << QPointF(1576.41, 4695.65) << QPointF(3966.52, 2166.10) << QPointF(7567.61, 2808);
        QTest::addRow("first tick after the first start")
            << firstTick() << QPointF(2082.14, 3956.01) << QPointF(1426.61, 4541.90)
            << QPointF(4017.46, 2218.38) << QPointF(7627.48, 2808);
        QTest::addRow("crank straight up, pointer on the centre")
            << pointedAt(kCrankCentre) << QPointF(3359.99, 1775.21) << QPointF(3359.98, 211.00)
            << QPointF(3360.01, 3691.12) << QPointF(6909.66, 2808);
        QTest::addRow("crank straight down")
            << pointedAt(kCrankCentre + QPointF(0, 1500)) << QPointF(3360.00, 4704.79)
            << QPointF(3360.00, 5405.00) << QPointF(3360.00, 1924.88) << QPointF(6909.65, 2808);
    }
    void workedPositions() {
        QFETCH(double, angle);
        QFETCH(QPointF, pin);
        QFETCH(QPointF, longEnd);
        QFETCH(QPointF, shortEnd);
        QFETCH(QPointF, ram);
        const Pose pose = solve(laidOut(), angle);
        COMPARE_POINT(at(pose.crank.p2), pin, 0.5);
        COMPARE_POINT(at(pose.lever.p2), longEnd, 0.5);
        COMPARE_POINT(at(pose.lever.p1), shortEnd, 0.5);
        COMPARE_POINT(at(pose.link.p1), shortEnd, 0.5);
        COMPARE_POINT(at(pose.link.p2), ram, 0.5);
        // The crank centre stays where it was laid out.
        QCOMPARE(at(pose.crank.p1), kCrankCentre);
    }

    // Over some eighty turns of ticks every number stays finite and the lever turns right
    // round its pivot, always the same way, once for each turn of the crank, lagging or
    // leading it by less than a third of a radian; it keeps its length and passes within a
    // couple of twips of the crank pin. The ram pin stays level with the pivot, the crank and
    // the link keep their lengths, and ticks come within a few twips of the ends of the
    // stroke, twice the short arm.
    void leverTurnsFullyAndLinkStaysLevel() {
        const Layout layout = laidOut();
        const double start = firstTick();
        Pose pose = solve(layout, start);
        // How far the lever's direction stands from the crank's, before the turns.
        const QPointF lever0 = at(pose.lever.p2) - at(pose.lever.p1);
        const double lag = std::remainder(std::atan2(lever0.y(), lever0.x()) - start, kTwoPi);
        double turned = 0, leftMost = 1e9, rightMost = -1e9;
        for (int i = 1; i <= 5000; ++i) {
            const QPointF before = at(pose.lever.p2) - at(pose.lever.p1);
            pose = solve(layout, start + kTick * i);
            QVERIFY(allFinite(pose.crank_dx, pose.crank_dy, pose.lever_angle, pose.crank,
                              pose.lever, pose.link));
            const QPointF s = at(pose.lever.p1), e = at(pose.lever.p2);
            const double step = turnBetween(before, e - s);
            QVERIFY(step > 0); // clockwise on screen, as the crank
            turned += step;
            QVERIFY2(std::fabs(lag + turned - kTick * i) < 0.35, qPrintable(QString::number(i)));
            COMPARE_NEAR(distance(s, e), kLeverLen, 0.01);
            QVERIFY(offLine(kPivot, s, e) < 0.01);
            QVERIFY(offLine(at(pose.crank.p2), s, e) < 2.5);
            COMPARE_NEAR(barLength(pose.crank), kCrankLen, 0.01);
            QCOMPARE(pose.link.p2.y, 2808.f);
            COMPARE_NEAR(barLength(pose.link), kLinkLen, 0.01);
            leftMost = std::min(leftMost, double(pose.link.p2.x));
            rightMost = std::max(rightMost, double(pose.link.p2.x));
        }
        COMPARE_NEAR(leftMost, 6134.7, 5);
        COMPARE_NEAR(rightMost, 7901.0, 5);
    }
};

QTEST_APPLESS_MAIN(WhitworthKinematicsTest)
#include "test_whitworth.moc"

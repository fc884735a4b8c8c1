// The toggle press's motion, headless: which pointers the lever follows and the factor it
// gives, the worked positions of the links, slider and workpiece, and the parallelogram
// and the factor over the lever's whole range.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinematics/toggle.h"
#include "kinematics_support.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace kinematics;
using namespace kinematics::toggle;
using namespace support;

namespace {

constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();

// The screen's design: Line2 the lever UE, Line3 the rod DJ, Line4 the lower link GJ, Line6
// the plate, Line7 the handle; Shape2, Shape3, Shape5 and Shape6 the knee's top, the knee, the
// slider block and its pin; Line10 the fixed block's face, Line9 the floor.
const Design kDesign{};

Layout laidOut() {
    return measure(kDesign);
}

const QPointF kU(1560, 2760);
const QPointF kG(1560, 3600);
const double kLeverLen = std::hypot(3360.0, 600.0);

} // namespace

class ToggleKinematicsTest : public QObject {
    Q_OBJECT

private slots:
    // The lever follows the pointer's direction from U, not its distance, between 0.5 radian
    // above the level and 0.01 short of it, where it is held; the factor is 1 / tan of its
    // angle below the level. NaN: the pointer is refused.
    void leverFollowsDirection_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<double>("factor");
        QTest::addRow("4.5263") << QPointF(5000, 2000) << 4.5263158;
        QTest::addRow("same ray, twice as far") << QPointF(8440, 1240) << 4.5263158;
        QTest::addRow("3.2105") << QPointF(4000, 2000) << 3.2105263;
        QTest::addRow("17.0769") << QPointF(6000, 2500) << 17.0769231;
        QTest::addRow("90.6667, just steeper than the clamp") << QPointF(7000, 2700) << 90.6666667;
        QTest::addRow("clamped at 0.01 radian") << QPointF(7000, 2759) << 99.9966667;
        QTest::addRow("just under 0.5 radian") << QPointF(2560, 2213.8) << 1.8308312;
        QTest::addRow("level with U") << QPointF(5000, 2760) << kRefused;
        QTest::addRow("just over 0.5 radian above") << QPointF(2560, 2213.6) << kRefused;
        QTest::addRow("steeply above") << QPointF(2000, 1000) << kRefused;
        QTest::addRow("below the level") << QPointF(5000, 3000) << kRefused;
        QTest::addRow("on U") << kU << kRefused;
        QTest::addRow("straight above U") << QPointF(1560, 1000) << kRefused;
        QTest::addRow("straight below U") << QPointF(1560, 3500) << kRefused;
        QTest::addRow("left of U, above") << QPointF(1000, 2000) << kRefused;
        QTest::addRow("left of U, level") << QPointF(1000, 2760) << kRefused;
    }
    void leverFollowsDirection() {
        QFETCH(QPointF, pointer);
        QFETCH(double, factor);
        const Layout layout = laidOut();
        const std::optional<double> angle = leverAngleFor(layout, support::pointer(pointer));
        QCOMPARE(angle.has_value(), !std::isnan(factor));
        if (angle) {
            QVERIFY(kSteepestLever < *angle && *angle <= kFlattestLever);
            COMPARE_NEAR(solve(layout, *angle).factor, factor, 1e-4);
        }
    }

    // The links follow the lever: D its midpoint, J straight below D by the rod, G to J half
    // the lever, S the mirror of J about the level through J.
    void linkageFollowsLever_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("sliderX");
        QTest::addRow("pointer (5000, 2000)") << QPointF(5000, 2000) << -0.217437 << 4892.78;
        QTest::addRow("layout end of the lever")
            << QPointF(4920, 2160) << std::atan2(-600.0, 3360.0) << 4920.0;
        QTest::addRow("clamped") << QPointF(7000, 2759) << -0.01 << 4972.98;
    }
    void linkageFollowsLever() {
        QFETCH(QPointF, pointer);
        QFETCH(double, angle);
        QFETCH(double, sliderX);
        const Layout layout = laidOut();
        const std::optional<double> leverAngle = leverAngleFor(layout, support::pointer(pointer));
        QVERIFY(leverAngle);
        COMPARE_NEAR(*leverAngle, angle, 1e-6);
        const Pose pose = solve(layout, *leverAngle);

        const QPointF lever = kLeverLen * QPointF(std::cos(angle), std::sin(angle));
        const QPointF e = kU + lever, d = kU + lever / 2, j = d + QPointF(0, 840);
        const QPointF s(sliderX, 3600);
        QCOMPARE(at(pose.lever.p1), kU);
        COMPARE_POINT(at(pose.lever.p2), e, 0.01);
        COMPARE_POINT(at(pose.rod.p1), d, 0.01);
        COMPARE_POINT(at(pose.rod.p2), j, 0.01);
        QCOMPARE(at(pose.lower_link.p1), kG);
        COMPARE_POINT(at(pose.lower_link.p2), j, 0.01);
        COMPARE_POINT(at(pose.slider_link.p1), j, 0.01);
        COMPARE_POINT(at(pose.slider_link.p2), s, 0.01);
    }

    // The lever pointed at its own laid-out end: the handle in line with the lever beyond E.
    void firstStepFromLayoutEnd() {
        const Layout layout = laidOut();
        const std::optional<double> angle = leverAngleFor(layout, {4920, 2160});
        QVERIFY(angle);
        const Pose pose = solve(layout, *angle);
        COMPARE_POINT(at(pose.lever.p2), QPointF(4920, 2160), 0.01);
        COMPARE_POINT(at(pose.handle.p1), QPointF(4920, 2160), 0.01);
        COMPARE_POINT(at(pose.handle.p2), QPointF(6009.12, 1965.51), 0.01);
    }

    // Over the lever's whole range, from steepest to flattest: U, D, J and G stay a
    // parallelogram and the rod meets the knee, the slider pin stays level with G, every
    // number is finite, and the factor rises as the lever flattens.
    void parallelogramOverTheLeversRange() {
        const Layout layout = laidOut();
        constexpr int steps = 10000;
        double lastFactor = 0;
        for (int i = 1; i <= steps; ++i) {
            const double angle = kSteepestLever + (kFlattestLever - kSteepestLever) * i / steps;
            const Pose pose = solve(layout, angle);
            QVERIFY(allFinite(pose.factor, pose.lever, pose.rod, pose.lower_link, pose.slider_link,
                              pose.handle));
            const QPointF u = at(pose.lever.p1), d = at(pose.rod.p1);
            const QPointF g = at(pose.lower_link.p1), j = at(pose.lower_link.p2);
            COMPARE_POINT(d - u, j - g, 1.0);
            COMPARE_POINT(at(pose.rod.p2), j, 1.0);
            COMPARE_NEAR(pose.slider_link.p2.y, g.y(), 1.0);
            QVERIFY2(pose.factor > lastFactor, qPrintable(QString::number(angle)));
            lastFactor = pose.factor;
        }
    }
};

QTEST_APPLESS_MAIN(ToggleKinematicsTest)
#include "test_toggle.moc"

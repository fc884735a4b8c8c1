// The four-bar linkage of the crank-rocker and drag-link screens, headless: the lengths
// measured from the laid-out bars, the worked positions of the first tick and of the pointer
// at the crank angles the screens single out, the follower passing the follower pivot where
// the arcsine reaches its limit, and what the linkage holds over many turns.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinematics/four_bar.h"
#include "kinematics_support.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace kinematics;
using namespace kinematics::four_bar;
using namespace support;

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
constexpr double kTwoPi = 2 * std::numbers::pi;
// The screens turn the crank 0.1 radian a tick.
constexpr double kTick = 0.1;

// The two screens' designs: Line2 the crank from its pivot, Line3 the coupler, Line4 the
// follower from its pin to its pivot.
const Design &linkage(const QString &name) {
    return name == QLatin1String("drag-link") ? kDragLink : kCrankRocker;
}
Layout laidOut(const Design &l) {
    return measure(l);
}
// The crank's direction as designed, where a start from the design turns on from.
double designAngle(const Design &l) {
    return crankDirection(restPose(l));
}
// The crank angle of a right-button drag to a point this far from the crank pivot in the
// given direction (NaN: the pointer exactly on the pivot).
double pointedAt(const Design &l, double towards, double reach = 2000) {
    const QPointF pivot = at(l.crank_pivot);
    if (std::isnan(towards))
        return pointing(l.crank_pivot, l.crank_pivot);
    return pointing(l.crank_pivot,
                    pointer(pivot + reach * QPointF(std::cos(towards), std::sin(towards))));
}

// The difference of two angles, brought into (-pi, pi].
double angleDiff(double a, double b) {
    double d = std::fmod(a - b, kTwoPi);
    if (d > std::numbers::pi)
        d -= kTwoPi;
    else if (d <= -std::numbers::pi)
        d += kTwoPi;
    return d;
}

double direction(QPointF from, QPointF to) {
    return std::atan2(to.y() - from.y(), to.x() - from.x());
}

// What the position solve worked out, read back from the solved bars. The solve takes the
// ground as pointing from the crank pivot along +x, so its diagonal runs from the crank pin to
// the point ground_len right of the crank pivot: on the drag-link the follower pivot itself,
// on the crank-rocker (whose rocker pivot lies 10 twips low) a point beside it.
struct Solved {
    double ground_len, crank_len, follower_len, coupler_len;
    double crank_angle, diag_len, s, diag_ground_angle, k, diag_follower_angle, follower_angle;
};

Solved readSolve(const Pose &pose) {
    const QPointF pivot = at(pose.crank.p1), pin = at(pose.crank.p2);
    const QPointF fpin = at(pose.follower.p1), fpivot = at(pose.follower.p2);
    Solved r{};
    r.ground_len = distance(pivot, fpivot);
    r.crank_len = distance(pivot, pin);
    r.follower_len = distance(fpivot, fpin);
    const QPointF groundEnd = pivot + QPointF(r.ground_len, 0);
    r.crank_angle = direction(pivot, pin);
    r.diag_len = distance(groundEnd, pin);
    r.s = (pin.y() - pivot.y()) / r.diag_len;
    const double diagonal = direction(groundEnd, pin);
    r.diag_ground_angle = diagonal + std::numbers::pi;
    r.follower_angle = direction(fpivot, fpin);
    r.diag_follower_angle = angleDiff(r.follower_angle, diagonal);
    r.k = std::cos(r.diag_follower_angle);
    r.coupler_len = std::sqrt(r.follower_len * r.follower_len + r.diag_len * r.diag_len -
                              2 * r.follower_len * r.diag_len * r.k);
    return r;
}

#define COMPARE_ANGLE(actual, expected, tolerance)                                                 \
    COMPARE_NEAR(angleDiff((actual), (expected)), 0.0, (tolerance))

// Compares a worked value where the table gives one (NaN: none given).
#define COMPARE_GIVEN(actual, expected, tolerance)                                                 \
    do {                                                                                           \
        if (!std::isnan(expected))                                                                 \
            COMPARE_NEAR((actual), (expected), (tolerance));                                       \
    } while (false)

// The coupler joins the two pins.
void checkPinsAndCoupler(const Pose &pose) {
    QCOMPARE(pose.coupler.p1, pose.crank.p2);
    QCOMPARE(pose.coupler.p2, pose.follower.p1);
}

} // namespace

class FourBarKinematicsTest : public QObject {
    Q_OBJECT

private slots:
    // The lengths measured from the layout, and seen again in the solve: the crank pointed
    // at the layout's crank pin stands where it was laid out.
    void lengthsFromLayout_data() {
        QTest::addColumn<QString>("linkage");
        QTest::addColumn<double>("ground_len");
        QTest::addColumn<double>("crank_len");
        QTest::addColumn<double>("coupler_len");
        QTest::addColumn<double>("follower_len");
        QTest::addColumn<QPointF>("designFollowerPin");
        QTest::addRow("crank-rocker") << "crank-rocker" << 2530.0198 << 1000.0 << 3125.7999
                                      << 2506.2173 << QPointF(5512.76, 2037.67);
        QTest::addRow("drag-link") << "drag-link" << 1275.0 << 2011.5666 << 3394.1125 << 2830.1943
                                   << QPointF(6238.52, 1189.78);
    }
    void lengthsFromLayout() {
        QFETCH(QString, linkage);
        QFETCH(double, ground_len);
        QFETCH(double, crank_len);
        QFETCH(double, coupler_len);
        QFETCH(double, follower_len);
        QFETCH(QPointF, designFollowerPin);
        const Design &l = ::linkage(linkage);
        const Layout layout = laidOut(l);
        COMPARE_NEAR(layout.ground_len, ground_len, 1e-3);
        COMPARE_NEAR(layout.crank_len, crank_len, 1e-3);
        COMPARE_NEAR(layout.coupler_len, coupler_len, 1e-3);
        COMPARE_NEAR(layout.follower_len, follower_len, 1e-3);

        const Pose pose = solve(layout, pointing(l.crank_pivot, l.crank_pin));
        const Solved solved = readSolve(pose);
        COMPARE_NEAR(solved.ground_len, ground_len, 1e-3);
        COMPARE_NEAR(solved.crank_len, crank_len, 1e-3);
        COMPARE_NEAR(solved.coupler_len, coupler_len, 0.02);
        COMPARE_NEAR(solved.follower_len, follower_len, 1e-3);
        COMPARE_POINT(at(pose.crank.p2), at(l.crank_pin), 0.01);
        COMPARE_POINT(at(pose.follower.p1), designFollowerPin, 0.05);
    }

    // The first tick of a start from the design: the crank one tick on from its laid-out
    // direction, and every step of the solve.
    void firstTickFromDesign_data() {
        QTest::addColumn<QString>("linkage");
        QTest::addColumn<double>("crank_angle");
        QTest::addColumn<QPointF>("pin");
        QTest::addColumn<double>("diag_len");
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("diag_ground_angle");
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("diag_follower_angle");
        QTest::addColumn<double>("follower_angle");
        QTest::addColumn<QPointF>("fpin");
        QTest::addRow("crank-rocker")
            << "crank-rocker" << -0.8272952 << QPointF(2896.9, 3678.9) << 1993.995 << -0.369160
            << 0.378105 << 0.048677 << 1.522100 << -1.241385 << QPointF(5560.7, 2053.5);
        QTest::addRow("drag-link")
            << "drag-link" << 4.5095015 << QPointF(3074.7, 1629.7) << 2589.519 << -0.760878
            << 0.864664 << 0.218016 << 1.351015 << -0.925910 << QPointF(6456.3, 1338.2);
    }
    void firstTickFromDesign() {
        QFETCH(QString, linkage);
        QFETCH(double, crank_angle);
        QFETCH(QPointF, pin);
        QFETCH(double, diag_len);
        QFETCH(double, s);
        QFETCH(double, diag_ground_angle);
        QFETCH(double, k);
        QFETCH(double, diag_follower_angle);
        QFETCH(double, follower_angle);
        QFETCH(QPointF, fpin);
        const Design &l = ::linkage(linkage);
        const Pose pose = solve(laidOut(l), designAngle(l) + kTick);

        const Solved solved = readSolve(pose);
        COMPARE_ANGLE(solved.crank_angle, crank_angle, 1e-6);
        COMPARE_POINT(at(pose.crank.p2), pin, 0.1);
        COMPARE_NEAR(solved.diag_len, diag_len, 2e-3);
        COMPARE_NEAR(solved.s, s, 2e-6);
        COMPARE_ANGLE(solved.diag_ground_angle, diag_ground_angle, 1e-5);
        COMPARE_NEAR(solved.k, k, 1e-5);
        COMPARE_NEAR(solved.diag_follower_angle, diag_follower_angle, 1e-5);
        COMPARE_ANGLE(solved.follower_angle, follower_angle, 1e-5);
        COMPARE_POINT(at(pose.follower.p1), fpin, 0.1);
        checkPinsAndCoupler(pose);
    }

    // The crank pointed at the pointer: the worked positions of the crank angles the screens
    // single out. NaN: no worked value.
    void crankFollowsPointer_data() {
        QTest::addColumn<QString>("linkage");
        QTest::addColumn<double>("towards"); // NaN: the pointer exactly on the crank pivot
        QTest::addColumn<double>("crank_angle");
        QTest::addColumn<QPointF>("pin");
        QTest::addColumn<QPointF>("fpin");
        QTest::addColumn<double>("diag_len");
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("diag_ground_angle");
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("diag_follower_angle");
        const QPointF none(kNone, kNone);
        QTest::addRow("crank-rocker, pointer on the pivot")
            << "crank-rocker" << kNone << 4.712385 << QPointF(2220, 3415) << QPointF(4964.0, 1927.9)
            << kNone << kNone << kNone << kNone << kNone;
        QTest::addRow("crank-rocker, straight down")
            << "crank-rocker" << std::numbers::pi / 2 << 1.570795 << QPointF(2220, 5415)
            << QPointF(3198.9, 2456.4) << kNone << kNone << kNone << kNone << kNone;
        QTest::addRow("crank-rocker, right")
            << "crank-rocker" << 0.0 << 0.0 << QPointF(3220, 4415) << none << 1530.02 << kNone
            << kNone << -0.14976 << kNone;
        QTest::addRow("crank-rocker, left")
            << "crank-rocker" << std::numbers::pi << Module1::rounded_pi << QPointF(1220, 4415)
            << none << 3530.02 << kNone << kNone << 0.50704 << kNone;
        QTest::addRow("drag-link, pointer on the pivot")
            << "drag-link" << kNone << 4.712385 << QPointF(3480.0, 1588.4)
            << QPointF(6871.5, 1721.1) << kNone << kNone << kNone << kNone << kNone;
        QTest::addRow("drag-link, 0: obtuse")
            << "drag-link" << 0.0 << 0.0 << QPointF(5491.6, 3600) << QPointF(2740.6, 5588.0)
            << 736.567 << 0.0 << -3.14159 << -0.711751 << 2.362782;
        QTest::addRow("drag-link, 0.5: obtuse")
            << "drag-link" << 0.5 << 0.5 << QPointF(5245.3, 4564.4) << QPointF(1933.5, 3821.6)
            << kNone << 0.891406 << -2.041152 << kNone << kNone;
        QTest::addRow("drag-link, left")
            << "drag-link" << std::numbers::pi << Module1::rounded_pi
            << QPointF(3480 - 2011.5666, 3600) << QPointF(3645.7, 996.3) << 3286.567 << kNone
            << kNone << 0.391949 << kNone;
    }
    void crankFollowsPointer() {
        QFETCH(QString, linkage);
        QFETCH(double, towards);
        QFETCH(double, crank_angle);
        QFETCH(QPointF, pin);
        QFETCH(QPointF, fpin);
        QFETCH(double, diag_len);
        QFETCH(double, s);
        QFETCH(double, diag_ground_angle);
        QFETCH(double, k);
        QFETCH(double, diag_follower_angle);
        const Design &l = ::linkage(linkage);
        const Pose pose = solve(laidOut(l), pointedAt(l, towards));

        const Solved solved = readSolve(pose);
        COMPARE_ANGLE(solved.crank_angle, crank_angle, 1e-6);
        COMPARE_POINT(at(pose.crank.p2), pin, 0.1);
        if (!std::isnan(fpin.x()))
            COMPARE_POINT(at(pose.follower.p1), fpin, 0.1);
        COMPARE_GIVEN(solved.diag_len, diag_len, 2e-3);
        COMPARE_GIVEN(solved.s, s, 2e-6);
        if (!std::isnan(diag_ground_angle))
            COMPARE_ANGLE(solved.diag_ground_angle, diag_ground_angle, 1e-5);
        COMPARE_GIVEN(solved.k, k, 1e-5);
        COMPARE_GIVEN(solved.diag_follower_angle, diag_follower_angle, 1e-5);
        checkPinsAndCoupler(pose);
    }

    // Where the crank pin passes straight below or above the follower pivot the arcsine's
    // argument reaches 1 or -1 (and, with the diagonal rounded to single precision, a hair
    // beyond), and the solve changes between its acute and obtuse branch. Pointer steps of
    // 1e-5 radian there move the follower pin smoothly, and never to NaN.
    void dragLinkPassesFollowerPivotSmoothly_data() {
        QTest::addColumn<double>("crossing");
        QTest::addRow("pin below the follower pivot") << 0.8842958;
        QTest::addRow("pin above the follower pivot") << 5.3988895;
    }
    void dragLinkPassesFollowerPivotSmoothly() {
        QFETCH(double, crossing);
        const Layout layout = laidOut(kDragLink);
        constexpr double step = 1e-5;
        QPointF previous =
            at(solve(layout, pointedAt(kDragLink, crossing - 100 * step)).follower.p1);
        bool sawLeft = false, sawRight = false;
        double largest = 0;
        for (int i = -99; i <= 100; ++i) {
            const Pose pose = solve(layout, pointedAt(kDragLink, crossing + i * step));
            const QPointF pin = at(pose.follower.p1);
            QVERIFY(finite(pose.follower.p1));
            largest = std::max(largest, distance(pin, previous));
            previous = pin;
            (pose.crank.p2.x > layout.follower_pivot.x ? sawRight : sawLeft) = true;
        }
        QVERIFY(sawLeft && sawRight);
        // A step turns the follower at most 3.32e-5 rad, 0.1 twip of its pin; near the
        // crossing the rounded diagonal adds up to about a twip more.
        QVERIFY2(largest < 1.5, qPrintable(QString::number(largest)));
    }

    // Over some eighty turns of ticks every number stays finite, the pivots stay put, the
    // crank and follower keep their lengths and the pins stay a coupler's length apart: on
    // the drag-link to within the little that a half turn of 3.14159 costs, on the
    // crank-rocker within the 9.7 twips that its slightly tilted ground costs (the solve takes
    // the ground as level).
    void linkLengthsHeldOverManyTurns_data() {
        QTest::addColumn<QString>("linkage");
        QTest::addColumn<double>("couplerTolerance");
        QTest::addRow("crank-rocker") << "crank-rocker" << 9.75;
        QTest::addRow("drag-link") << "drag-link" << 0.2;
    }
    void linkLengthsHeldOverManyTurns() {
        QFETCH(QString, linkage);
        QFETCH(double, couplerTolerance);
        const Design &l = ::linkage(linkage);
        const Layout layout = laidOut(l);
        const double start = designAngle(l);
        for (int i = 1; i <= 5000; ++i) {
            const Pose pose = solve(layout, start + kTick * i);
            QVERIFY(allFinite(pose.crank, pose.coupler, pose.follower, pose.follower_angle));
            QCOMPARE(pose.crank.p1, layout.crank_pivot);
            QCOMPARE(pose.follower.p2, layout.follower_pivot);
            COMPARE_NEAR(barLength(pose.crank), layout.crank_len, 0.01);
            COMPARE_NEAR(barLength(pose.follower), layout.follower_len, 0.01);
            COMPARE_NEAR(barLength(pose.coupler), layout.coupler_len, couplerTolerance);
        }
    }

    // Over several turns of the crank the rocker swings between -130.07 and -69.99 degrees,
    // and reaches both ends.
    void crankRockerSwingsWithinItsRange() {
        const Layout layout = laidOut(kCrankRocker);
        const double start = designAngle(kCrankRocker);
        double lowest = 0, highest = -360;
        for (int i = 0; i <= 3 * 6283; ++i) {
            const Pose pose = solve(layout, start + 0.001 * i);
            const double d =
                direction(at(pose.follower.p2), at(pose.follower.p1)) * 180 / std::numbers::pi;
            lowest = std::min(lowest, d);
            highest = std::max(highest, d);
        }
        QVERIFY2(lowest >= -130.075 && lowest < -129.9, qPrintable(QString::number(lowest)));
        QVERIFY2(highest <= -69.985 && highest > -70.2, qPrintable(QString::number(highest)));
    }

    // Each turn of the drag-link's crank turns the follower once, the same way, at a speed
    // between about 0.40 and 3.32 times the crank's: no step jumps, not where the crank pin
    // passes the follower pivot either.
    void dragLinkFollowerTurnsOncePerCrankTurn() {
        const Layout layout = laidOut(kDragLink);
        constexpr int turns = 3, stepsPerTurn = 63;
        constexpr double step = kTwoPi / stepsPerTurn;
        const double start = designAngle(kDragLink);
        const Pose first = solve(layout, start);
        double previous = direction(at(first.follower.p2), at(first.follower.p1));
        double turned = 0, slowest = 1e9, fastest = 0;
        for (int i = 1; i <= turns * stepsPerTurn; ++i) {
            const Pose pose = solve(layout, start + step * i);
            const double d = direction(at(pose.follower.p2), at(pose.follower.p1));
            const double ratio = angleDiff(d, previous) / step;
            turned += angleDiff(d, previous);
            slowest = std::min(slowest, ratio);
            fastest = std::max(fastest, ratio);
            previous = d;
        }
        QVERIFY2(slowest > 0.39, qPrintable(QString::number(slowest)));
        QVERIFY2(fastest < 3.35, qPrintable(QString::number(fastest)));
        COMPARE_NEAR(turned, turns * kTwoPi, 1e-3);
    }
};

QTEST_APPLESS_MAIN(FourBarKinematicsTest)
#include "test_four_bar.moc"

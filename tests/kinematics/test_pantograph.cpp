// The pantograph's motion, headless: the worked positions of the layout's tracer point, the
// pen on the reduced copy and the parallelogram for pointers all round, the reach guard and
// its strict edge, and a grid of pointers over the whole window.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinematics/pantograph.h"
#include "kinematics_support.h"

#include <QTest>
#include <cmath>

using namespace kinematics;
using namespace kinematics::pantograph;
using namespace support;

namespace {

// The screen's design: Line2 OA, Line3 AP, Line5 OB (drawn from B to O), Line6 the plate;
// Shape2, Shape5 and Shape7 the pins at A, B and C.
Layout laidOut() {
    return measure(Design{});
}

const QPointF kO(1920, 3240);
// Lengths of the layout's bars OA and AP, and the copy's ratio OB / AP.
const double kOA_len = std::hypot(1200.0, 1440.0);
const double kAP_len = std::hypot(4560.0, 1920.0);
constexpr double kRatio = 0.412311;

// The cosine of the angle at A for a pointer, worked as the solve does: the pointer's offset
// from O in single precision, the rest in double.
double cosineAtA(float x, float y) {
    const float dx = x - float(kO.x()), dy = y - float(kO.y());
    const double r = std::sqrt(double(dx) * dx + double(dy) * dy);
    return (kOA_len * kOA_len + kAP_len * kAP_len - r * r) / (2 * kOA_len * kAP_len);
}

// On the ray to the right of O, where the cosine at A falls as x grows: the last float x
// whose cosine is still `cosine` or more; the next float's is less.
float lastBefore(double cosine, float start) {
    float x = start;
    while (cosineAtA(x, float(kO.y())) < cosine)
        x = std::nextafter(x, 0.0f);
    while (cosineAtA(std::nextafter(x, 1e9f), float(kO.y())) >= cosine)
        x = std::nextafter(x, 1e9f);
    return x; // cosine(x) >= `cosine` > cosine(next float)
}

QPointF polar(double r, double angle) {
    return kO + r * QPointF(std::cos(angle), std::sin(angle));
}

} // namespace

class PantographKinematicsTest : public QObject {
    Q_OBJECT

private slots:
    // The tracer point at its laid-out place: A keeps its layout place and the rest of the
    // linkage takes its exact parallelogram.
    void layoutTracerPoint() {
        const std::optional<Pose> pose = solve(laidOut(), pointer({7680, 3720}));
        QVERIFY(pose);
        COMPARE_POINT(at(pose->oa.p2), QPointF(3120, 1800), 0.01);
        COMPARE_POINT(at(pose->ap.p1), QPointF(3120, 1800), 0.01);
        COMPARE_POINT(at(pose->ap.p2), QPointF(7680, 3720), 0.02);
        QCOMPARE(at(pose->ob.p1), kO);
        COMPARE_POINT(at(pose->ob.p2), QPointF(3800.14, 4031.64), 0.01);
        COMPARE_POINT(at(pose->bc.p1), QPointF(3800.14, 4031.64), 0.01);
        COMPARE_POINT(at(pose->bc.p2), QPointF(5000.14, 2591.64), 0.01);
        QCOMPARE(at(pose->tracer), QPointF(7680, 3720));
        COMPARE_POINT(at(pose->pen), QPointF(4294.91, 3437.91), 0.01);
    }

    // Whatever the pointer, O, Q and the pointer lie on one line with Q at the copy's ratio,
    // and OACB is a true parallelogram.
    void penCopiesPointerReduced_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addRow("layout tracer point") << QPointF(7680, 3720);
        QTest::addRow("up right") << QPointF(6000, 1000);
        QTest::addRow("far down right") << QPointF(8000, 6000);
        QTest::addRow("down left") << QPointF(300, 6700);
        QTest::addRow("straight down") << QPointF(1920, 6700);
        QTest::addRow("straight up, near the inner edge") << QPointF(1920, 100);
        QTest::addRow("right, near the inner edge") << QPointF(5100, 3240);
    }
    void penCopiesPointerReduced() {
        QFETCH(QPointF, pointer);
        const std::optional<Pose> pose = solve(laidOut(), support::pointer(pointer));
        QVERIFY(pose);
        const QPointF a = at(pose->oa.p2), b = at(pose->ob.p2), c = at(pose->bc.p2);
        const QPointF q = at(pose->pen);
        COMPARE_POINT(at(pose->ap.p2), pointer, 0.02);
        QCOMPARE(at(pose->tracer), pointer);
        COMPARE_NEAR(crossOfUnits(q - kO, pointer - kO), 0.0, 1e-5);
        COMPARE_NEAR(distance(q, kO), kRatio * distance(pointer, kO), 0.01);
        COMPARE_NEAR(distance(a, kO), 1874.46, 0.01);
        COMPARE_NEAR(distance(c, b), 1874.46, 0.01);
        COMPARE_NEAR(crossOfUnits(a - kO, c - b), 0.0, 1e-5);
        COMPARE_NEAR(distance(b, kO), 2040, 0.01);
        COMPARE_NEAR(distance(c, a), 2040, 0.01);
        COMPARE_NEAR(crossOfUnits(b - kO, c - a), 0.0, 1e-5);
        // C lies on the long bar.
        COMPARE_NEAR(crossOfUnits(c - a, pointer - a), 0.0, 1e-5);
    }

    // The guard refuses pointers within 8 degrees of the bars' full stretch or fold, and the
    // pointer on O.
    void reachGuard_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<bool>("taken");
        QTest::addRow("on O") << kO << false;
        QTest::addRow("inside the inner edge, right") << polar(3103.25, 0) << false;
        QTest::addRow("just past the inner edge, right") << polar(3103.35, 0) << true;
        QTest::addRow("inside the inner edge, up left") << polar(3103.25, 4.0) << false;
        QTest::addRow("just past the inner edge, up left") << polar(3103.35, 4.0) << true;
        QTest::addRow("within the bars' fold, short of the guard") << polar(3080, 1.0) << false;
        QTest::addRow("just inside the outer edge, up right") << polar(6808.53, -0.4) << true;
        QTest::addRow("at the outer edge, up right") << polar(6808.63, -0.4) << false;
        QTest::addRow("just inside the outer edge, down right") << polar(6808.53, 0.6) << true;
        QTest::addRow("at the outer edge, down right") << polar(6808.63, 0.6) << false;
        QTest::addRow("within the bars' stretch, past the guard") << polar(6815, 0.2) << false;
        QTest::addRow("far corner") << QPointF(8280, 6795) << false;
    }
    void reachGuard() {
        QFETCH(QPointF, pointer);
        QFETCH(bool, taken);
        const std::optional<Pose> pose = solve(laidOut(), support::pointer(pointer));
        QCOMPARE(pose.has_value(), taken);
        if (pose)
            COMPARE_POINT(at(pose->ap.p2), pointer, 0.02);
    }

    // |c_A| = 0.99 itself is refused: the comparison is strict. The pointer's coordinates are
    // floats, and none on the ray to the right of O gives a cosine of exactly 0.99 (the last
    // refused one gives 0.99000004), so the edge is checked between neighbouring floats: the
    // last one whose cosine is 0.99 or beyond is refused, the next one taken.
    void guardIsStrict_data() {
        QTest::addColumn<float>("x");
        QTest::addColumn<bool>("taken");
        const double inner =
            std::sqrt(kOA_len * kOA_len + kAP_len * kAP_len - 0.99 * 2 * kOA_len * kAP_len);
        const double outer =
            std::sqrt(kOA_len * kOA_len + kAP_len * kAP_len + 0.99 * 2 * kOA_len * kAP_len);
        const float innerRefused = lastBefore(0.99, float(kO.x() + inner));
        QVERIFY(cosineAtA(innerRefused, float(kO.y())) >= 0.99);
        QTest::addRow("inner edge, cosine 0.99 or more") << innerRefused << false;
        QTest::addRow("inner edge, next float") << std::nextafter(innerRefused, 1e9f) << true;
        const float outerTaken = lastBefore(std::nextafter(-0.99, 0.0), float(kO.x() + outer));
        QTest::addRow("outer edge, last float above -0.99") << outerTaken << true;
        QTest::addRow("outer edge, next float") << std::nextafter(outerTaken, 1e9f) << false;
    }
    void guardIsStrict() {
        QFETCH(float, x);
        QFETCH(bool, taken);
        QCOMPARE(std::fabs(cosineAtA(x, float(kO.y()))) < 0.99, taken);
        QCOMPARE(solve(laidOut(), {x, float(kO.y())}).has_value(), taken);
    }

    // A pointer every 45 twips over the whole window: taken exactly where the angle at A
    // stays more than 8 degrees from closed or straight, and then the tracer on the pointer,
    // the pen on the copy scaled about O and OACB a parallelogram, each to within a twip, and
    // every number finite.
    void everyPointerOfTheWindow() {
        const Layout layout = laidOut();
        int taken = 0, refused = 0;
        for (float y = 0; y <= 6795; y += 45) {
            for (float x = 0; x <= 8280; x += 45) {
                const std::optional<Pose> pose = solve(layout, {x, y});
                const bool inReach = std::fabs(cosineAtA(x, y)) < 0.99;
                QCOMPARE(pose.has_value(), inReach);
                if (!pose) {
                    ++refused;
                    continue;
                }
                ++taken;
                QVERIFY(allFinite(pose->theta_oa, pose->theta_ap, pose->oa, pose->ap, pose->ob,
                                  pose->bc, pose->pen));
                const QPointF p(x, y);
                QCOMPARE(at(pose->tracer), p);
                COMPARE_POINT(at(pose->ap.p2), p, 1.0);
                COMPARE_POINT(at(pose->pen), kO + kRatio * (p - kO), 1.0);
                COMPARE_POINT(at(pose->ob.p2) - kO, at(pose->bc.p2) - at(pose->oa.p2), 1.0);
            }
        }
        // The grid reaches both sides of the guard.
        QVERIFY(taken > 1000 && refused > 1000);
    }
};

QTEST_APPLESS_MAIN(PantographKinematicsTest)
#include "test_pantograph.moc"

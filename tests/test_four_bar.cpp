// The crank-rocker and drag-link screens, what sets them apart from the other crank screens:
// their layouts, the pins and coupler that follow the joints, where a start turns on from
// (the crank-rocker from its design, the drag-link from where its crank stands), and the
// lengths that stay the layout's however often the crank is paused and started again.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/colors.h"
#include "kinematics/module1.h"
#include "screen_support.h"

#include <limits>
#include <numbers>

using namespace framework;
using namespace support;

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
constexpr double kTwoPi = 2 * std::numbers::pi;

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

QPointF crankPivot(const Form *form) {
    return end1(form, "Line2");
}
QPointF crankPin(const Form *form) {
    return end2(form, "Line2");
}
QPointF followerPin(const Form *form) {
    return end1(form, "Line4");
}
QPointF followerPivot(const Form *form) {
    return end2(form, "Line4");
}
double crankAngle(const Form *form) {
    return direction(crankPivot(form), crankPin(form));
}

#define COMPARE_ANGLE(actual, expected, tolerance)                                                 \
    COMPARE_NEAR(angleDiff((actual), (expected)), 0.0, (tolerance))

// Every coordinate the screens move, for checking that nothing moved.
QList<double> movingCoordinates(const Form *form) {
    QList<double> all;
    for (const char *bar : {"Line2", "Line3", "Line4"})
        for (const char *p : {"X1", "Y1", "X2", "Y2"})
            all << prop(form, bar, p);
    for (const char *pin : {"Shape1", "Shape2"})
        all << prop(form, pin, "Left") << prop(form, pin, "Top");
    return all;
}

// A point this far from the crank pivot in the given direction, for the pointer.
QPointF pointerAt(const Form *form, double angle, double reach = 2000) {
    return crankPivot(form) + reach * QPointF(std::cos(angle), std::sin(angle));
}

} // namespace

class FourBarTest : public QObject {
    Q_OBJECT

    Form *form = nullptr;

    void run() { click(form, "Command1"); }
    QString caption(const char *name) const {
        return control(form, name)->property("Caption").toString();
    }

private slots:
    void cleanup() { closeAll(); }

    void opensAsLaidOut_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<double>>("layout");
        QTest::addRow("crank-rocker")
            << "crank_roller_form" << QStringLiteral("曲柄搖桿機構")
            << QList<double>{2220, 4415, 2820, 3615, 2820, 3615, 5520, 2040,
                             5520, 2040, 4750, 4425, 2680, 3480, 5400, 1920};
        QTest::addRow("drag-link") << "drag_link_form" << QStringLiteral("牽桿機構")
                                   << QList<double>{3480, 3600, 2880, 1680, 2880, 1680, 6240, 1200,
                                                    6255, 1200, 4755, 3600, 2760, 1560, 6120, 1080};
    }
    void opensAsLaidOut() {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(QList<double>, layout);
        form = open(qPrintable(screen));
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(form->backColor(), rgb(255, 192, 192));
        QCOMPARE(prop(form, "Command1", "MousePointer"), 4.0);
        QCOMPARE(control<QWidget>(form, "Command1")->cursor().shape(),
                 mousePointerCursor(4).shape());
        // Load measures and moves nothing.
        QCOMPARE(movingCoordinates(form), layout);
    }

    // Wherever the crank points, the pins' figures sit 125 twips up and left of their joints,
    // the coupler joins the pins and the pivots stay where they were laid out.
    void pinsAndCouplerFollowTheirJoints_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<double>("towards"); // NaN: the pointer exactly on the crank pivot
        for (const char *screen : {"crank_roller_form", "drag_link_form"}) {
            QTest::addRow("%s, pointer on the pivot", screen) << screen << kNone;
            QTest::addRow("%s, right", screen) << screen << 0.0;
            QTest::addRow("%s, 0.5", screen) << screen << 0.5;
            QTest::addRow("%s, left", screen) << screen << std::numbers::pi;
        }
    }
    void pinsAndCouplerFollowTheirJoints() {
        QFETCH(QString, screen);
        QFETCH(double, towards);
        form = open(qPrintable(screen));
        const QPointF pivot = crankPivot(form), followerPivotAsLaidOut = followerPivot(form);
        const QList<double> laidOut = movingCoordinates(form);
        drag(form, kRightButton, std::isnan(towards) ? pivot : pointerAt(form, towards));
        QVERIFY(movingCoordinates(form) != laidOut);
        QCOMPARE(crankPivot(form), pivot);
        QCOMPARE(followerPivot(form), followerPivotAsLaidOut);
        COMPARE_POINT(topLeft(form, "Shape1"), crankPin(form) - QPointF(125, 125), 0.01);
        COMPARE_POINT(topLeft(form, "Shape2"), followerPin(form) - QPointF(125, 125), 0.01);
        QCOMPARE(end1(form, "Line3"), crankPin(form));
        QCOMPARE(end2(form, "Line3"), followerPin(form));
    }

    // Every start of the crank-rocker turns on from the design angle, even after the pointer
    // has moved the crank during the pause: the first tick puts it one step past the layout's
    // crank direction. (A start after a pause alone is one of the crank screens' rows.)
    void crankRockerRestartsFromDesignAfterADrag() {
        form = open("crank_roller_form");
        run();
        tick(form, 12);
        run();
        QCOMPARE(caption("Command1"), QStringLiteral("等速旋轉"));
        drag(form, kRightButton, pointerAt(form, 2.5));
        COMPARE_ANGLE(crankAngle(form), 2.5, 1e-5);
        const QList<double> standing = movingCoordinates(form);
        run();
        QCOMPARE(movingCoordinates(form), standing); // the start itself moves nothing
        tick(form);
        COMPARE_ANGLE(crankAngle(form), -0.8272952, 1e-6);
        COMPARE_POINT(crankPin(form), QPointF(2896.9, 3678.9), 0.1);
        COMPARE_POINT(followerPin(form), QPointF(5560.7, 2053.5), 0.1);
    }

    // The drag-link turns on from where its crank stands, wherever the pointer left it during
    // the pause. A start takes only the crank's direction from the bars; the lengths stay
    // those of the layout, which the solved bars show to within hundredths of a twip (the
    // stored joints are rounded, and a half turn of 3.14159 sets the follower off the exact
    // solution by a few millionths of a radian).
    void dragLinkContinuesFromWhereItStood_data() {
        QTest::addColumn<double>("dragTo");
        QTest::addColumn<double>("firstTickAngle");
        QTest::addRow("after a drag to 0.5") << 0.5 << 0.6;
        QTest::addRow("after a drag to pi") << std::numbers::pi << Module1::rounded_pi + 0.1;
    }
    void dragLinkContinuesFromWhereItStood() {
        QFETCH(double, dragTo);
        QFETCH(double, firstTickAngle);
        form = open("drag_link_form");
        run();
        tick(form, 12);
        run();
        QCOMPARE(caption("Command1"), QStringLiteral("等速旋轉"));
        drag(form, kRightButton, pointerAt(form, dragTo));
        run();
        tick(form);
        COMPARE_ANGLE(crankAngle(form), firstTickAngle, 1e-5);
        COMPARE_NEAR(distance(crankPivot(form), crankPin(form)), 2011.5666, 0.01);
        COMPARE_NEAR(distance(followerPivot(form), followerPin(form)), 2830.1943, 0.01);
        COMPARE_NEAR(distance(crankPin(form), followerPin(form)), 3394.1125, 0.05);
    }

    // Fifty pauses and fresh starts over thousands of ticks: the crank and follower keep the
    // layout's lengths and the pins stay a coupler's length apart, on the crank-rocker within
    // the 9.7 twips that its slightly tilted ground costs. Lengths taken afresh from the
    // solved joints at each start would add up the solve's small errors instead.
    void lengthsHoldAcrossRestarts_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<double>("crank_len");
        QTest::addColumn<double>("follower_len");
        QTest::addColumn<double>("coupler_len");
        QTest::addColumn<double>("couplerTolerance");
        QTest::addRow("crank-rocker")
            << "crank_roller_form" << 1000.0 << 2506.2173 << 3125.7999 << 9.75;
        QTest::addRow("drag-link")
            << "drag_link_form" << 2011.5666 << 2830.1943 << 3394.1125 << 0.2;
    }
    void lengthsHoldAcrossRestarts() {
        QFETCH(QString, screen);
        QFETCH(double, crank_len);
        QFETCH(double, follower_len);
        QFETCH(double, coupler_len);
        QFETCH(double, couplerTolerance);
        form = open(qPrintable(screen));
        run();
        for (int i = 0; i < 50; ++i) {
            tick(form, 97);
            run();
            run();
            COMPARE_NEAR(distance(crankPin(form), followerPin(form)), coupler_len,
                         couplerTolerance);
        }
        COMPARE_NEAR(distance(crankPivot(form), crankPin(form)), crank_len, 0.05);
        COMPARE_NEAR(distance(followerPivot(form), followerPin(form)), follower_len, 0.05);
    }
};

QTEST_MAIN(FourBarTest)
#include "test_four_bar.moc"

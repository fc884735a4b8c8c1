// The crank-rocker and drag-link screens: the four-bar solve they share, read back from the
// bars; their start hooks; the right-button drive; the follower passing the follower pivot
// where the arcsine reaches its limit; phase stamps; the back button and the menu.
#include "framework/colors.h"
#include "kinematics/module1.h"
#include "framework/screen_buttons.h"
#include "screen_support.h"

#include <QAction>
#include <QPointer>
#include <algorithm>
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

// What the position solve worked out, read back from the bars. The solve takes the ground
// as pointing from the crank pivot along +x, so its diagonal runs from the crank pin to the
// point ground_len right of the crank pivot: on the drag-link the follower pivot itself, on
// the crank-rocker (whose rocker pivot lies 10 twips low) a point beside it.
struct Solved {
    double ground_len, crank_len, follower_len, coupler_len;
    double crank_angle, diag_len, s, diag_ground_angle, k, diag_follower_angle, follower_angle;
};

Solved readSolve(const Form *form) {
    const QPointF pivot = crankPivot(form), pin = crankPin(form);
    const QPointF fpin = followerPin(form), fpivot = followerPivot(form);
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

// Every coordinate the screens move, for checking that nothing moved or that all is finite.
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

    QString caption(const char *name) const {
        return control(form, name)->property("Caption").toString();
    }
    void run() { click(form, "Command1"); }

    // The follower's direction at every tick of a run from the design position.
    QList<double> followerDirections(int ticks) {
        run();
        QList<double> directions;
        for (int i = 0; i < ticks; ++i) {
            tick(form);
            directions << direction(followerPivot(form), followerPin(form));
        }
        return directions;
    }

private slots:
    void cleanup() { closeAll(); }

    void opensIdleAsLaidOut_data() {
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
    void opensIdleAsLaidOut() {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(QList<double>, layout);
        form = open(qPrintable(screen));
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(form->backColor(), rgb(255, 192, 192));
        QCOMPARE(caption("Command1"), QStringLiteral("等速旋轉"));
        QCOMPARE(caption("Command2"), QStringLiteral("結束"));
        QCOMPARE(caption("Command3"), QStringLiteral("相位"));
        QCOMPARE(prop(form, "Command1", "MousePointer"), 4.0);
        QCOMPARE(control<QWidget>(form, "Command1")->cursor().shape(),
                 mousePointerCursor(4).shape());
        QCOMPARE(prop(form, "Timer1", "Interval"), 0.0);
        QCOMPARE(form->traceLayer().size(), std::size_t(0));
        // Load measures and moves nothing.
        QCOMPARE(movingCoordinates(form), layout);
    }

    // Load's lengths, seen in the first solve: the pointer set on the layout's crank pin
    // points the crank along its design direction.
    void lengthsAfterLoad_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<double>("ground_len");
        QTest::addColumn<double>("crank_len");
        QTest::addColumn<double>("coupler_len");
        QTest::addColumn<double>("follower_len");
        QTest::addColumn<QPointF>("designFollowerPin");
        QTest::addRow("crank-rocker") << "crank_roller_form" << 2530.0198 << 1000.0 << 3125.7999
                                      << 2506.2173 << QPointF(5512.76, 2037.67);
        QTest::addRow("drag-link") << "drag_link_form" << 1275.0 << 2011.5666 << 3394.1125
                                   << 2830.1943 << QPointF(6238.52, 1189.78);
    }
    void lengthsAfterLoad() {
        QFETCH(QString, screen);
        QFETCH(double, ground_len);
        QFETCH(double, crank_len);
        QFETCH(double, coupler_len);
        QFETCH(double, follower_len);
        QFETCH(QPointF, designFollowerPin);
        form = open(qPrintable(screen));
        const QPointF layoutPin = crankPin(form);
        drag(form, 2, layoutPin);
        const Solved solved = readSolve(form);
        COMPARE_NEAR(solved.ground_len, ground_len, 1e-3);
        COMPARE_NEAR(solved.crank_len, crank_len, 1e-3);
        COMPARE_NEAR(solved.coupler_len, coupler_len, 0.02);
        COMPARE_NEAR(solved.follower_len, follower_len, 1e-3);
        COMPARE_POINT(crankPin(form), layoutPin, 0.01);
        COMPARE_POINT(followerPin(form), designFollowerPin, 0.05);
    }

    void firstTickFromDesign_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<double>("crank_angle");
        QTest::addColumn<QPointF>("pin");
        QTest::addColumn<double>("diag_len");
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("diag_ground_angle");
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("diag_follower_angle");
        QTest::addColumn<double>("follower_angle");
        QTest::addColumn<QPointF>("fpin");
        QTest::addColumn<QPointF>("shape1");
        QTest::addColumn<QPointF>("shape2");
        QTest::addRow("crank-rocker")
            << "crank_roller_form" << -0.8272952 << QPointF(2896.9, 3678.9) << 1993.995 << -0.369160
            << 0.378105 << 0.048677 << 1.522100 << -1.241385 << QPointF(5560.7, 2053.5)
            << QPointF(2771.9, 3553.9) << QPointF(5435.7, 1928.5);
        QTest::addRow("drag-link")
            << "drag_link_form" << 4.5095015 << QPointF(3074.7, 1629.7) << 2589.519 << -0.760878
            << 0.864664 << 0.218016 << 1.351015 << -0.925910 << QPointF(6456.3, 1338.2)
            << QPointF(2949.7, 1504.7) << QPointF(6331.3, 1213.2);
    }
    void firstTickFromDesign() {
        QFETCH(QString, screen);
        QFETCH(double, crank_angle);
        QFETCH(QPointF, pin);
        QFETCH(double, diag_len);
        QFETCH(double, s);
        QFETCH(double, diag_ground_angle);
        QFETCH(double, k);
        QFETCH(double, diag_follower_angle);
        QFETCH(double, follower_angle);
        QFETCH(QPointF, fpin);
        QFETCH(QPointF, shape1);
        QFETCH(QPointF, shape2);
        form = open(qPrintable(screen));
        const QList<double> layout = movingCoordinates(form);
        run();
        QCOMPARE(caption("Command1"), QStringLiteral("暫停"));
        QCOMPARE(prop(form, "Timer1", "Interval"), 200.0);
        QCOMPARE(movingCoordinates(form), layout); // nothing moves before the first tick
        tick(form);

        const Solved solved = readSolve(form);
        COMPARE_ANGLE(solved.crank_angle, crank_angle, 1e-6);
        COMPARE_POINT(crankPin(form), pin, 0.1);
        COMPARE_POINT(end1(form, "Line3"), crankPin(form), 0);
        COMPARE_NEAR(solved.diag_len, diag_len, 2e-3);
        COMPARE_NEAR(solved.s, s, 2e-6);
        COMPARE_ANGLE(solved.diag_ground_angle, diag_ground_angle, 1e-5);
        COMPARE_NEAR(solved.k, k, 1e-5);
        COMPARE_NEAR(solved.diag_follower_angle, diag_follower_angle, 1e-5);
        COMPARE_ANGLE(solved.follower_angle, follower_angle, 1e-5);
        COMPARE_POINT(followerPin(form), fpin, 0.1);
        COMPARE_POINT(end2(form, "Line3"), followerPin(form), 0);
        COMPARE_POINT(topLeft(form, "Shape1"), shape1, 0.1);
        COMPARE_POINT(topLeft(form, "Shape2"), shape2, 0.1);
    }

    // The right-button drive points the crank at the pointer; the worked positions of the
    // crank angles the screens single out. NaN: no worked value.
    void crankFollowsPointer_data() {
        QTest::addColumn<QString>("screen");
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
            << "crank_roller_form" << kNone << 4.712385 << QPointF(2220, 3415)
            << QPointF(4964.0, 1927.9) << kNone << kNone << kNone << kNone << kNone;
        QTest::addRow("crank-rocker, straight down")
            << "crank_roller_form" << std::numbers::pi / 2 << 1.570795 << QPointF(2220, 5415)
            << QPointF(3198.9, 2456.4) << kNone << kNone << kNone << kNone << kNone;
        QTest::addRow("crank-rocker, right")
            << "crank_roller_form" << 0.0 << 0.0 << QPointF(3220, 4415) << none << 1530.02 << kNone
            << kNone << -0.14976 << kNone;
        QTest::addRow("crank-rocker, left")
            << "crank_roller_form" << std::numbers::pi << Module1::rounded_pi << QPointF(1220, 4415) << none
            << 3530.02 << kNone << kNone << 0.50704 << kNone;
        QTest::addRow("drag-link, pointer on the pivot")
            << "drag_link_form" << kNone << 4.712385 << QPointF(3480.0, 1588.4)
            << QPointF(6871.5, 1721.1) << kNone << kNone << kNone << kNone << kNone;
        QTest::addRow("drag-link, 0: obtuse")
            << "drag_link_form" << 0.0 << 0.0 << QPointF(5491.6, 3600) << QPointF(2740.6, 5588.0)
            << 736.567 << 0.0 << -3.14159 << -0.711751 << 2.362782;
        QTest::addRow("drag-link, 0.5: obtuse")
            << "drag_link_form" << 0.5 << 0.5 << QPointF(5245.3, 4564.4) << QPointF(1933.5, 3821.6)
            << kNone << 0.891406 << -2.041152 << kNone << kNone;
        QTest::addRow("drag-link, left")
            << "drag_link_form" << std::numbers::pi << Module1::rounded_pi
            << QPointF(3480 - 2011.5666, 3600) << QPointF(3645.7, 996.3) << 3286.567 << kNone
            << kNone << 0.391949 << kNone;
    }
    void crankFollowsPointer() {
        QFETCH(QString, screen);
        QFETCH(double, towards);
        QFETCH(double, crank_angle);
        QFETCH(QPointF, pin);
        QFETCH(QPointF, fpin);
        QFETCH(double, diag_len);
        QFETCH(double, s);
        QFETCH(double, diag_ground_angle);
        QFETCH(double, k);
        QFETCH(double, diag_follower_angle);
        form = open(qPrintable(screen));
        drag(form, 2, std::isnan(towards) ? crankPivot(form) : pointerAt(form, towards));

        const Solved solved = readSolve(form);
        COMPARE_ANGLE(solved.crank_angle, crank_angle, 1e-6);
        COMPARE_POINT(crankPin(form), pin, 0.1);
        if (!std::isnan(fpin.x()))
            COMPARE_POINT(followerPin(form), fpin, 0.1);
        COMPARE_GIVEN(solved.diag_len, diag_len, 2e-3);
        COMPARE_GIVEN(solved.s, s, 2e-6);
        if (!std::isnan(diag_ground_angle))
            COMPARE_ANGLE(solved.diag_ground_angle, diag_ground_angle, 1e-5);
        COMPARE_GIVEN(solved.k, k, 1e-5);
        COMPARE_GIVEN(solved.diag_follower_angle, diag_follower_angle, 1e-5);
        // The pins and the coupler follow their joints.
        COMPARE_POINT(topLeft(form, "Shape1"), crankPin(form) - QPointF(125, 125), 0.01);
        COMPARE_POINT(topLeft(form, "Shape2"), followerPin(form) - QPointF(125, 125), 0.01);
        QCOMPARE(end1(form, "Line3"), crankPin(form));
        QCOMPARE(end2(form, "Line3"), followerPin(form));
    }

    void otherButtonStatesMoveNothing_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("buttons");
        for (const char *screen : {"crank_roller_form", "drag_link_form"}) {
            QTest::addRow("%s, none", screen) << screen << 0;
            QTest::addRow("%s, left", screen) << screen << 1;
            QTest::addRow("%s, left and right", screen) << screen << 3;
            QTest::addRow("%s, middle", screen) << screen << 4;
            QTest::addRow("%s, right and middle", screen) << screen << 6;
        }
    }
    void otherButtonStatesMoveNothing() {
        QFETCH(QString, screen);
        QFETCH(int, buttons);
        form = open(qPrintable(screen));
        const QList<double> before = movingCoordinates(form);
        drag(form, buttons, pointerAt(form, 0.3));
        QCOMPARE(movingCoordinates(form), before);
        // The same pointer with the right button alone does move the crank.
        drag(form, 2, pointerAt(form, 0.3));
        QVERIFY(movingCoordinates(form) != before);
    }

    // Every start of the crank-rocker turns on from the design angle, wherever the crank
    // stood: the first tick puts it one step past the layout's crank direction.
    void crankRockerRestartsFromDesign_data() {
        QTest::addColumn<bool>("dragWhilePaused");
        QTest::addRow("after a pause") << false;
        QTest::addRow("after a pause and a drag") << true;
    }
    void crankRockerRestartsFromDesign() {
        QFETCH(bool, dragWhilePaused);
        form = open("crank_roller_form");
        run();
        tick(form, 12);
        run();
        QCOMPARE(caption("Command1"), QStringLiteral("等速旋轉"));
        QCOMPARE(prop(form, "Timer1", "Interval"), 0.0);
        COMPARE_ANGLE(readSolve(form).crank_angle, -0.9272952 + 1.2, 1e-6);
        if (dragWhilePaused)
            drag(form, 2, pointerAt(form, 2.5));
        const QList<double> standing = movingCoordinates(form);
        run();
        QCOMPARE(caption("Command1"), QStringLiteral("暫停"));
        QCOMPARE(movingCoordinates(form), standing); // the start itself moves nothing
        tick(form);
        COMPARE_ANGLE(readSolve(form).crank_angle, -0.8272952, 1e-6);
        COMPARE_POINT(crankPin(form), QPointF(2896.9, 3678.9), 0.1);
        COMPARE_POINT(followerPin(form), QPointF(5560.7, 2053.5), 0.1);
    }

    // The drag-link measures itself afresh at every start and turns on from where it stands.
    void dragLinkContinuesFromWhereItStood_data() {
        QTest::addColumn<double>("dragTo"); // NaN: no drag while paused
        QTest::addColumn<double>("firstTickAngle");
        QTest::addRow("after a pause") << kNone << 4.4095015 + 1.3;
        QTest::addRow("after a pause and a drag to 0.5") << 0.5 << 0.6;
        QTest::addRow("after a pause and a drag to pi") << std::numbers::pi << Module1::rounded_pi + 0.1;
    }
    void dragLinkContinuesFromWhereItStood() {
        QFETCH(double, dragTo);
        QFETCH(double, firstTickAngle);
        form = open("drag_link_form");
        run();
        tick(form, 12);
        run();
        QCOMPARE(caption("Command1"), QStringLiteral("等速旋轉"));
        if (!std::isnan(dragTo))
            drag(form, 2, pointerAt(form, dragTo));
        run();
        tick(form);
        const Solved solved = readSolve(form);
        COMPARE_ANGLE(solved.crank_angle, firstTickAngle, 1e-5);
        // The lengths taken from the solved bars are the layout's within hundredths of a
        // twip: the stored joints are rounded, and a half turn of 3.14159 sets the follower
        // off the exact solution by a few millionths of a radian.
        COMPARE_NEAR(solved.crank_len, 2011.5666, 0.01);
        COMPARE_NEAR(solved.follower_len, 2830.1943, 0.01);
        COMPARE_NEAR(distance(crankPin(form), followerPin(form)), 3394.1125, 0.05);
        COMPARE_NEAR(solved.coupler_len, 3394.1125, 0.05);
    }

    // A running timer turns on from the angle that the pointer last set.
    void dragWhileRunning_data() {
        QTest::addColumn<QString>("screen");
        QTest::addRow("crank-rocker") << "crank_roller_form";
        QTest::addRow("drag-link") << "drag_link_form";
    }
    void dragWhileRunning() {
        QFETCH(QString, screen);
        form = open(qPrintable(screen));
        run();
        tick(form, 3);
        drag(form, 2, pointerAt(form, 2.0));
        tick(form, 2);
        COMPARE_ANGLE(readSolve(form).crank_angle, 2.2, 1e-5);
    }

    // One turn of the drag-link's crank turns the follower once, the same way, at a speed
    // between about 0.40 and 3.32 times the crank's: no tick jumps, not where the crank pin
    // passes the follower pivot either.
    void dragLinkFollowerTurnsOnce() {
        form = open("drag_link_form");
        const double start = direction(followerPivot(form), followerPin(form));
        const QList<double> directions = followerDirections(63); // 6.3 rad of crank turn
        double turned = 0, slowest = 1e9, fastest = 0, previous = start;
        for (double d : directions) {
            const double step = angleDiff(d, previous);
            turned += step;
            slowest = std::min(slowest, step);
            fastest = std::max(fastest, step);
            previous = d;
        }
        // The first tick also closes the layout's 15-twip gap between coupler and follower.
        QVERIFY2(slowest > 0.039, qPrintable(QString::number(slowest)));
        QVERIFY2(fastest < 0.335, qPrintable(QString::number(fastest)));
        QVERIFY2(turned > kTwoPi && turned < kTwoPi + 0.1, qPrintable(QString::number(turned)));
    }

    // Where the crank pin passes straight below or above the follower pivot the arcsine's
    // argument reaches 1 or -1 (and, with the diagonal rounded to single precision, a hair
    // beyond), and the solve changes between its acute and obtuse branch. Crank steps of
    // 1e-5 there move the follower pin smoothly, and never to NaN.
    void dragLinkPassesFollowerPivotSmoothly_data() {
        QTest::addColumn<double>("crossing");
        QTest::addRow("pin below the follower pivot") << 0.8842958;
        QTest::addRow("pin above the follower pivot") << 5.3988895;
    }
    void dragLinkPassesFollowerPivotSmoothly() {
        QFETCH(double, crossing);
        form = open("drag_link_form");
        constexpr double step = 1e-5;
        drag(form, 2, pointerAt(form, crossing - 100 * step));
        QPointF previous = followerPin(form);
        bool sawLeft = false, sawRight = false;
        double largest = 0;
        for (int i = -99; i <= 100; ++i) {
            drag(form, 2, pointerAt(form, crossing + i * step));
            const QPointF pin = followerPin(form);
            QVERIFY(std::isfinite(pin.x()) && std::isfinite(pin.y()));
            largest = std::max(largest, distance(pin, previous));
            previous = pin;
            (crankPin(form).x() > followerPivot(form).x() ? sawRight : sawLeft) = true;
        }
        QVERIFY(sawLeft && sawRight);
        // A step turns the follower at most 3.32e-5 rad, 0.1 twip of its pin; near the
        // crossing the rounded diagonal adds up to about a twip more.
        QVERIFY2(largest < 1.5, qPrintable(QString::number(largest)));
    }

    // Over a turn of the crank the rocker swings between -130.07 and -69.99 degrees.
    void crankRockerSwingsWithinItsRange() {
        form = open("crank_roller_form");
        const QList<double> directions = followerDirections(63);
        const auto [low, high] = std::minmax_element(directions.begin(), directions.end());
        const double lowest = *low * 180 / std::numbers::pi;
        const double highest = *high * 180 / std::numbers::pi;
        QVERIFY2(lowest >= -130.075 && lowest < -129.9, qPrintable(QString::number(lowest)));
        QVERIFY2(highest <= -69.985 && highest > -70.2, qPrintable(QString::number(highest)));
    }

    // Long runs: every coordinate stays finite, the crank and follower keep their lengths
    // and the pins stay a coupler's length apart: on the crank-rocker within the 9.7 twips
    // that its slightly tilted ground costs, on the drag-link within the little that its
    // fifty fresh measurements add up to.
    void noNaNAfterThousandsOfTicks_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<double>("crank_len");
        QTest::addColumn<double>("follower_len");
        QTest::addColumn<double>("coupler_len");
        QTest::addColumn<double>("couplerTolerance");
        QTest::addRow("crank-rocker")
            << "crank_roller_form" << 1000.0 << 2506.2173 << 3125.7999 << 9.75;
        QTest::addRow("drag-link")
            << "drag_link_form" << 2011.5666 << 2830.1943 << 3394.1125 << 0.5;
    }
    void noNaNAfterThousandsOfTicks() {
        QFETCH(QString, screen);
        QFETCH(double, crank_len);
        QFETCH(double, follower_len);
        QFETCH(double, coupler_len);
        QFETCH(double, couplerTolerance);
        form = open(qPrintable(screen));
        run();
        for (int i = 0; i < 50; ++i) {
            tick(form, 97);
            // A pause and a fresh start now and then: the drag-link measures itself again.
            run();
            run();
            for (double v : movingCoordinates(form))
                QVERIFY(std::isfinite(v));
            COMPARE_NEAR(distance(crankPin(form), followerPin(form)), coupler_len,
                         couplerTolerance);
        }
        const Solved solved = readSolve(form);
        COMPARE_NEAR(solved.crank_len, crank_len, 0.05);
        COMPARE_NEAR(solved.follower_len, follower_len, 0.05);
    }

    void phaseStampsInPaletteColours_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<double>("awayAngle");
        QTest::addRow("crank-rocker") << "crank_roller_form" << 1.570795;
        QTest::addRow("drag-link") << "drag_link_form" << 1.570795;
    }
    void phaseStampsInPaletteColours() {
        QFETCH(QString, screen);
        QFETCH(double, awayAngle);
        form = open(qPrintable(screen));
        const QList<QPair<const char *, int>> stamped{{"Line2", 2}, {"Line3", 4}, {"Line4", 6}};
        QList<QPointF> middles;
        for (const auto &[bar, colour] : stamped)
            middles << (end1(form, bar) + end2(form, bar)) / 2;

        click(form, "Command3");
        QCOMPARE(form->drawWidth(), 3);
        const auto &strokes = form->traceLayer().strokes();
        QCOMPARE(strokes.size(), std::size_t(3));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(strokes[i].from, end1(form, stamped[i].first));
            QCOMPARE(strokes[i].to, end2(form, stamped[i].first));
            QCOMPARE(strokes[i].color, paletteColor(stamped[i].second));
        }

        // Move the bars off their stamps, then read the stamps where the bars were.
        drag(form, 2, pointerAt(form, awayAngle));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(form->tracePixel(middles[i]), paletteColor(stamped[i].second));
            QCOMPARE(painted(form, middles[i]), paletteColor(stamped[i].second));
        }
        // Stamps accumulate.
        click(form, "Command3");
        QCOMPARE(form->traceLayer().size(), std::size_t(6));
        QCOMPARE(prop(form, "Timer1", "Interval"), 0.0);
    }

    void menuOpensAndBackReturns_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        QTest::addRow("crank-rocker") << "crank_roller"
                                      << "crank_roller_form";
        QTest::addRow("drag-link") << "drag_link"
                                   << "drag_link_form";
    }
    void menuOpensAndBackReturns() {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        Form *main = open("MainForm");
        main->findChild<QAction *>(item)->trigger();
        form = navigation::loaded();
        QCOMPARE(form->objectName(), screen);
        run();
        QPointer<Form> screenForm = form;
        click(form, "Command2");
        QCOMPARE(navigation::loaded()->objectName(), QStringLiteral("MainForm"));
        QVERIFY(!screenForm || screenForm->isUnloaded());
    }
};

QTEST_MAIN(FourBarTest)
#include "test_four_bar.moc"

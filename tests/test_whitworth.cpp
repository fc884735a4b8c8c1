// The Whitworth screen: the solve against worked positions, the lever's full turns, the
// right-button drive, the quick return over a turn, what the guide, the link and the lever
// hold at every step, the run, phase and back buttons.
#include "kinematics/module1.h"
#include "framework/screen_buttons.h"
#include "screen_support.h"

using namespace framework;
using namespace support;

namespace {
const QPointF kCrankCentre(3360, 3240);
const QPointF kPivot(3360, 2808);
constexpr double kCrankLen = 1464.787;
constexpr double kLinkLen = 3657.855;
constexpr double kLeverLen = 3480.117;

// The distance from a point to the line through a and b.
double offLine(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a, ap = p - a;
    return std::fabs(ab.x() * ap.y() - ab.y() * ap.x()) / distance(a, b);
}
} // namespace

class WhitworthTest : public QObject {
    Q_OBJECT

    Form *form = nullptr;

    void run() { click(form, "Command2"); }
    QString runCaption() const { return control(form, "Command2")->property("Caption").toString(); }
    double ramX() const { return prop(form, "Line5", "X2"); }
    QPointF leverDirection() const { return end2(form, "Line4") - end1(form, "Line4"); }

private slots:
    void init() { form = open("whitworth_form"); }
    void cleanup() { closeAll(); }

    void opensIdleAsLaidOut() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(runCaption(), QStringLiteral("等速旋轉"));
        QCOMPARE(prop(form, "Timer1", "Interval"), 0.0);
        QCOMPARE(control(form, "Command3")->property("Caption").toString(), QStringLiteral("相位"));
        QCOMPARE(control(form, "Command1")->property("Caption").toString(), QStringLiteral("結束"));
        // Load measures and moves nothing.
        QCOMPARE(end1(form, "Line4"), QPointF(3960, 2160));
        QCOMPARE(end2(form, "Line4"), QPointF(1560, 4680));
        QCOMPARE(end2(form, "Line5"), QPointF(7560, 2808));
        QCOMPARE(topLeft(form, "Shape3"), QPointF(7134, 2562));
        QCOMPARE(prop(form, "Line1", "BorderStyle"), 0.0);
    }

    void workedPositions_data() {
        QTest::addColumn<bool>("byRun"); // start and one tick, or a right-button drag
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QPointF>("pin");
        QTest::addColumn<QPointF>("longEnd");
        QTest::addColumn<QPointF>("shortEnd");
        QTest::addColumn<QPointF>("ram");
        // Dragging along the crank's own direction gives the design angle, 2.530864.
        QTest::addRow("design direction")
            << false << kCrankCentre + QPointF(-1200, 840) * 2 << QPointF(2160.00, 4080.00)
            << QPointF(1576.41, 4695.65) << QPointF(3966.52, 2166.10) << QPointF(7567.61, 2808);
        QTest::addRow("first tick after the first start")
            << true << QPointF() << QPointF(2082.14, 3956.01) << QPointF(1426.61, 4541.90)
            << QPointF(4017.46, 2218.38) << QPointF(7627.48, 2808);
        QTest::addRow("crank straight up, pointer on the centre")
            << false << kCrankCentre << QPointF(3359.99, 1775.21) << QPointF(3359.98, 211.00)
            << QPointF(3360.01, 3691.12) << QPointF(6909.66, 2808);
        QTest::addRow("crank straight down")
            << false << kCrankCentre + QPointF(0, 1500) << QPointF(3360.00, 4704.79)
            << QPointF(3360.00, 5405.00) << QPointF(3360.00, 1924.88) << QPointF(6909.65, 2808);
    }
    void workedPositions() {
        QFETCH(bool, byRun);
        QFETCH(QPointF, pointer);
        QFETCH(QPointF, pin);
        QFETCH(QPointF, longEnd);
        QFETCH(QPointF, shortEnd);
        QFETCH(QPointF, ram);
        if (byRun) {
            run();
            tick(form);
        } else {
            drag(form, 2, pointer);
        }
        COMPARE_POINT(end2(form, "Line2"), pin, 0.5);
        COMPARE_POINT(end2(form, "Line4"), longEnd, 0.5);
        COMPARE_POINT(end1(form, "Line4"), shortEnd, 0.5);
        COMPARE_POINT(end1(form, "Line5"), shortEnd, 0.5);
        COMPARE_POINT(end2(form, "Line5"), ram, 0.5);
        // The fixed centres stay where they were laid out.
        QCOMPARE(end1(form, "Line2"), kCrankCentre);
        QCOMPARE(end1(form, "Line1"), kPivot);
        // Each figure is centred on its joint by its own size.
        COMPARE_POINT(topLeft(form, "Shape1"), pin - QPointF(126, 126), 0.5);
        COMPARE_POINT(topLeft(form, "Shape2"), shortEnd - QPointF(126, 126), 0.5);
        COMPARE_POINT(topLeft(form, "Shape3"), ram - QPointF(426, 246), 0.5);
        COMPARE_POINT(topLeft(form, "Shape4"), ram - QPointF(126, 126), 0.5);
        // The sliding block lies along the lever, centred on the crank pin.
        const QPointF b1 = end1(form, "Line3"), b2 = end2(form, "Line3");
        COMPARE_POINT((b1 + b2) / 2, pin, 0.5);
        COMPARE_NEAR(distance(b1, b2), 339.411, 0.01);
        const QPointF block = b2 - b1, lever = leverDirection();
        COMPARE_NEAR(block.x() * lever.y() - block.y() * lever.x(), 0.0,
                     1e-5 * distance(b1, b2) * distance({}, lever));
    }

    // The figures land within 8 twips of their design places at the design direction.
    void designDirectionKeepsFiguresInPlace() {
        drag(form, 2, kCrankCentre + QPointF(-1200, 840));
        COMPARE_POINT(topLeft(form, "Shape1"), QPointF(2034.00, 3954.00), 0.5);
        COMPARE_POINT(topLeft(form, "Shape2"), QPointF(3840.52, 2040.10), 0.5);
        COMPARE_POINT(topLeft(form, "Shape3"), QPointF(7141.61, 2562), 0.5);
        COMPARE_POINT(topLeft(form, "Shape4"), QPointF(7441.61, 2682), 0.5);
    }

    // The lever turns right round its pivot, always the same way, once for each turn of
    // the crank, keeping its length and passing within a couple of twips of the crank pin.
    // The ram pin stays level with the pivot and the link keeps its length.
    void leverTurnsFullyAndLinkStaysLevel() {
        run();
        tick(form);
        double turned = 0, leftMost = 1e9, rightMost = -1e9;
        for (int i = 0; i < 63; ++i) {
            const QPointF before = leverDirection();
            tick(form);
            const QPointF after = leverDirection();
            const double step = std::atan2(before.x() * after.y() - before.y() * after.x(),
                                           before.x() * after.x() + before.y() * after.y());
            QVERIFY(step > 0); // clockwise on screen, as the crank
            turned += step;
            const QPointF s = end1(form, "Line4"), e = end2(form, "Line4");
            COMPARE_NEAR(distance(s, e), kLeverLen, 0.01);
            QVERIFY(offLine(kPivot, s, e) < 0.01);
            QVERIFY(offLine(end2(form, "Line2"), s, e) < 2.5);
            COMPARE_NEAR(distance(end1(form, "Line2"), end2(form, "Line2")), kCrankLen, 0.01);
            QCOMPARE(prop(form, "Line5", "Y2"), 2808.0);
            COMPARE_NEAR(distance(end1(form, "Line5"), end2(form, "Line5")), kLinkLen, 0.01);
            QCOMPARE(prop(form, "Shape3", "Top"), 2562.0);
            QCOMPARE(prop(form, "Shape4", "Top"), 2682.0);
            leftMost = std::min(leftMost, ramX());
            rightMost = std::max(rightMost, ramX());
        }
        // 63 ticks of 0.1 rad are a hair over a turn of the crank; the lever lags or leads
        // the crank by less than a third of a radian.
        COMPARE_NEAR(turned, 6.3, 0.35);
        // The stroke is twice the short arm; ticks come within a few twips of its ends.
        COMPARE_NEAR(leftMost, 6134.7, 5);
        COMPARE_NEAR(rightMost, 7901.0, 5);
    }

    // The quick return: the ram goes out during about 59.5 % of the turn and comes back
    // during the rest. Counted over ten turns of ticks.
    void quickReturnShares() {
        run();
        tick(form);
        int forward = 0, back = 0;
        for (int i = 0; i < 628; ++i) {
            const double before = ramX();
            tick(form);
            (ramX() > before ? forward : back)++;
        }
        COMPARE_NEAR(double(forward) / (forward + back), 0.595, 0.01);
    }

    void otherButtonsDriveNothing_data() {
        QTest::addColumn<int>("buttons");
        QTest::addRow("none") << 0;
        QTest::addRow("left") << 1;
        QTest::addRow("left and right") << 3;
        QTest::addRow("middle") << 4;
        QTest::addRow("right and middle") << 6;
    }
    void otherButtonsDriveNothing() {
        QFETCH(int, buttons);
        const Snapshot laidOut = snapshot(form);
        drag(form, buttons, {6000, 1000});
        QCOMPARE(changes(laidOut, snapshot(form)), QStringList());
    }

    void dragWhileRunningContinuesFromPointer() {
        run();
        tick(form, 3);
        drag(form, 2, kCrankCentre + QPointF(1000, 0)); // crank pointing right: angle 0
        COMPARE_POINT(end2(form, "Line2"), kCrankCentre + QPointF(kCrankLen, 0), 0.01);
        tick(form);
        COMPARE_POINT(end2(form, "Line2"),
                      kCrankCentre + kCrankLen * QPointF(std::cos(0.1), std::sin(0.1)), 0.01);
    }

    void runPausesAndRestartsFromCrankDirection() {
        run();
        QCOMPARE(runCaption(), QStringLiteral("暫停"));
        QCOMPARE(prop(form, "Timer1", "Interval"), 200.0);
        tick(form, 50); // well past vector_angle's range
        const Snapshot paused = snapshot(form);
        run();
        QCOMPARE(runCaption(), QStringLiteral("等速旋轉"));
        QCOMPARE(prop(form, "Timer1", "Interval"), 0.0);
        QCOMPARE(changes(paused, snapshot(form)), QStringList{QStringLiteral("Command2.Caption")});
        run();
        QCOMPARE(runCaption(), QStringLiteral("暫停"));
        tick(form);
        const double angle = 2.530864 + 5.1;
        COMPARE_POINT(end2(form, "Line2"),
                      kCrankCentre + kCrankLen * QPointF(std::cos(angle), std::sin(angle)), 0.05);
    }

    void phaseStampsInPaletteColours() {
        click(form, "Command3");
        QCOMPARE(form->drawWidth(), 3);
        QCOMPARE(form->traceLayer().size(), std::size_t(3));
        // Swing everything away from the stamps, then read them at the bars' middles.
        drag(form, 2, kCrankCentre + QPointF(1000, 0));
        const QPointF crank(2760, 3660), lever(2760, 3420), link(5760, 2484);
        QCOMPARE(form->tracePixel(crank), paletteColor(2));
        QCOMPARE(form->tracePixel(lever), paletteColor(6));
        QCOMPARE(form->tracePixel(link), paletteColor(4));
        QCOMPARE(painted(form, crank), rgb(0, 128, 0));
        QCOMPARE(painted(form, lever), rgb(128, 128, 0));
        QCOMPARE(painted(form, link), rgb(128, 0, 0));
        // Stamps pile up, whether running or not.
        run();
        tick(form, 4);
        click(form, "Command3");
        QCOMPARE(form->traceLayer().size(), std::size_t(6));
    }

    void noNaNOverThousandsOfTicks() {
        run();
        tick(form, 5000);
        for (const QVariant &v : snapshot(form))
            QVERIFY(v.typeId() == QMetaType::QString || std::isfinite(v.toDouble()));
        QCOMPARE(prop(form, "Line5", "Y2"), 2808.0);
        COMPARE_NEAR(distance(end1(form, "Line5"), end2(form, "Line5")), kLinkLen, 0.01);
    }

    void backButtonReturnsToMainScreen() {
        run();
        tick(form, 3);
        click(form, "Command1");
        QVERIFY(form->isUnloaded());
        QCOMPARE(navigation::loaded()->objectName(), QStringLiteral("MainForm"));
    }

    void menuItemOpensScreen() {
        closeAll();
        Form *main = open("MainForm");
        control<QAction>(main, "whitworth")->trigger();
        form = navigation::loaded();
        QCOMPARE(form->objectName(), QStringLiteral("whitworth_form"));
        QCOMPARE(end2(form, "Line2"), QPointF(2160, 4080));
    }
};

QTEST_MAIN(WhitworthTest)
#include "test_whitworth.moc"

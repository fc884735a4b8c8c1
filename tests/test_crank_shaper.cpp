// The crank shaper screen: the solve against worked positions, the right-button drive, the
// quick return over a turn, what the guide and the link hold at every step, the run, phase
// and back buttons.
#include "kinematics/module1.h"
#include "framework/screen_buttons.h"
#include "screen_support.h"

using namespace framework;
using namespace support;

namespace {
const QPointF kCrankCentre(2280, 2920);
constexpr double kCrankLen = 930.376;
constexpr double kLinkLen = 2126.405;
} // namespace

class CrankShaperTest : public QObject {
    Q_OBJECT

    Form *form = nullptr;

    void run() { click(form, "Command2"); }
    QString runCaption() const { return control(form, "Command2")->property("Caption").toString(); }
    double ramX() const { return prop(form, "Line5", "X2"); }

private slots:
    void init() { form = open("crank_shaper_form"); }
    void cleanup() { closeAll(); }

    void opensIdleAsLaidOut() {
        QCOMPARE(form->windowTitle(), QStringLiteral("曲柄式牛頭刨床"));
        QCOMPARE(runCaption(), QStringLiteral("等速旋轉"));
        QCOMPARE(prop(form, "Timer1", "Interval"), 0.0);
        QCOMPARE(control(form, "Command3")->property("Caption").toString(), QStringLiteral("相位"));
        QCOMPARE(control(form, "Command1")->property("Caption").toString(), QStringLiteral("結束"));
        // Load computes lengths and moves nothing.
        QCOMPARE(end2(form, "Line2"), QPointF(3120, 2520));
        QCOMPARE(end2(form, "Line4"), QPointF(3600, 1440));
        QCOMPARE(end2(form, "Line5"), QPointF(5640, 840));
        QCOMPARE(topLeft(form, "Shape12"), QPointF(3080, 2400));
        QCOMPARE(prop(form, "Line1", "BorderStyle"), 3.0);
    }

    void workedPositions_data() {
        QTest::addColumn<bool>("byRun"); // start and one tick, or a right-button drag
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QPointF>("pin");
        QTest::addColumn<QPointF>("tip");
        QTest::addColumn<QPointF>("ram");
        QTest::addColumn<double>("ramLeft");
        // Dragging along the crank's own direction gives the design angle, -0.444419.
        QTest::addRow("design direction")
            << false << kCrankCentre + QPointF(840, -400) * 2 << QPointF(3120, 2520)
            << QPointF(3547.10, 1420.39) << QPointF(5592.77, 840) << 5232.77;
        QTest::addRow("first tick after the first start")
            << true << QPointF() << QPointF(3155.74, 2605.86) << QPointF(3638.30, 1454.77)
            << QPointF(5673.90, 840) << 5313.90;
        QTest::addRow("crank straight up, pointer on the centre")
            << false << kCrankCentre << QPointF(2280, 1989.62) << QPointF(2280, 1198.07)
            << QPointF(4376.04, 840) << 4016.04;
        QTest::addRow("crank straight down")
            << false << kCrankCentre + QPointF(0, 1500) << QPointF(2280, 3850.38)
            << QPointF(2280, 1198.07) << QPointF(4376.05, 840) << 4016.05;
    }
    void workedPositions() {
        QFETCH(bool, byRun);
        QFETCH(QPointF, pointer);
        QFETCH(QPointF, pin);
        QFETCH(QPointF, tip);
        QFETCH(QPointF, ram);
        QFETCH(double, ramLeft);
        if (byRun) {
            run();
            tick(form);
        } else {
            drag(form, 2, pointer);
        }
        COMPARE_POINT(end2(form, "Line2"), pin, 0.5);
        COMPARE_POINT(end2(form, "Line4"), tip, 0.5);
        COMPARE_POINT(end1(form, "Line5"), tip, 0.5);
        COMPARE_POINT(end2(form, "Line5"), ram, 0.5);
        COMPARE_NEAR(prop(form, "Shape1", "Left"), ramLeft, 0.5);
        QCOMPARE(prop(form, "Shape1", "Top"), 600.0);
        // The fixed centres stay where they were laid out.
        QCOMPARE(end1(form, "Line2"), kCrankCentre);
        QCOMPARE(end1(form, "Line4"), QPointF(2280, 4920));
        // The markers sit 123 twips up and left of their joints.
        COMPARE_POINT(topLeft(form, "Shape12"), pin - QPointF(123, 123), 0.5);
        COMPARE_POINT(topLeft(form, "Shape8"), tip - QPointF(123, 123), 0.5);
        COMPARE_POINT(topLeft(form, "Shape9"), ram - QPointF(123, 123), 0.5);
        // The sliding block lies along the lever, centred on the crank pin.
        const QPointF b1 = end1(form, "Line3"), b2 = end2(form, "Line3");
        COMPARE_POINT((b1 + b2) / 2, pin, 0.5);
        COMPARE_NEAR(distance(b1, b2), 505.964, 0.01);
        const QPointF block = b2 - b1, lever = end2(form, "Line4") - end1(form, "Line4");
        COMPARE_NEAR(block.x() * lever.y() - block.y() * lever.x(), 0.0,
                     1e-5 * distance(b1, b2) * distance({}, lever));
    }

    // The guide holds the ram pin at y = 840 and the link keeps its length, whatever the
    // crank's angle; the lever only swings, about 29 degrees either side of the vertical.
    void guideAndLinkHoldOverATurn() {
        run();
        double leftMost = 1e9, rightMost = -1e9;
        for (int i = 0; i < 63; ++i) {
            tick(form);
            COMPARE_NEAR(prop(form, "Line5", "Y2"), 840.0, 0.001);
            COMPARE_NEAR(distance(end1(form, "Line5"), end2(form, "Line5")), kLinkLen, 0.01);
            COMPARE_NEAR(distance(end1(form, "Line2"), end2(form, "Line2")), kCrankLen, 0.01);
            QCOMPARE(prop(form, "Shape1", "Top"), 600.0);
            const QPointF lever = end2(form, "Line4") - end1(form, "Line4");
            QVERIFY(std::fabs(std::atan2(lever.x(), -lever.y())) < 0.50587 + 1e-4);
            leftMost = std::min(leftMost, ramX());
            rightMost = std::max(rightMost, ramX());
        }
        // Ticks of 0.1 rad come within a few twips of the ends of the stroke.
        COMPARE_NEAR(leftMost, 2436.6, 5);
        COMPARE_NEAR(rightMost, 6043.7, 5);
    }

    // The quick return: the ram goes out during about 66.1 % of the turn and comes back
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
        COMPARE_NEAR(double(forward) / (forward + back), 0.661, 0.01);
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
        drag(form, buttons, {4000, 4000});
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
        const double angle = -0.444419 + 5.1;
        COMPARE_POINT(end2(form, "Line2"),
                      kCrankCentre + kCrankLen * QPointF(std::cos(angle), std::sin(angle)), 0.05);
    }

    void phaseStampsInPaletteColours() {
        click(form, "Command3");
        QCOMPARE(form->drawWidth(), 3);
        QCOMPARE(form->traceLayer().size(), std::size_t(3));
        // Swing everything away from the stamps, then read them at the bars' middles.
        drag(form, 2, kCrankCentre + QPointF(-1000, 100));
        const QPointF crank(2700, 2720), lever(2940, 3180), link(4620, 1140);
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
        COMPARE_NEAR(prop(form, "Line5", "Y2"), 840.0, 0.001);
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
        control<QAction>(main, "Crank_shaper")->trigger();
        form = navigation::loaded();
        QCOMPARE(form->objectName(), QStringLiteral("crank_shaper_form"));
        QCOMPARE(end2(form, "Line2"), QPointF(3120, 2520));
    }
};

QTEST_MAIN(CrankShaperTest)
#include "test_crank_shaper.moc"

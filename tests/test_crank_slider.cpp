// The crank-slider screen: the angle helpers it stands on, the run button's protocol, the
// tick, the speed scroll bar, the right-button drive, phase stamps and the back button.
#include "kinematics/module1.h"
#include "framework/screen_buttons.h"
#include "screen_support.h"

#include <QSignalSpy>

using namespace framework;
using namespace support;

class CrankSliderTest : public QObject {
    Q_OBJECT

    Form *form = nullptr;

    void run() { QTest::mousePress(control<QWidget>(form, "Command1"), Qt::LeftButton); }
    QString runCaption() const { return control(form, "Command1")->property("Caption").toString(); }

private slots:
    void init() { form = open("crank_slider_form"); }
    void cleanup() { closeAll(); }

    void angleHelpers_data() {
        QTest::addColumn<int>("helper"); // 0 vector_angle, 1 arc_sin, 2 arc_cos
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("angle");
        QTest::addRow("null vector points up") << 0 << 0.0 << 0.0 << 4.712385;
        QTest::addRow("straight up") << 0 << 0.0 << -5.0 << 4.712385;
        QTest::addRow("straight down") << 0 << 0.0 << 5.0 << 1.570795;
        QTest::addRow("right") << 0 << 1.0 << 0.0 << 0.0;
        QTest::addRow("left") << 0 << -1.0 << 0.0 << 3.14159;
        QTest::addRow("up left") << 0 << -1.0 << -1.0 << 3.9269882;
        QTest::addRow("arc_sin 0.5") << 1 << 0.5 << 0.0 << 0.5235988;
        QTest::addRow("arc_sin 1") << 1 << 1.0 << 0.0 << 1.570795;
        QTest::addRow("arc_sin -1") << 1 << -1.0 << 0.0 << -1.570795;
        QTest::addRow("arc_sin beyond 1") << 1 << 1.5 << 0.0 << 1.570795;
        QTest::addRow("arc_sin beyond -1") << 1 << -7.0 << 0.0 << -1.570795;
        QTest::addRow("arc_cos 0.5") << 2 << 0.5 << 0.0 << 1.0471976;
        QTest::addRow("arc_cos -0.5 with pi 3.14159") << 2 << -0.5 << 0.0 << 2.0943924;
        QTest::addRow("arc_cos 1") << 2 << 1.0 << 0.0 << 0.0;
        QTest::addRow("arc_cos 0") << 2 << 0.0 << 0.0 << 1.570795;
        QTest::addRow("arc_cos -1") << 2 << -1.0 << 0.0 << 3.14159;
        QTest::addRow("arc_cos beyond 1") << 2 << 1.25 << 0.0 << 0.0;
        QTest::addRow("arc_cos beyond -1") << 2 << -2.0 << 0.0 << 3.14159;
    }
    void angleHelpers() {
        QFETCH(int, helper);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, angle);
        const double got = helper == 0   ? Module1::vector_angle(x, y)
                           : helper == 1 ? Module1::arc_sin(x)
                                         : Module1::arc_cos(x);
        QVERIFY(std::isfinite(got));
        COMPARE_NEAR(got, angle, 5e-8);
    }

    void opensAsLaidOut() {
        QCOMPARE(form->windowTitle(), QStringLiteral("曲柄滑塊機構"));
        QCOMPARE(runCaption(), QStringLiteral("等速旋轉"));
        QCOMPARE(prop(form, "Timer1", "Interval"), 0.0);
        QCOMPARE(prop(form, "HScroll1", "Value"), 0.0);
        QCOMPARE(prop(form, "HScroll1", "Max"), 60.0);
        QCOMPARE(control(form, "Label1")->property("Caption").toString(),
                 QStringLiteral("       rpm"));
        QVERIFY(control(form, "VScroll1"));
        QCOMPARE(form->focusWidget(), control<QWidget>(form, "Command1"));
        QCOMPARE(control<QWidget>(form, "Command1")->nextInFocusChain(),
                 control<QWidget>(form, "VScroll1"));
    }

    void runButtonStartsPausesAndRestarts() {
        run();
        QCOMPARE(runCaption(), QStringLiteral("暫停"));
        QCOMPARE(prop(form, "Timer1", "Interval"), 100.0);
        QCOMPARE(prop(form, "HScroll1", "Value"), 4.0);
        tick(form, 5);
        const QPointF paused = end2(form, "Line1");
        run();
        QCOMPARE(runCaption(), QStringLiteral("等速旋轉"));
        QCOMPARE(prop(form, "Timer1", "Interval"), 0.0);
        QCOMPARE(end2(form, "Line1"), paused);
        // The third press runs the start hook again: the speed is back at 4 rpm.
        control(form, "HScroll1")->setProperty("Value", 30);
        run();
        QCOMPARE(prop(form, "HScroll1", "Value"), 4.0);
        QCOMPARE(runCaption(), QStringLiteral("暫停"));
    }

    void rightButtonPressOnRunButtonStartsIt() {
        QTest::mousePress(control<QWidget>(form, "Command1"), Qt::RightButton);
        QCOMPARE(runCaption(), QStringLiteral("暫停"));
    }

    void keyOnRunButtonDoesNothing() {
        QTest::keyClick(control<QWidget>(form, "Command1"), Qt::Key_Space);
        QCOMPARE(runCaption(), QStringLiteral("等速旋轉"));
    }

    void firstTickFromFreshScreen() {
        run();
        tick(form);
        COMPARE_POINT(end2(form, "Line1"), QPointF(3054.43, 2441.36), 0.5);
        COMPARE_POINT(end1(form, "Line2"), QPointF(3054.43, 2441.36), 0.5);
        COMPARE_NEAR(prop(form, "Line2", "X2"), 6714.85, 0.5);
        QCOMPARE(prop(form, "Line2", "Y2"), 3840.0);
        COMPARE_POINT(topLeft(form, "Shape1"), QPointF(2934.43, 2321.36), 0.5);
        COMPARE_POINT(topLeft(form, "Shape2"), QPointF(6354.85, 3600), 0.5);
        COMPARE_POINT(topLeft(form, "Shape7"), QPointF(6594.85, 3720), 0.5);
    }

    void speedLabel_data() {
        QTest::addColumn<int>("rpm");
        QTest::addColumn<QString>("caption");
        QTest::addRow("4 rpm") << 4 << QStringLiteral("   4  rpm");
        QTest::addRow("60 rpm") << 60 << QStringLiteral("   60  rpm");
        QTest::addRow("0 rpm") << 0 << QStringLiteral("   0  rpm");
    }
    void speedLabel() {
        QFETCH(int, rpm);
        QFETCH(QString, caption);
        control(form, "HScroll1")->setProperty("Value", rpm == 0 ? 1 : 0);
        control(form, "HScroll1")->setProperty("Value", rpm);
        QCOMPARE(control(form, "Label1")->property("Caption").toString(), caption);
    }

    void speedZeroMovesNothing() {
        run();
        tick(form);
        control(form, "HScroll1")->setProperty("Value", 0);
        const QPointF pin = end2(form, "Line1");
        tick(form, 10);
        QCOMPARE(end2(form, "Line1"), pin);
        QCOMPARE(prop(form, "Timer1", "Interval"), 100.0);
    }

    void sixtyRpmIsOneTurnPerSecond() {
        run();
        control(form, "HScroll1")->setProperty("Value", 60);
        tick(form);
        const QPointF start = end2(form, "Line1");
        tick(form, 10);
        COMPARE_POINT(end2(form, "Line1"), start, 0.1);
    }

    void rightDragOnPivotPointsCrankUp() {
        drag(form, 2, {2040, 3720});
        // 4.712385 is not quite 3pi/2: the pin lies a hair left of the pivot.
        COMPARE_POINT(end2(form, "Line1"), QPointF(2040 - 0.0065, 3720 - 1632.1765), 0.01);
        COMPARE_POINT(topLeft(form, "Shape1"), QPointF(1920, 3720 - 1632.1765 - 120), 0.01);
    }

    void otherButtonsDriveNothing_data() {
        QTest::addColumn<int>("buttons");
        QTest::addRow("left") << 1;
        QTest::addRow("left and right") << 3;
        QTest::addRow("middle") << 4;
        QTest::addRow("none") << 0;
    }
    void otherButtonsDriveNothing() {
        QFETCH(int, buttons);
        drag(form, buttons, {5000, 1000});
        QCOMPARE(end2(form, "Line1"), QPointF(3000, 2400));
        QCOMPARE(end2(form, "Line2"), QPointF(6600, 3840));
    }

    void dragWhileRunningContinuesFromPointer() {
        run();
        drag(form, 2, {2040 + 1000, 3720}); // crank pointing right: angle 0
        tick(form);
        const double step = 4 * 2 * Module1::rounded_pi / 600;
        COMPARE_POINT(end2(form, "Line1"),
                      QPointF(2040 + 1632.1765 * std::cos(step), 3720 + 1632.1765 * std::sin(step)),
                      0.01);
    }

    void phaseStampsInPaletteColours() {
        click(form, "Command3");
        QCOMPARE(form->drawWidth(), 3);
        QCOMPARE(form->traceLayer().size(), std::size_t(2));
        // Move the bars off their stamps, then read the stamps where the bars were.
        drag(form, 2, {2040, 5000});
        QCOMPARE(painted(form, {2520, 3060}), paletteColor(4)); // the crank's middle
        QCOMPARE(painted(form, {4800, 3120}), paletteColor(2)); // the rod's middle
        QCOMPARE(form->tracePixel({2520, 3060}), rgb(128, 0, 0));
        QCOMPARE(form->tracePixel({4800, 3120}), rgb(0, 128, 0));
    }

    // The tick lets pending events run first; a back press among them unloads the screen,
    // and the rest of the tick must leave it alone.
    void backPressDuringTick() {
        run();
        QPointer<Form> screen = form;
        auto *back = control<QWidget>(form, "Command2");
        QTest::mousePress(back, Qt::LeftButton);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                            back->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::postEvent(back, release.clone());
        tick(form);
        QVERIFY(screen); // not deleted inside the handler
        QVERIFY(screen->isUnloaded());
        Form *main = navigation::loaded();
        QVERIFY(main);
        QCOMPARE(main->objectName(), QStringLiteral("MainForm"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screen);
    }

    void reopeningStartsFromLayout() {
        run();
        tick(form, 7);
        click(form, "Command3");
        click(form, "Command2");
        QCOMPARE(navigation::loaded()->objectName(), QStringLiteral("MainForm"));
        closeAll();
        form = open("crank_slider_form");
        QCOMPARE(end2(form, "Line1"), QPointF(3000, 2400));
        QCOMPARE(form->traceLayer().size(), std::size_t(0));
        QCOMPARE(runCaption(), QStringLiteral("等速旋轉"));
        QCOMPARE(prop(form, "HScroll1", "Value"), 0.0);
    }

    void menuItemOpensScreen() {
        closeAll();
        Form *main = open("MainForm");
        control<QAction>(main, "crank_slider")->trigger();
        QCOMPARE(navigation::loaded()->objectName(), QStringLiteral("crank_slider_form"));
        form = navigation::loaded();
    }
};

QTEST_MAIN(CrankSliderTest)
#include "test_crank_slider.moc"

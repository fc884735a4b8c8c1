// What every crank screen does alike: the run button starts and pauses the turning, each tick
// turns the crank one step, the right button held points it at the pointer, the phase button
// stamps the moving bars in palette colours, and the back button returns to the main screen.
// One row per crank screen; the table says what differs between them.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/colors.h"
#include "kinematics/module1.h"
#include "screen_support.h"
#include "screens/kit/mechanism_input.h"
#include "screens/kit/screen_buttons.h"

#include <QPointer>
#include <QSignalSpy>
#include <cmath>
#include <numbers>

using namespace framework;
using namespace kit;
using namespace support;

namespace {

// A bar the phase button stamps, and the palette colour it stamps it in.
struct Stamp {
    const char *bar;
    int paletteColor;
};

struct CrankScreen {
    const char *form;
    const char *runButton;
    RunEvent runEvent;
    int interval;            // ms between ticks while running
    double step;             // radians a tick, as every start sets it
    bool restartsFromDesign; // a start turns on from the layout's crank, not from where it is
    const char *crank;       // the bar from the crank's pivot to its pin, which a drag points
    const char *phaseButton;
    QList<Stamp> stamps;
    QPointF away; // a pointer that swings every stamped bar off its stamp
    const char *backButton;
};

} // namespace

Q_DECLARE_METATYPE(CrankScreen)

namespace {

const CrankScreen kScreens[] = {
    // The run button answers any mouse button going down on it, and every start sets 4 rpm
    // at a tick every 100 ms.
    {.form = "crank_slider_form",
     .runButton = "Command1",
     .runEvent = RunEvent::MouseDown,
     .interval = 100,
     .step = 4 * 2 * Module1::rounded_pi / 600,
     .restartsFromDesign = false,
     .crank = "Line1",
     .phaseButton = "Command3",
     .stamps = {{"Line1", 4}, {"Line2", 2}},
     .away = {2040, 5000},
     .backButton = "Command2"},
    {.form = "crank_roller_form",
     .runButton = "Command1",
     .runEvent = RunEvent::Click,
     .interval = 200,
     .step = 0.1,
     .restartsFromDesign = true,
     .crank = "Line2",
     .phaseButton = "Command3",
     .stamps = {{"Line2", 2}, {"Line3", 4}, {"Line4", 6}},
     .away = {2220, 6415},
     .backButton = "Command2"},
    {.form = "drag_link_form",
     .runButton = "Command1",
     .runEvent = RunEvent::Click,
     .interval = 200,
     .step = 0.1,
     .restartsFromDesign = false,
     .crank = "Line2",
     .phaseButton = "Command3",
     .stamps = {{"Line2", 2}, {"Line3", 4}, {"Line4", 6}},
     .away = {3480, 5600},
     .backButton = "Command2"},
    {.form = "crank_shaper_form",
     .runButton = "Command2",
     .runEvent = RunEvent::Click,
     .interval = 200,
     .step = 0.1,
     .restartsFromDesign = false,
     .crank = "Line2",
     .phaseButton = "Command3",
     .stamps = {{"Line2", 2}, {"Line4", 6}, {"Line5", 4}},
     .away = {1280, 3020},
     .backButton = "Command1"},
    {.form = "whitworth_form",
     .runButton = "Command2",
     .runEvent = RunEvent::Click,
     .interval = 200,
     .step = 0.1,
     .restartsFromDesign = false,
     .crank = "Line2",
     .phaseButton = "Command3",
     .stamps = {{"Line2", 2}, {"Line4", 6}, {"Line5", 4}},
     .away = {4360, 3240},
     .backButton = "Command1"},
};

void addScreenColumn() {
    QTest::addColumn<CrankScreen>("screen");
}
void addScreenRows() {
    addScreenColumn();
    for (const CrankScreen &screen : kScreens)
        QTest::newRow(screen.form) << screen;
}

// The keys of the controls that moved or changed size between two snapshots; captions and
// values aside.
QStringList moved(const Snapshot &before, const Snapshot &after) {
    QStringList keys;
    for (const QString &key : changes(before, after))
        if (!key.endsWith(QLatin1String(".Caption")) && !key.endsWith(QLatin1String(".Value")))
            keys << key;
    return keys;
}

bool allFinite(const Snapshot &s) {
    for (const QVariant &v : s)
        if (v.typeId() != QMetaType::QString && !std::isfinite(v.toDouble()))
            return false;
    return true;
}

} // namespace

class CrankScreensTest : public QObject {
    Q_OBJECT

    Form *form = nullptr;
    CrankScreen screen{};
    double crankLen = 0; // as laid out

    // Opens the screen of the current row; false if it would not open.
    bool openRow() {
        QFETCH(CrankScreen, screen);
        this->screen = screen;
        form = open(screen.form);
        if (!form)
            return false;
        crankLen = distance(crankPivot(), crankPin());
        return true;
    }
    QString caption(const char *name) const {
        return control(form, name)->property("Caption").toString();
    }
    void pressRun() { click(form, screen.runButton); }
    QPointF crankPivot() const { return end1(form, screen.crank); }
    QPointF crankPin() const { return end2(form, screen.crank); }
    double crankAngle() const {
        const QPointF d = crankPin() - crankPivot();
        return std::atan2(d.y(), d.x());
    }
    // Where the crank pin stands with the crank at an angle.
    QPointF pinAt(double angle) const {
        return crankPivot() + crankLen * QPointF(std::cos(angle), std::sin(angle));
    }
    // A pointer this far from the crank's pivot in the given direction.
    QPointF towards(double angle, double reach = 2000) const {
        return crankPivot() + reach * QPointF(std::cos(angle), std::sin(angle));
    }

private slots:
    void cleanup() { closeAll(); }

    // The screen opens idle; the run button's event starts the turning and relabels it
    // "暫停", and the start itself moves nothing; the same event pauses it where it stands.
    void runButtonStartsAndPauses_data() { addScreenRows(); }
    void runButtonStartsAndPauses() {
        QVERIFY(openRow());
        QCOMPARE(caption(screen.runButton), kRunCaption);
        QCOMPARE(caption(screen.phaseButton), QStringLiteral("相位"));
        QCOMPARE(caption(screen.backButton), QStringLiteral("結束"));
        QCOMPARE(prop(form, "Timer1", "Interval"), 0.0);
        QCOMPARE(form->traceLayer().size(), std::size_t(0));
        const Snapshot laidOut = snapshot(form);

        pressRun();
        QCOMPARE(caption(screen.runButton), kPauseCaption);
        QCOMPARE(prop(form, "Timer1", "Interval"), double(screen.interval));
        QCOMPARE(moved(laidOut, snapshot(form)), QStringList());
        tick(form, 5);
        const Snapshot running = snapshot(form);
        QVERIFY(!moved(laidOut, running).isEmpty());

        pressRun();
        QCOMPARE(caption(screen.runButton), kRunCaption);
        QCOMPARE(prop(form, "Timer1", "Interval"), 0.0);
        QCOMPARE(moved(running, snapshot(form)), QStringList());
        pressRun();
        QCOMPARE(caption(screen.runButton), kPauseCaption);
        QCOMPARE(prop(form, "Timer1", "Interval"), double(screen.interval));
    }

    // A run button bound to MouseDown starts on a right press too, and ignores a key; one
    // bound to Click ignores a right press and starts on the space bar.
    void runButtonEvent_data() { addScreenRows(); }
    void runButtonEvent() {
        QVERIFY(openRow());
        auto *button = control<QWidget>(form, screen.runButton);
        QTest::mouseClick(button, Qt::RightButton);
        QCOMPARE(caption(screen.runButton),
                 screen.runEvent == RunEvent::MouseDown ? kPauseCaption : kRunCaption);
        // A key on a MouseDown button would pause it again; on a Click button it starts.
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(caption(screen.runButton), kPauseCaption);
    }

    // Each tick turns the crank one step on from its laid-out direction, keeping its length.
    void ticksTurnOneStepEach_data() { addScreenRows(); }
    void ticksTurnOneStepEach() {
        QVERIFY(openRow());
        const double design = crankAngle();
        pressRun();
        for (int i = 1; i <= 3; ++i) {
            tick(form);
            COMPARE_POINT(crankPin(), pinAt(design + i * screen.step), 0.05);
        }
    }

    // A pace chosen from outside (the analysis window) turns the crank that much further each
    // tick, the timer keeping its interval, and says so; turned the other way, the next tick
    // turns it back, counter-clockwise on the screen where it went clockwise.
    void paceChosenFromOutside_data() { addScreenRows(); }
    void paceChosenFromOutside() {
        QVERIFY(openRow());
        kit::MechanismInput *input = kit::inputOf(form);
        QVERIFY(input && input->hasPace());
        QCOMPARE(input->direction(), 1);
        pressRun();
        QSignalSpy paced(input, &kit::MechanismInput::paceChanged);
        const double speed = 7.3 * 2 * std::numbers::pi / 60;
        const double step = speed * screen.interval / 1000;
        input->setSpeed(speed);
        QCOMPARE(prop(form, "Timer1", "Interval"), double(screen.interval));
        // Paused, the wall clock's ticks stop; the pace stays.
        pressRun();
        QCOMPARE(paced.count(), 1);
        COMPARE_NEAR(paced.last().at(0).toDouble(), speed, 1e-12);
        COMPARE_NEAR(input->pace(), speed, 1e-12);

        const double from = std::get<double>(input->value());
        const QPointF pin = crankPin();
        tick(form);
        COMPARE_NEAR(std::get<double>(input->value()), from + step, 1e-12);
        COMPARE_POINT(crankPin(), pinAt(from + step), 0.05);
        // y runs down the screen: a positive cross product is a clockwise turn as seen.
        const auto turn = [this](QPointF a, QPointF b) {
            const QPointF u = a - crankPivot(), v = b - crankPivot();
            return u.x() * v.y() - u.y() * v.x();
        };
        QVERIFY(turn(pin, crankPin()) > 0);

        input->setDirection(-1);
        QCOMPARE(input->direction(), -1);
        QCOMPARE(paced.count(), 2);
        COMPARE_NEAR(input->pace(), -speed, 1e-12);
        const QPointF turnedOn = crankPin();
        tick(form, 2);
        COMPARE_NEAR(std::get<double>(input->value()), from - step, 1e-12);
        COMPARE_POINT(crankPin(), pinAt(from - step), 0.05);
        QVERIFY(turn(turnedOn, crankPin()) < 0);
    }

    // A tick on and a tick back, running or not, leave the crank and every bar as the screen
    // solved them; each is the step of a tick at the pace and direction chosen.
    void tickOnThenBack_data() { addScreenRows(); }
    void tickOnThenBack() {
        QVERIFY(openRow());
        kit::MechanismInput *input = kit::inputOf(form);
        QVERIFY(input);
        const double step = -20 * 2 * std::numbers::pi / 60 * screen.interval / 1000;
        for (const bool running : {false, true}) {
            // The crank-slider's start sets its own speed: the pace is chosen after it.
            if (running)
                pressRun();
            input->setSpeed(20 * 2 * std::numbers::pi / 60);
            input->setDirection(-1);
            // The screen's own solution where the crank stands, not the layout's figures.
            input->driveTo(input->value());
            const Snapshot here = snapshot(form);
            const double from = std::get<double>(input->value());
            input->tickBy(1);
            COMPARE_NEAR(std::get<double>(input->value()), from + step, 1e-12);
            QVERIFY(!moved(here, snapshot(form)).isEmpty());
            input->tickBy(-1);
            COMPARE_NEAR(std::get<double>(input->value()), from, 1e-12);
            QCOMPARE(changes(here, snapshot(form)), QStringList());
        }
    }

    // A pause after a long run, well past vector_angle's range, and a fresh start: the crank
    // turns on from where it stands, or on the crank-rocker from its laid-out direction.
    void restartTurnsOn_data() { addScreenRows(); }
    void restartTurnsOn() {
        QVERIFY(openRow());
        const double design = crankAngle();
        pressRun();
        tick(form, 50);
        pressRun();
        pressRun();
        tick(form);
        const double expected = design + (screen.restartsFromDesign ? 1 : 51) * screen.step;
        COMPARE_POINT(crankPin(), pinAt(expected), 0.05);
    }

    // Only the right button alone drives: with any other buttons held, or none, a drag moves
    // nothing; the same drag with the right button alone points the crank.
    void otherButtonStatesDriveNothing_data() {
        addScreenColumn();
        QTest::addColumn<int>("buttons");
        const QList<QPair<const char *, int>> states{
            {"none", 0},
            {"left", kLeftButton},
            {"left and right", kLeftButton | kRightButton},
            {"middle", kMiddleButton},
            {"right and middle", kRightButton | kMiddleButton}};
        for (const CrankScreen &screen : kScreens)
            for (const auto &[name, buttons] : states)
                QTest::addRow("%s, %s", screen.form, name) << screen << buttons;
    }
    void otherButtonStatesDriveNothing() {
        QFETCH(int, buttons);
        QVERIFY(openRow());
        const Snapshot laidOut = snapshot(form);
        drag(form, buttons, towards(0.3));
        QCOMPARE(changes(laidOut, snapshot(form)), QStringList());
        drag(form, kRightButton, towards(0.3));
        COMPARE_POINT(crankPin(), pinAt(0.3), 0.01);
    }

    // A right-button drag while the crank runs points it at the pointer, and the ticks turn
    // on from there.
    void dragWhileRunningContinuesFromPointer_data() { addScreenRows(); }
    void dragWhileRunningContinuesFromPointer() {
        QVERIFY(openRow());
        pressRun();
        tick(form, 3);
        drag(form, kRightButton, crankPivot() + QPointF(1000, 0)); // crank pointing right: angle 0
        COMPARE_POINT(crankPin(), crankPivot() + QPointF(crankLen, 0), 0.01);
        tick(form);
        COMPARE_POINT(crankPin(), pinAt(screen.step), 0.01);
        drag(form, kRightButton, towards(2.0));
        COMPARE_POINT(crankPin(), pinAt(2.0), 0.01);
        tick(form, 2);
        COMPARE_POINT(crankPin(), pinAt(2.0 + 2 * screen.step), 0.01);
    }

    // The phase button draws each moving bar, three pixels wide, in its palette colour onto
    // the trace layer, which keeps the stamps when the bars move on; stamps pile up, whether
    // the crank runs or not, and stamping starts nothing.
    void phaseStampsInPaletteColours_data() { addScreenRows(); }
    void phaseStampsInPaletteColours() {
        QVERIFY(openRow());
        QList<QPointF> middles;
        for (const Stamp &stamp : screen.stamps)
            middles << (end1(form, stamp.bar) + end2(form, stamp.bar)) / 2;

        click(form, screen.phaseButton);
        QCOMPARE(form->drawWidth(), 3);
        QCOMPARE(prop(form, "Timer1", "Interval"), 0.0);
        const auto &strokes = form->traceLayer().strokes();
        QCOMPARE(strokes.size(), std::size_t(screen.stamps.size()));
        for (qsizetype i = 0; i < screen.stamps.size(); ++i) {
            const Stamp &stamp = screen.stamps[i];
            QCOMPARE(strokes[i].from, end1(form, stamp.bar));
            QCOMPARE(strokes[i].to, end2(form, stamp.bar));
            QCOMPARE(strokes[i].color, paletteColor(stamp.paletteColor));
        }

        // Swing the bars off their stamps, then read the stamps where the bars were.
        drag(form, kRightButton, screen.away);
        for (qsizetype i = 0; i < screen.stamps.size(); ++i) {
            const QColor colour = paletteColor(screen.stamps[i].paletteColor);
            QCOMPARE(form->tracePixel(middles[i]), colour);
            QCOMPARE(painted(form, middles[i]), colour);
        }

        pressRun();
        tick(form, 4);
        click(form, screen.phaseButton);
        QCOMPARE(form->traceLayer().size(), std::size_t(2 * screen.stamps.size()));
    }

    // Thousands of ticks, then pauses and fresh starts now and then: every coordinate stays
    // finite and the crank keeps its length.
    void noNaNAfterThousandsOfTicks_data() { addScreenRows(); }
    void noNaNAfterThousandsOfTicks() {
        QVERIFY(openRow());
        pressRun();
        tick(form, 5000);
        QVERIFY(allFinite(snapshot(form)));
        for (int i = 0; i < 20; ++i) {
            tick(form, 50);
            pressRun();
            pressRun();
            QVERIFY(allFinite(snapshot(form)));
        }
        COMPARE_NEAR(distance(crankPivot(), crankPin()), crankLen, 0.05);
    }

    // The back button, even while the crank runs over its stamps, unloads the screen and
    // shows the main screen; the screen opened again is built afresh from its layout.
    void backReturnsToMainScreen_data() { addScreenRows(); }
    void backReturnsToMainScreen() {
        QVERIFY(openRow());
        const Snapshot laidOut = snapshot(form);
        pressRun();
        tick(form, 7);
        click(form, screen.phaseButton);
        QPointer<Form> screenForm = form;
        click(form, screen.backButton);
        QVERIFY(screenForm && screenForm->isUnloaded());
        QCOMPARE(navigation::loaded()->objectName(), QStringLiteral("MainForm"));

        closeAll();
        form = open(screen.form);
        QCOMPARE(changes(laidOut, snapshot(form)), QStringList());
        QCOMPARE(form->traceLayer().size(), std::size_t(0));
        QCOMPARE(prop(form, "Timer1", "Interval"), 0.0);
    }
};

QTEST_MAIN(CrankScreensTest)
#include "test_crank_screens.moc"

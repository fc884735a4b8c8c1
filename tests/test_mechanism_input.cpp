// The input every mechanism screen hands out, as the analysis window and the film drive it:
// driven to a place it moves the screen exactly as a right-button drag to that place does and
// signals its new value once; a place out of the mechanism's reach changes nothing and signals
// nothing; it turns at the pace its screen turns it. One row per mechanism screen.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinematics/toggle.h"
#include "screen_support.h"
#include "screens/kit/mechanism_input.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

using namespace support;

namespace {

struct InputRow {
    const char *form;
    QPointF reached;                // a place the input can be driven to
    std::optional<QPointF> refused; // a place out of the mechanism's reach, where there is one
    bool angle;                     // the value is an angle, not a place
    double pace;                    // radians a second as the screen opens
};

// The toggle press's lever pointed from its wall pivot in a direction.
QPointF leverPointer(double direction, double reach) {
    const kinematics::Point u = kinematics::toggle::Design{}.wall_pivot;
    return QPointF(u.x, u.y) + reach * QPointF(std::cos(direction), std::sin(direction));
}

// The cranks that turn at the common pace turn 0.1 rad every 200 ms tick; the crank-slider's
// stands still until its run button sets a speed.
const InputRow kRows[] = {
    {"crank_slider_form", {3000, 2000}, std::nullopt, true, 0},
    {"crank_roller_form", {4200, 2600}, std::nullopt, true, 0.5},
    {"drag_link_form", {1500, 1200}, std::nullopt, true, 0.5},
    {"crank_shaper_form", {1000, 1500}, std::nullopt, true, 0.5},
    {"whitworth_form", {5200, 4600}, std::nullopt, true, 0.5},
    // Steeper than -0.7 rad the guard holds the lever where it is.
    {"toggle_form", leverPointer(-0.3, 1000), leverPointer(-0.7, 2000), true, 0},
    // Beyond the reach of the long bar and OA about the pivot O (1920, 3240).
    {"pantograph_form", {5920, 3840}, QPointF(8200, 100), false, 0},
};

kinematics::Point pointer(QPointF p) {
    return {float(p.x()), float(p.y())};
}

} // namespace

Q_DECLARE_METATYPE(InputRow)

class MechanismInputTest : public QObject {
    Q_OBJECT

    std::vector<kit::InputValue> signalled;

    // Opens the row's screen and listens to its input; nothing if either is missing.
    kit::MechanismInput *openInput(const char *name) {
        Form *form = open(name);
        kit::MechanismInput *input = kit::inputOf(form);
        signalled.clear();
        if (input)
            connect(input, &kit::MechanismInput::moved, this,
                    [this](const kit::InputValue &v) { signalled.push_back(v); });
        return input;
    }

private slots:
    void cleanup() { closeAll(); }

    void drivenLikeTheRightButton_data() {
        QTest::addColumn<InputRow>("row");
        for (const InputRow &row : kRows)
            QTest::newRow(row.form) << row;
    }
    void drivenLikeTheRightButton() {
        QFETCH(InputRow, row);
        kit::MechanismInput *input = openInput(row.form);
        QVERIFY(input);
        const Snapshot opened = snapshot(navigation::loaded());
        drag(navigation::loaded(), 2, row.reached);
        const Snapshot dragged = snapshot(navigation::loaded());
        const kit::InputValue draggedValue = input->value();
        QVERIFY(dragged != opened);
        closeAll();

        input = openInput(row.form);
        QVERIFY(input);
        input->driveTo(pointer(row.reached));
        QCOMPARE(changes(dragged, snapshot(navigation::loaded())), QStringList());
        QVERIFY(input->value() == draggedValue);
        QCOMPARE(std::holds_alternative<double>(input->value()), row.angle);
        QCOMPARE(signalled.size(), std::size_t(1));
        QVERIFY(signalled.front() == input->value());
    }

    // An angle drives a crank or a lever there, and comes back as its value.
    void drivenToAnAngle_data() {
        QTest::addColumn<InputRow>("row");
        for (const InputRow &row : kRows)
            if (row.angle)
                QTest::newRow(row.form) << row;
    }
    void drivenToAnAngle() {
        QFETCH(InputRow, row);
        kit::MechanismInput *input = openInput(row.form);
        QVERIFY(input);
        input->driveTo(-0.25);
        COMPARE_NEAR(std::get<double>(input->value()), -0.25, 1e-5);
        QCOMPARE(signalled.size(), std::size_t(1));
    }

    // A crank points anywhere; a lever or a tracer may be out of reach.
    void outOfReachChangesNothing_data() {
        QTest::addColumn<InputRow>("row");
        for (const InputRow &row : kRows)
            if (row.refused)
                QTest::newRow(row.form) << row;
    }
    void outOfReachChangesNothing() {
        QFETCH(InputRow, row);
        kit::MechanismInput *input = openInput(row.form);
        QVERIFY(input);
        input->driveTo(pointer(row.reached));
        const Snapshot before = snapshot(navigation::loaded());
        const kit::InputValue value = input->value();
        signalled.clear();
        input->driveTo(pointer(*row.refused));
        QCOMPARE(changes(before, snapshot(navigation::loaded())), QStringList());
        QVERIFY(input->value() == value);
        QCOMPARE(signalled.size(), std::size_t(0));
    }

    void pace_data() { drivenLikeTheRightButton_data(); }
    void pace() {
        QFETCH(InputRow, row);
        kit::MechanismInput *input = openInput(row.form);
        QVERIFY(input);
        COMPARE_NEAR(input->pace(), row.pace, 1e-12);
    }

    // The crank-slider's run button starts it at 4 rpm.
    void paceOnceTheCrankSliderRuns() {
        kit::MechanismInput *input = openInput("crank_slider_form");
        QVERIFY(input);
        QTest::mousePress(control<QWidget>(navigation::loaded(), "Command1"), Qt::LeftButton);
        COMPARE_NEAR(input->pace(), 4 * 2 * std::numbers::pi / 60, 1e-5);
    }

    void noInputOnOtherForms() {
        QCOMPARE(kit::inputOf(nullptr), nullptr);
        QCOMPARE(kit::inputOf(open("MainForm")), nullptr);
    }
};

QTEST_MAIN(MechanismInputTest)
#include "test_mechanism_input.moc"

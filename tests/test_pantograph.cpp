// The pantograph screen: the right-button drive that shows the linkage on the pointer, the
// pointers it refuses, the dots at the pointer and at the pen point, the press dot, the clear
// button, and which mouse events are the form's.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/colors.h"
#include "screen_support.h"

#include <QSignalSpy>
#include <cmath>

using namespace framework;
using namespace support;

namespace {

const QPointF kO(1920, 3240);
// A spot of the form that no control covers at load, where a drag can begin.
const QPointF kFree(8200, 100);
// The copy's ratio OB / AP.
constexpr double kRatio = 0.412311;

QPointF polar(double r, double angle) {
    return kO + r * QPointF(std::cos(angle), std::sin(angle));
}

QPointF unit(QPointF v) {
    return v / std::hypot(v.x(), v.y());
}
double cross(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}

} // namespace

class PantographTest : public QObject {
    Q_OBJECT

    Form *form = nullptr;

    QPointF pinCentre(const char *pin) const {
        return topLeft(form, pin) +
               QPointF(prop(form, pin, "Width"), prop(form, pin, "Height")) / 2.0;
    }
    std::size_t dots() const { return form->traceLayer().size(); }
    QPointF dot(std::size_t i) const { return form->traceLayer().strokes().at(i).from; }

private slots:
    void init() { form = open("pantograph_form"); }
    void cleanup() { closeAll(); }

    void opensAsLaidOut() {
        QCOMPARE(form->windowTitle(), QStringLiteral("pantograph"));
        QCOMPARE(form->backColor(), rgb(255, 192, 192));
        QVERIFY(form->autoRedraw());
        QCOMPARE(form->drawWidth(), 3);
        QCOMPARE(dots(), std::size_t(0));
        // The cursor pictures at their own size, 32 pixels of 15 twips.
        for (const char *picture : {"Image1", "Image2"}) {
            QCOMPARE(prop(form, picture, "Width"), 480.0);
            QCOMPARE(prop(form, picture, "Height"), 480.0);
        }
        QCOMPARE(topLeft(form, "Image1"), QPointF(7680, 3720));
        QCOMPARE(topLeft(form, "Image2"), QPointF(4440, 3240));
        QCOMPARE(end1(form, "Line5"), QPointF(3720, 4200)); // OB is stored from B to O
        QCOMPARE(control(form, "Command1")->property("Caption").toString(), QStringLiteral("清除"));
        QCOMPARE(control(form, "Command2")->property("Caption").toString(), QStringLiteral("結束"));
    }

    void paintsAsLaidOut() {
        QCOMPARE(painted(form, {3126, 1806}), rgb(0, 0, 255));   // pin A
        QCOMPARE(painted(form, {2520, 2520}), rgb(0, 255, 0));   // middle of OA
        QCOMPARE(painted(form, {4320, 3360}), rgb(255, 255, 0)); // middle of BC
        QCOMPARE(painted(form, {5400, 2760}), rgb(255, 128, 0)); // middle of AP
        QCOMPARE(painted(form, {4704, 2336}), rgb(255, 128, 0)); // the plate
    }

    // A drag that began on the form stays the form's when it goes on over the stylus picture
    // at the layout's tracer point, and on from there. Each step shows the linkage with its
    // bars joined and its pins on their joints, the stylus' tip at the pointer and the
    // pencil's at the pen point, on the line from O at the copy's ratio, and leaves a dot at
    // each, after the press dot.
    void dragShowsLinkageAndDots() {
        const QPointF layoutTracer(7680, 3720), pointer(6000, 1000);
        dragAlong(form, kRightButton, kFree, {layoutTracer, pointer});
        const QPointF a = end2(form, "Line2"), b = end2(form, "Line5"), c = end2(form, "Line4");
        QCOMPARE(end1(form, "Line2"), kO);
        QCOMPARE(end1(form, "Line3"), a);
        COMPARE_POINT(end2(form, "Line3"), pointer, 0.02);
        QCOMPARE(end1(form, "Line5"), kO); // OB is stored from O to B once it moves
        QCOMPARE(end1(form, "Line4"), b);
        COMPARE_POINT(pinCentre("Shape2"), a, 0.01);
        COMPARE_POINT(pinCentre("Shape5"), b, 0.01);
        COMPARE_POINT(pinCentre("Shape7"), c, 0.01);
        COMPARE_NEAR(cross(unit(end2(form, "Line6") - end1(form, "Line6")), unit(pointer - a)), 0.0,
                     1e-5);
        QCOMPARE(topLeft(form, "Image1"), pointer);
        const QPointF q = topLeft(form, "Image2");
        COMPARE_POINT(q, kO + kRatio * (pointer - kO), 0.01);

        // The press dot, then the pointer's dot and the pen's at each step.
        QCOMPARE(dots(), std::size_t(5));
        QCOMPARE(dot(0), kFree);
        QCOMPARE(dot(1), layoutTracer);
        COMPARE_POINT(dot(2), kO + kRatio * (layoutTracer - kO), 0.01);
        QCOMPARE(dot(3), pointer);
        COMPARE_POINT(dot(4), q, 0.001);
    }

    // A pointer the solve refuses, out of reach or on O, leaves the linkage, the pictures and
    // the layer as they were (the press dot only); one just within reach is taken. The
    // pointer reaches the form as it was given, to the last bit of its single precision.
    void refusedPointerLeavesEverything_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<bool>("taken");
        QTest::addRow("on O") << kO << false;
        QTest::addRow("inside the inner edge") << polar(3103.25, 0) << false;
        QTest::addRow("just past the inner edge") << polar(3103.35, 0) << true;
        QTest::addRow("at the outer edge") << polar(6808.63, 0.6) << false;
        QTest::addRow("far corner") << QPointF(8280, 6795) << false;
    }
    void refusedPointerLeavesEverything() {
        QFETCH(QPointF, pointer);
        QFETCH(bool, taken);
        QSignalSpy moves(form, &Form::MouseMove);
        const Snapshot before = snapshot(form);
        dragAlong(form, kRightButton, kFree, {pointer});
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves.at(0).at(2).toFloat(), float(pointer.x()));
        QCOMPARE(moves.at(0).at(3).toFloat(), float(pointer.y()));
        if (taken) {
            COMPARE_POINT(end2(form, "Line3"), pointer, 0.02);
            QCOMPARE(dots(), std::size_t(3));
        } else {
            QCOMPARE(changes(before, snapshot(form)), QStringList());
            QCOMPARE(dots(), std::size_t(1));
            QCOMPARE(dot(0), kFree);
        }
    }

    // A drag that starts outside the reach leaves the press dot, then nothing until the
    // pointer comes within reach, where the linkage jumps to it.
    void dragEntersReach() {
        const QPointF outside(8200, 6700), inside(7000, 5000);
        const Snapshot before = snapshot(form);
        mouse(form, QEvent::MouseButtonPress, Qt::RightButton, kRightButton, outside);
        mouse(form, QEvent::MouseMove, Qt::NoButton, kRightButton, outside + QPointF(10, 10));
        QCOMPARE(changes(before, snapshot(form)), QStringList());
        QCOMPARE(dots(), std::size_t(1));
        mouse(form, QEvent::MouseMove, Qt::NoButton, kRightButton, inside);
        COMPARE_POINT(end2(form, "Line3"), inside, 0.02);
        QCOMPARE(dots(), std::size_t(3));
    }

    // Only the right button alone drives; every press of a button still marks the pointer.
    void otherButtonsOnlyMark_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("presses");
        QTest::addRow("left") << kLeftButton << 1;
        QTest::addRow("middle") << kMiddleButton << 1;
        QTest::addRow("left and right") << (kLeftButton | kRightButton) << 2;
        QTest::addRow("right and middle") << (kRightButton | kMiddleButton) << 2;
        QTest::addRow("no button") << 0 << 0;
    }
    void otherButtonsOnlyMark() {
        QFETCH(int, buttons);
        QFETCH(int, presses);
        const QPointF pointer(6000, 1000);
        const Snapshot before = snapshot(form);
        dragAlong(form, buttons, pointer, {pointer + QPointF(100, 100), {7000, 2000}});
        QCOMPARE(changes(before, snapshot(form)), QStringList());
        QCOMPARE(dots(), std::size_t(presses));
        for (std::size_t i = 0; i < dots(); ++i)
            QCOMPARE(dot(i), pointer);
    }

    // Presses on the pictures are theirs, not the form's: no dot, and the drag that follows
    // drives nothing.
    void pressOnPictureIsNotTheForms_data() {
        QTest::addColumn<QPointF>("press");
        QTest::addRow("stylus") << QPointF(7800, 3900);
        QTest::addRow("pencil") << QPointF(4600, 3400);
    }
    void pressOnPictureIsNotTheForms() {
        QFETCH(QPointF, press);
        const Snapshot before = snapshot(form);
        dragAlong(form, kRightButton, press, {{6000, 1000}, {6100, 1100}});
        QCOMPARE(changes(before, snapshot(form)), QStringList());
        QCOMPARE(dots(), std::size_t(0));
    }

    // A press of any mouse button on a button is the button's: no dot, and a drag begun there
    // does not drive the linkage when it goes on over the form.
    void pressOnButtonIsNotTheForms_data() {
        QTest::addColumn<int>("button");
        QTest::addRow("left") << 1;
        QTest::addRow("right") << 2;
        QTest::addRow("middle") << 4;
    }
    void pressOnButtonIsNotTheForms() {
        QFETCH(int, button);
        const Snapshot before = snapshot(form);
        const QPointF onClear(2900, 5600);
        QCOMPARE(form->childAt(form->toPixels(onClear).toPoint()),
                 control<QWidget>(form, "Command1"));
        dragThroughWindow(form, Qt::MouseButton(qtButtons(button).toInt()), onClear, {6000, 1000});
        QCOMPARE(changes(before, snapshot(form)), QStringList());
        QCOMPARE(dots(), std::size_t(0));
    }

    // A dot is a point in the form's foreground colour, three pixels wide; the layer keeps
    // it when the window is resized (and so covered and uncovered).
    void dotsAreThreePixelPoints() {
        const QPointF pointer(6000, 1000);
        dragAlong(form, kRightButton, kFree, {pointer});
        const QPointF q = topLeft(form, "Image2");
        for (const TraceLayer::Stroke &s : form->traceLayer().strokes()) {
            QCOMPARE(s.from, s.to);
            QCOMPARE(s.color, form->foreColor());
            QCOMPARE(s.width, 3.0f);
        }
        QCOMPARE(form->foreColor(), rgb(0, 0, 0));
        QCOMPARE(form->tracePixel(pointer), rgb(0, 0, 0));
        QCOMPARE(form->tracePixel(q), rgb(0, 0, 0));
        QCOMPARE(form->tracePixel(pointer - QPointF(60, 60)).alpha(), 0);
        // At a smaller scale the dot is drawn again from its place in twips.
        form->resize(700, 500);
        for (const QPointF at : {pointer, q}) {
            const QColor c = form->tracePixel(at);
            QVERIFY2(c.alpha() > 128 && c.red() == 0 && c.green() == 0 && c.blue() == 0,
                     qPrintable(c.name(QColor::HexArgb)));
        }
    }

    // "清除" wipes every dot, press dots included, and gives their memory back; the
    // linkage and pictures stay, and new dots land on an empty layer.
    void clearWipesDots() {
        const QPointF pointer(6000, 1000);
        dragAlong(form, kRightButton, kFree, {{7000, 2000}, pointer});
        QCOMPARE(dots(), std::size_t(5));
        const Snapshot drawn = snapshot(form);
        click(form, "Command1");
        QCOMPARE(dots(), std::size_t(0));
        QCOMPARE(form->traceLayer().strokes().capacity(), std::size_t(0));
        QCOMPARE(form->tracePixel(pointer).alpha(), 0);
        QCOMPARE(form->tracePixel(kFree).alpha(), 0);
        QCOMPARE(changes(drawn, snapshot(form)), QStringList());
        dragAlong(form, kRightButton, kFree, {{6500, 1500}});
        QCOMPARE(dots(), std::size_t(3));
        QCOMPARE(form->tracePixel(pointer).alpha(), 0);
        QCOMPARE(form->tracePixel({6500, 1500}), rgb(0, 0, 0));
    }

    // Minutes of dragging: with a hundred thousand dots on the layer a drive step still adds
    // its two, and "清除" frees them all.
    void clearFreesManyDots() {
        for (int i = 0; i < 100000; ++i)
            form->plotPoint({100.0 + i % 300, 100.0 + i / 300});
        dragAlong(form, kRightButton, kFree, {{6000, 1000}});
        QCOMPARE(dots(), std::size_t(100003));
        QCOMPARE(form->tracePixel({6000, 1000}), rgb(0, 0, 0));
        click(form, "Command1");
        QCOMPARE(dots(), std::size_t(0));
        QCOMPARE(form->traceLayer().strokes().capacity(), std::size_t(0));
    }

    void backAndReopenStartsFromLayout() {
        const Snapshot layout = snapshot(form);
        dragAlong(form, kRightButton, kFree, {{6000, 1000}});
        click(form, "Command2");
        QCOMPARE(navigation::loaded()->objectName(), QStringLiteral("MainForm"));
        closeAll();
        form = open("pantograph_form");
        QCOMPARE(changes(layout, snapshot(form)), QStringList());
        QCOMPARE(dots(), std::size_t(0));
    }
};

QTEST_MAIN(PantographTest)
#include "test_pantograph.moc"

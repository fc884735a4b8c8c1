// The toggle screen: the press that follows the right-button drag of the lever, the force
// amplification factor shown cut to hundredths, the pointers it refuses, and which mouse
// events drive it.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/colors.h"
#include "screen_support.h"

#include <cmath>

using namespace framework;
using namespace support;

namespace {

const QPointF kU(1560, 2760);

QString caption(const QObject *form, const char *label) {
    return control(form, label)->property("Caption").toString();
}

} // namespace

class ToggleTest : public QObject {
    Q_OBJECT

    Form *form = nullptr;

    QPointF centre(const char *figure) const {
        return topLeft(form, figure) +
               QPointF(prop(form, figure, "Width"), prop(form, figure, "Height")) / 2.0;
    }

private slots:
    void init() { form = open("toggle_form"); }
    void cleanup() { closeAll(); }

    void opensAsLaidOut() {
        QCOMPARE(form->windowTitle(), QStringLiteral("toggle"));
        QCOMPARE(form->backColor(), rgb(255, 192, 192));
        QVERIFY(!form->autoRedraw());
        QCOMPARE(caption(form, "Label1"), QStringLiteral("施力放大倍數："));
        QCOMPARE(caption(form, "Label2"), QString());
        QCOMPARE(caption(form, "Label3"), QStringLiteral("倍"));
        QCOMPARE(caption(form, "Command1"), QStringLiteral("結束"));
        QCOMPARE(topLeft(form, "Shape14"), QPointF(5640, 3240));
        QCOMPARE(prop(form, "Line1", "BorderStyle"), 0.0);
        // The unit label is transparent, the factor label opaque in the button face.
        QCOMPARE(painted(form, {6740, 5630}), rgb(255, 192, 192));
        QCOMPARE(painted(form, {5000, 5600}), kButtonFace);
    }

    // The factor shown cut (not rounded) to hundredths, with the blank of a positive number's
    // sign in front.
    void factor_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QString>("text");
        QTest::addRow("4.5263") << QPointF(5000, 2000) << QStringLiteral(" 4.52");
        QTest::addRow("17.0769") << QPointF(6000, 2500) << QStringLiteral(" 17.07");
        QTest::addRow("90.6667, just steeper than the clamp")
            << QPointF(7000, 2700) << QStringLiteral(" 90.66");
        QTest::addRow("clamped at 0.01 radian") << QPointF(7000, 2759) << QStringLiteral(" 99.99");
    }
    void factor() {
        QFETCH(QPointF, pointer);
        QFETCH(QString, text);
        drag(form, kRightButton, pointer);
        QCOMPARE(caption(form, "Label2"), text);
    }

    // The drag shows the press on its lever: the rod hangs from the lever's midpoint D to the
    // knee J, where the lower link from G and the slider link meet; the slider block and its
    // pin sit on the slider link's far end, the knee's figures on D and J, the handle beyond
    // the lever's end and the plate above D. The workpiece fills the gap from the block to
    // the fixed face, resting on the floor, and is drawn where it now stands.
    void pressFollowsTheLever_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<double>("pieceWidth"); // as worked out from the slider pin
        QTest::addRow("layout end of the lever") << QPointF(4920, 2160) << 714.0;
        QTest::addRow("pointer (5000, 2000)") << QPointF(5000, 2000) << 741.22;
        QTest::addRow("clamped") << QPointF(7000, 2759) << 661.02;
    }
    void pressFollowsTheLever() {
        QFETCH(QPointF, pointer);
        QFETCH(double, pieceWidth);
        drag(form, kRightButton, pointer);
        const QPointF u = end1(form, "Line2"), e = end2(form, "Line2");
        const QPointF d = end1(form, "Line3"), j = end2(form, "Line3"), s = end2(form, "Line5");
        QCOMPARE(u, kU);
        COMPARE_POINT(d, (u + e) / 2, 0.01);
        QCOMPARE(end1(form, "Line4"), QPointF(1560, 3600));
        COMPARE_POINT(end2(form, "Line4"), j, 0.01);
        COMPARE_POINT(end1(form, "Line5"), j, 0.01);
        COMPARE_POINT(centre("Shape2"), d, 0.01);
        COMPARE_POINT(centre("Shape3"), j, 0.01);
        COMPARE_POINT(centre("Shape5"), s, 0.01);
        COMPARE_POINT(centre("Shape6"), s, 0.01);
        COMPARE_POINT(end1(form, "Line7"), e, 0.01);
        COMPARE_POINT((end1(form, "Line6") + end2(form, "Line6")) / 2, d - QPointF(0, 100), 0.01);
        const double pieceLeft = prop(form, "Shape5", "Left") + 1452;
        const double width = prop(form, "Shape14", "Width"),
                     height = prop(form, "Shape14", "Height");
        COMPARE_POINT(topLeft(form, "Shape14"), QPointF(pieceLeft, 3960 - height), 0.01);
        COMPARE_NEAR(width, 6360 - pieceLeft, 0.01);
        COMPARE_NEAR(width, pieceWidth, 0.01);
        QCOMPARE(width + height, 1464.0);
        // Drawn where it now stands: inside it, near its top, which the clamped press raises
        // above where it was laid out.
        QCOMPARE(painted(form, {pieceLeft + width / 2, 3960 - height + 40}), rgb(0, 192, 192));
    }

    // A direction the lever may not take moves nothing and leaves the label as it was: empty
    // on a fresh screen, the last factor after an accepted step.
    void rejectedDirections_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addRow("level with U") << QPointF(5000, 2760);
        QTest::addRow("steeply above") << QPointF(2000, 1000);
        QTest::addRow("below the level") << QPointF(5000, 3000);
        QTest::addRow("on U") << kU;
        QTest::addRow("left of U, above") << QPointF(1000, 2000);
    }
    void rejectedDirections() {
        QFETCH(QPointF, pointer);
        const Snapshot layout = snapshot(form);
        drag(form, kRightButton, pointer);
        QCOMPARE(changes(layout, snapshot(form)), QStringList());
        QCOMPARE(caption(form, "Label2"), QString());
        drag(form, kRightButton, {5000, 2000});
        const Snapshot accepted = snapshot(form);
        drag(form, kRightButton, pointer);
        QCOMPARE(changes(accepted, snapshot(form)), QStringList());
        QCOMPARE(caption(form, "Label2"), QStringLiteral(" 4.52"));
    }

    // Only the right button alone drives, and only on the form itself: a drag that begins
    // on a label is the label's.
    void otherMouseDrivesNothing_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QPointF>("press");
        QTest::addRow("left") << kLeftButton << QPointF(5000, 2000);
        QTest::addRow("middle") << kMiddleButton << QPointF(5000, 2000);
        QTest::addRow("left and right") << (kLeftButton | kRightButton) << QPointF(5000, 2000);
        QTest::addRow("no button") << 0 << QPointF(5000, 2000);
        QTest::addRow("right, begun on the factor") << kRightButton << QPointF(5500, 5300);
        QTest::addRow("right, begun on the title") << kRightButton << QPointF(2000, 5400);
        QTest::addRow("right, begun on the unit") << kRightButton << QPointF(6900, 5300);
    }
    void otherMouseDrivesNothing() {
        QFETCH(int, buttons);
        QFETCH(QPointF, press);
        const Snapshot layout = snapshot(form);
        dragAlong(form, buttons, press, {{5000, 2000}, {6000, 2500}});
        QCOMPARE(changes(layout, snapshot(form)), QStringList());
    }

    // A right-button drag begun on the back button is the button's, wherever it goes.
    void dragFromButtonDrivesNothing() {
        const Snapshot layout = snapshot(form);
        const QPointF onBack(4100, 6200);
        QCOMPARE(form->childAt(form->toPixels(onBack).toPoint()),
                 control<QWidget>(form, "Command1"));
        dragThroughWindow(form, Qt::RightButton, onBack, {5000, 2000});
        QCOMPARE(navigation::loaded(), form);
        QCOMPARE(changes(layout, snapshot(form)), QStringList());
    }

    void backAndReopenStartsFromLayout() {
        const Snapshot layout = snapshot(form);
        drag(form, kRightButton, {5000, 2000});
        click(form, "Command1");
        QCOMPARE(navigation::loaded()->objectName(), QStringLiteral("MainForm"));
        closeAll();
        form = open("toggle_form");
        QCOMPARE(changes(layout, snapshot(form)), QStringList());
    }
};

QTEST_MAIN(ToggleTest)
#include "test_toggle.moc"

// The toggle screen: lengths from the layout, the lever following the direction of the
// right-button drag within its guard and clamp, the links, slider and workpiece that follow
// it, and the force amplification factor cut to hundredths.
#include "framework/colors.h"
#include "screen_support.h"

#include <cmath>

using namespace framework;
using namespace support;

namespace {

const QPointF kU(1560, 2760);
const double kLever = std::hypot(3360.0, 600.0);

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

    // The factor 1 / tan of the lever's angle below the level, cut to hundredths, with the
    // blank of a positive number's sign in front.
    void factor_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QString>("text");
        QTest::addRow("4.5263") << QPointF(5000, 2000) << QStringLiteral(" 4.52");
        QTest::addRow("same ray, twice as far") << QPointF(8440, 1240) << QStringLiteral(" 4.52");
        QTest::addRow("3.2105") << QPointF(4000, 2000) << QStringLiteral(" 3.21");
        QTest::addRow("17.0769") << QPointF(6000, 2500) << QStringLiteral(" 17.07");
        QTest::addRow("90.6667, just steeper than the clamp")
            << QPointF(7000, 2700) << QStringLiteral(" 90.66");
        QTest::addRow("clamped at 0.01 radian") << QPointF(7000, 2759) << QStringLiteral(" 99.99");
        QTest::addRow("just under 0.5 radian") << QPointF(2560, 2213.8) << QStringLiteral(" 1.83");
    }
    void factor() {
        QFETCH(QPointF, pointer);
        QFETCH(QString, text);
        drag(form, 2, pointer);
        QCOMPARE(caption(form, "Label2"), text);
    }

    // The links follow the lever: D its midpoint, J straight below D by the rod, G to J half
    // the lever, S the mirror of J about the level through J, the slider and its pin on S,
    // and the workpiece filling the gap to the fixed block, resting on the floor.
    void linkageFollowsLever_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("sliderX");
        QTest::addColumn<double>("pieceWidth");
        QTest::addColumn<double>("pieceHeight");
        QTest::addRow("pointer (5000, 2000)")
            << QPointF(5000, 2000) << -0.217437 << 4892.78 << 741.22 << 722.78;
        QTest::addRow("layout end of the lever")
            << QPointF(4920, 2160) << std::atan2(-600.0, 3360.0) << 4920.0 << 714.0 << 750.0;
        QTest::addRow("clamped") << QPointF(7000, 2759) << -0.01 << 4972.98 << 661.02 << 802.98;
    }
    void linkageFollowsLever() {
        QFETCH(QPointF, pointer);
        QFETCH(double, angle);
        QFETCH(double, sliderX);
        QFETCH(double, pieceWidth);
        QFETCH(double, pieceHeight);
        drag(form, 2, pointer);
        const QPointF lever = kLever * QPointF(std::cos(angle), std::sin(angle));
        const QPointF e = kU + lever, d = kU + lever / 2, j = d + QPointF(0, 840);
        const QPointF s(sliderX, 3600);
        QCOMPARE(end1(form, "Line2"), kU);
        COMPARE_POINT(end2(form, "Line2"), e, 0.01);
        COMPARE_POINT(end1(form, "Line3"), d, 0.01);
        COMPARE_POINT(end2(form, "Line3"), j, 0.01);
        QCOMPARE(end1(form, "Line4"), QPointF(1560, 3600));
        COMPARE_POINT(end2(form, "Line4"), j, 0.01);
        COMPARE_POINT(end1(form, "Line5"), j, 0.01);
        COMPARE_POINT(end2(form, "Line5"), s, 0.01);
        COMPARE_POINT(centre("Shape2"), d, 0.01);
        COMPARE_POINT(centre("Shape3"), j, 0.01);
        COMPARE_POINT(centre("Shape5"), s, 0.01);
        COMPARE_POINT(centre("Shape6"), s, 0.01);
        const double pieceLeft = sliderX - 1452 / 2.0 + 1452;
        COMPARE_POINT(topLeft(form, "Shape14"), QPointF(pieceLeft, 3960 - pieceHeight), 0.01);
        COMPARE_NEAR(prop(form, "Shape14", "Width"), pieceWidth, 0.01);
        COMPARE_NEAR(prop(form, "Shape14", "Height"), pieceHeight, 0.01);
        QCOMPARE(prop(form, "Shape14", "Width") + prop(form, "Shape14", "Height"), 1464.0);
        COMPARE_NEAR(prop(form, "Shape5", "Left") + 1452, 6360 - pieceWidth, 0.01);
    }

    // The first accepted step puts the handle in line with the lever beyond E and the plate
    // parallel to it 100 twips above D.
    void firstStepFromLayoutEnd() {
        drag(form, 2, {4920, 2160});
        COMPARE_POINT(end2(form, "Line2"), QPointF(4920, 2160), 0.01);
        COMPARE_POINT(end1(form, "Line7"), QPointF(4920, 2160), 0.01);
        COMPARE_POINT(end2(form, "Line7"), QPointF(6009.12, 1965.51), 0.01);
        COMPARE_POINT((end1(form, "Line6") + end2(form, "Line6")) / 2, QPointF(3240, 2360), 0.01);
        const QPointF plate = end2(form, "Line6") - end1(form, "Line6");
        COMPARE_NEAR(std::hypot(plate.x(), plate.y()), std::hypot(720.0, 120.0), 0.01);
        COMPARE_NEAR(plate.x() * -600 - plate.y() * 3360, 0.0, 1.0); // parallel to UE
        COMPARE_POINT(topLeft(form, "Shape14"), QPointF(5646, 3210), 0.01);
        QCOMPARE(prop(form, "Shape14", "Width"), 714.0);
        QCOMPARE(prop(form, "Shape14", "Height"), 750.0);
        // The workpiece is drawn squeezed where it now stands.
        QCOMPARE(painted(form, {5646 + 357, 3210 + 375}), rgb(0, 192, 192));
    }

    // Directions outside (-0.5, 0) move nothing and leave the label as it was: empty on a
    // fresh screen, the last factor after an accepted step.
    void rejectedDirections_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addRow("level with U") << QPointF(5000, 2760);
        QTest::addRow("just over 0.5 radian above") << QPointF(2560, 2213.6);
        QTest::addRow("steeply above") << QPointF(2000, 1000);
        QTest::addRow("below the level") << QPointF(5000, 3000);
        QTest::addRow("on U") << kU;
        QTest::addRow("straight above U") << QPointF(1560, 1000);
        QTest::addRow("straight below U") << QPointF(1560, 3500);
        QTest::addRow("left of U, above") << QPointF(1000, 2000);
        QTest::addRow("left of U, level") << QPointF(1000, 2760);
    }
    void rejectedDirections() {
        QFETCH(QPointF, pointer);
        const Snapshot layout = snapshot(form);
        drag(form, 2, pointer);
        QCOMPARE(changes(layout, snapshot(form)), QStringList());
        QCOMPARE(caption(form, "Label2"), QString());
        drag(form, 2, {5000, 2000});
        const Snapshot accepted = snapshot(form);
        drag(form, 2, pointer);
        QCOMPARE(changes(accepted, snapshot(form)), QStringList());
        QCOMPARE(caption(form, "Label2"), QStringLiteral(" 4.52"));
    }

    // Only the right button alone drives, and only on the form itself: a drag that begins
    // on a label is the label's.
    void otherMouseDrivesNothing_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QPointF>("press");
        QTest::addRow("left") << 1 << QPointF(5000, 2000);
        QTest::addRow("middle") << 4 << QPointF(5000, 2000);
        QTest::addRow("left and right") << 3 << QPointF(5000, 2000);
        QTest::addRow("no button") << 0 << QPointF(5000, 2000);
        QTest::addRow("right, begun on the factor") << 2 << QPointF(5500, 5300);
        QTest::addRow("right, begun on the title") << 2 << QPointF(2000, 5400);
        QTest::addRow("right, begun on the unit") << 2 << QPointF(6900, 5300);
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
        drag(form, 2, {5000, 2000});
        click(form, "Command1");
        QCOMPARE(navigation::loaded()->objectName(), QStringLiteral("MainForm"));
        closeAll();
        form = open("toggle_form");
        QCOMPARE(changes(layout, snapshot(form)), QStringList());
    }

    void menuItemOpensScreen() {
        closeAll();
        Form *main = open("MainForm");
        control<QAction>(main, "toggle")->trigger();
        form = navigation::loaded();
        QCOMPARE(form->objectName(), QStringLiteral("toggle_form"));
    }
};

QTEST_MAIN(ToggleTest)
#include "test_toggle.moc"

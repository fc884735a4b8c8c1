// The two quick-return screens, the crank shaper and the Whitworth mechanism, in what sets
// them apart from the other crank screens: their layouts, the parts that follow each one's
// joints, and the quick return itself, the ram going out more slowly than it comes back.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_support.h"

using namespace framework;
using namespace support;

namespace {

// The cross product of two directions made unit: zero when they are parallel.
double crossOfUnits(QPointF a, QPointF b) {
    return (a.x() * b.y() - a.y() * b.x()) / (std::hypot(a.x(), a.y()) * std::hypot(b.x(), b.y()));
}

QPointF middle(const Form *form, const char *bar) {
    return (end1(form, bar) + end2(form, bar)) / 2;
}
QPointF along(const Form *form, const char *bar) {
    return end2(form, bar) - end1(form, bar);
}

const QPointF kShaperCrankCentre(2280, 2920);
const QPointF kWhitworthCrankCentre(3360, 3240);

} // namespace

class QuickReturnTest : public QObject {
    Q_OBJECT

    Form *form = nullptr;

private slots:
    void cleanup() { closeAll(); }

    void crankShaperOpensAsLaidOut() {
        form = open("crank_shaper_form");
        QCOMPARE(form->windowTitle(), QStringLiteral("曲柄式牛頭刨床"));
        // Load computes lengths and moves nothing.
        QCOMPARE(end2(form, "Line2"), QPointF(3120, 2520));
        QCOMPARE(end2(form, "Line4"), QPointF(3600, 1440));
        QCOMPARE(end2(form, "Line5"), QPointF(5640, 840));
        QCOMPARE(topLeft(form, "Shape12"), QPointF(3080, 2400));
        QCOMPARE(prop(form, "Line1", "BorderStyle"), 3.0);
    }

    void whitworthOpensAsLaidOut() {
        form = open("whitworth_form");
        QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
        // Load measures and moves nothing.
        QCOMPARE(end1(form, "Line4"), QPointF(3960, 2160));
        QCOMPARE(end2(form, "Line4"), QPointF(1560, 4680));
        QCOMPARE(end2(form, "Line5"), QPointF(7560, 2808));
        QCOMPARE(topLeft(form, "Shape3"), QPointF(7134, 2562));
        QCOMPARE(prop(form, "Line1", "BorderStyle"), 0.0);
    }

    // On the crank shaper the link runs from the lever tip to the ram pin, the markers sit
    // 123 twips up and left of their joints, the ram slides sideways only, centred on its
    // pin, and the sliding block lies along the lever on the crank pin.
    void crankShaperPartsFollowTheJoints_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addRow("crank right and down") << kShaperCrankCentre + QPointF(1000, 300);
        QTest::addRow("crank left") << kShaperCrankCentre + QPointF(-1000, 100);
        QTest::addRow("crank straight up, pointer on the centre") << kShaperCrankCentre;
    }
    void crankShaperPartsFollowTheJoints() {
        QFETCH(QPointF, pointer);
        form = open("crank_shaper_form");
        drag(form, kRightButton, pointer);
        QVERIFY(end2(form, "Line2") != QPointF(3120, 2520));
        // The fixed centres stay where they were laid out.
        QCOMPARE(end1(form, "Line2"), kShaperCrankCentre);
        QCOMPARE(end1(form, "Line4"), QPointF(2280, 4920));
        QCOMPARE(end1(form, "Line5"), end2(form, "Line4"));
        COMPARE_POINT(topLeft(form, "Shape12"), end2(form, "Line2") - QPointF(123, 123), 0.01);
        COMPARE_POINT(topLeft(form, "Shape8"), end2(form, "Line4") - QPointF(123, 123), 0.01);
        COMPARE_POINT(topLeft(form, "Shape9"), end2(form, "Line5") - QPointF(123, 123), 0.01);
        COMPARE_POINT(topLeft(form, "Shape1"), QPointF(prop(form, "Line5", "X2") - 360, 600), 0.01);
        COMPARE_POINT(middle(form, "Line3"), end2(form, "Line2"), 0.01);
        COMPARE_NEAR(crossOfUnits(along(form, "Line3"), along(form, "Line4")), 0.0, 1e-5);
    }

    // On the Whitworth mechanism the link runs from the lever's short end to the ram pin,
    // level with the lever pivot; each figure is centred on its joint by its own size, and
    // the sliding block lies along the lever on the crank pin.
    void whitworthPartsFollowTheJoints_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addRow("crank right") << kWhitworthCrankCentre + QPointF(1000, 0);
        QTest::addRow("crank up left") << kWhitworthCrankCentre + QPointF(-800, -600);
        QTest::addRow("crank straight up, pointer on the centre") << kWhitworthCrankCentre;
    }
    void whitworthPartsFollowTheJoints() {
        QFETCH(QPointF, pointer);
        form = open("whitworth_form");
        drag(form, kRightButton, pointer);
        QVERIFY(end2(form, "Line2") != QPointF(2160, 4080));
        // The fixed centres stay where they were laid out.
        QCOMPARE(end1(form, "Line2"), kWhitworthCrankCentre);
        QCOMPARE(end1(form, "Line1"), QPointF(3360, 2808));
        QCOMPARE(end1(form, "Line5"), end1(form, "Line4"));
        QCOMPARE(prop(form, "Line5", "Y2"), 2808.0);
        COMPARE_POINT(topLeft(form, "Shape1"), end2(form, "Line2") - QPointF(126, 126), 0.01);
        COMPARE_POINT(topLeft(form, "Shape2"), end1(form, "Line4") - QPointF(126, 126), 0.01);
        COMPARE_POINT(topLeft(form, "Shape3"), end2(form, "Line5") - QPointF(426, 246), 0.01);
        COMPARE_POINT(topLeft(form, "Shape4"), end2(form, "Line5") - QPointF(126, 126), 0.01);
        COMPARE_POINT(middle(form, "Line3"), end2(form, "Line2"), 0.01);
        COMPARE_NEAR(crossOfUnits(along(form, "Line3"), along(form, "Line4")), 0.0, 1e-5);
    }

    // The quick return: the ram goes out during a larger share of the turn than it comes
    // back in. Counted over ten turns of ticks.
    void quickReturnShares_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<double>("outwardShare");
        QTest::addRow("crank shaper") << "crank_shaper_form" << 0.661;
        QTest::addRow("Whitworth") << "whitworth_form" << 0.595;
    }
    void quickReturnShares() {
        QFETCH(QString, screen);
        QFETCH(double, outwardShare);
        form = open(qPrintable(screen));
        click(form, "Command2");
        tick(form);
        int forward = 0, back = 0;
        for (int i = 0; i < 628; ++i) {
            const double before = prop(form, "Line5", "X2");
            tick(form);
            (prop(form, "Line5", "X2") > before ? forward : back)++;
        }
        COMPARE_NEAR(double(forward) / (forward + back), outwardShare, 0.01);
    }
};

QTEST_MAIN(QuickReturnTest)
#include "test_quick_return.moc"

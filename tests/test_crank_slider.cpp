// The crank-slider screen, what it does that the other crank screens do not: the speed scroll
// bar and its label, every start at 4 rpm, the parts that follow the crank, and a tick that
// lets pending events run first.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_support.h"

#include <QPointer>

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

    void opensAsLaidOut() {
        QCOMPARE(form->windowTitle(), QStringLiteral("曲柄滑塊機構"));
        QCOMPARE(prop(form, "HScroll1", "Value"), 0.0);
        QCOMPARE(prop(form, "HScroll1", "Max"), 60.0);
        QCOMPARE(control(form, "Label1")->property("Caption").toString(),
                 QStringLiteral("       rpm"));
        QVERIFY(control(form, "VScroll1"));
        QCOMPARE(form->focusWidget(), control<QWidget>(form, "Command1"));
        QCOMPARE(control<QWidget>(form, "Command1")->nextInFocusChain(),
                 control<QWidget>(form, "VScroll1"));
    }

    // Every start sets the speed to 4 rpm, whatever the scroll bar showed.
    void everyStartRunsAtFourRpm() {
        run();
        QCOMPARE(prop(form, "HScroll1", "Value"), 4.0);
        QCOMPARE(control(form, "Label1")->property("Caption").toString(),
                 QStringLiteral("   4  rpm"));
        control(form, "HScroll1")->setProperty("Value", 30);
        run();
        QCOMPARE(prop(form, "HScroll1", "Value"), 30.0);
        run();
        QCOMPARE(prop(form, "HScroll1", "Value"), 4.0);
        QCOMPARE(runCaption(), QStringLiteral("暫停"));
    }

    // The rod runs from the crank pin to the slider pin on the guide; the crank pin's figure
    // sits 120 twips up and left of the pin, and the slider block and its pin slide sideways
    // only, on the rod's far end.
    void partsFollowTheCrank_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QPointF>("pointer"); // where a drag points the crank, after the ticks
        QTest::addRow("first tick") << 1 << QPointF();
        QTest::addRow("pointer on the pivot") << 0 << QPointF(2040, 3720);
        QTest::addRow("pointer below the pivot") << 0 << QPointF(2500, 5000);
    }
    void partsFollowTheCrank() {
        QFETCH(int, ticks);
        QFETCH(QPointF, pointer);
        if (ticks > 0) {
            run();
            tick(form, ticks);
        }
        if (!pointer.isNull())
            drag(form, kRightButton, pointer);
        QCOMPARE(end1(form, "Line1"), QPointF(2040, 3720));
        QVERIFY(end2(form, "Line1") != QPointF(3000, 2400));
        QCOMPARE(end1(form, "Line2"), end2(form, "Line1"));
        COMPARE_POINT(topLeft(form, "Shape1"), end2(form, "Line1") - QPointF(120, 120), 0.01);
        QCOMPARE(prop(form, "Line2", "Y2"), 3840.0);
        const double sliderX = prop(form, "Line2", "X2");
        COMPARE_POINT(topLeft(form, "Shape2"), QPointF(sliderX - 360, 3600), 0.01);
        COMPARE_POINT(topLeft(form, "Shape7"), QPointF(sliderX - 120, 3720), 0.01);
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
};

QTEST_MAIN(CrankSliderTest)
#include "test_crank_slider.moc"

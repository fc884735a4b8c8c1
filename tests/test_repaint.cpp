// What the window shows after a run of ticks or a drag, painted piece by piece as the
// runtime repaints (only the areas that changed, each on its own, from cached pictures),
// is what painting the whole form afresh shows: no control is left behind where it was,
// none is missing where it is, the trace layer's dots and stamps are all there.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/image_control.h"
#include "screen_support.h"
#include "screens/kit/screen_buttons.h"

#include <QScreen>
#include <QTest>
#include <cmath>

using namespace support;

namespace {

// Carries out the repaints Qt has pending, as the event loop does between two events.
void repaintPending(Form *form) {
    QCoreApplication::sendPostedEvents(form, QEvent::UpdateRequest);
}

// The window as repainted so far: on the offscreen platform, its backing store.
QImage onScreen(Form *form) {
    return form->screen()
        ->grabWindow(form->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage paintedAfresh(Form *form) {
    return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels that differ by more than antialiasing rounding can explain.
int differingPixels(const QImage &a, const QImage &b) {
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d =
                std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                          std::abs(qBlue(p[x]) - qBlue(q[x]))});
            count += d > 8 ? 1 : 0;
        }
    }
    return count;
}

// The n-th point of a right-button drag that keeps each screen's mechanism moving.
QPointF dragPoint(const QString &screen, Form *form, int n) {
    if (screen == QLatin1String("pantograph_form")) {
        const double t = 0.11 * n;
        return {6300 + 1200 * std::sin(3 * t), 3300 + 2200 * std::sin(2 * t + 0.5)};
    }
    if (screen == QLatin1String("toggle_form")) {
        const double angle = -0.45 + 0.016 * n;
        return QPointF(1560, 2760) + 3000.0 * QPointF(std::cos(angle), std::sin(angle));
    }
    const char *crank = screen == QLatin1String("crank_slider_form") ? "Line1" : "Line2";
    return end1(form, crank) + 1000.0 * QPointF(std::cos(0.3 * n), std::sin(0.3 * n));
}

} // namespace

class RepaintTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAll(); }

    // A picture that moves repaints the cells of it that hold paint, where it was and where it
    // is; one with no transparent pixel repaints its box.
    void picturesCoverWhatTheyPaint_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("mostCovered"); // of the picture's box
        QTest::newRow("the jet") << "MainForm"
                                 << "Image1" << 0.8;
        QTest::newRow("the sky") << "MainForm"
                                 << "Image3" << 1.0;
        QTest::newRow("the car") << "Caption_form"
                                 << "Image1" << 0.8;
    }
    void picturesCoverWhatTheyPaint() {
        QFETCH(QString, screen);
        QFETCH(QString, picture);
        QFETCH(double, mostCovered);
        Form *form = navigation::show(screen);
        auto *image = form->findChild<framework::ImageControl *>(picture);
        QVERIFY(image);
        const QRectF bounds = image->boundsTwips();
        const std::vector<QRectF> cover = image->coverTwips();
        QVERIFY(!cover.empty());
        double area = 0;
        for (const QRectF &r : cover) {
            QVERIFY(bounds.adjusted(-60, -60, 60, 60).contains(r));
            area += r.width() * r.height();
        }
        const double share = area / (bounds.width() * bounds.height());
        QVERIFY2(share <= mostCovered, qPrintable(QString::number(share)));
        if (mostCovered == 1.0)
            QCOMPARE(cover.size(), std::size_t(1));
    }

    // Ticks, each repainted before the next: the marquee, the flying picture (which leaves
    // the window on the left and comes back on the right) and the five cranks.
    void ticksRepaintWhatMoved_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("ticks");
        QTest::addRow("splash marquee") << "Caption_form" << 40;
        QTest::addRow("flying picture round the window") << "MainForm" << 70;
        for (const char *s : {"crank_slider_form", "crank_roller_form", "drag_link_form",
                              "crank_shaper_form", "whitworth_form"})
            QTest::addRow("%s", s) << s << 25;
    }
    void ticksRepaintWhatMoved() {
        QFETCH(QString, screen);
        QFETCH(int, ticks);
        Form *form = open(qPrintable(screen));
        QVERIFY(QTest::qWaitForWindowExposed(form));
        repaintPending(form);
        auto *run = control<framework::CommandButton>(form, "Command1");
        if (run && run->text() == kit::kRunCaption)
            click(form, "Command1");
        for (int i = 0; i < ticks; ++i) {
            tick(form);
            repaintPending(form);
        }
        QCOMPARE(differingPixels(onScreen(form), paintedAfresh(form)), 0);
    }

    // A right-button drag, repainted after every move; on the pantograph every move also
    // leaves two dots on the trace layer.
    void dragsRepaintWhatMoved_data() {
        QTest::addColumn<QString>("screen");
        for (const char *s :
             {"crank_slider_form", "crank_roller_form", "drag_link_form", "crank_shaper_form",
              "whitworth_form", "pantograph_form", "toggle_form"})
            QTest::addRow("%s", s) << s;
    }
    void dragsRepaintWhatMoved() {
        QFETCH(QString, screen);
        Form *form = open(qPrintable(screen));
        QVERIFY(QTest::qWaitForWindowExposed(form));
        repaintPending(form);
        mouse(form, QEvent::MouseButtonPress, Qt::RightButton, kRightButton,
              dragPoint(screen, form, 0));
        for (int n = 1; n <= 25; ++n) {
            mouse(form, QEvent::MouseMove, Qt::NoButton, kRightButton, dragPoint(screen, form, n));
            repaintPending(form);
        }
        mouse(form, QEvent::MouseButtonRelease, Qt::RightButton, 0, dragPoint(screen, form, 25));
        repaintPending(form);
        QCOMPARE(differingPixels(onScreen(form), paintedAfresh(form)), 0);
    }
};

QTEST_MAIN(RepaintTest)
#include "test_repaint.moc"

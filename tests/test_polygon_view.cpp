// The polygons' tab of the analysis window: built a term at a time with 下一步, 重來 and 全部,
// following the screen's input with the steps kept, the numbers hidden on request, closed for
// the pantograph with the reason given, and the figures still the window's first tab.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_support.h"
#include "screens/kit/crank_drive.h"
#include "window/analysis_key.h"
#include "window/analysis_window.h"
#include "window/polygon_view.h"
#include "window/worksheet.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <cmath>

using namespace support;
using window::AnalysisWindow;
using window::PolygonView;

namespace {

AnalysisWindow *openWindow() {
    if (!window::openAnalysisWindow())
        window::toggleAnalysisWindow();
    return window::openAnalysisWindow();
}

QTabWidget *tabsOf(AnalysisWindow *w) {
    return w->findChild<QTabWidget *>(QStringLiteral("rightTabs"));
}

// Opens the polygons' tab beside a screen.
PolygonView *polygonsBeside(const char *form) {
    open(form);
    AnalysisWindow *w = openWindow();
    w->followLoaded();
    QTabWidget *tabs = tabsOf(w);
    tabs->setCurrentWidget(w->polygons());
    return w->polygons();
}

void press(PolygonView *view, const char *button) {
    QTest::mouseClick(view->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
}

// How many pixels of the drawing are of a colour, near enough.
int pixelsOf(QWidget *canvas, QColor colour) {
    const QImage image = canvas->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                         std::abs(c.blue() - colour.blue()) <
                     40;
        }
    return count;
}

QWidget *canvasOf(PolygonView *view) {
    return view->findChild<QWidget *>(QStringLiteral("polygonCanvas"));
}

const QColor kFound(200, 30, 30);

} // namespace

class PolygonViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { window::installAnalysisKey(); }
    void cleanup() {
        if (AnalysisWindow *w = window::openAnalysisWindow())
            w->close();
        closeAll();
    }

    // The figures stay the first tab, the one text browser the window has; the polygons are
    // the second, the design the third.
    void tabs() {
        open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        w->followLoaded();
        QTabWidget *tabs = tabsOf(w);
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->widget(0), w->findChild<QTextBrowser *>());
        QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("figures"));
        QCOMPARE(tabs->widget(1), w->polygons());
        QVERIFY(tabs->isTabEnabled(1));
    }

    // 下一步 adds a term, 全部 shows them all with the closing arrows drawn in red, 重來 goes
    // back to the first; the velocities and the accelerations keep a count each.
    void steps() {
        PolygonView *view = polygonsBeside("crank_roller_form");
        QVERIFY(view->available());
        QCOMPARE(view->shownSteps(), 1);
        QCOMPARE(view->stepCount(), 4);
        QVERIFY(view->captionText().contains(QStringLiteral("v<sub>B</sub>")));
        QCOMPARE(pixelsOf(canvasOf(view), kFound), 0);
        press(view, "nextStep");
        QCOMPARE(view->shownSteps(), 2);
        press(view, "allSteps");
        QCOMPARE(view->shownSteps(), 4);
        QVERIFY(!view->findChild<QPushButton *>(QStringLiteral("nextStep"))->isEnabled());
        QVERIFY(pixelsOf(canvasOf(view), kFound) > 50);
        QTest::mouseClick(view->findChild<QRadioButton *>(QStringLiteral("accelerationPolygon")),
                          Qt::LeftButton);
        QVERIFY(view->showsAccelerations());
        QCOMPARE(view->shownSteps(), 1);
        QCOMPARE(view->stepCount(), 6);
        QCOMPARE(pixelsOf(canvasOf(view), kFound), 0);
        QTest::mouseClick(view->findChild<QRadioButton *>(QStringLiteral("velocityPolygon")),
                          Qt::LeftButton);
        QCOMPARE(view->shownSteps(), 4);
        press(view, "restartSteps");
        QCOMPARE(view->shownSteps(), 1);
    }

    // As the crank turns the polygon is drawn anew at the new input with as many terms as
    // before, the numbers those of the polygon there.
    void followsTheInput() {
        PolygonView *view = polygonsBeside("crank_slider_form");
        press(view, "nextStep");
        press(view, "nextStep");
        press(view, "nextStep");
        const QString before = view->ratioText();
        const double vBefore = view->polygons()->velocity.images.front().at.x;
        window::openAnalysisWindow()->step(10);
        QCOMPARE(view->shownSteps(), 4);
        QVERIFY(view->ratioText() != before);
        const double vAfter = view->polygons()->velocity.images.front().at.x;
        QVERIFY(std::fabs(vAfter - vBefore) > 1e-6);
        // The slider's speed is written as the polygon finds it.
        QVERIFY2(view->captionText().contains(window::numberText(std::fabs(vAfter), 1)),
                 qPrintable(view->captionText()));
    }

    // The input's speed is given as a size and the way the crank turns on the screen, so that
    // it reads the same whichever convention of angles the window shows.
    void saysTheWayItTurns() {
        PolygonView *view = polygonsBeside("crank_roller_form");
        const std::optional<analysis::Sample> at =
            analysis::sampleAt(*window::openAnalysisWindow()->cycle(), 1.0);
        QVERIFY(at);
        view->setSample(*at, 0.5);
        QVERIFY(view->ratioText().contains(QStringLiteral("0.500 rad/s，順時針")));
        view->setSample(*at, -0.5);
        QVERIFY2(view->ratioText().contains(QStringLiteral("0.500 rad/s，逆時針")),
                 qPrintable(view->ratioText()));
        // Turning back, every velocity turns round and no acceleration does.
        const analysis::polygons::Polygons back = *view->polygons();
        view->setSample(*at, 0.5);
        const analysis::polygons::Polygons ahead = *view->polygons();
        QCOMPARE(back.velocity.images.front().at.x, -ahead.velocity.images.front().at.x);
        QCOMPARE(back.acceleration.images.front().at.y, ahead.acceleration.images.front().at.y);
    }

    // For an exercise the names stay and every number goes, in the steps and the ratio alike.
    void hidesNumbers() {
        PolygonView *view = polygonsBeside("crank_shaper_form");
        press(view, "allSteps");
        QVERIFY(view->captionText().contains(QRegularExpression(QStringLiteral("= \\d"))));
        view->setHideNumbers(true);
        QVERIFY(view->captionText().contains(QStringLiteral("v<sub>C</sub>")));
        QVERIFY2(!view->captionText().contains(QRegularExpression(QStringLiteral("= \\d"))),
                 qPrintable(view->captionText()));
        QVERIFY(!view->ratioText().contains(QRegularExpression(QStringLiteral("= \\d"))));
    }

    // The pantograph is moved point by point and has no polygon: its tab is closed and says why.
    void noneForThePantograph() {
        open("pantograph_form");
        AnalysisWindow *w = openWindow();
        w->followLoaded();
        QTabWidget *tabs = tabsOf(w);
        QVERIFY(!tabs->isTabEnabled(1));
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(!tabs->tabToolTip(1).isEmpty());
        QCOMPARE(tabs->tabToolTip(1), w->polygons()->whyNone());
        QVERIFY(!w->findChild<QCheckBox *>(QStringLiteral("worksheetPolygons"))->isEnabled());
    }

    // In a short window the tab scrolls: the drawing keeps its least height and the words under
    // it stay under it, the last of them within reach at the bottom of the scroll.
    void shortWindowScrolls() {
        PolygonView *view = polygonsBeside("crank_slider_form");
        AnalysisWindow *w = openWindow();
        w->resize(640, 440);
        QCoreApplication::processEvents();
        auto *canvas = view->findChild<QWidget *>(QStringLiteral("polygonCanvas"));
        auto *ratio = view->findChild<QLabel *>(QStringLiteral("centreRatio"));
        QVERIFY(canvas && ratio && ratio->isVisibleTo(view));
        QVERIFY(canvas->height() >= canvas->minimumHeight());
        QVERIFY(canvas->geometry().bottom() < ratio->geometry().top());
        auto *scroll = view->findChild<QScrollArea *>();
        QVERIFY(scroll && scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        const QPoint end = ratio->mapTo(scroll->viewport(), QPoint(0, ratio->height()));
        QVERIFY(end.y() <= scroll->viewport()->height());
    }

    // The worksheet carries the polygons only when its box asks, and then in a row of their
    // own between the figures and the curves, the figures as they were.
    void worksheet() {
        Form *form = open("crank_shaper_form");
        AnalysisWindow *w = openWindow();
        w->followLoaded();
        auto *box = w->findChild<QCheckBox *>(QStringLiteral("worksheetPolygons"));
        QVERIFY(box && box->isEnabled() && !box->isChecked());
        QVERIFY(!w->windowChoice(window::ExportFormat::Pdf).polygons);
        box->setChecked(true);
        QVERIFY(w->windowChoice(window::ExportFormat::Pdf).polygons);
        QVERIFY(!w->windowChoice(window::ExportFormat::Gif).polygons);

        window::Worksheet sheet;
        sheet.cycle = &*w->cycle();
        sheet.form = form;
        sheet.input = w->cursorInput();
        const auto page = [&sheet] {
            QImage image(525, 743, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            p.scale(0.25, 0.25);
            sheet.paint(p);
            return image;
        };
        const QImage without = page();
        const std::optional<analysis::Sample> s =
            analysis::sampleAt(*w->cycle(), *w->cursorInput());
        sheet.polygons = analysis::polygons::build(*s, w->cycle()->inputSpeed);
        const QImage with = page();
        // The figures beside the mechanism are as they were (the page's right, under the
        // heading); the polygons add their red closing arrows below.
        const QRect figures(310, 100, 180, 100);
        QCOMPARE(with.copy(figures), without.copy(figures));
        const auto reds = [](const QImage &image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    count += c.red() > 150 && c.green() < 90 && c.blue() < 90;
                }
            return count;
        };
        const int red = reds(with) - reds(without);
        QVERIFY(red > 20);
        box->setChecked(false);
    }
};

QTEST_MAIN(PolygonViewTest)
#include "test_polygon_view.moc"

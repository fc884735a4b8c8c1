// The mechanism drawn alone and the worksheet built from it: the drawing of a screen without its
// buttons and scroll bars on white, at any size; the sheet's heading, name line, labelled
// joints, figures, curves and questions, filled in or left blank for an exercise.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/widgets.h"
#include "screen_support.h"

#include <QAbstractButton>
#include <QScrollBar>

using namespace support;

namespace {

// Pixels of `image` within `box` that are not white.
int inkIn(const QImage &image, const QRect &box) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += image.valid(x, y) && image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

// The pixel of a drawing at `scale` pixels a twip under a point given in twips.
QRgb at(const QImage &drawing, QPointF twips, double scale) {
    return drawing.pixel((twips * scale * drawing.devicePixelRatio()).toPoint());
}

} // namespace

class WorksheetTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAll(); }

    void drawingAlone_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("bar"); // a bar drawn in its colour, at its middle
        for (const char *form : {"crank_slider_form", "crank_roller_form", "drag_link_form",
                                 "crank_shaper_form", "whitworth_form", "pantograph_form"})
            QTest::addRow("%s", form) << form << "Line2";
        QTest::addRow("toggle_form") << "toggle_form"
                                     << "Line3";
    }
    // Drawn alone at another size than the window's, the screen keeps its bars where its
    // layout puts them and in their colours, shows white where the form is pink, and shows
    // nothing where its buttons and scroll bars stand.
    void drawingAlone() {
        QFETCH(QString, form);
        QFETCH(QString, bar);
        Form *shown = open(form.toLatin1().constData());
        QVERIFY(shown);
        const QSize pixels(900, 700);
        const double scale = std::min(pixels.width() / shown->designClientSize().width(),
                                      pixels.height() / shown->designClientSize().height());
        const QImage drawing = shown->drawing(pixels, Qt::white, 2);
        QCOMPARE(drawing.size(), pixels * 2);
        QCOMPARE(painted(shown, {30, 30}), QColor(255, 192, 192));
        QCOMPARE(at(drawing, {30, 30}, scale), qRgb(255, 255, 255));

        const QByteArray name = bar.toLatin1();
        const QPointF middle = (end1(shown, name) + end2(shown, name)) / 2;
        const QColor colour = control(shown, name)->property("BorderColor").value<QColor>();
        QCOMPARE(QColor(at(drawing, middle, scale)), colour);

        int widgets = 0;
        for (QWidget *widget : shown->findChildren<QWidget *>()) {
            if (!qobject_cast<QAbstractButton *>(widget) && !qobject_cast<QScrollBar *>(widget))
                continue;
            ++widgets;
            const QRectF twips(shown->toTwips(widget->geometry().topLeft()),
                               shown->toTwips(widget->geometry().bottomRight() + QPoint(1, 1)));
            const QRect inDrawing =
                QRectF(twips.topLeft() * scale * 2, twips.size() * scale * 2).toAlignedRect();
            QVERIFY(inkIn(shown->grab().toImage(), widget->geometry()) > 0);
            QCOMPARE(inkIn(drawing, inDrawing.adjusted(2, 2, -2, -2)), 0);
        }
        QVERIFY(widgets >= 1);
    }

    // The trace layer's strokes come along, drawn afresh at the drawing's scale.
    void drawingKeepsTheTrace() {
        Form *shown = open("pantograph_form");
        const QPointF from(6000, 5400), to(7000, 5400);
        shown->drawSegment(from, to, Qt::blue);
        const QSize pixels(1600, 1200);
        const double scale = std::min(pixels.width() / shown->designClientSize().width(),
                                      pixels.height() / shown->designClientSize().height());
        const QImage drawing = shown->drawing(pixels, Qt::white);
        QCOMPARE(at(drawing, (from + to) / 2, scale), qRgb(0, 0, 255));
        QCOMPARE(at(drawing, (from + to) / 2 + QPointF(0, 200), scale), qRgb(255, 255, 255));
        QVERIFY(shown->drawingBounds().contains((from + to) / 2));
    }
};

QTEST_MAIN(WorksheetTest)
#include "test_worksheet.moc"

// The plot keeps the two axes' millimetres equal at any size, so a traced figure keeps its shape.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/path_plot.h"

#include "window/figures.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace window {

PathPlot::PathPlot(QWidget *parent)
    : QChartView(new QChart, parent) {
    QChart *chart = this->chart();
    chart->setTitle(Figures::tr("描點 P 與筆尖 Q 的路徑（mm）"));
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignTop);
    // Dark, saturated dots of two hues, with no pale rim: a path reads as a line.
    tracer_ = new QScatterSeries;
    tracer_->setName(Figures::tr("描點 P"));
    tracer_->setColor(QColor(0, 70, 200));
    pen_ = new QScatterSeries;
    pen_->setName(Figures::tr("筆尖 Q"));
    pen_->setColor(QColor(210, 30, 30));
    for (QScatterSeries *s : {tracer_, pen_}) {
        s->setMarkerSize(5);
        s->setBorderColor(s->color());
        chart->addSeries(s);
    }
    x_ = new QValueAxis;
    y_ = new QValueAxis;
    y_->setReverse(true); // y downward, as on the screen
    for (QValueAxis *axis : {x_, y_})
        axis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(x_, Qt::AlignBottom);
    chart->addAxis(y_, Qt::AlignLeft);
    for (QScatterSeries *s : {tracer_, pen_}) {
        s->attachAxis(x_);
        s->attachAxis(y_);
    }
    setRenderHint(QPainter::Antialiasing);
}

void PathPlot::setArea(double width, double height) {
    tracer_->clear();
    pen_->clear();
    // Whole 50 mm both ways: ticks at round lengths, nought among them.
    x_->setRange(0, std::ceil(width / 50 - 1e-9) * 50);
    y_->setRange(0, std::ceil(height / 50 - 1e-9) * 50);
    x_->setTickType(QValueAxis::TicksDynamic);
    y_->setTickType(QValueAxis::TicksDynamic);
    x_->setTickAnchor(0);
    y_->setTickAnchor(0);
    x_->setTickInterval(50);
    y_->setTickInterval(50);
    layOut();
}

void PathPlot::append(QPointF tracer, QPointF pen) {
    // Enough dots to show a figure; the oldest go first after that.
    constexpr int kDots = 4000;
    if (tracer_->count() >= kDots) {
        tracer_->removePoints(0, kDots / 4);
        pen_->removePoints(0, kDots / 4);
    }
    tracer_->append(tracer);
    pen_->append(pen);
}

void PathPlot::resizeEvent(QResizeEvent *event) {
    QChartView::resizeEvent(event);
    layOut();
}

// The plot as large as the view allows with the axes' millimetres equal: a square traced on
// the screen shows as a square.
void PathPlot::layOut() {
    const QFontMetrics labels(x_->labelsFont());
    const QRectF room = QRectF(QPointF(), QSizeF(viewport()->size()))
                            .adjusted(labels.horizontalAdvance(QStringLiteral("0000")) + 16,
                                      3 * labels.height() + 12, -labels.horizontalAdvance(u'0') * 2,
                                      -2 * labels.height() - 8);
    const double w = x_->max() - x_->min(), h = y_->max() - y_->min();
    if (room.width() <= 0 || room.height() <= 0 || w <= 0 || h <= 0)
        return;
    const double scale = std::min(room.width() / w, room.height() / h);
    const QSizeF size(w * scale, h * scale);
    chart()->setPlotArea(QRectF(room.center() - QPointF(size.width(), size.height()) / 2, size));
    chart()->layout()->invalidate();
}

} // namespace window

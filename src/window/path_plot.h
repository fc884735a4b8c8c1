// The pantograph's paths in the analysis window: the tracer P and the pen Q as they are drawn.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChartView>
#include <QPointF>

class QScatterSeries;
class QValueAxis;

namespace window {

// The pantograph's paths: the tracer P and the pen Q over the screen's area in millimetres,
// y downward as on the screen, a millimetre as long across as down.
class PathPlot : public QChartView {
    Q_OBJECT
public:
    explicit PathPlot(QWidget *parent);
    // Empties the plot over an area of the screen, millimetres.
    void setArea(double width, double height);
    void append(QPointF tracer, QPointF pen);
    QScatterSeries *tracer() const { return tracer_; }
    QScatterSeries *pen() const { return pen_; }
    QValueAxis *xAxis() const { return x_; }
    QValueAxis *yAxis() const { return y_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();
    QScatterSeries *tracer_, *pen_;
    QValueAxis *x_, *y_;
};

} // namespace window

// The curves of a cycle, one chart under another on a shared input axis: the output's position,
// velocity and acceleration, and the mechanism's own further curve (the transmission angle or
// the force factor). A cursor stands at the input as the screen holds it, phase markers where
// the bars were stamped, dashed lines at the dead and limit positions; dragging along a chart
// asks for the input there.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"

#include <QChartView>
#include <QColor>
#include <QPen>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QLineSeries;
class QValueAxis;

namespace window {

// One curve: what it is, its unit, and how its value comes from a sample.
struct Curve {
    QString name; // the quantity and its symbol
    QString unit;
    // The name with its unit, as a chart's title.
    QString title() const;
    std::function<double(const analysis::Sample &)> value;
    // Where the value grows without bound as the input nears it (the toggle's level lever),
    // in degrees of input; NaN for none.
    double asymptote = NAN;
};

// One chart with its cursor, markers and marks, over the input in degrees.
class CurveChart : public QChartView {
    Q_OBJECT
public:
    explicit CurveChart(QWidget *parent);
    // Shows a curve of a cycle, with its marks and no cursor.
    void setCurve(const analysis::Cycle &cycle, const Curve &curve);
    // The cursor at an input (degrees) and the curve's value there.
    void setCursorAt(double inputDegrees, double value);
    void addMarker(double inputDegrees, const QColor &colour);
    // The strip of the view the cursor now covers, in the view's coordinates.
    QRect cursorStrip() const;

signals:
    // A drag along the chart, at an input in degrees.
    void Scrubbed(double inputDegrees);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawItems(QPainter *painter, int numItems, QGraphicsItem *items[],
                   const QStyleOptionGraphicsItem options[]) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    // A marker or a mark: a vertical line across the plot at an input, in degrees.
    struct Line {
        double input;
        QPen pen;
    };
    // Where the plot stands, worked out once for each layout and pair of ranges: every tick
    // asks where the cursor goes on every chart.
    struct Frame {
        QRectF area;    // the plot area, in the scene
        QPointF offset; // from the scene to the view, which neither turns nor scales its scene
        double xMin, xScale, yMin, yScale; // the axes' least values, and units of area per unit
    };
    const Frame &frame() const;
    QPointF toScene(double inputDegrees, double value) const;
    double xAt(double inputDegrees) const;
    // The strip of the view a vertical line at an input covers, in the view's coordinates.
    QRect stripAt(double inputDegrees) const;
    void scrubAt(QPointF viewPosition);
    static constexpr std::size_t kStretches = 3;
    std::array<QLineSeries *, kStretches> stretches_{};
    QLineSeries *anchor_ = nullptr; // a series of the curve, for the chart's own mapping
    QValueAxis *xAxis_ = nullptr, *yAxis_ = nullptr;
    std::vector<Line> lines_;
    QPixmap picture_;                    // the chart as laid out at the view's size
    mutable std::optional<Frame> frame_; // none until asked for after a change of layout
    double cursorInput_ = NAN, cursorValue_ = NAN;
    bool scrubbing_ = false;
};

class CurvesView : public QWidget {
    Q_OBJECT
public:
    explicit CurvesView(QWidget *parent = nullptr);
    // The charts of a cycle at an input speed (radians a second; 0 for per radian of input).
    void setCycle(const analysis::Cycle &cycle);
    // The curves shown: titles and how each reads a sample.
    const std::vector<Curve> &curves() const { return curves_; }
    // The charts of the curves shown; more may be kept, hidden, for a later cycle.
    std::span<CurveChart *const> charts() const { return {charts_.data(), curves_.size()}; }
    void setCursorAt(const analysis::Sample &sample);
    void addMarker(double input, const QColor &colour);
    int markerCount() const { return markers_; }

signals:
    // A drag along a chart, at an input in radians.
    void Scrubbed(double input);

private:
    std::vector<Curve> curves_;
    std::vector<CurveChart *> charts_;
    int markers_ = 0;
    bool wholeTurn_ = false;
    std::pair<double, double> range_; // the input axis, degrees
};

// The curves a cycle is shown by, at the speed it gives.
std::vector<Curve> curvesOf(const analysis::Cycle &cycle);

} // namespace window

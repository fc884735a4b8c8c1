// The curves of a cycle, one chart under another on a shared input axis: the output's position,
// velocity and acceleration, and the mechanism's own further curve (the transmission angle or
// the force factor). A cursor stands at the input as the screen holds it, phase markers where
// the bars were stamped, dashed lines at the dead and limit positions; dragging along a chart
// asks for the input there. Angles are given as a textbook writes them (counter-clockwise
// positive, y upward) or, at the user's choice, as the screen holds them.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"
#include "analysis/rates.h"
#include "window/figures.h"

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPolygonF>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace window {

// An input (radians, as the screen holds it) where the charts' axis puts it, in degrees: a
// crank's within [0, 360), a lever's as it stands.
double inputDegrees(const analysis::Cycle &cycle, double input, Angles angles);
// The input (radians, as the screen holds it) at a place on the charts' axis.
double inputAt(const analysis::Cycle &cycle, double degrees, Angles angles);
// The input's name and symbol, as the axis and the values name it.
QString inputName(const analysis::Cycle &cycle);

// One curve: what it is, its unit, and how its value comes from a sample.
struct Curve {
    QString name; // the quantity and its symbol
    QString unit;
    QString symbol; // the symbol alone, as the values above the charts name it
    // The name with its unit, as a chart's title.
    QString title() const;
    std::function<double(const analysis::Sample &)> value;
    // Where the value grows without bound as the input nears it (the toggle's level lever),
    // in degrees of input; NaN for none.
    double asymptote = NAN;
    // An angle of an output that turns all the way round, taken into [0, 360): drawn with a
    // break where it comes round, never with a line down across the chart.
    bool wraps = false;
    // The decimals a value is written with; cut rather than rounded where the screen beside
    // the window cuts the same value (the toggle's factor).
    int decimals = 3;
    bool cut = false;
    // For a velocity or an acceleration, its span over the cycle in the curve's own units: the
    // chart's axis is chosen from the motion away from the limits, and a value beyond the
    // bound is written ∞. Nothing for a curve that cannot grow without bound.
    std::optional<analysis::RateSpan> rate = std::nullopt;
    // A value as the window writes it, appended to a text: a number, or ∞ or −∞ for a rate
    // that is unbounded there.
    void appendValue(QString &text, double value) const;
};

// One chart with its cursor, markers and marks, over the input in degrees.
class CurveChart : public QChartView {
    Q_OBJECT
public:
    explicit CurveChart(QWidget *parent);
    // Shows a curve of a cycle, with its marks and no cursor, over the input as the axis
    // places it.
    void setCurve(const analysis::Cycle &cycle, const Curve &curve, Angles angles);
    // The cursor at an input (degrees on the axis) and the curve's value there.
    void setCursorAt(double inputDegrees, double value);
    void addMarker(double inputDegrees, const QColor &colour);
    // The strip of the view the cursor now covers, in the view's coordinates.
    QRect cursorStrip() const;
    // A point of the curve (degrees on the axis, value) in the view's coordinates.
    QPointF toView(double inputDegrees, double value) const;
    QString title() const { return title_; }
    QString axisTitle() const { return axisTitle_; }
    // The ticks of the value axis, from the least up, and of the input's: each a round value
    // with its label.
    QList<std::pair<double, QString>> valueTicks() const;
    QList<std::pair<double, QString>> inputTicks() const;
    // The room the value axis's labels take beside the plot.
    int labelsWidth() const;
    // The plot starts this far from the view's left edge, the same in every chart of a set.
    void setPlotLeft(int left);
    // The key of the set's colours and marks, drawn on the chart at the top of the set.
    void setKey(const QList<std::pair<QString, QPen>> &key);
    // The polylines the curve is drawn as, in values: a break between two.
    QList<QList<QPointF>> stretches() const;

signals:
    // A drag along the chart, at an input in degrees.
    void scrubbed(double inputDegrees);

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
    // A marker or a mark: a vertical line across the plot at an input, in degrees; a phase
    // marker carries a flag above the plot, where the cursor never covers it.
    struct Line {
        double input;
        QPen pen;
        bool flag = false;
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
    void layOut();
    // The grid, and the curves too unless they are drawn onto the picture's pixels.
    void drawPlot(QPainter *painter, bool curvesOnPicture = false) const;
    void drawTexts(QPainter *painter) const;
    // The curve falls into stretches at the changes between its arcs and where the input or
    // the output comes round a turn.
    static constexpr std::size_t kStretches = 8;
    // The chart's series carry the stretches' pens and names, and its axes' mapping; the
    // points, in values, are drawn by drawPlot.
    std::array<QLineSeries *, kStretches> stretches_{};
    struct Piece {
        QPolygonF points;
        QPen pen;
    };
    std::vector<Piece> pieces_;
    QPolygonF shownPoints(const Piece &piece) const;
    void drawCurves(QImage &picture) const;
    QLineSeries *anchor_ = nullptr; // a series of the curve, for the chart's own mapping
    QValueAxis *xAxis_ = nullptr, *yAxis_ = nullptr;
    std::vector<std::pair<double, QString>> xTicks_, yTicks_;
    QString title_, axisTitle_;
    QList<std::pair<QString, QPen>> key_;
    int plotLeft_ = 0;
    std::vector<Line> lines_;
    QImage picture_;                   // the chart as laid out at the view's size
    mutable std::vector<float> cover_; // room for drawing the curves onto the picture
    // Texts laid out once and kept, for one font.
    struct Texts {
        QFont font;
        std::unordered_map<QString, QStaticText> laid;
        const QStaticText &laidOut(const QString &text, const QFont &in);
    };
    mutable Texts titleTexts_, labelTexts_; // laid out for the title's font and the labels'
    bool pictureStale_ = true;              // the picture is to be drawn again
    mutable std::optional<Frame> frame_;    // none until asked for after a change of layout
    double cursorInput_ = NAN, cursorValue_ = NAN;
    bool scrubbing_ = false;
};

class CurvesView : public QWidget {
    Q_OBJECT
public:
    explicit CurvesView(QWidget *parent = nullptr);
    // The charts of a cycle, at the input speed it gives (its inputSpeed, radians a second; per
    // radian of input where that is 0).
    void setCycle(const analysis::Cycle &cycle, Angles angles = Angles::Textbook);
    Angles angles() const { return angles_; }
    // The curves shown: titles and how each reads a sample.
    const std::vector<Curve> &curves() const { return curves_; }
    // The charts of the curves shown; more may be kept, hidden, for a later cycle.
    std::span<CurveChart *const> charts() const { return {charts_.data(), curves_.size()}; }
    void setCursorAt(const analysis::Sample &sample);
    void addMarker(double input, const QColor &colour);
    int markerCount() const { return markers_; }

signals:
    // A drag along a chart, at an input in radians.
    void scrubbed(double input);

private:
    std::vector<Curve> curves_;
    std::vector<CurveChart *> charts_;
    int markers_ = 0;
    analysis::Cycle cycle_; // its samples and marks alone: what the axis needs to place inputs
    Angles angles_ = Angles::Textbook;
};

// The curves a cycle is shown by, at the speed it gives, its angles as asked for.
std::vector<Curve> curvesOf(const analysis::Cycle &cycle, Angles angles = Angles::Textbook);

} // namespace window

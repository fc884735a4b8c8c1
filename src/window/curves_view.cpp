// The charts are Qt Charts drawn in software (no OpenGL series), so that what is exported is
// what is on the screen. The cursor, the markers and the marks are drawn over a picture of
// each chart where its axes place them, so moving the cursor repaints only the strip it covers.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/curves_view.h"

#include "window/figures.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace window {

namespace {

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

bool wholeTurn(const analysis::Cycle &c) {
    return c.inputTo - c.inputFrom >= 2 * std::numbers::pi - 1e-9;
}

// The input axis: a whole turn from 0° to 360°; the toggle's lever range out to the level,
// where its factor's asymptote stands.
std::pair<double, double> inputRange(const analysis::Cycle &c) {
    if (wholeTurn(c))
        return {c.inputFrom * kDegreesPerRadian, c.inputTo * kDegreesPerRadian};
    return {std::floor(c.inputFrom * kDegreesPerRadian / 5) * 5, 0.0};
}

// The arcs between the output's extremes, as a function telling which one an input lies on:
// true on the arc from the least output up to the greatest.
std::function<bool(double)> risingArc(const analysis::Cycle &c) {
    double lowAt = NAN, highAt = NAN;
    for (const analysis::Mark &m : c.marks) {
        if (m.key == "output_min")
            lowAt = m.input;
        if (m.key == "output_max")
            highAt = m.input;
    }
    if (std::isnan(lowAt) || std::isnan(highAt) || !wholeTurn(c))
        return {};
    return [lowAt, highAt](double x) {
        const double turn = 2 * std::numbers::pi;
        const double along = std::fmod(std::fmod(x - lowAt, turn) + turn, turn);
        const double rise = std::fmod(std::fmod(highAt - lowAt, turn) + turn, turn);
        return along < rise;
    };
}

} // namespace

QString Curve::title() const {
    return unit.isEmpty() ? name : Figures::tr("%1（%2）").arg(name, unit);
}

std::vector<Curve> curvesOf(const analysis::Cycle &c) {
    std::vector<Curve> curves;
    if (c.samples.empty())
        return curves;
    const double w = c.inputSpeed;
    if (c.angularOutput) {
        curves.push_back({Figures::tr("從動桿角 φ"), QStringLiteral("°"),
                          [](const analysis::Sample &s) { return s.output * kDegreesPerRadian; }});
        curves.push_back({Figures::tr("角速度 ω"), QStringLiteral("rad/s"),
                          [w](const analysis::Sample &s) { return s.d_output * w; }});
        curves.push_back({Figures::tr("角加速度 α"), QStringLiteral("rad/s²"),
                          [w](const analysis::Sample &s) { return s.dd_output * w * w; }});
    } else if (w > 0) {
        curves.push_back({Figures::tr("位移 x"), QStringLiteral("mm"),
                          [](const analysis::Sample &s) { return millimetres(s.output); }});
        curves.push_back({Figures::tr("速度 v"), QStringLiteral("mm/s"),
                          [w](const analysis::Sample &s) { return millimetres(s.d_output) * w; }});
        curves.push_back(
            {Figures::tr("加速度 a"), QStringLiteral("mm/s²"),
             [w](const analysis::Sample &s) { return millimetres(s.dd_output) * w * w; }});
    } else {
        curves.push_back({Figures::tr("位移 x"), QStringLiteral("mm"),
                          [](const analysis::Sample &s) { return millimetres(s.output); }});
        curves.push_back({QStringLiteral("dx/dθ"), QStringLiteral("mm/rad"),
                          [](const analysis::Sample &s) { return millimetres(s.d_output); }});
        curves.push_back({QStringLiteral("d²x/dθ²"), QStringLiteral("mm/rad²"),
                          [](const analysis::Sample &s) { return millimetres(s.dd_output); }});
    }
    for (std::size_t i = 0; i < c.extraKeys.size(); ++i) {
        const auto extra = [i](const analysis::Sample &s) {
            return i < s.extra.size() ? s.extra[i] : NAN;
        };
        if (c.extraKeys[i] == "transmission_angle")
            curves.push_back({Figures::tr("傳力角 μ"), QStringLiteral("°"), extra});
        else if (c.extraKeys[i] == "factor")
            curves.push_back({Figures::tr("力量放大倍數 1/tan(−θ)"), QString(), extra, 0.0});
    }
    return curves;
}

// ------------------------------------------------------------------------------ one chart

// Qt Charts keeps memory from every series made and removed, so a chart is built once with
// its axes and its few series, and showing another curve only replaces their points and
// ranges. It is made with its chart: a chart view made without one makes one of its own,
// which giving it another would leave behind.
CurveChart::CurveChart(QWidget *parent)
    : QChartView(new QChart, parent) {
    QChart *chart = this->chart();
    chart->setMargins(QMargins(4, 2, 4, 2));
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignTop);
    xAxis_ = new QValueAxis;
    xAxis_->setLabelFormat(QStringLiteral("%.0f"));
    yAxis_ = new QValueAxis;
    chart->addAxis(xAxis_, Qt::AlignBottom);
    chart->addAxis(yAxis_, Qt::AlignLeft);
    for (QLineSeries *&stretch : stretches_) {
        stretch = new QLineSeries;
        chart->addSeries(stretch);
        stretch->attachAxis(xAxis_);
        stretch->attachAxis(yAxis_);
    }
    anchor_ = stretches_.front();
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(140);
    // The chart's items are drawn once into a picture (drawBackground), and only the cursor,
    // markers and marks are drawn over it on each repaint (drawForeground): moving the cursor
    // then repaints its two strips by copying the picture back, with nothing stroked again.
    setOptimizationFlag(QGraphicsView::IndirectPainting);
    connect(scene(), &QGraphicsScene::changed, this, [this] {
        picture_ = QPixmap();
        frame_.reset();
        viewport()->update();
    });
    connect(chart, &QChart::plotAreaChanged, this, [this] { frame_.reset(); });
}

void CurveChart::setCurve(const analysis::Cycle &c, const Curve &curve) {
    chart()->setTitle(curve.title());
    // The curve in one colour, or the rising and falling arcs in two: a stretch of its own
    // for each, so that no line joins the end of the turn back to its start. Between the two
    // extremes a turn falls into three stretches at most.
    const std::function<bool(double)> rising = risingArc(c);
    const QColor risingColour(0, 90, 200), fallingColour(220, 90, 0);
    std::array<QList<QPointF>, kStretches> points;
    std::array<bool, kStretches> arcOf{};
    std::size_t used = 0;
    double low = INFINITY, high = -INFINITY;
    for (const analysis::Sample &s : c.samples) {
        const double x = s.input * kDegreesPerRadian, y = curve.value(s);
        if (!std::isfinite(y))
            continue;
        low = std::min(low, y);
        high = std::max(high, y);
        const bool arc = rising ? rising(s.input) : false;
        if (used == 0 || (arc != arcOf[used - 1] && used < kStretches)) {
            if (used > 0)
                points[used].append(points[used - 1].back());
            arcOf[used++] = arc;
        }
        points[used - 1].append(QPointF(x, y));
    }
    // The turn closes on the first sample again.
    if (used > 0 && wholeTurn(c)) {
        const double y = curve.value(c.samples.front());
        if (std::isfinite(y))
            points[used - 1].append(QPointF(c.inputTo * kDegreesPerRadian, y));
    }
    bool risingNamed = false, fallingNamed = false;
    for (std::size_t i = 0; i < kStretches; ++i) {
        QLineSeries *stretch = stretches_[i];
        stretch->replace(points[i]);
        stretch->setPen(QPen(rising && !arcOf[i] ? fallingColour : risingColour, 2));
        bool &named = arcOf[i] ? risingNamed : fallingNamed;
        const bool shown = rising && i < used && !named;
        stretch->setName(!shown ? QString() : arcOf[i] ? Figures::tr("去程") : Figures::tr("回程"));
        named = named || shown;
        for (QLegendMarker *m : chart()->legend()->markers(stretch))
            m->setVisible(shown);
    }
    chart()->legend()->setVisible(bool(rising));

    const auto [from, to] = inputRange(c);
    xAxis_->setRange(from, to);
    // Every 60 degrees of a turn, every 5 of the lever's range: labels that fit a narrow chart.
    xAxis_->setTickCount(wholeTurn(c) ? 7 : int(std::round((to - from) / 5)) + 1);
    if (!(high > low)) {
        low -= 1;
        high += 1;
    }
    // A little room above and below, but none below zero for a curve that never goes there
    // (a force ratio, an angle): its axis then starts at zero.
    const double margin = 0.06 * (high - low);
    yAxis_->setRange(low >= 0 ? std::max(0.0, low - margin) : low - margin, high + margin);
    yAxis_->applyNiceNumbers();

    // Dashed lines at the dead and limit positions and at an asymptote; no cursor yet.
    lines_.clear();
    const QPen markPen(QColor(110, 110, 110), 1, Qt::DashLine);
    for (const analysis::Mark &m : c.marks)
        lines_.push_back({m.input * kDegreesPerRadian, markPen});
    if (std::isfinite(curve.asymptote))
        lines_.push_back({curve.asymptote, QPen(QColor(200, 0, 0), 1, Qt::DashLine)});
    cursorInput_ = cursorValue_ = NAN;
    picture_ = QPixmap();
    frame_.reset();
    viewport()->update();
}

// The axes are linear: a value's place in the plot area is worked out here directly, which a
// tick asks for on every chart and is cheaper than the chart's own mapping.
const CurveChart::Frame &CurveChart::frame() const {
    if (!frame_) {
        const QRectF area = chart()->plotArea();
        const double xMin = xAxis_->min(), yMin = yAxis_->min();
        frame_ = Frame{.area = area,
                       .offset = QPointF(mapFromScene(QPointF(0, 0))),
                       .xMin = xMin,
                       .xScale = area.width() / (xAxis_->max() - xMin),
                       .yMin = yMin,
                       .yScale = area.height() / (yAxis_->max() - yMin)};
    }
    return *frame_;
}

QPointF CurveChart::toScene(double inputDegrees, double value) const {
    const Frame &f = frame();
    return {f.area.left() + (inputDegrees - f.xMin) * f.xScale,
            f.area.bottom() - (value - f.yMin) * f.yScale};
}

double CurveChart::xAt(double inputDegrees) const {
    return toScene(inputDegrees, 0).x();
}

QRect CurveChart::stripAt(double inputDegrees) const {
    if (!anchor_ || std::isnan(inputDegrees))
        return {};
    const Frame &f = frame();
    // The scene's offset from the view is whole pixels: moving a point by it and rounding is
    // what the view's own mapping does.
    const double x = xAt(inputDegrees);
    return QRect((QPointF(x - 6, f.area.top() - 6) + f.offset).toPoint(),
                 (QPointF(x + 6, f.area.bottom() + 6) + f.offset).toPoint());
}

void CurveChart::setCursorAt(double inputDegrees, double value) {
    if (inputDegrees == cursorInput_ && value == cursorValue_)
        return;
    const QRect old = stripAt(cursorInput_);
    cursorInput_ = inputDegrees;
    cursorValue_ = value;
    const QRect now = stripAt(cursorInput_);
    // A tick moves the cursor by about its own strip's width: one strip over both repaints
    // little more, for half the bookkeeping. A jump repaints the two strips alone.
    const QRect both = old.united(now);
    if (old.isEmpty() || 2 * both.width() <= 3 * (old.width() + now.width())) {
        viewport()->update(both);
        return;
    }
    viewport()->update(old);
    viewport()->update(now);
}

void CurveChart::addMarker(double inputDegrees, const QColor &colour) {
    lines_.push_back({inputDegrees, QPen(colour, 2)});
    viewport()->update(stripAt(inputDegrees));
}

QRect CurveChart::cursorStrip() const {
    return stripAt(cursorInput_);
}

void CurveChart::resizeEvent(QResizeEvent *event) {
    picture_ = QPixmap();
    QChartView::resizeEvent(event);
    frame_.reset();
}

// On the screen, the picture of the chart; into an export, the chart itself, so that a drawing
// keeps its lines and text as lines and text.
void CurveChart::drawBackground(QPainter *painter, const QRectF &rect) {
    if (painter->device() != viewport()) {
        scene()->render(painter, rect, rect);
        return;
    }
    if (picture_.isNull() || picture_.deviceIndependentSize() != QSizeF(viewport()->size())) {
        const qreal ratio = viewport()->devicePixelRatio();
        picture_ = QPixmap(viewport()->size() * ratio);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::white);
        QPainter p(&picture_);
        p.setRenderHint(QPainter::Antialiasing);
        scene()->render(&p, QRectF(QPointF(), viewport()->size()),
                        mapToScene(viewport()->rect()).boundingRect());
    }
    painter->save();
    painter->resetTransform();
    painter->drawPixmap(0, 0, picture_);
    painter->restore();
}

// The chart's items are in the picture already.
void CurveChart::drawItems(QPainter *, int, QGraphicsItem *[], const QStyleOptionGraphicsItem[]) {}

void CurveChart::drawForeground(QPainter *painter, const QRectF &) {
    if (!anchor_)
        return;
    const QRectF area = frame().area;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    for (const Line &line : lines_) {
        const double x = xAt(line.input);
        if (x < area.left() - 0.5 || x > area.right() + 0.5)
            continue;
        painter->setPen(line.pen);
        painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    if (!std::isnan(cursorInput_)) {
        const QPointF at = toScene(cursorInput_, cursorValue_);
        painter->setPen(QPen(QColor(200, 0, 0), 1.5));
        painter->drawLine(QPointF(at.x(), area.top()), QPointF(at.x(), area.bottom()));
        if (std::isfinite(cursorValue_) && area.adjusted(-1, -1, 1, 1).contains(at)) {
            painter->setBrush(Qt::white);
            painter->drawEllipse(at, 4, 4);
        }
    }
    painter->restore();
}

void CurveChart::scrubAt(QPointF viewPosition) {
    if (!anchor_)
        return;
    const QPointF value = chart()->mapToValue(mapToScene(viewPosition.toPoint()), anchor_);
    const auto *axis = qobject_cast<const QValueAxis *>(chart()->axes(Qt::Horizontal).first());
    emit Scrubbed(std::clamp(value.x(), axis->min(), axis->max()));
}

void CurveChart::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !anchor_)
        return;
    const QPointF scenePoint = mapToScene(event->position().toPoint());
    if (!chart()->plotArea().contains(scenePoint))
        return;
    scrubbing_ = true;
    scrubAt(event->position());
}

void CurveChart::mouseMoveEvent(QMouseEvent *event) {
    if (scrubbing_ && (event->buttons() & Qt::LeftButton))
        scrubAt(event->position());
}

void CurveChart::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        scrubbing_ = false;
}

// ------------------------------------------------------------------------------ the stack

CurvesView::CurvesView(QWidget *parent)
    : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
}

void CurvesView::setCycle(const analysis::Cycle &c) {
    markers_ = 0;
    curves_ = curvesOf(c);
    while (charts_.size() < curves_.size()) {
        auto *chart = new CurveChart(this);
        layout()->addWidget(chart);
        connect(chart, &CurveChart::Scrubbed, this,
                [this](double degrees) { emit Scrubbed(degrees / kDegreesPerRadian); });
        charts_.push_back(chart);
    }
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        if (i < curves_.size())
            charts_[i]->setCurve(c, curves_[i]);
        charts_[i]->setVisible(i < curves_.size());
    }
    wholeTurn_ = wholeTurn(c);
    range_ = inputRange(c);
}

void CurvesView::setCursorAt(const analysis::Sample &s) {
    for (std::size_t i = 0; i < curves_.size(); ++i)
        charts_[i]->setCursorAt(s.input * kDegreesPerRadian, curves_[i].value(s));
}

void CurvesView::addMarker(double input, const QColor &colour) {
    double degrees = input * kDegreesPerRadian;
    if (wholeTurn_) {
        const double span = range_.second - range_.first;
        degrees = std::fmod(std::fmod(degrees - range_.first, span) + span, span) + range_.first;
    }
    for (std::size_t i = 0; i < curves_.size(); ++i)
        charts_[i]->addMarker(degrees, colour);
    ++markers_;
}

} // namespace window

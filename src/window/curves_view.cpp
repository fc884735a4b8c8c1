// The charts are Qt Charts drawn in software (no OpenGL series), so that what is exported is
// what is on the screen. The cursor, the markers and the marks are drawn over a picture of
// each chart where its axes place them, so moving the cursor repaints only the strip it covers.
// The charts of a set share one left edge for their plots, so that an input stands at the same
// x in every chart; their ticks are round numbers written here, never a float's noise.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/curves_view.h"

#include "analysis/angles.h"
#include "kinematics/geometry.h"
#include "window/figures.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QStaticText>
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
    return kinematics::isWholeTurn(c.inputFrom, c.inputTo);
}

// The input axis: a whole turn from 0° to 360°; the toggle's lever range out to the level,
// where its factor's asymptote stands, in steps of 5°.
// A crank that rocks between two limits: the axis runs over its reach, out to whole 5°.
bool rockingCrank(const analysis::Cycle &c) {
    return !wholeTurn(c) && c.input == "crank_angle";
}

std::pair<double, double> inputRange(const analysis::Cycle &c, Angles angles) {
    if (wholeTurn(c))
        return {0.0, 360.0};
    if (rockingCrank(c)) {
        const double a = inputDegrees(c, c.inputFrom, angles),
                     b = inputDegrees(c, c.inputTo, angles);
        return {std::floor(std::min(a, b) / 5 + 1e-9) * 5,
                std::ceil(std::max(a, b) / 5 - 1e-9) * 5};
    }
    const double steepest = std::ceil(std::fabs(c.inputFrom * kDegreesPerRadian) / 5 - 1e-9) * 5;
    return angles == Angles::Textbook ? std::pair{0.0, steepest} : std::pair{-steepest, 0.0};
}

double inputStep(const analysis::Cycle &c) {
    if (rockingCrank(c)) {
        // Some six steps over the reach, each a round number of degrees.
        const double span = (c.inputTo - c.inputFrom) * kDegreesPerRadian;
        for (const double step : {5.0, 10.0, 15.0, 30.0, 45.0})
            if (span / step <= 8)
                return step;
        return 60;
    }
    return wholeTurn(c) ? 60 : 5;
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
        const double along = kinematics::withinTurn(x - lowAt);
        const double rise = kinematics::withinTurn(highAt - lowAt);
        return along < rise;
    };
}

// A step of 1, 2 or 5 times a power of ten that cuts a span into about `parts`.
double roundStep(double span, int parts) {
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= raw * (1 - 1e-9))
            return m * power;
    return 10 * power;
}

// The decimals that tell ticks a step apart.
int stepDecimals(double step) {
    return std::max(0, int(std::ceil(-std::log10(step) - 1e-9)));
}

struct Ticks {
    double from, to, step;
};

// The value axis: from a multiple of the step below the least value to one above the
// greatest, so that every tick is a round number and nought is one wherever the curve
// crosses it; an angle of a turn takes the turn, in steps of 60°.
Ticks valueRange(const Curve &curve, double low, double high) {
    if (curve.wraps)
        return {0, 360, 60};
    if (!std::isfinite(low) || !std::isfinite(high))
        low = high = 0;
    if (!(high > low)) {
        low -= 1;
        high += 1;
    }
    const double step = roundStep(high - low, 5);
    const double from = std::floor(low / step + 1e-9) * step;
    const double to = std::ceil(high / step - 1e-9) * step;
    return {from, std::max(to, from + step), step};
}

// Sets an axis to run from `from` to `to` with a grid line every `step` from nought, and gives
// the ticks' values with their labels, each written with the decimals that tell them apart.
// The labels are drawn by the chart: Qt's own would write a float's noise ("-0.00") and elide
// a label it finds no room for.
std::vector<std::pair<double, QString>> setTicks(QValueAxis *axis, const Ticks &t) {
    // The chart lays a grid line every interval as soon as the range changes: the old interval
    // over a new range thousands of times wider (an acceleration at 60 rpm after 0.5 rpm)
    // would be millions of lines. One interval over both ranges first keeps every step short.
    axis->setTickInterval(std::max(axis->max() - axis->min(), t.to - t.from));
    axis->setRange(t.from, t.to);
    axis->setTickAnchor(0);
    axis->setTickInterval(t.step);
    std::vector<std::pair<double, QString>> ticks;
    const int decimals = stepDecimals(t.step);
    const int count = int(std::round((t.to - t.from) / t.step));
    for (int i = 0; i <= count; ++i) {
        const double v = std::round(t.from / t.step + i) * t.step;
        ticks.emplace_back(v, numberText(std::fabs(v) < t.step * 1e-9 ? 0.0 : v, decimals));
    }
    return ticks;
}

// Cuts a polyline where its x or its y comes round a turn (when that coordinate is an angle of
// a turn), and where its arc changes: each piece within one turn of each, drawn on its own.
struct Point {
    double x, y; // unwrapped: a turn further on is 360 more, not 0 again
    bool arc;
};
struct Stretch {
    bool arc;
    QList<QPointF> points;
};
std::vector<Stretch> cutAtTurns(const std::vector<Point> &points, bool xTurns, bool yTurns) {
    std::vector<Stretch> out;
    const auto turnOf = [](double v, bool turns) { return turns ? std::floor(v / 360) : 0.0; };
    double xTurn = NAN, yTurn = NAN;
    // A segment's end is taken as it is: beside a limit a rate is so large that a + (b - a)
    // loses b to the float's rounding.
    const auto at = [&](const Point &a, const Point &b, double t) {
        const auto along = [t](double from, double to) {
            return t == 1 ? to : from + t * (to - from);
        };
        return QPointF(along(a.x, b.x) - 360 * xTurn, along(a.y, b.y) - 360 * yTurn);
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point &a = points[i - 1], &b = points[i];
        // Where the segment crosses a whole turn of x or of y, in its own parameter.
        std::vector<double> cuts{0.0, 1.0};
        const auto crossings = [&](double from, double to, bool turns) {
            if (!turns || from == to)
                return;
            for (double k = std::ceil(std::min(from, to) / 360); k * 360 <= std::max(from, to);
                 ++k) {
                const double t = (k * 360 - from) / (to - from);
                if (t > 0 && t < 1)
                    cuts.push_back(t);
            }
        };
        crossings(a.x, b.x, xTurns);
        crossings(a.y, b.y, yTurns);
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t k = 1; k < cuts.size(); ++k) {
            const double t0 = cuts[k - 1], t1 = cuts[k];
            if (t1 <= t0)
                continue;
            const double tm = (t0 + t1) / 2;
            const double xt = turnOf(a.x + tm * (b.x - a.x), xTurns);
            const double yt = turnOf(a.y + tm * (b.y - a.y), yTurns);
            // The segment takes the colour of the arc it runs into.
            if (out.empty() || out.back().arc != b.arc || xt != xTurn || yt != yTurn) {
                xTurn = xt;
                yTurn = yt;
                out.push_back({b.arc, {at(a, b, t0)}});
            }
            out.back().points.append(at(a, b, t1));
        }
    }
    return out;
}

// The nearest whole number of turns that brings an angle's change below half a turn.
double unwrapNear(double angle, double previous) {
    return angle + 360 * std::round((previous - angle) / 360);
}

} // namespace

double inputDegrees(const analysis::Cycle &c, double input, Angles angles) {
    const auto shown = [angles](double radians) {
        return angles == Angles::Textbook ? analysis::textbookDegrees(radians)
                                          : radians * kDegreesPerRadian;
    };
    const double degrees = shown(input);
    if (wholeTurn(c))
        return analysis::degreesInTurn(degrees);
    // A rocking crank's reach runs on unbroken from its lower end taken into [0, 360): an
    // arc through 0° goes on past 360°, and its ticks are named within the turn.
    if (rockingCrank(c))
        return degrees -
               360 * std::floor(std::min(shown(c.inputFrom), shown(c.inputTo)) / 360 + 1e-12);
    return degrees;
}

double inputAt(const analysis::Cycle &, double degrees, Angles angles) {
    return (angles == Angles::Textbook ? -degrees : degrees) / kDegreesPerRadian;
}

QString inputName(const analysis::Cycle &c) {
    return c.input == "lever_angle" ? Figures::tr("槓桿角 θ") : Figures::tr("曲柄角 θ");
}

QString Curve::title() const {
    return unit.isEmpty() ? name : Figures::tr("%1（%2）").arg(name, unit);
}

void Curve::appendValue(QString &text, double v) const {
    if (rate && !rate->bounded(v)) {
        text += v < 0 ? QStringLiteral("−∞") : QStringLiteral("∞");
        return;
    }
    if (cut && std::isfinite(v)) {
        // Cut towards nought to the decimals, as the screen's label cuts it; a hair below a
        // whole hundredth by the float's noise stays that hundredth.
        const double scale = std::pow(10.0, decimals);
        v = std::floor(v * scale + 1e-9) / scale;
    }
    appendNumber(text, v, decimals);
}

std::vector<Curve> curvesOf(const analysis::Cycle &c, Angles angles) {
    std::vector<Curve> curves;
    if (c.samples.empty())
        return curves;
    const double w = c.inputSpeed;
    // The textbook's angles are the screen's with their sign turned, and so are their rates.
    const double sign = angles == Angles::Textbook ? -1 : 1;
    // The last curve is a rate of the output, its values the derivative per radian of input
    // times a factor.
    const auto rated = [&c, &curves](analysis::Rate rate, double factor) {
        curves.back().rate = analysis::rateSpan(c, rate).scaled(factor);
    };
    constexpr double mm = analysis::kMillimetresPerTwip;
    using analysis::Rate;
    if (c.angularOutput) {
        // An output that turns all the way round is taken into one turn; one that swings is
        // kept whole, a number of turns added so that the middle of its swing lies in one.
        double low = INFINITY, high = -INFINITY;
        for (const analysis::Sample &s : c.samples) {
            low = std::min(low, s.output);
            high = std::max(high, s.output);
        }
        const bool turns = high - low > std::numbers::pi;
        const double middle = sign * (low + high) / 2 * kDegreesPerRadian;
        const double shift = -360 * std::floor(middle / 360);
        Curve position{Figures::tr("從動桿角 φ"), QStringLiteral("°"), QStringLiteral("φ"),
                       [sign, turns, shift](const analysis::Sample &s) {
                           const double d = sign * s.output * kDegreesPerRadian;
                           return turns ? analysis::degreesInTurn(d) : d + shift;
                       }};
        position.wraps = turns;
        curves.push_back(std::move(position));
        curves.push_back({Figures::tr("角速度 ω"), QStringLiteral("rad/s"), QStringLiteral("ω"),
                          [w, sign](const analysis::Sample &s) { return sign * s.d_output * w; }});
        rated(Rate::OutputVelocity, sign * w);
        curves.push_back(
            {Figures::tr("角加速度 α"), QStringLiteral("rad/s²"), QStringLiteral("α"),
             [w, sign](const analysis::Sample &s) { return sign * s.dd_output * w * w; }});
        rated(Rate::OutputAcceleration, sign * w * w);
    } else if (w != 0) {
        curves.push_back({Figures::tr("位移 x"), QStringLiteral("mm"), QStringLiteral("x"),
                          [](const analysis::Sample &s) { return millimetres(s.output); }});
        curves.push_back({Figures::tr("速度 v"), QStringLiteral("mm/s"), QStringLiteral("v"),
                          [w](const analysis::Sample &s) { return millimetres(s.d_output) * w; }});
        rated(Rate::OutputVelocity, mm * w);
        curves.push_back(
            {Figures::tr("加速度 a"), QStringLiteral("mm/s²"), QStringLiteral("a"),
             [w](const analysis::Sample &s) { return millimetres(s.dd_output) * w * w; }});
        rated(Rate::OutputAcceleration, mm * w * w);
    } else {
        curves.push_back({Figures::tr("位移 x"), QStringLiteral("mm"), QStringLiteral("x"),
                          [](const analysis::Sample &s) { return millimetres(s.output); }});
        curves.push_back(
            {QStringLiteral("dx/dθ"), QStringLiteral("mm/rad"), QStringLiteral("dx/dθ"),
             [sign](const analysis::Sample &s) { return sign * millimetres(s.d_output); }});
        rated(Rate::OutputVelocity, sign * mm);
        curves.push_back({QStringLiteral("d²x/dθ²"), QStringLiteral("mm/rad²"),
                          QStringLiteral("d²x/dθ²"),
                          [](const analysis::Sample &s) { return millimetres(s.dd_output); }});
        rated(Rate::OutputAcceleration, mm);
    }
    for (std::size_t i = 0; i < c.extraKeys.size(); ++i) {
        const auto extra = [i](const analysis::Sample &s) {
            return i < s.extra.size() ? s.extra[i] : NAN;
        };
        if (c.extraKeys[i] == "transmission_angle") {
            curves.push_back(
                {Figures::tr("傳力角 μ"), QStringLiteral("°"), QStringLiteral("μ"), extra});
        } else if (c.extraKeys[i] == "coupler_x") {
            curves.push_back(
                {Figures::tr("連桿點 x"), QStringLiteral("mm"), QStringLiteral("x_P"), extra});
        } else if (c.extraKeys[i] == "coupler_y") {
            curves.push_back(
                {Figures::tr("連桿點 y"), QStringLiteral("mm"), QStringLiteral("y_P"), extra});
        } else if (c.extraKeys[i] == "factor") {
            // The screen's label cuts the factor to hundredths; the window writes the same.
            const bool textbook = angles == Angles::Textbook;
            Curve factor{textbook ? Figures::tr("力量放大倍數 1/tan θ")
                                  : Figures::tr("力量放大倍數 1/tan(−θ)"),
                         QString(),
                         textbook ? QStringLiteral("1/tan θ") : QStringLiteral("1/tan(−θ)"), extra,
                         0.0};
            factor.decimals = 2;
            factor.cut = true;
            curves.push_back(std::move(factor));
        }
    }
    return curves;
}

// ------------------------------------------------------------------------------ one chart

namespace {

// The chart's texts: its title and the key above the plot, the axis's title below its labels.
QFont titleFont(const QWidget *view) {
    QFont f = view->font();
    f.setBold(true);
    return f;
}
QFont labelFont(const QWidget *view) {
    QFont f = view->font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    return f;
}

// A wide curve drawn straight onto a picture's pixels, `points` and `clip` in its pixels. Each
// pixel takes the colour as far as its centre lies within half the width of the nearest
// segment, smoothed over a pixel at the edge; the nearest of all the curve's segments counts,
// so a joint is no darker than the rest of the curve. The painter would work out a wide line's
// outline segment by segment and fill it, several times the cost, and a design's every edit
// waits on the charts' curves. `cover` is room kept between calls, left all nought.
void drawWideCurve(QImage &image, const QRect &clip, const QPolygonF &points, const QColor &colour,
                   double width, std::vector<float> &cover) {
    const QRect box = clip & image.rect();
    if (box.isEmpty() || points.size() < 2 ||
        (image.format() != QImage::Format_RGB32 &&
         image.format() != QImage::Format_ARGB32_Premultiplied))
        return;
    // No pixel further than this from a segment takes any of the colour.
    const double half = width / 2, reach = half + 0.5, reach2 = reach * reach;
    const std::size_t across = std::size_t(box.width());
    if (cover.size() < across * std::size_t(box.height()))
        cover.assign(across * std::size_t(box.height()), 0.0f);
    // The pixels touched, by their place in `cover`, each once.
    std::vector<std::size_t> touched;
    const auto touch = [&](int x, int y, const QPointF &a, const QPointF &ab, double length2) {
        if (x < box.left() || x > box.right() || y < box.top() || y > box.bottom())
            return;
        const QPointF centre(x + 0.5, y + 0.5);
        const double t =
            length2 > 0 ? std::clamp(QPointF::dotProduct(centre - a, ab) / length2, 0.0, 1.0) : 0;
        const QPointF off = centre - (a + t * ab);
        const double d2 = QPointF::dotProduct(off, off);
        if (d2 >= reach2)
            return;
        const float c = float(std::min(1.0, reach - std::sqrt(d2)));
        const std::size_t at = std::size_t(y - box.top()) * across + std::size_t(x - box.left());
        if (cover[at] == 0)
            touched.push_back(at);
        cover[at] = std::max(cover[at], c);
    };
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF a = points[i - 1], ab = points[i] - a;
        // A segment reaches its round end's width past the curve's two ends; at a joint, half a
        // pixel past it, as the next segment covers the rest for a curve sampled finely.
        const double before = i == 1 ? reach : 0.5, after = i + 1 == points.size() ? reach : 0.5;
        const double length2 = QPointF::dotProduct(ab, ab);
        // Along the segment's longer axis a pixel at a time, and across it as far as the width
        // and the slope can reach.
        const bool steep = std::fabs(ab.y()) > std::fabs(ab.x());
        const double a0 = steep ? a.y() : a.x(), a1 = steep ? a.x() : a.y();
        const double d0 = steep ? ab.y() : ab.x(), d1 = steep ? ab.x() : ab.y();
        const double slope = d0 != 0 ? d1 / d0 : 0;
        const double spread = reach * std::sqrt(1 + slope * slope);
        const QRect along = steep ? QRect(box.top(), box.left(), box.height(), box.width()) : box;
        const double low = d0 < 0 ? a0 + d0 - after : a0 - before;
        const double high = d0 < 0 ? a0 + before : a0 + d0 + after;
        // The pixels whose centres lie within the reach, along and across.
        const int from = std::max(along.left(), int(std::ceil(low - 0.5)));
        const int to = std::min(along.right(), int(std::floor(high - 0.5)));
        for (int m = from; m <= to; ++m) {
            const double t = d0 != 0 ? std::clamp((m + 0.5 - a0) / d0, 0.0, 1.0) : 0;
            const double middle = a1 + t * d1;
            const int lo = std::max(along.top(), int(std::ceil(middle - spread - 0.5)));
            const int hi = std::min(along.bottom(), int(std::floor(middle + spread - 0.5)));
            for (int n = lo; n <= hi; ++n)
                steep ? touch(n, m, a, ab, length2) : touch(m, n, a, ab, length2);
        }
    }
    // The colour laid over each touched pixel as far as it is covered, and the room left
    // nought again.
    const QRgb ink = colour.rgb();
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const std::size_t at : touched) {
        const float c = cover[at];
        cover[at] = 0;
        QRgb &pixel =
            reinterpret_cast<QRgb *>(bits + (box.top() + qsizetype(at / across)) *
                                                stride)[box.left() + qsizetype(at % across)];
        const auto mix = [c](int top, int bottom) {
            return int(float(top) * c + float(bottom) * (1 - c) + 0.5f);
        };
        pixel = qRgba(mix(qRed(ink), qRed(pixel)), mix(qGreen(ink), qGreen(pixel)),
                      mix(qBlue(ink), qBlue(pixel)), mix(255, qAlpha(pixel)));
    }
}

// The room around the plot: the title's line above, the tick labels and the axis's title below.
struct Room {
    int top, bottom, right;
};
Room roomOf(const QWidget *view) {
    const QFontMetrics title(titleFont(view)), labels(labelFont(view));
    return {title.height() + 6, 2 * labels.height() + 8,
            labels.horizontalAdvance(QStringLiteral("3600")) / 2};
}

} // namespace

// Qt Charts keeps memory from every series made and removed, so a chart is built once with
// its axes and its few series, and showing another curve only replaces their points and
// ranges. It is made with its chart: a chart view made without one makes one of its own,
// which giving it another would leave behind.
CurveChart::CurveChart(QWidget *parent)
    : QChartView(new QChart, parent) {
    QChart *chart = this->chart();
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundRoundness(0);
    // One key for the set, drawn by the chart at its top: no legend of each chart's own.
    chart->legend()->hide();
    xAxis_ = new QValueAxis;
    yAxis_ = new QValueAxis;
    for (QValueAxis *axis : {xAxis_, yAxis_}) {
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setLabelsVisible(false);
        // The chart measures its labels on every change of range even when they are hidden; the
        // ticks' numbers are drawn by drawTexts, so the chart's own are a blank, quick to measure.
        axis->setLabelFormat(QStringLiteral(" "));
        // The grid is drawn with the curve (drawPlot): the chart's own axes would lay out and
        // draw a line item for every tick again on each change of range.
        axis->setVisible(false);
        axis->setGridLineColor(QColor(222, 222, 222));
    }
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
    // Room for the title, the labels and a plot tall enough for five ticks to read.
    const Room room = roomOf(this);
    setMinimumHeight(room.top + room.bottom + 5 * QFontMetrics(labelFont(this)).height());
    // The chart's items are drawn once into a picture (drawBackground), and only the cursor,
    // markers and marks are drawn over it on each repaint (drawForeground): moving the cursor
    // then repaints its two strips by copying the picture back, with nothing stroked again.
    setOptimizationFlag(QGraphicsView::IndirectPainting);
    // The picture covers the whole view: nothing under it needs painting first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(scene(), &QGraphicsScene::changed, this, [this] {
        pictureStale_ = true;
        frame_.reset();
        viewport()->update();
    });
    connect(chart, &QChart::plotAreaChanged, this, [this] { frame_.reset(); });
}

void CurveChart::setCurve(const analysis::Cycle &c, const Curve &curve, Angles angles) {
    title_ = curve.title();
    axisTitle_ = Figures::tr("%1（°）").arg(inputName(c));
    // The curve in one colour, or the rising and falling arcs in two, a stretch for each: no
    // line joins the end of the turn back to its start, nor an output's turn to its next.
    const std::function<bool(double)> rising = risingArc(c);
    const QColor risingColour(0, 90, 200), fallingColour(220, 90, 0);
    const bool turn = wholeTurn(c);
    std::vector<Point> points;
    points.reserve(c.samples.size() + 1);
    // A rate is fitted by the motion away from the limits, where it stays bounded: near a limit
    // the curve runs off the plot. Anything else is fitted whole.
    double low = INFINITY, high = -INFINITY;
    if (curve.rate && curve.rate->low <= curve.rate->high) {
        low = curve.rate->low;
        high = curve.rate->high;
    }
    const auto add = [&](const analysis::Sample &s, double input) {
        double x = inputDegrees(c, input, angles), y = curve.value(s);
        if (!std::isfinite(y))
            return;
        if (!curve.rate) {
            low = std::min(low, y);
            high = std::max(high, y);
        }
        if (!points.empty()) {
            if (turn)
                x = unwrapNear(x, points.back().x);
            if (curve.wraps)
                y = unwrapNear(y, points.back().y);
        }
        points.push_back({x, y, rising ? rising(input) : false});
    };
    for (const analysis::Sample &s : c.samples)
        add(s, s.input);
    // The turn closes on the first sample again.
    if (turn && !c.samples.empty())
        add(c.samples.front(), c.inputTo);
    const std::vector<Stretch> cut = cutAtTurns(points, turn, curve.wraps);
    bool risingNamed = false, fallingNamed = false;
    pieces_.clear();
    for (std::size_t i = 0; i < kStretches; ++i) {
        QLineSeries *stretch = stretches_[i];
        // More pieces than series would take a false line across: the last takes the rest.
        QPolygonF piece;
        for (std::size_t k = i; k < cut.size() && (k == i || i + 1 == kStretches); ++k)
            piece.append(cut[k].points);
        const bool arc = i < cut.size() && cut[i].arc;
        const QPen pen(rising && !arc ? fallingColour : risingColour, 2);
        if (!piece.isEmpty())
            pieces_.push_back({std::move(piece), pen});
        stretch->setPen(pen);
        bool &named = arc ? risingNamed : fallingNamed;
        const bool shown = rising && i < cut.size() && !named;
        stretch->setName(!shown ? QString() : arc ? Figures::tr("去程") : Figures::tr("回程"));
        named = named || shown;
    }
    key_.clear();
    if (rising) {
        key_.append({Figures::tr("去程"), QPen(risingColour, 2)});
        key_.append({Figures::tr("回程"), QPen(fallingColour, 2)});
    }

    const auto [from, to] = inputRange(c, angles);
    xTicks_ = setTicks(xAxis_, {from, to, inputStep(c)});
    // A rocking crank's angle is named within the turn where its axis runs on through 360°.
    if (rockingCrank(c))
        for (auto &[at, name] : xTicks_)
            name = numberText(analysis::degreesInTurn(at), stepDecimals(inputStep(c)));
    yTicks_ = setTicks(yAxis_, valueRange(curve, low, high));

    // Dashed lines at the dead and limit positions and at an asymptote; no cursor yet.
    lines_.clear();
    const QPen markPen(QColor(110, 110, 110), 1, Qt::DashLine);
    for (const analysis::Mark &m : c.marks)
        lines_.push_back({inputDegrees(c, m.input, angles), markPen});
    if (std::isfinite(curve.asymptote))
        lines_.push_back({curve.asymptote, QPen(QColor(200, 0, 0), 1, Qt::DashLine)});
    cursorInput_ = cursorValue_ = NAN;
    pictureStale_ = true;
    frame_.reset();
    viewport()->update();
}

QList<std::pair<double, QString>> CurveChart::valueTicks() const {
    return {yTicks_.begin(), yTicks_.end()};
}

QList<std::pair<double, QString>> CurveChart::inputTicks() const {
    return {xTicks_.begin(), xTicks_.end()};
}

int CurveChart::labelsWidth() const {
    const QFontMetrics metrics(labelFont(this));
    int width = 0;
    for (const auto &tick : yTicks_)
        width = std::max(width, metrics.horizontalAdvance(tick.second));
    return width + metrics.horizontalAdvance(u'0');
}

void CurveChart::setPlotLeft(int left) {
    if (left == plotLeft_)
        return;
    plotLeft_ = left;
    layOut();
}

void CurveChart::setKey(const QList<std::pair<QString, QPen>> &key) {
    key_ = key;
    pictureStale_ = true;
    viewport()->update();
}

QList<QList<QPointF>> CurveChart::stretches() const {
    QList<QList<QPointF>> out;
    for (const Piece &piece : pieces_)
        out.append(piece.points);
    return out;
}

// The grid and the curve, over the plot area and clipped to it. Drawn here rather than by the
// chart's axes and series: the chart works out a stroked outline of every series for the mouse
// at each change of its points, and lays out a line item for every tick at each change of
// range, which cost more than drawing them, and a design's edit changes every curve.
// A piece's points in the scene. A rocking crank's rates grow without bound at its limits: a
// point far off the plot is brought to a place still far off it, on the same side, which the
// clip leaves unseen.
QPolygonF CurveChart::shownPoints(const Piece &piece) const {
    const Frame &f = frame();
    const double reach = 1e4;
    QPolygonF shown;
    shown.reserve(piece.points.size());
    for (const QPointF &point : piece.points) {
        const QPointF at = toScene(point.x(), point.y());
        shown.append(
            QPointF(at.x(), std::clamp(at.y(), f.area.top() - reach, f.area.bottom() + reach)));
    }
    return shown;
}

// The curves onto the picture's pixels, over the plot area, each a pixel of the view wide
// either side of its line: the scene's points moved by the view's offset into the picture.
void CurveChart::drawCurves(QImage &picture) const {
    const Frame &f = frame();
    const double ratio = picture.devicePixelRatio();
    const QRect clip =
        QRectF((f.area.topLeft() + f.offset) * ratio, f.area.size() * ratio).toAlignedRect();
    for (const Piece &piece : pieces_) {
        QPolygonF points = shownPoints(piece);
        for (QPointF &point : points)
            point = (point + f.offset) * ratio;
        drawWideCurve(picture, clip, points, piece.pen.color(), piece.pen.widthF() * ratio, cover_);
    }
}

void CurveChart::drawPlot(QPainter *painter, bool curvesOnPicture) const {
    const Frame &f = frame();
    painter->save();
    painter->setClipRect(f.area, Qt::IntersectClip);
    // A grid line at every tick, in the grey the curves stand out from: a pixel wide on whole
    // pixels, crisp, and filled as runs of pixels rather than drawn as a line pixel by pixel.
    const QColor grid(222, 222, 222);
    for (const auto &[value, label] : xTicks_)
        painter->fillRect(QRectF(std::floor(xAt(value)), f.area.top(), 1, f.area.height()), grid);
    for (const auto &[value, label] : yTicks_)
        painter->fillRect(
            QRectF(f.area.left(), std::floor(toScene(f.xMin, value).y()), f.area.width(), 1), grid);
    // The curve with the pen, unless it is drawn onto the picture's pixels (drawCurves).
    if (!curvesOnPicture) {
        painter->setRenderHint(QPainter::Antialiasing);
        for (const Piece &piece : pieces_) {
            painter->setPen(piece.pen);
            painter->drawPolyline(shownPoints(piece));
        }
    }
    painter->restore();
}

// The plot stands where the set puts its left edge, with the title's line above it and the
// labels and the axis's title below: the same x for the same input in every chart.
void CurveChart::layOut() {
    const Room room = roomOf(this);
    const QSizeF size = viewport()->size();
    const QRectF area(plotLeft_, room.top, std::max(1.0, size.width() - plotLeft_ - room.right),
                      std::max(1.0, size.height() - room.top - room.bottom));
    chart()->setPlotArea(area);
    // The axes take their places from the plot's only when the chart lays out again.
    chart()->layout()->invalidate();
    frame_.reset();
    pictureStale_ = true;
}

// A text laid out once and kept for its font, the titles' and key's apart from the labels': a
// design's every edit draws the titles and most tick labels again as they were, and laying a
// text out costs many times more than drawing it laid out.
const QStaticText &CurveChart::Texts::laidOut(const QString &text, const QFont &in) {
    // Tick labels come and go with the range: the kept ones are let go now and then.
    if (font != in || laid.size() > 256) {
        font = in;
        laid.clear();
    }
    auto found = laid.find(text);
    if (found == laid.end()) {
        QStaticText fresh(text);
        fresh.setTextFormat(Qt::PlainText);
        fresh.prepare(QTransform(), font);
        found = laid.emplace(text, std::move(fresh)).first;
    }
    return found->second;
}

void CurveChart::drawTexts(QPainter *painter) const {
    const QRectF area = chart()->plotArea();
    painter->save();
    painter->setPen(QColor(30, 30, 30));
    const QFont titles = titleFont(this);
    painter->setFont(titles);
    const QFontMetrics title(titles);
    // On a baseline above the plot, the title at its left and the key at its right.
    const double top = area.top() - 4 - title.descent() - title.ascent();
    painter->drawStaticText(QPointF(area.left(), top), titleTexts_.laidOut(title_, titles));
    // The key, from the right: a stroke of each colour before its name.
    double x = area.right();
    for (auto it = key_.crbegin(); it != key_.crend(); ++it) {
        const QStaticText &name = titleTexts_.laidOut(it->first, titles);
        x -= name.size().width();
        painter->setPen(QColor(30, 30, 30));
        painter->drawStaticText(QPointF(x, top), name);
        x -= 26;
        const double y = area.top() - 4 - title.descent() - title.ascent() / 3.0;
        painter->setPen(it->second);
        painter->drawLine(QPointF(x, y), QPointF(x + 20, y));
        x -= 12;
    }
    const QFont labels = labelFont(this);
    painter->setFont(labels);
    const double height = QFontMetrics(labels).height();
    painter->setPen(QColor(30, 30, 30));
    // The ticks' labels: the values' right of the plot's edge and centred on their line, the
    // input's centred under theirs.
    for (const auto &[value, text] : yTicks_) {
        const QStaticText &label = labelTexts_.laidOut(text, labels);
        const double y = toScene(xAxis_->min(), value).y();
        painter->drawStaticText(QPointF(area.left() - 5 - label.size().width(), y - height / 2),
                                label);
    }
    for (const auto &[value, text] : xTicks_) {
        const QStaticText &label = labelTexts_.laidOut(text, labels);
        painter->drawStaticText(QPointF(xAt(value) - label.size().width() / 2, area.bottom() + 3),
                                label);
    }
    // The axis's title right under the input's labels, at the plot's right.
    const QStaticText &axis = labelTexts_.laidOut(axisTitle_, labels);
    painter->drawStaticText(
        QPointF(area.right() - axis.size().width(), area.bottom() + 4 + height + 1), axis);
    painter->restore();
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

QPointF CurveChart::toView(double inputDegrees, double value) const {
    return toScene(inputDegrees, value) + frame().offset;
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

// A phase marker is dotted, in the colour of the bar stamped, under a flag above the plot:
// the cursor, a solid red line with a ring on the curve, may stand on it and leave it seen.
void CurveChart::addMarker(double inputDegrees, const QColor &colour) {
    lines_.push_back({inputDegrees, QPen(colour, 2, Qt::DotLine), true});
    viewport()->update(stripAt(inputDegrees).adjusted(-2, -12, 2, 0));
}

QRect CurveChart::cursorStrip() const {
    return stripAt(cursorInput_);
}

void CurveChart::resizeEvent(QResizeEvent *event) {
    pictureStale_ = true;
    QChartView::resizeEvent(event);
    layOut();
}

// On the screen, the picture of the chart; into an export, the chart itself, so that a drawing
// keeps its lines and text as lines and text.
void CurveChart::drawBackground(QPainter *painter, const QRectF &rect) {
    if (painter->device() != viewport()) {
        scene()->render(painter, rect, rect);
        drawPlot(painter);
        drawTexts(painter);
        return;
    }
    const qreal ratio = viewport()->devicePixelRatio();
    if (picture_.size() != viewport()->size() * ratio || picture_.devicePixelRatio() != ratio) {
        // Opaque, so that putting it on the screen is a plain copy of its pixels.
        picture_ = QImage(viewport()->size() * ratio, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
        pictureStale_ = true;
    }
    // Drawn again into the picture it had: a design's edit changes every chart, and a new
    // picture's memory would be fresh pages for the system to hand over on each.
    if (pictureStale_) {
        pictureStale_ = false;
        picture_.fill(Qt::white);
        {
            QPainter p(&picture_);
            p.setRenderHint(QPainter::Antialiasing);
            scene()->render(&p, QRectF(QPointF(), viewport()->size()),
                            mapToScene(viewport()->rect()).boundingRect());
            p.translate(frame().offset);
            drawPlot(&p, true);
            drawTexts(&p);
        }
        drawCurves(picture_);
    }
    painter->save();
    painter->resetTransform();
    painter->drawImage(0, 0, picture_);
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
        if (line.flag) {
            // A small flag pointing down at the plot, outlined so that a pale colour shows.
            const QPointF tip(x, area.top() - 1);
            const QPointF flag[] = {tip, tip + QPointF(-5, -8), tip + QPointF(5, -8)};
            painter->setPen(QPen(QColor(40, 40, 40), 1));
            painter->setBrush(line.pen.color());
            painter->drawPolygon(flag, 3);
            painter->setBrush(Qt::NoBrush);
        }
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
    emit scrubbed(std::clamp(value.x(), xAxis_->min(), xAxis_->max()));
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

void CurvesView::setCycle(const analysis::Cycle &c, Angles angles) {
    markers_ = 0;
    angles_ = angles;
    curves_ = curvesOf(c, angles);
    // What placing an input on the axis needs, without the samples.
    cycle_ = analysis::Cycle{};
    cycle_.input = c.input;
    cycle_.inputFrom = c.inputFrom;
    cycle_.inputTo = c.inputTo;
    while (charts_.size() < curves_.size()) {
        auto *chart = new CurveChart(this);
        layout()->addWidget(chart);
        connect(chart, &CurveChart::scrubbed, this,
                [this](double degrees) { emit scrubbed(inputAt(cycle_, degrees, angles_)); });
        charts_.push_back(chart);
    }
    int left = 0;
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        if (i < curves_.size()) {
            charts_[i]->setCurve(c, curves_[i], angles);
            left = std::max(left, charts_[i]->labelsWidth());
        }
        charts_[i]->setVisible(i < curves_.size());
    }
    // One left edge for every plot, past the widest labels of any; the key on the top chart.
    for (std::size_t i = 0; i < curves_.size(); ++i) {
        charts_[i]->setPlotLeft(left + 6);
        if (i > 0)
            charts_[i]->setKey({});
    }
}

void CurvesView::setCursorAt(const analysis::Sample &s) {
    const double x = inputDegrees(cycle_, s.input, angles_);
    for (std::size_t i = 0; i < curves_.size(); ++i)
        charts_[i]->setCursorAt(x, curves_[i].value(s));
}

void CurvesView::addMarker(double input, const QColor &colour) {
    const double x = inputDegrees(cycle_, input, angles_);
    for (std::size_t i = 0; i < curves_.size(); ++i)
        charts_[i]->addMarker(x, colour);
    ++markers_;
}

} // namespace window

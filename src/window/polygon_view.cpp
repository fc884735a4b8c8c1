// The polygons drawn and told, and the tab that builds them step by step.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/polygon_view.h"

#include "analysis/rates.h"

#include "window/figures.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace window {

using namespace analysis::polygons;

namespace {

// The size of an arrow between two polygon points, which is the magnitude of the velocity or
// acceleration term it stands for.
double lengthOf(Vec from, Vec to) {
    return std::hypot(to.x - from.x, to.y - from.y);
}

// Blanks stand in for a number when numbers are hidden, so a worksheet shows the vector and leaves
// its size to be worked out; otherwise one decimal.
QString value(double v, bool hide) {
    return hide ? QStringLiteral("＿＿") : numberText(v, 1);
}

// The line named "guide" is told in words; any other line is shown by its own name as it stands.
QString lineName(const Direction &d) {
    return d.line == "guide" ? PolygonText::tr("導路") : QString::fromStdString(d.line);
}

// The colours a textbook's figure would use: the known terms in blue, the unknowns' directions
// grey and dashed, what the meeting point closes in red.
const QColor kKnown(30, 80, 190);
const QColor kLine(120, 120, 120);
const QColor kFound(200, 30, 30);
// A known term whose name carries the superscript "c" is drawn in this purple rather than the
// known terms' blue.
const QColor kCoriolis(130, 40, 160);

// A polygon point on the screen: the pole is the origin and one unit is scale pixels, y not
// flipped, so the polygon's y grows downward as the screen's does.
QPointF placed(const QPointF &pole, double scale, Vec v) {
    return pole + QPointF(scale * v.x, scale * v.y);
}

// An arrow under half a pixel is not drawn, as it has no direction to give its head.
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour, double width) {
    const QLineF line(from, to);
    if (line.length() < 0.5)
        return;
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(colour);
    // The head is 40% of the arrow but no longer than width × 5 + 4: at width 2 the cap is 14 px,
    // so a 20 px arrow gets an 8 px head and a 100 px arrow a 14 px one.
    const double head = std::min(line.length() * 0.4, width * 5 + 4);
    const QLineF back = QLineF(to, from).unitVector();
    // along runs from the tip back toward the tail, head long; across is square to it at 0.4 of
    // that, so the head is 0.8 of its length wide.
    const QPointF along = (back.p2() - back.p1()) * head;
    const QPointF across(-along.y() * 0.4, along.x() * 0.4);
    // The shaft stops 0.6 of the head short of the tip, so its round cap does not poke through the
    // filled point.
    p.drawLine(from, to - along * 0.6);
    QPolygonF tip;
    tip << to << to + along + across << to + along - across;
    p.drawPolygon(tip);
}

// A name with its subscript and superscript, and what follows it, starting at a point on the
// baseline; its width.
double drawName(QPainter &p, QPointF at, const Name &name, const QString &rest) {
    const QFont font = p.font();
    QFont small = font;
    // The small font is 72% of the painter's font; a font set in pixels has no point size, so its
    // pixel size is scaled instead, never under one pixel.
    small.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 0.72 : 8);
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0)
        small.setPixelSize(std::max(1, int(font.pixelSize() * 0.72)));
    // Measured against the painter's device, so widths hold on a printed page as on the screen.
    const QFontMetricsF big(font, p.device()), little(small, p.device());
    double x = at.x();
    const QString symbol = QString::fromStdString(name.symbol);
    p.drawText(QPointF(x, at.y()), symbol);
    x += big.horizontalAdvance(symbol);
    p.setFont(small);
    const QString sub = QString::fromStdString(name.sub), sup = QString::fromStdString(name.sup);
    // Subscript and superscript start at the same x, one dropped 0.3 of the ascent, the other
    // raised 0.45; the text after them starts past the wider of the two plus a pixel.
    p.drawText(QPointF(x, at.y() + big.ascent() * 0.3), sub);
    p.drawText(QPointF(x, at.y() - big.ascent() * 0.45), sup);
    x += std::max(little.horizontalAdvance(sub), little.horizontalAdvance(sup)) + 1;
    p.setFont(font);
    p.drawText(QPointF(x, at.y()), rest);
    // The width from the start point to the end of the rest, in the device's units.
    return x + big.horizontalAdvance(rest) - at.x();
}

// An arrow's label beside it, on the side away from the pole where there is room: the first of
// a few places along the arrow, on either side, that no label already drawn covers.
void label(QPainter &p, const QRectF &box, std::vector<QRectF> &taken, QPointF from, QPointF to,
           QPointF pole, const Name &name, const QString &rest, const QColor &colour) {
    const QLineF line(from, to);
    if (line.length() < 0.5)
        return;
    // A unit normal to the arrow, turned to point away from the pole: for an arrow from (0,0) to
    // (10,0) with the pole at (0,−5), (5,0) − pole is (5,5) and the normal (0,1) stays, so the
    // label goes below, outward.
    QPointF normal(-(to.y() - from.y()), to.x() - from.x());
    normal /= line.length();
    if (QPointF::dotProduct(normal, (from + to) / 2 - pole) < 0)
        normal = -normal;
    const QFontMetricsF metrics(p.font(), p.device());
    const double gap = metrics.height() * 0.5;
    // An estimate in the full font of the symbol, subscript and rest, four pixels added.
    const double width =
        metrics.horizontalAdvance(QString::fromStdString(name.symbol + name.sub) + rest) + 4;
    // A label's baseline start at a fraction along the arrow, half a line off it on the given
    // side.
    const auto placeAt = [&](double along, double side) {
        const QPointF n = normal * side;
        QPointF at = from + (to - from) * along + n * gap;
        // Left of the point when the label lies on the left.
        if (n.x() < -0.3)
            at.rx() -= width;
        else if (std::fabs(n.x()) <= 0.3)
            at.rx() -= width / 2;
        // A label below the arrow is pushed down by its ascent, as text is drawn from its baseline
        // and would otherwise sit on the arrow.
        if (n.y() > 0.3)
            at.ry() += metrics.ascent();
        // Kept within the box, over the arrow if it must be, rather than cut off at its edge.
        at.rx() = std::clamp(at.x(), box.left() + 2, std::max(box.left() + 2, box.right() - width));
        at.ry() =
            std::clamp(at.y(), box.top() + metrics.ascent(),
                       std::max(box.top() + metrics.ascent(), box.bottom() - metrics.descent()));
        return at;
    };
    // The rectangle a label covers, from its baseline start, used to test and record overlaps.
    const auto rectAt = [&](QPointF at) {
        return QRectF(at.x(), at.y() - metrics.ascent(), width, metrics.height());
    };
    // Ten places tried in order: the middle, then 0.3, 0.7, 0.15 and 0.85 along, first on the side
    // away from the pole, then toward it; when every one overlaps, the middle on the outer side is
    // taken anyway.
    const auto free = [&]() {
        for (const double side : {1.0, -1.0})
            for (const double along : {0.5, 0.3, 0.7, 0.15, 0.85}) {
                const QPointF there = placeAt(along, side);
                const QRectF r = rectAt(there);
                if (std::none_of(taken.begin(), taken.end(),
                                 [&r](const QRectF &t) { return t.intersects(r); }))
                    return there;
            }
        return placeAt(0.5, 1);
    };
    const QPointF at = free();
    // Recorded so the labels drawn after it in the same painting keep clear of it; the list lives
    // for one paintPolygon call.
    taken.push_back(rectAt(at));
    p.setPen(colour);
    drawName(p, at, name, rest);
}

// The text after a name, as " = 12.3 mm/s", or with blanks in place of the number.
QString sizeText(Vec from, Vec to, bool accelerations, bool hide) {
    return QStringLiteral(" = ") + value(lengthOf(from, to), hide) + QStringLiteral(" ") +
           PolygonText::unit(accelerations);
}

} // namespace

// ------------------------------------------------------------------------------ the texts

QString PolygonText::nameHtml(const Name &n) {
    // The subscript is always wrapped, even empty; a superscript only when there is one.
    QString html = QString::fromStdString(n.symbol) + QStringLiteral("<sub>") +
                   QString::fromStdString(n.sub) + QStringLiteral("</sub>");
    if (!n.sup.empty())
        html += QStringLiteral("<sup>") + QString::fromStdString(n.sup) + QStringLiteral("</sup>");
    return html;
}

QString PolygonText::unit(bool accelerations) {
    return accelerations ? QStringLiteral("mm/s²") : QStringLiteral("mm/s");
}

// Known steps give a size, a Coriolis one with its formula; Direction steps say square to or along
// a line; a Meet step names the point and gives each arrow it closes, one to a line.
QString PolygonText::stepHtml(const Step &s, bool accelerations, bool hide) {
    const QString u = unit(accelerations);
    switch (s.kind) {
    case StepKind::Known:
        if (s.arrow.name.sup == "c")
            return tr("科氏加速度 %1 = 2ω × v，垂直於滑槽：%2 %3")
                .arg(nameHtml(s.arrow.name), value(lengthOf(s.arrow.from, s.arrow.to), hide), u);
        return tr("已知 %1 = %2 %3")
            .arg(nameHtml(s.arrow.name), value(lengthOf(s.arrow.from, s.arrow.to), hide), u);
    case StepKind::Direction:
        return (s.direction.across ? tr("%1 的方向：垂直於 %2") : tr("%1 的方向：平行於 %2"))
            .arg(nameHtml(s.arrow.name), lineName(s.direction));
    case StepKind::Meet: {
        QStringList found;
        for (const Arrow &a : s.found)
            found << nameHtml(a.name) + QStringLiteral(" = ") +
                         value(lengthOf(a.from, a.to), hide) + QStringLiteral(" ") + u;
        return tr("兩條方向線交於 %1：").arg(QString::fromStdString(s.pointName)) +
               QStringLiteral("<br>") + found.join(QStringLiteral("<br>"));
    }
    }
    // Reached only for a kind none of the cases covers.
    return {};
}

// Each kind has two forms: with a centre at infinity there are no lengths to divide, so the ratio
// is given outright beside the exact value; otherwise the lengths in order, ratios to four
// decimals for ω₄ ÷ ω₂, one for speeds, two for the force factor.
QString PolygonText::ratioHtml(const CentreRatio &r, bool hide) {
    const auto n = [hide](double v, int decimals) {
        return hide ? QStringLiteral("＿＿") : numberText(v, decimals);
    };
    const QString i12 = QStringLiteral("I<sub>12</sub>"), i14 = QStringLiteral("I<sub>14</sub>"),
                  i24 = QStringLiteral("I<sub>24</sub>"), i15 = QStringLiteral("I<sub>15</sub>");
    switch (r.kind) {
    case RatioKind::FollowerRate:
        if (!r.atInfinity.empty())
            return tr("%1 在無窮遠：ω<sub>4</sub> = ω<sub>2</sub>，ω<sub>4</sub> ÷ ω<sub>2</sub> = "
                      "<b>1</b>；由導數 <b>%2</b>")
                .arg(i24, n(r.exact, 4));
        // With %2 the common centre, this reads I₁₂I₂₄ ÷ I₁₄I₂₄ = lengths[0] ÷ lengths[1].
        return tr("ω<sub>4</sub> ÷ ω<sub>2</sub> = %1%2 ÷ %3%2 = %4 mm ÷ %5 mm = <b>%6</b>；"
                  "由導數 <b>%7</b>")
            .arg(i12, i24, i14, n(r.lengths[0], 2), n(r.lengths[1], 2), n(r.fromCentres, 4),
                 n(r.exact, 4));
    case RatioKind::SliderSpeed:
        if (!r.atInfinity.empty())
            return tr("%1 在無窮遠；由導數 v<sub>B</sub> = <b>%2 mm/s</b>").arg(i24, n(r.exact, 1));
        return tr("v<sub>B</sub> = ω<sub>2</sub> · %1%2 = <b>%3 mm/s</b>；由導數 <b>%4 mm/s</b>")
            .arg(i12, i24, n(r.fromCentres, 1), n(r.exact, 1));
    case RatioKind::ForceFactor:
        if (!r.atInfinity.empty())
            return tr("%1 在無窮遠；1 ÷ tan(−θ) = <b>%2</b>").arg(i15, n(r.exact, 2));
        return tr("F<sub>出</sub> ÷ F<sub>入</sub> = (x<sub>E</sub> − x<sub>U</sub>) · %1J ÷ "
                  "(UD · %1S) = %2 × %3 ÷ (%4 × %5) = <b>%6</b>；1 ÷ tan(−θ) = <b>%7</b>")
            .arg(i15, n(r.lengths[0], 2), n(r.lengths[1], 2), n(r.lengths[2], 2),
                 n(r.lengths[3], 2), n(r.fromCentres, 2), n(r.exact, 2));
    }
    return {};
}

// ----------------------------------------------------------------------------- the drawing

void paintPolygon(QPainter &p, const QRectF &box, const PolygonPicture &picture) {
    // No polygon, as where the rates are unbounded, leaves the box blank.
    if (!picture.polygon)
        return;
    // Saved and restored, so the clip, pen, brush and hints set here do not reach the caller's
    // painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(box);
    const QFontMetricsF metrics(p.font(), p.device());
    const double margin = metrics.height() * 1.5;
    // The whole polygon and its pole fill the box, whichever of its steps are shown, so that
    // the drawing stands still while it is built.
    double left = 0, top = 0, right = 0, bottom = 0;
    // The extent starts at the origin, so the pole is always inside it; a Direction step's arrow
    // end only gives a direction and is left out, its start and point counted.
    for (const Step &s : picture.polygon->steps) {
        std::vector<Vec> points{s.arrow.from, s.point};
        if (s.kind != StepKind::Direction)
            points.push_back(s.arrow.to);
        for (const Arrow &f : s.found)
            points.insert(points.end(), {f.from, f.to});
        for (const Vec v : points) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            top = std::min(top, v.y);
            bottom = std::max(bottom, v.y);
        }
    }
    QRectF extent(QPointF(left, top), QPointF(right, bottom));
    // The extent grows evenly to at least least each way: 10 wide with least 60 gains 25 on each
    // side; the floor keeps a polygon of no size from dividing by zero below.
    const double least = std::max(picture.least, 1e-9);
    extent.adjust(
        -std::max(0.0, least - extent.width()) / 2, -std::max(0.0, least - extent.height()) / 2,
        std::max(0.0, least - extent.width()) / 2, std::max(0.0, least - extent.height()) / 2);
    // Two and a half margins left and right for labels beside upright arrows, one above and below.
    const QRectF room = box.adjusted(margin * 2.5, margin, -margin * 2.5, -margin);
    // One scale for both axes, the smaller fit, so angles in the polygon are kept.
    const double scale =
        std::max(1e-9, std::min(room.width() / extent.width(), room.height() / extent.height()));
    // The pole placed so the extent's centre falls on the room's centre.
    const QPointF pole = room.center() - scale * extent.center();
    // Line widths follow the font's height, at least a pixel, so a larger font on a page draws
    // heavier lines.
    const double width = std::max(1.0, metrics.height() / 9);
    const bool a = picture.accelerations;
    const bool hide = picture.hideNumbers;

    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawEllipse(pole, width * 1.5, width * 1.5);
    // The pole is named o, or o′ among accelerations, left of and below its dot.
    p.drawText(pole + QPointF(-metrics.horizontalAdvance(QStringLiteral("o")) - width * 2,
                              metrics.ascent()),
               a ? QStringLiteral("o′") : QStringLiteral("o"));

    std::vector<QRectF> taken;
    const std::vector<Step> &steps = picture.polygon->steps;
    // Steps beyond the polygon's count are not drawn, and a negative count draws none.
    const int count = std::clamp(picture.steps, 0, int(steps.size()));
    // The box's diagonal: a direction arrow at least a pixel long, multiplied by it, gives a
    // dashed line through its start that crosses the whole box, the clip cutting off the rest.
    const double far = std::hypot(box.width(), box.height());
    for (int i = 0; i < count; ++i) {
        const Step &s = steps[std::size_t(i)];
        const QPointF from = placed(pole, scale, s.arrow.from),
                      to = placed(pole, scale, s.arrow.to);
        switch (s.kind) {
        case StepKind::Known: {
            const QColor colour = s.arrow.name.sup == "c" ? kCoriolis : kKnown;
            arrow(p, from, to, colour, width);
            label(p, box, taken, from, to, pole, s.arrow.name,
                  sizeText(s.arrow.from, s.arrow.to, a, hide), colour);
            break;
        }
        case StepKind::Direction: {
            const QPointF along = to - from;
            p.setPen(QPen(kLine, width * 0.8, Qt::DashLine));
            p.drawLine(from - along * far, from + along * far);
            // The name where the line leaves the box on the side it points to.
            QPointF end = from;
            const double step = metrics.height();
            // The name's place walks from the arrow's start in steps of the arrow times a line's
            // height until the next step would leave the box less a margin.
            while (box.adjusted(margin, margin, -margin, -margin).contains(end + along * step))
                end += along * step;
            p.setPen(kLine);
            drawName(p, end + QPointF(width * 2, -width * 2), s.arrow.name, {});
            break;
        }
        case StepKind::Meet: {
            // Every arrow a meeting closes is drawn thicker and red and labelled like a known one;
            // then the meeting point gets its dot and name.
            for (const Arrow &f : s.found) {
                const QPointF ff = placed(pole, scale, f.from), ft = placed(pole, scale, f.to);
                arrow(p, ff, ft, kFound, width * 1.3);
                label(p, box, taken, ff, ft, pole, f.name, sizeText(f.from, f.to, a, hide), kFound);
            }
            const QPointF at = placed(pole, scale, s.point);
            p.setPen(Qt::black);
            p.setBrush(Qt::black);
            p.drawEllipse(at, width * 1.5, width * 1.5);
            p.drawText(at + QPointF(width * 3, -width * 3), QString::fromStdString(s.pointName));
            break;
        }
        }
    }
    p.restore();
}

// Every arrow end and meeting point counts, the found arrows' included, measured from the origin,
// which is the pole.
double reachOf(const Polygon &polygon) {
    double reach = 0;
    for (const Step &s : polygon.steps) {
        for (const Vec v : {s.arrow.from, s.arrow.to, s.point})
            reach = std::max(reach, std::hypot(v.x, v.y));
        for (const Arrow &f : s.found)
            for (const Vec v : {f.from, f.to})
                reach = std::max(reach, std::hypot(v.x, v.y));
    }
    return reach;
}

namespace {

// About 72 samples spread over a cycle: enough to find the size its polygons reach.
std::vector<analysis::Sample> reachSamples(const analysis::Cycle &c) {
    // One sample in every n / 72: 360 samples give every fifth, 72 in all; 200 give every second,
    // 100; under 144 all are kept.
    std::vector<analysis::Sample> some;
    const std::size_t n = c.samples.size();
    const std::size_t every = std::max<std::size_t>(1, n / 72);
    for (std::size_t i = 0; i < n; i += every)
        some.push_back(c.samples[i]);
    return some;
}

std::pair<double, double> reachOver(const std::vector<analysis::Sample> &samples) {
    double velocity = 0, acceleration = 0;
    for (const analysis::Sample &sample : samples) {
        // Built at one radian a second; picture() scales the reach to the speed shown.
        const std::optional<Polygons> p = build(sample, 1);
        // Any sample without polygons gives no reach at all, and the drawing then fits each
        // polygon as it is.
        if (!p)
            return {0, 0};
        // A limit's unbounded rates set no size.
        if (!finite(*p))
            continue;
        velocity = std::max(velocity, reachOf(p->velocity));
        acceleration = std::max(acceleration, reachOf(p->acceleration));
    }
    return {velocity, acceleration};
}

} // namespace

// The reach over the same spread of samples the view uses.
std::pair<double, double> polygonReach(const analysis::Cycle &c) {
    return reachOver(reachSamples(c));
}

// ------------------------------------------------------------------------------ the view

namespace {

// The drawing surface: each paint asks the view for its picture, so it shows whatever the view
// last set; the view it reads is its ancestor and outlives it.
class Canvas : public QWidget {
public:
    explicit Canvas(const PolygonView *view, QWidget *parent)
        : QWidget(parent)
        , view_(view) {
        setMinimumSize(160, 140);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        paintPolygon(p, QRectF(rect()), view_->picture());
    }

private:
    const PolygonView *view_;
};

} // namespace

PolygonView::PolygonView(QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("polygons"));
    velocity_ = new QRadioButton(PolygonText::tr("速度多邊形"), this);
    velocity_->setObjectName(QStringLiteral("velocityPolygon"));
    acceleration_ = new QRadioButton(PolygonText::tr("加速度多邊形"), this);
    acceleration_->setObjectName(QStringLiteral("accelerationPolygon"));
    velocity_->setChecked(true);
    hide_ = new QCheckBox(PolygonText::tr("隱藏數值"), this);
    hide_->setObjectName(QStringLiteral("hideNumbers"));
    hide_->setToolTip(PolygonText::tr("只畫向量與名稱，數值留給學生算"));
    next_ = new QPushButton(PolygonText::tr("下一步"), this);
    next_->setObjectName(QStringLiteral("nextStep"));
    restart_ = new QPushButton(PolygonText::tr("重來"), this);
    restart_->setObjectName(QStringLiteral("restartSteps"));
    all_ = new QPushButton(PolygonText::tr("全部"), this);
    all_->setObjectName(QStringLiteral("allSteps"));
    // None of these controls takes keyboard focus when clicked, so focus stays where it was.
    for (QWidget *w : {static_cast<QWidget *>(velocity_), static_cast<QWidget *>(acceleration_),
                       static_cast<QWidget *>(hide_), static_cast<QWidget *>(next_),
                       static_cast<QWidget *>(restart_), static_cast<QWidget *>(all_)})
        w->setFocusPolicy(Qt::NoFocus);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("polygonStep"));
    caption_->setWordWrap(true);
    caption_->setTextFormat(Qt::RichText);
    canvas_ = new Canvas(this, this);
    canvas_->setObjectName(QStringLiteral("polygonCanvas"));
    ratio_ = new QLabel(this);
    ratio_->setObjectName(QStringLiteral("centreRatio"));
    ratio_->setWordWrap(true);
    ratio_->setTextFormat(Qt::RichText);
    why_ = new QLabel(this);
    why_->setWordWrap(true);
    why_->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    // Narrow enough to leave the window the least width it had with the figures alone.
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(velocity_);
    kinds->addWidget(acceleration_);
    kinds->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(next_);
    buttons->addWidget(restart_);
    buttons->addWidget(all_);
    // The page scrolls where the tab is too short for it, as on a small screen with the window
    // beside the screen's buttons: squeezed, the drawing would run under the words below it.
    // Across, it takes the tab's width whatever its least, as it did unscrolled.
    auto *page = new QWidget;
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    column->addLayout(kinds);
    column->addLayout(buttons);
    column->addWidget(hide_);
    column->addWidget(caption_);
    column->addWidget(canvas_, 1);
    column->addWidget(ratio_);
    column->addWidget(why_, 1);
    auto *scroll = new QScrollArea(this);
    // The page follows the scroll area's size and scrolls only down, when its least height exceeds
    // the tab's.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(scroll);

    // Only the velocity button is connected: the two radio buttons share a parent and exclude each
    // other, so checking accelerations unchecks velocity and fires this with false.
    connect(velocity_, &QRadioButton::toggled, this, [this](bool on) { showAccelerations(!on); });
    connect(hide_, &QCheckBox::toggled, this, &PolygonView::setHideNumbers);
    connect(next_, &QPushButton::clicked, this, &PolygonView::next);
    connect(restart_, &QPushButton::clicked, this, &PolygonView::restart);
    connect(all_, &QPushButton::clicked, this, &PolygonView::showAll);
    // Starts with no cycle: the controls hidden and the reason shown.
    setCycle(nullptr);
}

// No more than the figures beside it ask: the window keeps the least size it had without the
// polygons, which its place beside a screen's controls is chosen by. Shorter than its page, the
// page scrolls.
QSize PolygonView::minimumSizeHint() const {
    // The layout's own least size, capped at 220 × 24.
    return QWidget::minimumSizeHint().boundedTo(QSize(220, 24));
}

void PolygonView::setCycle(const analysis::Cycle *cycle) {
    // A sample or polygons from the last cycle are dropped, and both polygons start again at their
    // first step.
    sample_.reset();
    polygons_.reset();
    unbounded_ = false;
    cycle_ = cycle;
    steps_[0] = steps_[1] = 1;
    // Whether the mechanism has polygons, from its first sample; the size they reach over the
    // cycle only once they are drawn, as a design's every edit would otherwise build them all
    // again for a tab that is closed.
    available_ = cycle && !cycle->samples.empty() && build(cycle->samples.front(), 1);
    reachSamples_ = available_ ? reachSamples(*cycle) : std::vector<analysis::Sample>{};
    // Found again in picture() when next drawn.
    reach_.reset();
    const bool on = available();
    for (QWidget *w : {static_cast<QWidget *>(velocity_), static_cast<QWidget *>(acceleration_),
                       static_cast<QWidget *>(hide_), static_cast<QWidget *>(next_),
                       static_cast<QWidget *>(restart_), static_cast<QWidget *>(all_),
                       static_cast<QWidget *>(caption_), canvas_, static_cast<QWidget *>(ratio_)})
        w->setVisible(on);
    why_->setVisible(!on);
    why_->setText(whyNone());
    refresh();
}

QString PolygonView::whyNone() const {
    if (available())
        return {};
    return PolygonText::tr("平行機構由描點拖動，沒有以固定角速度轉動的輸入桿，"
                           "所以沒有速度與加速度多邊形。");
}

// Ignored while there are no polygons, so sample_ stays empty; refresh reads sample_ only when
// polygons_, set only here, holds one.
void PolygonView::setSample(const analysis::Sample &sample, double omega, bool byHand) {
    if (!available())
        return;
    sample_ = sample;
    omega_ = omega;
    byHand_ = byHand;
    polygons_ = build(sample, omega);
    // Where the rates grow without bound there is nothing to draw; the caption says why.
    unbounded_ = polygons_ &&
                 (!finite(*polygons_) || (cycle_ && !analysis::jointRatesBounded(*cycle_, sample)));
    // Dropped so that nothing is drawn and refresh tells why.
    if (unbounded_)
        polygons_.reset();
    refresh();
}

// Checking a button fires the velocity button's toggled back into this with the same value; that
// second call changes nothing, so refresh may run twice.
void PolygonView::showAccelerations(bool accelerations) {
    accelerations_ = accelerations;
    acceleration_->setChecked(accelerations);
    velocity_->setChecked(!accelerations);
    refresh();
}

void PolygonView::setHideNumbers(bool hide) {
    hideNumbers_ = hide;
    // Calls back here only when the box's state changes, and then with the same value.
    hide_->setChecked(hide);
    refresh();
}

const Polygon *PolygonView::shown() const {
    if (!polygons_)
        return nullptr;
    return accelerations_ ? &polygons_->acceleration : &polygons_->velocity;
}

int PolygonView::stepCount() const {
    const Polygon *p = shown();
    return p ? int(p->steps.size()) : 0;
}

// Each polygon keeps its own progress, index 0 for velocities and 1 for accelerations, cut to the
// steps the shown polygon has and 0 when none.
int PolygonView::shownSteps() const {
    return std::min(steps_[accelerations_], stepCount());
}

void PolygonView::next() {
    // Three of five shown becomes four; at five it stays five; with no steps it is 1.
    steps_[accelerations_] = std::min(shownSteps() + 1, std::max(1, stepCount()));
    refresh();
}

void PolygonView::restart() {
    steps_[accelerations_] = 1;
    refresh();
}

void PolygonView::showAll() {
    // All steps, or 1 where there are none, so the progress never falls to 0.
    steps_[accelerations_] = std::max(1, stepCount());
    refresh();
}

QString PolygonView::captionText() const {
    return caption_->text();
}

QString PolygonView::ratioText() const {
    return ratio_->text();
}

PolygonPicture PolygonView::picture() const {
    PolygonPicture p;
    p.polygon = shown();
    p.accelerations = accelerations_;
    p.steps = shownSteps();
    // The reach at a radian a second grows with the speed, and with its square among the
    // accelerations: the drawing keeps one size over the whole cycle.
    const double w = std::fabs(omega_);
    // Fitted to the polygon at hand, which may be small beside the cycle's largest, but not
    // blown up where it shrinks to nothing at a dead position.
    if (!reach_)
        reach_ = reachOver(reachSamples_);
    // The cycle's reach scaled to the speed: a velocity reach of 200 at ω = 2 gives 0.3 × 200 × 2
    // = 120; an acceleration reach of 500 gives 0.3 × 500 × 4 = 600.
    p.least = 0.3 * (accelerations_ ? reach_->second * w * w : reach_->first * w);
    p.hideNumbers = hideNumbers_;
    return p;
}

void PolygonView::refresh() {
    const Polygon *p = shown();
    // With nothing to draw the caption says why only where the rates are unbounded, 下一步 is off and
    // the ratio is cleared.
    if (!p || p->steps.empty()) {
        caption_->setText(unbounded_ ? PolygonText::tr("曲柄在這個位置時速度與加速度無限大（極限"
                                                       "位置或變換點），畫不出多邊形；"
                                                       "轉開一點再看。")
                                     : QString());
        next_->setEnabled(false);
        ratio_->clear();
        canvas_->update();
        return;
    }
    // At least 1 here, as the progress never falls below 1 and the polygon has a step, so k − 1
    // indexes a step.
    const int k = shownSteps();
    caption_->setText(
        PolygonText::tr("第 %1 步，共 %2 步：").arg(k).arg(stepCount()) +
        PolygonText::stepHtml(p->steps[std::size_t(k - 1)], accelerations_, hideNumbers_));
    next_->setEnabled(k < stepCount());
    const std::optional<CentreRatio> r = centreRatio(*sample_, omega_);
    // The speed as a size and the way it turns on the screen, which reads alike in either
    // convention of angles the window offers.
    QString text = byHand_ ? PolygonText::tr("槓桿以手移動，取 ω<sub>2</sub> = %1 rad/s，往下壓。")
                                 .arg(numberText(std::fabs(omega_), 1))
                           : (omega_ >= 0 ? PolygonText::tr("ω<sub>2</sub> = %1 rad/s，順時針。")
                                          : PolygonText::tr("ω<sub>2</sub> = %1 rad/s，逆時針。"))
                                 .arg(hideNumbers_ ? QStringLiteral("＿＿")
                                                   : numberText(std::fabs(omega_), 3));
    if (r)
        text += QStringLiteral("<br>") + PolygonText::tr("由瞬心：") +
                PolygonText::ratioHtml(*r, hideNumbers_);
    ratio_->setText(text);
    canvas_->update();
}

} // namespace window

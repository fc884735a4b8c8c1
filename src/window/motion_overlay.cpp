// The overlay's marks are worked out once a frame in the overlay's pixels from the form's
// twip mapping, so that painting only strokes them; the scale bars' box is worked out only when
// the scales, the layers or the window's size change, and is left out of a frame's repaint.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/motion_overlay.h"

#include "analysis/joint_motion.h"
#include "framework/form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace window {

namespace {

// The longest arrow of a cycle, as a share of the client area's shorter side: long enough to
// read its direction, short enough not to run over the neighbouring links.
constexpr double kLongestArrowShare = 0.2;
// An arrow longer than the longest of the motion away from the limits by this much is cut to
// that length, and runs on: near a limit the rates grow without bound. A velocity stops a
// good deal shorter than an acceleration, so that where both run on along one line (a
// slider's) each is seen with its name.
constexpr double kRunOnShare = 1.5;
constexpr double kVelocityRunOnShare = 1.1;
// The scale bars are ten millimetres of drawing long.
constexpr double kBarTwips = 1440 / 2.54;
// Pixels a mark keeps from the client area's edge, where the marks of far centres stand.
constexpr double kEdge = 14;
// A slanted line's repaint is cut into pieces, each repainted by its own box no thicker than
// this across, so that it repaints a band along itself rather than the whole form.
constexpr double kLinePiece = 48;

const QColor kVelocityColor(0, 0, 170);
// Brighter than the dark red of the phase stamps, which lie under it.
const QColor kAccelerationColor(215, 0, 0);
const QColor kNormalColor(0, 115, 115);
const QColor kTangentialColor(190, 95, 0);
const QColor kSlidingColor(0, 110, 0);
const QColor kCoriolisColor(110, 0, 150);
const QColor kCentreColor(0, 0, 0);
const QColor kKennedyColor(70, 70, 70);
const QColor kRunOnColor(60, 60, 60);

QColor colorOf(MotionOverlay::Kind kind) {
    switch (kind) {
    case MotionOverlay::Kind::Velocity:
        return kVelocityColor;
    case MotionOverlay::Kind::Acceleration:
        return kAccelerationColor;
    case MotionOverlay::Kind::Normal:
        return kNormalColor;
    case MotionOverlay::Kind::Tangential:
        return kTangentialColor;
    case MotionOverlay::Kind::Sliding:
        return kSlidingColor;
    case MotionOverlay::Kind::Coriolis:
        return kCoriolisColor;
    }
    return kVelocityColor;
}

QPointF point(kinematics::Vec v) {
    return {v.x, v.y};
}

bool finite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

double length(QPointF p) {
    return std::hypot(p.x(), p.y());
}

// The part of the line p + t d, t in [t0, t1], that lies in the rectangle (Liang and Barsky):
// each edge cuts the range of t from one side.
std::optional<std::pair<QPointF, QPointF>> clipped(QPointF p, QPointF d, double t0, double t1,
                                                   const QRectF &r) {
    const double edges[4][2] = {{-d.x(), p.x() - r.left()},
                                {d.x(), r.right() - p.x()},
                                {-d.y(), p.y() - r.top()},
                                {d.y(), r.bottom() - p.y()}};
    for (const auto &[q, room] : edges) {
        if (q == 0) {
            if (room < 0)
                return std::nullopt;
            continue;
        }
        const double t = room / q;
        if (q < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (!(t0 < t1))
        return std::nullopt;
    return std::pair{p + t0 * d, p + t1 * d};
}

// The boxes taken together where one box over two costs little more than the two, and further
// until a few are left: a frame's repaint handed to Qt as a region of a few boxes. Each box is
// merged into Qt's region of what is to be repainted, which already holds the screen's own
// boxes of the tick, so dozens of labels, arrows and pieces of lines given one by one would cost
// more than the rest of the frame.
std::vector<QRect> merged(const std::vector<QRect> &boxes) {
    struct Box {
        int left, top, right, bottom; // right and bottom one past the box
        qint64 area() const { return qint64(right - left) * (bottom - top); }
    };
    std::vector<Box> in;
    in.reserve(boxes.size());
    for (const QRect &r : boxes)
        if (!r.isEmpty())
            in.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    constexpr std::size_t kFew = 24;
    for (double waste = 0.25; in.size() > 1; waste *= 2) {
        std::vector<Box> out;
        out.reserve(in.size());
        for (const Box &b : in) {
            bool joined = false;
            for (Box &o : out) {
                const Box both{std::min(o.left, b.left), std::min(o.top, b.top),
                               std::max(o.right, b.right), std::max(o.bottom, b.bottom)};
                if (both.area() <= qint64((o.area() + b.area()) * (1 + waste)) + 32 * 32) {
                    o = both;
                    joined = true;
                    break;
                }
            }
            if (!joined)
                out.push_back(b);
        }
        const bool done = out.size() <= kFew || out.size() == in.size();
        in = std::move(out);
        if (done && in.size() <= kFew)
            break;
    }
    std::vector<QRect> result;
    result.reserve(in.size());
    for (const Box &b : in)
        result.emplace_back(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1));
    return result;
}

QString scaleText(double value) {
    return QString::number(value, 'g', 6);
}

} // namespace

MotionOverlay::MotionOverlay(framework::Form *form)
    : FormOverlay(form, QStringLiteral("motionOverlay")) {
    fitToForm();
}

void MotionOverlay::fitToForm() {
    cover();
    if (!form_)
        return;
    // Labels a little smaller than the screens' own small captions: 7 points.
    font_ = font();
    font_.setPixelSize(
        std::max(10, int(std::lround(7 * framework::kTwipsPerPoint * form_->scale()))));
}

bool MotionOverlay::eventFilter(QObject *watched, QEvent *event) {
    if (watched != form_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::UpdateRequest) {
        // The window is about to repaint: the marks of the input it stands at now join it.
        catchUp();
    }
    return QWidget::eventFilter(watched, event);
}

// A new size or scale of the screen: the marks are worked out again in the new pixels.
void MotionOverlay::followForm() {
    fitToForm();
    chooseLegendCorner();
    pending_ = input_.has_value();
    catchUp();
    update();
}

// ------------------------------------------------------------------------------ the scales

void MotionOverlay::setCycle(const analysis::Cycle &cycle, double omega) {
    const QRect before = legend_;
    perRadian_ = !(omega != 0);
    omega_ = perRadian_ ? 1 : omega;
    velocitySpan_ = analysis::rateSpan(cycle, analysis::Rate::JointVelocity).scaled(omega_);
    accelerationSpan_ =
        analysis::rateSpan(cycle, analysis::Rate::JointAcceleration).scaled(omega_ * omega_);
    const double longest =
        kLongestArrowShare *
        (form_ ? std::min(form_->designClientSize().width(), form_->designClientSize().height())
               : 7200);
    velocityScale_ = analysis::arrowScale(velocitySpan_.extent(), longest);
    accelerationScale_ = analysis::arrowScale(accelerationSpan_.extent(), longest);
    runOn_ = kRunOnShare * longest;
    hasBlock_ = !cycle.samples.empty() && analysis::slidingBlock(cycle.samples.front(), 1);
    cycle_ = cycle;
    sweep_.clear();
    for (const analysis::Sample &s : cycle.samples)
        for (const kinematics::NamedJoint &j : s.joints)
            sweep_.emplace_back(QPointF(j.at.x.v, j.at.y.v), QSizeF());
    chooseLegendCorner();
    update(before);
    update(legend_);
}

void MotionOverlay::setLayers(Layers layers) {
    if (layers == layers_)
        return;
    const QRect before = legend_;
    layers_ = layers;
    chooseLegendCorner();
    update(before);
    update(legend_);
    pending_ = input_.has_value();
    catchUp();
}

// --------------------------------------------------------------------------- one frame

// A tick only notes where the input now stands: the marks are worked out once a frame, when
// the window is about to repaint, however many times the input moved since (a drag moves it
// at every mouse move), as the analysis window writes its values.
void MotionOverlay::showInput(double input) {
    input_ = input;
    if (pending_ || !form_)
        return;
    pending_ = true;
    // The screen's own change asks for a repaint already; this one is for an input that moved
    // without moving the screen's bars (driven to where it stood).
    QCoreApplication::postEvent(form_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void MotionOverlay::catchUp() {
    if (!pending_)
        return;
    pending_ = false;
    std::vector<QRect> before = std::move(drawn_);
    const std::optional<analysis::Sample> sample =
        input_ ? analysis::sampleAt(cycle_, *input_) : std::nullopt;
    if (sample)
        build(*sample);
    else
        marks_.clear();
    repaintChange(before);
}

void MotionOverlay::clear() {
    std::vector<QRect> before = std::move(drawn_);
    if (!legend_.isNull())
        before.push_back(legend_);
    input_.reset();
    pending_ = false;
    arrows_.clear();
    centreMarks_.clear();
    marks_.clear();
    layers_ = {};
    legend_ = {};
    drawn_ = {};
    lastRepaint_ = std::move(before);
    update(repaintRegion());
}

void MotionOverlay::repaintChange(std::vector<QRect> before) {
    drawn_ = merged(markBoxes());
    before.insert(before.end(), drawn_.begin(), drawn_.end());
    lastRepaint_ = merged(before);
    update(repaintRegion());
}

QRegion MotionOverlay::repaintRegion() const {
    QRegion region;
    for (const QRect &r : lastRepaint_)
        region += r;
    return region;
}

std::vector<QRect> MotionOverlay::markBoxes() const {
    std::vector<QRect> boxes;
    boxes.reserve(marks_.size());
    for (const Mark &m : marks_)
        boxes.push_back(m.bounds);
    return boxes;
}

const std::vector<MotionOverlay::Arrow> &MotionOverlay::arrows() {
    catchUp();
    return arrows_;
}

const std::vector<MotionOverlay::CentreMark> &MotionOverlay::centreMarks() {
    catchUp();
    return centreMarks_;
}

QRegion MotionOverlay::drawnRegion() {
    catchUp();
    QRegion region;
    for (const QRect &r : drawn_)
        region += r;
    return region;
}

QRegion MotionOverlay::lastRepaint() {
    catchUp();
    return repaintRegion();
}

void MotionOverlay::build(const analysis::Sample &sample) {
    arrows_.clear();
    centreMarks_.clear();
    marks_.clear();
    if (layers_.velocity || layers_.acceleration || layers_.components) {
        const std::vector<analysis::JointMotion> motions = analysis::jointMotions(sample, omega_);
        for (std::size_t i = 0; i < motions.size(); ++i) {
            const analysis::JointMotion &m = motions[i];
            const QString letter(QChar(u'A' + int(i)));
            const QPointF at = point(m.at);
            const bool fast = !velocitySpan_.bounded(length(point(m.velocity)));
            const bool hard = !accelerationSpan_.bounded(length(point(m.acceleration)));
            if (layers_.components) {
                addArrow(Kind::Normal, {}, at, at + point(m.normal) / accelerationScale_, hard);
                addArrow(Kind::Tangential, {}, at, at + point(m.tangential) / accelerationScale_,
                         hard);
            }
            if (layers_.acceleration)
                addArrow(Kind::Acceleration, QStringLiteral("a_") + letter, at,
                         at + point(m.acceleration) / accelerationScale_, hard);
            if (layers_.velocity)
                addArrow(Kind::Velocity, QStringLiteral("v_") + letter, at,
                         at + point(m.velocity) / velocityScale_, fast);
        }
    }
    if (const std::optional<analysis::SlidingBlock> block =
            analysis::slidingBlock(sample, omega_)) {
        const QPointF at = point(block->at);
        if (layers_.velocity)
            addArrow(Kind::Sliding, QStringLiteral("v_s"), at,
                     at + point(block->slidingVelocity) / velocityScale_,
                     !velocitySpan_.bounded(length(point(block->slidingVelocity))));
        if (layers_.acceleration)
            addArrow(Kind::Coriolis, QStringLiteral("2ω×v_s"), at,
                     at + point(block->coriolis) / accelerationScale_,
                     !accelerationSpan_.bounded(length(point(block->coriolis))));
    }
    if (layers_.centres)
        addCentres(sample);
}

// At a limit of a crank that only rocks the motion per radian of crank grows without bound:
// an arrow longer than the motion away from the limits gives is cut short and runs on, and one
// with no direction left is only named, with ∞, beside its joint.
void MotionOverlay::addArrow(Kind kind, const QString &name, QPointF from, QPointF to,
                             bool unbounded) {
    if (!finite(from))
        return;
    const QString label = unbounded && !name.isEmpty() ? name + QStringLiteral(" ∞") : name;
    if (!finite(to)) {
        if (unbounded && !label.isEmpty()) {
            arrows_.push_back({kind, label, from, from, false});
            addText(label, pixels(from) + QPointF(0, -font_.pixelSize() * 1.2), colorOf(kind),
                    true);
        }
        return;
    }
    bool runsOn = false;
    const bool velocity = kind == Kind::Velocity || kind == Kind::Sliding;
    const double most = velocity ? runOn_ * kVelocityRunOnShare / kRunOnShare : runOn_;
    if (const double n = length(to - from); n > most) {
        to = from + (to - from) * (most / n);
        runsOn = true;
    }
    arrows_.push_back({kind, label, from, to, runsOn});
    const QPointF a = pixels(from), b = pixels(to);
    // A standstill draws no arrow; rounding would give it a direction it does not have.
    if (!finite(a) || !finite(b) || length(b - a) < 1)
        return;
    const double pad = 8;
    marks_.push_back({Mark::ArrowShape,
                      a,
                      b,
                      colorOf(kind),
                      {},
                      false,
                      QRectF(a, b).normalized().adjusted(-pad, -pad, pad, pad).toAlignedRect(),
                      runsOn});
    if (!label.isEmpty()) {
        const QPointF along = (b - a) / length(b - a);
        // The wider label of an unbounded rate stands further out, clear of the tip.
        const double out = (unbounded ? 1.9 : 0.9) * font_.pixelSize();
        addText(label, b + along * out, colorOf(kind), true);
    }
}

void MotionOverlay::addText(const QString &text, QPointF at, const QColor &color, bool centred) {
    marks_.push_back({Mark::TextShape, at, at, color, text, false, textBox(text, at, centred)});
}

QRect MotionOverlay::textBox(const QString &text, QPointF at, bool centred) const {
    auto known = textSizes_.constFind(text);
    if (known == textSizes_.cend()) {
        const QFontMetrics metrics(font_);
        known =
            textSizes_.insert(text, QSize(metrics.horizontalAdvance(text) + 2, metrics.height()));
    }
    const QSize size = *known;
    const QPointF corner = centred ? at - QPointF(size.width() / 2.0, size.height() / 2.0)
                                   : at - QPointF(0, size.height() / 2.0);
    return QRectF(corner, QSizeF(size)).toAlignedRect().adjusted(-2, -2, 2, 2);
}

void MotionOverlay::addLine(QPointF a, QPointF b, const QColor &color, bool dashed) {
    Mark line{Mark::LineShape, a, b, color, {}, dashed, {}};
    // A piece's box is as thick as the piece runs across: a level or upright line needs one.
    const QPointF run = b - a;
    const double across = std::min(std::fabs(run.x()), std::fabs(run.y()));
    const int pieces = std::max(1, int(std::ceil(across / kLinePiece)));
    for (int i = 0; i < pieces; ++i) {
        const QPointF p = a + (b - a) * (double(i) / pieces);
        const QPointF q = a + (b - a) * (double(i + 1) / pieces);
        line.bounds = QRectF(p, q).normalized().adjusted(-3, -3, 3, 3).toAlignedRect();
        marks_.push_back(line);
        // The first piece strokes the whole line; the others only carry their boxes.
        line.shape = Mark::AreaShape;
    }
}

// An arrow inside the client area's edge pointing at a place beyond it, with its label.
void MotionOverlay::addEdgeArrow(const QString &label, QPointF towards) {
    const QRectF inside = QRectF(rect()).adjusted(kEdge, kEdge, -kEdge, -kEdge);
    const QPointF centre = inside.center();
    const QPointF d = towards - centre;
    const auto span = clipped(centre, d, 0, 1, inside);
    if (!span || !(length(d) > 0))
        return;
    const QPointF tip = span->second, along = d / length(d);
    const QPointF tail = tip - along * 26;
    marks_.push_back({Mark::ArrowShape,
                      tail,
                      tip,
                      kCentreColor,
                      {},
                      false,
                      QRectF(tail, tip).normalized().adjusted(-8, -8, 8, 8).toAlignedRect()});
    addText(label, tail - along * (font_.pixelSize() * 1.2), kCentreColor, true);
    centreMarks_.back().drawnAt = tip;
    centreMarks_.back().onEdge = true;
}

void MotionOverlay::addCentres(const analysis::Sample &sample) {
    const std::vector<analysis::Centre> centres = analysis::centres(sample);
    if (centres.empty())
        return;
    const QRectF inside = QRectF(rect()).adjusted(kEdge, kEdge, -kEdge, -kEdge);
    const double far = 4 * (width() + height());
    // Kennedy's lines first, under the centres' marks.
    const auto find = [&centres](const char *name) -> const analysis::Centre * {
        for (const analysis::Centre &c : centres)
            if (c.name == name)
                return &c;
        return nullptr;
    };
    for (const analysis::KennedyLine &k : analysis::kKennedyLines) {
        const analysis::Centre *p = find(k.through[0]), *q = find(k.through[1]);
        const analysis::Centre *on = find(k.centre);
        if (!p || !q || !on || (!p->at && !q->at))
            continue;
        // The line through the two known centres, or through the one that is finite along
        // the other's direction.
        const QPointF base = pixels(point(p->at ? *p->at : *q->at));
        QPointF d = p->at && q->at ? pixels(point(*q->at)) - base
                                   : point(p->at ? q->direction : p->direction);
        if (!(length(d) > 0) || !finite(d))
            continue;
        d /= length(d);
        // From the known centres to the one found on the line, a little beyond each end; to
        // the edges where that one lies at infinity.
        std::vector<double> ts{0};
        if (p->at && q->at)
            ts.push_back(QPointF::dotProduct(pixels(point(*q->at)) - base, d));
        double t0 = *std::min_element(ts.begin(), ts.end()),
               t1 = *std::max_element(ts.begin(), ts.end());
        if (on->at) {
            const double t = QPointF::dotProduct(pixels(point(*on->at)) - base, d);
            t0 = std::min(t0, t);
            t1 = std::max(t1, t);
        } else {
            t0 = -far;
            t1 = far;
        }
        if (const auto span = clipped(base, d, t0 - 20, t1 + 20, QRectF(rect())))
            addLine(span->first, span->second, kKennedyColor, true);
    }
    // The names written so far: centres that meet, as several do at a dead position, have
    // theirs one under another beside the dot they share.
    std::vector<QRect> written;
    for (const analysis::Centre &c : centres) {
        const QString name = QString::fromStdString(c.name);
        if (!c.at) {
            // At infinity: a mark at the edge each way along its direction.
            for (const double sense : {1.0, -1.0}) {
                centreMarks_.push_back({name, std::nullopt, {}, true, {}});
                addEdgeArrow(name + QStringLiteral(" ∞"),
                             inside.center() + sense * far * point(c.direction));
            }
            continue;
        }
        const QPointF at = pixels(point(*c.at));
        centreMarks_.push_back({name, point(*c.at), at, false, {}});
        if (!finite(at))
            continue;
        if (!inside.contains(at)) {
            addEdgeArrow(name, at);
            continue;
        }
        const double r = 3.5;
        marks_.push_back({Mark::DotShape,
                          at,
                          at,
                          kCentreColor,
                          {},
                          false,
                          QRectF(at, at).adjusted(-r - 2, -r - 2, r + 2, r + 2).toAlignedRect()});
        QPointF label = at + QPointF(r + 3, -font_.pixelSize() * 0.7);
        QRect box = textBox(name, label, false);
        for (std::size_t tries = 0; tries < centres.size(); ++tries) {
            if (std::none_of(written.begin(), written.end(),
                             [&box](const QRect &other) { return other.intersects(box); }))
                break;
            label.ry() += box.height();
            box = textBox(name, label, false);
        }
        written.push_back(box);
        centreMarks_.back().label = box;
        addText(name, label, kCentreColor);
    }
}

// ----------------------------------------------------------------------------- the legend

void MotionOverlay::followWindows() {
    const QRect before = legend_;
    chooseLegendCorner();
    if (legend_ == before)
        return;
    update(before);
    update(legend_);
}

void MotionOverlay::chooseLegendCorner() {
    legend_ = {};
    if (!layers_.any() || !form_)
        return;
    const QFontMetrics metrics(font_);
    int rows = 0, widest = 0;
    for (const LegendRow &row : legendContent(false)) {
        ++rows;
        widest = std::max(widest, metrics.horizontalAdvance(row.text));
    }
    const int bar = std::max(24, int(std::lround(kBarTwips * form_->scale())));
    const int lineHeight = metrics.height() + 4;
    const QSize size(8 + bar + 8 + widest + 8, rows * lineHeight + 8);
    // The corner that hides least of the mechanism's sweep and nothing of the buttons.
    QRectF sweep;
    for (const QRectF &r : sweep_)
        sweep |= QRectF(pixels(r.topLeft()), QSizeF(1, 1));
    const QRect area = rect().adjusted(6, 6, -6, -6);
    const QRect corners[] = {
        QRect(area.topRight() - QPoint(size.width() - 1, 0), size),
        QRect(area.topLeft(), size),
        QRect(area.bottomRight() - QPoint(size.width() - 1, size.height() - 1), size),
        QRect(area.bottomLeft() - QPoint(0, size.height() - 1), size),
    };
    double best = INFINITY;
    for (const QRect &corner : corners) {
        const QRectF hidden = sweep.intersected(QRectF(corner));
        double cost = hidden.width() * hidden.height();
        for (const QWidget *w : form_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w == this || !w->isVisible())
                continue;
            const QRect under = w->geometry().translated(-pos()).intersected(corner);
            cost += 100.0 * under.width() * under.height();
        }
        // Nor under a window over the screen, such as the analysis window as it stands now.
        for (const QWidget *w : QApplication::topLevelWidgets()) {
            if (w == form_ || !w->isVisible() || w->isMinimized())
                continue;
            const QRect frame = w->frameGeometry();
            const QRect under =
                QRect(mapFromGlobal(frame.topLeft()), frame.size()).intersected(corner);
            cost += 100.0 * under.width() * under.height();
        }
        if (cost < best) {
            best = cost;
            legend_ = corner;
        }
    }
}

// ------------------------------------------------------------------------------ painting

void MotionOverlay::paintEvent(QPaintEvent *event) {
    if (marks_.empty() && legend_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font_);
    const QRect dirty = event->rect();
    const double width = std::max(1.5, 30 * (form_ ? form_->scale() : 1.0 / 15));
    const auto arrow = [&painter, width](QPointF a, QPointF b, const QColor &color,
                                         bool runsOn = false) {
        const double n = length(b - a);
        const QPointF along = (b - a) / n, across(-along.y(), along.x());
        const double head = std::min(3.5 * width + 4, 0.6 * n);
        const QPointF base = b - along * head;
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(a, base + along * (0.5 * width));
        QPainterPath tip;
        tip.moveTo(b);
        tip.lineTo(base + across * (head * 0.45));
        tip.lineTo(base - across * (head * 0.45));
        tip.closeSubpath();
        // An arrow cut short carries a second head behind the first: it runs on.
        if (runsOn)
            tip.addPath(tip.translated(-along * (0.8 * head)));
        painter.fillPath(tip, color);
    };
    for (const Mark &m : marks_) {
        const QRect reach =
            m.shape == Mark::LineShape
                ? QRectF(m.p1, m.p2).normalized().adjusted(-3, -3, 3, 3).toAlignedRect()
                : m.bounds;
        if (!reach.intersects(dirty))
            continue;
        switch (m.shape) {
        case Mark::ArrowShape:
            arrow(m.p1, m.p2, m.color, m.runsOn);
            break;
        case Mark::LineShape:
            painter.setPen(QPen(m.color, 1, m.dashed ? Qt::DashLine : Qt::SolidLine));
            painter.drawLine(m.p1, m.p2);
            break;
        case Mark::DotShape:
            painter.setPen(Qt::NoPen);
            painter.setBrush(m.color);
            painter.drawEllipse(m.p1, 3.5, 3.5);
            break;
        case Mark::AreaShape:
            break;
        case Mark::TextShape:
            painter.setPen(m.color);
            painter.drawText(m.bounds, Qt::AlignCenter, m.text);
            break;
        }
    }
    if (legend_.isNull() || !legend_.intersects(dirty))
        return;
    // The scale bars: ten millimetres of drawing, and what they stand for.
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(QColor(255, 255, 255, 215));
    painter.drawRect(QRectF(legend_).adjusted(0.5, 0.5, -0.5, -0.5));
    const QFontMetrics metrics(font_);
    const int lineHeight = metrics.height() + 4;
    const int bar = std::max(24, int(std::lround(kBarTwips * (form_ ? form_->scale() : 1))));
    int y = legend_.top() + 4;
    for (const LegendRow &row : legendContent(true)) {
        const double mid = y + lineHeight / 2.0;
        const QPointF a(legend_.left() + 8, mid), b(legend_.left() + 8 + bar, mid);
        switch (row.style) {
        case LegendRow::Dot:
            painter.setPen(Qt::NoPen);
            painter.setBrush(row.color);
            painter.drawEllipse(a + QPointF(4, 0), 3.5, 3.5);
            painter.setPen(QPen(row.color, 1, Qt::DashLine));
            painter.drawLine(a + QPointF(12, 0), b);
            break;
        case LegendRow::Arrow:
        case LegendRow::RunsOn:
            arrow(a, b, row.color, row.style == LegendRow::RunsOn);
            break;
        }
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(QRect(int(b.x()) + 8, y, legend_.right() - int(b.x()) - 8, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, row.text);
        y += lineHeight;
    }
}

// The legend's rows for the layers shown, each with its mark. The scales' rows are written
// with their scales, or with room for the widest scale when the box is measured.
std::vector<MotionOverlay::LegendRow> MotionOverlay::legendContent(bool withScales) const {
    std::vector<LegendRow> rows;
    const double mm = kBarTwips * analysis::kMillimetresPerTwip;
    const QString v = perRadian_ ? QStringLiteral(" mm/rad") : QStringLiteral(" mm/s");
    const QString a = perRadian_ ? QStringLiteral(" mm/rad²") : QStringLiteral(" mm/s²");
    // The widest rows the legend may hold: the velocity's row is measured as wide as the
    // acceleration's, whose unit is the wider.
    const auto scale = [&](double value, const QString &unit) {
        return withScales ? scaleText(mm * value) + unit : QStringLiteral("00000") + a;
    };
    const bool accelerations = layers_.acceleration || layers_.components;
    if (layers_.velocity)
        rows.push_back(
            {kVelocityColor, tr("速度") + QStringLiteral(" v：") + scale(velocityScale_, v)});
    if (accelerations)
        rows.push_back({kAccelerationColor,
                        tr("加速度") + QStringLiteral(" a：") + scale(accelerationScale_, a)});
    if (layers_.components) {
        rows.push_back({kNormalColor, tr("法向分量")});
        rows.push_back({kTangentialColor, tr("切向分量")});
    }
    if (hasBlock_ && layers_.velocity)
        rows.push_back({kSlidingColor, tr("滑動速度") + QStringLiteral(" v_s")});
    if (hasBlock_ && layers_.acceleration)
        rows.push_back({kCoriolisColor, tr("科氏加速度") + QStringLiteral(" 2ω×v_s")});
    // Where the motion passes a limit, an arrow may be cut short there.
    if ((layers_.velocity && !velocitySpan_.whole) || (accelerations && !accelerationSpan_.whole))
        rows.push_back({kRunOnColor, tr("雙箭頭：過長，未按比例畫"), LegendRow::RunsOn});
    if (layers_.centres)
        rows.push_back({kCentreColor, tr("瞬心；虛線為三心定理的連線"), LegendRow::Dot});
    return rows;
}

QStringList MotionOverlay::legendRows() const {
    QStringList texts;
    if (!legend_.isNull())
        for (const LegendRow &row : legendContent(true))
            texts.append(row.text);
    return texts;
}

} // namespace window

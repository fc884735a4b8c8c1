// The motion drawn over a mechanism screen while the analysis window asks for it: velocity and
// acceleration arrows at the moving joints (the acceleration split along and across each path
// on request), the instant centres with Kennedy's lines, and for the quick-returns the block's
// sliding velocity and Coriolis acceleration, each kind of arrow at a scale shown in a corner.
// A transparent widget over the form's client area, so the form paints and takes the mouse as
// it always does; each frame repaints only where its marks were and now are.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"
#include "analysis/rates.h"
#include "window/form_overlay.h"

#include <QColor>
#include <QHash>
#include <QRegion>
#include <QWidget>
#include <optional>
#include <vector>

namespace framework {
class Form;
}

namespace window {

class MotionOverlay : public FormOverlay {
    Q_OBJECT
public:
    // What is drawn; nothing at all when none is asked for.
    struct Layers {
        bool velocity = false;
        bool acceleration = false;
        bool components = false; // the acceleration's normal and tangential parts
        bool centres = false;    // the instant centres and Kennedy's lines
        bool any() const { return velocity || acceleration || components || centres; }
        bool operator==(const Layers &) const = default;
    };

    enum class Kind { Velocity, Acceleration, Normal, Tangential, Sliding, Coriolis };
    // An arrow as drawn, in the form's twips: from the joint to its tip. One longer than the
    // arrows of the motion away from the limits by half again (a velocity by a tenth) is cut to
    // that length and drawn with a second head, as running on; its label ends in ∞ where the
    // rate is unbounded. One whose direction is lost there too is only named, from its joint to
    // its joint.
    struct Arrow {
        Kind kind;
        QString label;
        QPointF from, to;
        bool runsOn = false;
    };
    // An instant centre as marked: where it lies (none at infinity), and where its mark is
    // drawn, in the overlay's pixels: on it, or at the edge towards it.
    struct CentreMark {
        QString name;
        std::optional<QPointF> at; // twips
        QPointF drawnAt;
        bool onEdge = false;
        QRect label; // where its name is written beside its dot, overlay pixels; none on an edge
    };

    explicit MotionOverlay(framework::Form *form);

    // A cycle's scales, at omega radians a second of its input (0 for an input moved by hand,
    // drawn per radian): chosen once here so that arrows keep their lengths from frame to frame.
    void setCycle(const analysis::Cycle &cycle, double omega);
    void setLayers(Layers layers);
    Layers layers() const { return layers_; }
    // The marks at an input of the cycle (radians, as the screen holds it), drawn with the
    // window's next repaint, which repaints what they covered and now cover.
    void showInput(double input);
    // Takes every mark away, repainting only where they were.
    void clear();
    // A window over the screen moved or changed its size: the legend goes to the corner that
    // now hides least, repainting both corners only if it goes.
    void followWindows();

    // Units of each quantity per twip of arrow (mm/s per mm for a velocity), chosen from the
    // motion away from the mechanism's limits.
    double velocityScale() const { return velocityScale_; }
    double accelerationScale() const { return accelerationScale_; }
    // The texts of the legend's rows, as drawn.
    QStringList legendRows() const;
    // The marks as the next repaint draws them (worked out now if they are not yet).
    const std::vector<Arrow> &arrows();
    const std::vector<CentreMark> &centreMarks();
    // Where the marks are drawn now, and the area the last frame asked to repaint, in the
    // overlay's pixels.
    QRegion drawnRegion();
    QRegion lastRepaint();
    // The scale bars' box, overlay pixels.
    QRect legendBox() const { return legend_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void followForm() override;

private:
    // One thing drawn, in the overlay's pixels: an arrow, a line, a dot or a text; or a piece
    // of a line's repaint area, which the line itself strokes.
    struct Mark {
        enum Shape { ArrowShape, LineShape, DotShape, TextShape, AreaShape } shape;
        QPointF p1, p2;
        QColor color;
        QString text;
        bool dashed = false;
        QRect bounds;
        bool runsOn = false; // an arrow drawn with a second head
    };
    // A row of the legend: its mark, drawn before its text.
    struct LegendRow {
        QColor color;
        QString text;
        enum Style { Arrow, Dot, RunsOn } style = Arrow;
    };
    std::vector<LegendRow> legendContent(bool withScales) const;
    void fitToForm();
    void chooseLegendCorner();
    void build(const analysis::Sample &sample);
    void addArrow(Kind kind, const QString &label, QPointF fromTwips, QPointF toTwips,
                  bool unbounded);
    void addCentres(const analysis::Sample &sample);
    void addText(const QString &text, QPointF at, const QColor &color, bool centred = false);
    void addLine(QPointF a, QPointF b, const QColor &color, bool dashed);
    void addEdgeArrow(const QString &label, QPointF towards);
    QRect textBox(const QString &text, QPointF at, bool centred) const;
    void catchUp();
    void repaintChange(std::vector<QRect> before);
    QRegion repaintRegion() const;
    std::vector<QRect> markBoxes() const;

    Layers layers_;
    double omega_ = 0;
    bool perRadian_ = false;
    double velocityScale_ = 1;
    double accelerationScale_ = 1;
    // The joints' speeds and accelerations over the cycle at the pace, in twips a second (or
    // per radian) and its square.
    analysis::RateSpan velocitySpan_, accelerationSpan_;
    double runOn_ = INFINITY; // twips: an acceleration's arrow is cut to this length

    bool hasBlock_ = false;
    analysis::Cycle cycle_;
    std::optional<double> input_;
    bool pending_ = false;      // the input moved since the marks were worked out
    std::vector<QRectF> sweep_; // twips: what the mechanism covers over its cycle
    std::vector<Arrow> arrows_;
    std::vector<CentreMark> centreMarks_;
    std::vector<Mark> marks_;
    // The boxes a frame repaints: the marks' own boxes, those close together taken as one.
    std::vector<QRect> drawn_;
    std::vector<QRect> lastRepaint_;
    // Each label's size: measuring a text costs more than the rest of a frame.
    mutable QHash<QString, QSize> textSizes_;
    QRect legend_;
    QFont font_;
};

} // namespace window

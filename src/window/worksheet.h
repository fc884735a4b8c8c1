// The worksheet a teacher hands out: one A4 page with the mechanism's name, a line for the
// pupil's name, class and date, the mechanism drawn alone with its joints lettered, the figures
// with their formulas and numbers, the curves large on a grid, and a few questions with room
// to answer. For an exercise the figures' numbers are left blank for the pupil to work out.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"
#include "analysis/lengths.h"
#include "analysis/polygons.h"
#include "framework/form.h"

#include <QCoreApplication>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QPainter;
class QTextDocument;

namespace window {

// What of a form's client area its mechanism covers, twips, with a margin of white round it:
// the shown controls (labels as asked) and the trace, the whole client area when it draws
// nothing.
QRectF mechanismBox(const Form &form, Form::Captions captions = Form::Captions::Kept);

// A joint's letter and where it stands, twips.
struct Joint {
    QString letter;
    QPointF at;
    bool link = false; // a link's letter at its middle (a, b, c, d of a four-bar)
};

struct Worksheet {
    Q_DECLARE_TR_FUNCTIONS(Worksheet)
public:
    const analysis::Cycle *cycle = nullptr;
    const Form *form = nullptr; // the mechanism as it stands
    // The pantograph's paths, tracer P and pen Q, millimetres as the screen lies.
    std::vector<QPointF> tracer, pen;
    bool blank = false; // the figures' numbers left for the pupil
    // The input as the screen holds it, radians: where the toggle's force is worked out.
    std::optional<double> input;
    // The velocity and acceleration polygons at that input, drawn between the figures and the
    // curves when given; their numbers left out with the figures'.
    std::optional<analysis::polygons::Polygons> polygons;
    // Polygons were asked for where the rates grow without bound (a rocking crank's limit, a
    // change point): the sheet says so in their place.
    bool polygonsUnbounded = false;
    // A changed design's lengths, said in a line under the pupil's; empty for the described
    // design, which the page shows as it always has.
    QString design;

    // The page's size, tenths of a millimetre, in which every piece below is drawn.
    static constexpr QSizeF kPage{2100, 2970};

    // The heading: the mechanism's name.
    QString heading() const;
    // The line the pupil fills in.
    static QString nameLine();
    // "Changed design: Crank = 40.00 mm, ..., crossed" for lengths that are not the described
    // design's; empty for the described design's own.
    static QString designLine(const kinematics::AnyDesign &described,
                              const analysis::Lengths &lengths);
    // The figures as rich text, without the heading the page already has; with `blank`, each
    // worked number is a gap to fill in.
    QString figuresHtml() const;
    // Three or four questions on this mechanism.
    QStringList questions() const;
    // The joints to letter on the drawing, as the figures name them.
    std::vector<Joint> joints() const;

    // The whole page on a painter whose units are tenths of a millimetre.
    void paint(QPainter &painter) const;
    // The mechanism alone in a box, fitted, with its joints lettered.
    void paintMechanism(QPainter &painter, const QRectF &box) const;
    // The page as a one-page A4 PDF; empty, with why, when it could not be made.
    QByteArray pdf(QString *why) const;

private:
    QRectF mechanismTwips() const;
    void paintCurves(QPainter &painter, const QRectF &box) const;
    void paintPaths(QPainter &painter, const QRectF &box) const;
    void paintPolygons(QPainter &painter, const QRectF &box) const;
    void layFigures(QTextDocument &text, double width, double size) const;
    double figuresHeight(double width) const;
    void paintFigures(QPainter &painter, const QRectF &box) const;
    void paintQuestions(QPainter &painter, const QRectF &box) const;
};

} // namespace window

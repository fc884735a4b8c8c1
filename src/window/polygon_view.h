// The velocity and acceleration polygons in the analysis window: drawn about a pole, built one
// term at a time with 下一步, at the input the screen holds and following it, with the ratio
// the instant centres give beside the exact one under them. The drawing itself is a function of
// its own, which the worksheet paints on its page too.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"
#include "analysis/polygons.h"

#include <QCoreApplication>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QPainter;
class QPushButton;
class QRadioButton;

namespace window {

// The texts the polygons are told in: their steps, names and the centres' ratio.
class PolygonText {
    Q_DECLARE_TR_FUNCTIONS(Polygons)
public:
    // A vector's name as rich text, v<sub>CB</sub><sup>t</sup>.
    static QString nameHtml(const analysis::polygons::Name &name);
    // A step said in words, numbers and unit included unless hidden.
    static QString stepHtml(const analysis::polygons::Step &step, bool accelerations,
                            bool hideNumbers);
    // The ratio from the instant centres and the exact one, numbers filled in unless hidden.
    static QString ratioHtml(const analysis::polygons::CentreRatio &ratio, bool hideNumbers);
    // The polygon's unit: mm/s or mm/s².
    static QString unit(bool accelerations);
};

// How much of a polygon to draw, and at what size.
struct PolygonPicture {
    const analysis::polygons::Polygon *polygon = nullptr;
    bool accelerations = false;
    int steps = 0;    // the first so many of its steps
    double least = 0; // the least width and height of the polygon's extent, fitted to the box
    bool hideNumbers = false;
};

// The polygon about its pole at the box's centre: known arrows, the unknowns' directions dashed,
// the meeting points and the arrows they close, each arrow named with its size in the
// painter's present font.
void paintPolygon(QPainter &painter, const QRectF &box, const PolygonPicture &picture);

// The farthest any point of a polygon lies from its pole.
double reachOf(const analysis::polygons::Polygon &polygon);
// The farthest any point of a cycle's polygons lies from the pole at a radian a second, the
// velocities' and the accelerations': the size the drawing keeps while the input moves.
std::pair<double, double> polygonReach(const analysis::Cycle &cycle);

class PolygonView : public QWidget {
    Q_OBJECT
public:
    explicit PolygonView(QWidget *parent = nullptr);

    // The mechanism whose polygons to draw; none, or one without polygons, leaves a line saying
    // why. The steps start again at the first.
    void setCycle(const analysis::Cycle *cycle);
    // The input as it stands, turning at omega: the steps shown so far are drawn anew there.
    // A lever moved by hand is drawn at the speed given, which the view says is taken.
    void setSample(const analysis::Sample &sample, double omega, bool byHand = false);

    bool available() const { return available_; }
    bool showsAccelerations() const { return accelerations_; }
    void showAccelerations(bool accelerations);
    void setHideNumbers(bool hide);
    // 下一步, 重來 and 全部.
    void next();
    void restart();
    void showAll();

    int shownSteps() const;
    int stepCount() const;
    const std::optional<analysis::polygons::Polygons> &polygons() const { return polygons_; }
    QString captionText() const;
    QString ratioText() const;
    // Why there is nothing to draw, when there is not.
    QString whyNone() const;
    PolygonPicture picture() const;
    QSize minimumSizeHint() const override;

private:
    const analysis::polygons::Polygon *shown() const;
    void refresh();

    std::optional<analysis::Sample> sample_;
    double omega_ = 0;
    bool byHand_ = false;
    std::optional<analysis::polygons::Polygons> polygons_;
    bool unbounded_ = false; // the input shown is where the rates grow without bound
    const analysis::Cycle *cycle_ = nullptr; // the cycle followed, whose rates bound the samples
    bool available_ = false;
    // Samples spread over the cycle, and the size their polygons reach, found when first drawn.
    std::vector<analysis::Sample> reachSamples_;
    mutable std::optional<std::pair<double, double>> reach_;
    bool accelerations_ = false;
    bool hideNumbers_ = false;
    int steps_[2] = {1, 1};

    QRadioButton *velocity_;
    QRadioButton *acceleration_;
    QCheckBox *hide_;
    QPushButton *next_;
    QPushButton *restart_;
    QPushButton *all_;
    QLabel *caption_;
    QWidget *canvas_;
    QLabel *ratio_;
    QLabel *why_;
};

} // namespace window

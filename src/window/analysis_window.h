// The analysis window (說明與分析): beside a mechanism screen it shows the curves of one cycle
// with a cursor at the input as the screen holds it, the figures with their formulas, and the
// exports; beside the splash or main screen, an overview of the seven mechanisms. It moves the
// screen's input only as a right-button drive would, so the screen goes on from where it is.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/coupler.h"
#include "analysis/cycle.h"
#include "analysis/export.h"
#include "analysis/lengths.h"
#include "window/exports.h"
#include "window/figures.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QChartView;
class QScatterSeries;
class QValueAxis;

namespace kit {
class MechanismInput;
}

namespace window {

class CurvesView;
class DesignPanel;
class MotionOverlay;
class DesignHandles;
class PathPlot;
class PolygonView;
class Readout;
struct ReadoutCell;

class AnalysisWindow : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisWindow(QWidget *parent = nullptr);
    ~AnalysisWindow() override;

    // Shows the analysis of a form: a mechanism screen's, or the overview for any other.
    void follow(QWidget *form, double stepDegrees = 1);
    QWidget *followed() const { return form_; }
    // Turns to the screen the program has loaded, if it follows another; whether it turned.
    bool followLoaded();
    const std::optional<analysis::Cycle> &cycle() const { return cycle_; }
    CurvesView *curves() const { return curves_; }
    // The arrows and instant centres drawn over the screen while a box asks for them; none
    // before.
    MotionOverlay *overlay() const;
    PathPlot *paths() const { return tracePlot_; }
    PolygonView *polygons() const { return polygons_; }
    // The design tab: the lengths of the mechanism followed, kept per mechanism once changed.
    DesignPanel *design() const { return design_; }
    // Lays a screen just shown out with the design kept for its mechanism, if one is, and marks
    // its caption; the window need not be open.
    void layOutKept(QWidget *form);
    // Undoes (Ctrl+Z) or redoes (Ctrl+Shift+Z) a change of the design, as the key asks; whether
    // the key is one of those and there was a change to undo or redo.
    bool designKey(const QKeyEvent *event);

    // The input the cursor stands at, radians as the screen holds it; nothing without curves.
    std::optional<double> cursorInput() const { return cursorInput_; }
    int markerCount() const;
    QString figuresText() const;
    QString readoutText() const;
    // Each name, value and unit of the values above the charts, with the box it is written in
    // within the values' own box, which is the last.
    QList<std::pair<QString, QRect>> readoutLayout() const;
    QString statusText() const;

    // Moves the input by some degrees, as the step buttons and arrow keys do.
    void step(double degrees);
    // To the next (direction 1) or previous (-1) dead or limit position.
    void jump(int direction);
    // Sets the input as a drag along a curve does, radians.
    void scrubTo(double input);
    // The pace of a screen whose crank turns on its own, as the row under the step buttons
    // sets it: the speed in revolutions a minute, the way it turns (1 clockwise on the screen,
    // -1 counter-clockwise), and whole ticks on or back as the screen's timer would turn it.
    void setRpm(double rpm);
    void setDirection(int direction);
    void tickBy(int ticks);
    // Steps or jumps as the key asks (←, → by 1°, with Shift by 10°; Page Up, Page Down to
    // the previous or next dead or limit position); whether the key is one of those.
    bool stepKey(const QKeyEvent *event);
    // Turns a box of the motion drawn over the screen, as its letter asks: V the velocities,
    // A the accelerations, N their normal and tangential parts, I the instant centres; whether
    // the key is one of those (with no modifier, on a box that can be ticked).
    bool overlayKey(const QKeyEvent *event);

    // An export as bytes; empty, with the reason, when there is nothing to export. Without a
    // choice, pictures are of the curves, and the worksheet and the GIF are as the window's
    // boxes ask.
    QByteArray exportBytes(ExportFormat format, QString *why) const;
    QByteArray exportBytes(ExportFormat format, const ExportChoice &choice, QString *why) const;
    // Writes an export whole or not at all, and says which in the window's status line.
    bool exportTo(const QString &path, ExportFormat format);
    bool exportTo(const QString &path, ExportFormat format, const ExportChoice &choice);
    // What the window's boxes ask of an export in a format.
    ExportChoice windowChoice(ExportFormat format) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Drive {
        std::function<double()> angle;
        std::function<void(double)> to;
        // Radians a second while it runs; none for an input nothing turns at a pace.
        std::function<std::optional<double>()> speed;
    };
    void clearScreen();
    void followMechanism(QWidget *form, analysis::Cycle cycle);
    // The cycle of the form's mechanism, as described or with the design kept for it.
    std::optional<analysis::Cycle> cycleOf(const QWidget *form) const;
    // The screen and the analysis laid out with a design of the mechanism followed.
    void redesign(const analysis::Lengths &lengths);
    // The coupler point chosen for the mechanism followed, its curves added to the cycle.
    void chooseCoupler(std::optional<analysis::CouplerPoint> point);
    void addCoupler(analysis::Cycle &cycle, const QString &form) const;
    // The design tab's handles on the screen, with the coupler point's path, while the tab is
    // open; moved to where the screen draws the joints.
    void showHandles();
    void moveHandles();
    void dropHandles();
    // The screen laid out with a design's layout, and its caption saying whether it is changed.
    void layOutScreen(QWidget *form, const kinematics::AnyLayout &layout, bool changed);
    QString title() const;
    void setCurves();
    void setAngles(Angles angles);
    void showInput(double input);
    void writeValues(std::vector<ReadoutCell> &cells, const analysis::Sample &sample) const;
    void keepSpeed();
    // Puts the overlay over the screen as the boxes ask, or takes its marks away.
    void showOverlay();
    void dropOverlay();
    QWidget *buildPaceRow();
    void showPace();
    void showFigures();
    void setFigures(bool evenHidden = false) const;
    void setPolygons();
    void showPolygons();
    void showTrace(double tracerX, double tracerY, double penX, double penY);
    void saveWithDialog(ExportFormat preferred);
    void setStatus(const QString &text, bool failed);
    void renderCurves(QPainter &painter, const QRectF &target) const;
    QByteArray screenPicture(ExportFormat format, Picture picture, QString *why) const;
    QByteArray worksheet(const ExportChoice &choice, QString *why) const;

    QPointer<QWidget> form_;
    std::optional<analysis::Cycle> cycle_;
    double stepDegrees_ = 1;
    Drive drive_;
    std::optional<double> cursorInput_;
    std::vector<std::pair<double, QColor>> markers_;
    // Every point the pantograph has traced since the window turned to it, for its CSV; the
    // plot keeps only the latest.
    std::vector<analysis::TracedPoint> traced_;
    Angles angles_ = Angles::Textbook;
    analysis::Sample readoutSample_; // the values the readout is to show
    std::vector<QMetaObject::Connection> connections_;
    QPointer<kit::MechanismInput> paced_; // the screen's crank, when it turns on its own
    // The screen whose caption says its design is changed, and its caption as described.
    QPointer<QWidget> designed_;
    QString describedCaption_;

    Readout *readout_;
    CurvesView *curves_;
    PathPlot *tracePlot_;
    QCheckBox *textbookAngles_;
    QCheckBox *velocityBox_;
    QCheckBox *accelerationBox_;
    QCheckBox *componentsBox_;
    QCheckBox *centresBox_;
    QWidget *topRow_;
    QPointer<MotionOverlay> overlay_;
    QPointer<DesignHandles> handles_;
    // The coupler point chosen for each mechanism, until unticked or the program ends.
    std::map<QString, analysis::CouplerPoint> couplers_;
    QTextBrowser *figures_;
    mutable bool figuresStale_ = false; // the figures' tab shows an earlier cycle
    PolygonView *polygons_;
    DesignPanel *design_;
    QTabWidget *tabs_;
    QWidget *plots_;
    QWidget *stepButtons_;
    QWidget *paceRow_;
    QDoubleSpinBox *rpmBox_;
    QComboBox *directionBox_;
    QPushButton *tickBack_;
    QPushButton *tickOn_;
    QWidget *exportButtons_;
    QLabel *status_;
    QCheckBox *blankBox_;
    QCheckBox *polygonsBox_;
    QCheckBox *wholeScreenBox_;
};

} // namespace window

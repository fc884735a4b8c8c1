// The motion drawn over a mechanism screen: the joints' velocities and accelerations with their
// parts along and across the path, the quick-returns' sliding block and its Coriolis term
// against their closed forms and the lever's own motion, the arrows' scale; and the overlay
// itself, off until a box in the analysis window asks, its arrows and instant centres where the
// samples put them, never a NaN, repainting only where its marks were and are, and leaving the
// screen pixel for pixel as it was once turned off.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/joint_motion.h"
#include "analysis/polygons.h"
#include "registry/registry.h"
#include "screen_support.h"
#include "screens/kit/mechanism_input.h"
#include "window/analysis_key.h"
#include "window/analysis_window.h"
#include "window/flow_row.h"
#include "window/motion_overlay.h"

#include <QCheckBox>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <numbers>

using namespace support;
using kinematics::Vec;
using window::AnalysisWindow;
using window::MotionOverlay;

namespace {

constexpr double kDegree = std::numbers::pi / 180;

const char *const kArrowScreens[] = {"crank_slider_form", "crank_roller_form", "drag_link_form",
                                     "crank_shaper_form", "whitworth_form",    "toggle_form"};

Vec positionOf(const analysis::Sample &s, const char *name) {
    for (const kinematics::NamedJoint &j : s.joints)
        if (j.name == name)
            return {j.at.x.v, j.at.y.v};
    return {NAN, NAN};
}

// The lever's direction from its pivot towards the block, as its own end gives it: the crank
// shaper's tip beyond the block, the Whitworth's short end behind the pivot.
double leverAngle(const analysis::Sample &s) {
    const Vec pivot = positionOf(s, "lever_pivot");
    for (const kinematics::NamedJoint &j : s.joints) {
        if (j.name == "lever_tip")
            return std::atan2(j.at.y.v - pivot.y, j.at.x.v - pivot.x);
        if (j.name == "link_pin")
            return std::atan2(pivot.y - j.at.y.v, pivot.x - j.at.x.v);
    }
    return NAN;
}

AnalysisWindow *openWindow() {
    if (!window::openAnalysisWindow())
        window::toggleAnalysisWindow();
    return window::openAnalysisWindow();
}

QCheckBox *box(AnalysisWindow *w, const char *name) {
    return w->findChild<QCheckBox *>(QLatin1String(name));
}

void turnAllOn(AnalysisWindow *w) {
    for (const char *name :
         {"velocityArrows", "accelerationArrows", "accelerationComponents", "instantCentres"})
        box(w, name)->setChecked(true);
}

// Carries out the repaints waiting on a form, as the event loop does between two ticks.
void repaint(Form *form) {
    QCoreApplication::sendPostedEvents(form, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
}

// The form as it stands in the window system's picture of it (the backing store), where a
// repaint left out shows, unlike a fresh rendering.
QImage onScreen(Form *form) {
    // The window's first repaints after it is shown or activated are whole: over with first.
    for (int i = 0; i < 3; ++i)
        repaint(form);
    return QGuiApplication::primaryScreen()->grabWindow(form->winId()).toImage();
}

// Two pictures of the form alike pixel for pixel, to within a shade: the form repainting a part
// of itself antialiases the edges crossing the part's border a few levels off a whole repaint,
// with no overlay at all; a mark left behind is a dark stroke on the light ground.
bool sameWithinAShade(const QImage &a, const QImage &b) {
    if (a.size() != b.size())
        return false;
    constexpr int kShade = 24;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > kShade || std::abs(qGreen(p) - qGreen(q)) > kShade ||
                std::abs(qBlue(p) - qBlue(q)) > kShade)
                return false;
        }
    return true;
}

bool finite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

class MotionOverlayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { window::installAnalysisKey(); }
    void cleanup() {
        if (AnalysisWindow *w = window::openAnalysisWindow()) {
            for (QCheckBox *b : w->findChildren<QCheckBox *>())
                if (b->objectName() != u"textbookAngles")
                    b->setChecked(false);
            w->close();
        }
        closeAll();
    }

    // ------------------------------------------------------------------ the motion, headless

    // Each moving joint's velocity is its path's slope at the pace, and its acceleration's two
    // parts run along the velocity and square to it; the crank pin of a crank turned at a
    // constant speed has only the normal part, omega^2 r towards the crank's centre.
    void jointMotionsFollowThePaths_data() {
        QTest::addColumn<QString>("form");
        for (const char *form : kArrowScreens)
            QTest::newRow(form) << QString::fromLatin1(form);
    }
    void jointMotionsFollowThePaths() {
        QFETCH(QString, form);
        const analysis::Cycle cycle = *registry::analyse(form, 1);
        const double omega = cycle.inputSpeed != 0 ? cycle.inputSpeed : 1;
        const double h = 1e-5;
        for (const double degrees : {3.0, 47.0, 131.0, 222.0, 300.0}) {
            const double input =
                cycle.inputFrom + (cycle.inputTo - cycle.inputFrom) * degrees / 360;
            const analysis::Sample s = cycle.at(input);
            const analysis::Sample before = cycle.at(input - h), after = cycle.at(input + h);
            const std::vector<analysis::JointMotion> motions = analysis::jointMotions(s, omega);
            QVERIFY(!motions.empty());
            QVERIFY(motions.size() < s.joints.size()); // the fixed pivots draw nothing
            for (const analysis::JointMotion &m : motions) {
                const Vec p0 = positionOf(before, m.name.c_str()),
                          p1 = positionOf(after, m.name.c_str());
                const double vx = (p1.x - p0.x) / (2 * h) * omega,
                             vy = (p1.y - p0.y) / (2 * h) * omega;
                const double size = std::hypot(vx, vy) + 1;
                COMPARE_NEAR(m.velocity.x, vx, 1e-4 * size);
                COMPARE_NEAR(m.velocity.y, vy, 1e-4 * size);
                const double a = std::hypot(m.acceleration.x, m.acceleration.y) + 1;
                COMPARE_NEAR(m.tangential.x + m.normal.x, m.acceleration.x, 1e-9 * a);
                COMPARE_NEAR(m.tangential.y + m.normal.y, m.acceleration.y, 1e-9 * a);
                const double speed = std::hypot(m.velocity.x, m.velocity.y);
                COMPARE_NEAR((m.normal.x * m.velocity.x + m.normal.y * m.velocity.y) / speed, 0,
                             1e-9 * a);
                COMPARE_NEAR((m.tangential.x * m.velocity.y - m.tangential.y * m.velocity.x) /
                                 speed,
                             0, 1e-9 * a);
                if (m.name == "crank_pin" && cycle.input == "crank_angle") {
                    const Vec centre =
                        positionOf(s, form == u"crank_slider_form" || form.contains(u"roller") ||
                                              form.contains(u"drag")
                                          ? "crank_pivot"
                                          : "crank_centre");
                    COMPARE_NEAR(std::hypot(m.tangential.x, m.tangential.y), 0, 1e-9 * a);
                    COMPARE_NEAR(m.normal.x, omega * omega * (centre.x - m.at.x), 1e-6 * a);
                    COMPARE_NEAR(m.normal.y, omega * omega * (centre.y - m.at.y), 1e-6 * a);
                }
            }
        }
    }

    // The lever turns at the rate its own end says, and the block's sliding and Coriolis terms
    // are those the acceleration polygon is built with, which closes on the block's exact
    // acceleration: 2 omega_lever v_slide, square to the lever.
    void coriolisOfTheSlidingBlock_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<double>("degrees");
        for (const char *form : {"crank_shaper_form", "whitworth_form"})
            for (const double degrees : {10.0, 75.0, 160.0, 250.0, 333.0})
                QTest::addRow("%s at %g°", form, degrees) << QString::fromLatin1(form) << degrees;
    }
    void coriolisOfTheSlidingBlock() {
        QFETCH(QString, form);
        QFETCH(double, degrees);
        const analysis::Cycle cycle = *registry::analyse(form, 1);
        const double omega = cycle.inputSpeed, input = degrees * kDegree, h = 1e-4;
        const analysis::Sample s = cycle.at(input);
        const std::optional<analysis::SlidingBlock> block = analysis::slidingBlock(s, omega);
        QVERIFY(block);

        const double leverSpeed =
            (leverAngle(cycle.at(input + h)) - leverAngle(cycle.at(input - h))) / (2 * h) * omega;
        COMPARE_NEAR(block->leverSpeed, leverSpeed, 1e-6 * (std::fabs(leverSpeed) + 1e-3));
        COMPARE_NEAR(std::atan2(block->along.y, block->along.x), leverAngle(s), 1e-9);

        // The closed form: 2 omega v, square to the lever.
        const double coriolis = std::hypot(block->coriolis.x, block->coriolis.y);
        COMPARE_NEAR(coriolis, 2 * std::fabs(leverSpeed * block->slidingSpeed),
                     1e-5 * (coriolis + 1));
        COMPARE_NEAR(block->coriolis.x * block->along.x + block->coriolis.y * block->along.y, 0,
                     1e-9 * (coriolis + 1));

        // The same term as the acceleration polygon's, in mm/s², but for the shaper's lever
        // being drawn 1.3 microradians off its slot, which the polygon follows.
        const std::optional<analysis::polygons::Polygons> polygons =
            analysis::polygons::build(s, omega);
        QVERIFY(polygons);
        std::optional<Vec> drawn;
        for (const analysis::polygons::Step &step : polygons->acceleration.steps)
            if (step.arrow.name.sup == "c")
                drawn =
                    Vec{step.arrow.to.x - step.arrow.from.x, step.arrow.to.y - step.arrow.from.y};
        QVERIFY(drawn);
        const double k = analysis::kMillimetresPerTwip;
        COMPARE_NEAR(k * block->coriolis.x, drawn->x, 1e-5 * (k * coriolis + 1));
        COMPARE_NEAR(k * block->coriolis.y, drawn->y, 1e-5 * (k * coriolis + 1));
    }

    void noBlockWithoutALever() {
        const analysis::Cycle cycle = *registry::analyse(QStringLiteral("crank_roller_form"), 1);
        QVERIFY(!analysis::slidingBlock(cycle.samples[10], cycle.inputSpeed));
    }

    void arrowScale_data() {
        QTest::addColumn<double>("largest");
        QTest::addColumn<double>("longest");
        QTest::addColumn<double>("scale");
        QTest::newRow("exactly one") << 1000.0 << 1000.0 << 1.0;
        QTest::newRow("a hair over one") << 1001.0 << 1000.0 << 2.0;
        QTest::newRow("up to five") << 4500.0 << 1000.0 << 5.0;
        QTest::newRow("the next decade") << 5500.0 << 1000.0 << 10.0;
        QTest::newRow("below one") << 13.0 << 1000.0 << 0.02;
        QTest::newRow("nothing to draw") << 0.0 << 1000.0 << 1.0;
        QTest::newRow("not a number") << double(NAN) << 1000.0 << 1.0;
    }
    void arrowScale() {
        QFETCH(double, largest);
        QFETCH(double, longest);
        QFETCH(double, scale);
        COMPARE_NEAR(analysis::arrowScale(largest, longest), scale, 1e-12 * scale);
    }

    // ------------------------------------------------------------------------- the overlay

    // Nothing is drawn over a screen until a box asks; the boxes a mechanism lacks the thing
    // for cannot be ticked, and the pantograph, with no curves, shows none.
    void offUntilAsked_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("arrows");
        QTest::addColumn<bool>("centres");
        QTest::newRow("crank-rocker") << "crank_roller_form" << true << true;
        QTest::newRow("crank-slider") << "crank_slider_form" << true << true;
        QTest::newRow("crank shaper") << "crank_shaper_form" << true << false;
        QTest::newRow("toggle press, per radian") << "toggle_form" << true << false;
        QTest::newRow("pantograph") << "pantograph_form" << false << false;
    }
    void offUntilAsked() {
        QFETCH(QString, form);
        QFETCH(bool, arrows);
        QFETCH(bool, centres);
        Form *f = open(qPrintable(form));
        AnalysisWindow *w = openWindow();
        QVERIFY(!f->findChild<MotionOverlay *>());
        QVERIFY(!w->overlay());
        QCOMPARE(box(w, "velocityArrows")->isVisibleTo(w), arrows);
        if (arrows) {
            QVERIFY(box(w, "velocityArrows")->isEnabled());
            QVERIFY(box(w, "accelerationArrows")->isEnabled());
            QCOMPARE(box(w, "instantCentres")->isEnabled(), centres);
            for (const char *name : {"velocityArrows", "accelerationArrows",
                                     "accelerationComponents", "instantCentres"})
                QVERIFY(!box(w, name)->isChecked());
        }
    }

    // The row the boxes stand in: widgets at their own sizes, left to right, on to a further
    // line where the next would cross the right edge, each centred on its line's height; the
    // row's height follows its width, its least width is its widest widget's.
    void flowRowWrapsWhereTheWidthRunsOut_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("lineOf"); // each widget's line, from 0
        QTest::addColumn<int>("height");
        QTest::newRow("room for all") << 600 << QList<int>{0, 0, 0, 0, 0} << 20;
        QTest::newRow("room for all, to the pixel") << 524 << QList<int>{0, 0, 0, 0, 0} << 20;
        QTest::newRow("a pixel short") << 523 << QList<int>{0, 0, 0, 0, 1} << 42;
        QTest::newRow("two a line") << 250 << QList<int>{0, 0, 1, 1, 2} << 64;
        // The caption alone on its line, which is only as high as it is.
        QTest::newRow("narrower than one") << 60 << QList<int>{0, 1, 2, 3, 4} << 102;
    }
    void flowRowWrapsWhereTheWidthRunsOut() {
        QFETCH(int, width);
        QFETCH(QList<int>, lineOf);
        QFETCH(int, height);
        QWidget holder;
        auto *row = new window::FlowRow(6, 2);
        holder.setLayout(row);
        // A caption lower than the boxes first, then four boxes of 100 x 20.
        std::vector<QWidget *> widgets;
        for (int i = 0; i < 5; ++i) {
            auto *w = new QWidget(&holder);
            w->setFixedSize(i == 0 ? QSize(100, 14) : QSize(100, 20));
            row->addWidget(w);
            widgets.push_back(w);
        }
        QCOMPARE(row->heightForWidth(width), height);
        QCOMPARE(row->minimumSize(), QSize(100, 20));
        row->setGeometry(QRect(0, 0, width, row->heightForWidth(width)));
        // A line is as high as its highest widget.
        const auto heightOf = [&](int line) {
            int h = 0;
            for (std::size_t i = 0; i < widgets.size(); ++i)
                if (lineOf[int(i)] == line)
                    h = std::max(h, widgets[i]->height());
            return h;
        };
        int x = 0, top = 0;
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const int line = lineOf[int(i)];
            if (i > 0 && line != lineOf[int(i) - 1]) {
                x = 0;
                top += heightOf(line - 1) + 2;
            }
            const QRect at = widgets[i]->geometry();
            QCOMPARE(at.size(), widgets[i]->size());
            QCOMPARE(at.left(), x);
            QCOMPARE(at.top(), top + (heightOf(line) - at.height()) / 2);
            x += 106;
        }
    }

    // Moved over the legend, the analysis window sends it to another corner, which it does not
    // cover; moved away again, the legend stays where it went.
    void legendStepsAsideForTheWindow() {
        open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        w->resize(w->minimumSizeHint().expandedTo(QSize(600, 300)));
        box(w, "velocityArrows")->setChecked(true);
        QCoreApplication::processEvents();
        MotionOverlay *overlay = w->overlay();
        QVERIFY(overlay && !overlay->legendBox().isNull());
        const auto legendOnScreen = [overlay] {
            const QRect box = overlay->legendBox();
            return QRect(overlay->mapToGlobal(box.topLeft()), box.size());
        };
        const QRect first = overlay->legendBox();
        w->move(legendOnScreen().center() - QPoint(w->width(), w->height()) / 2);
        QCoreApplication::processEvents();
        QVERIFY(w->frameGeometry().intersects(
            QRect(overlay->mapToGlobal(first.topLeft()), first.size())));
        QVERIFY(overlay->legendBox() != first);
        QVERIFY(!w->frameGeometry().intersects(legendOnScreen()));
        const QRect second = overlay->legendBox();
        w->move(w->pos() + QPoint(0, 1));
        QCoreApplication::processEvents();
        QCOMPARE(overlay->legendBox(), second);
        box(w, "velocityArrows")->setChecked(false);
    }

    // In the window, the boxes and their caption keep their whole width, inside the row, at the
    // window's least width and at its usual one.
    void boxesStayWholeInTheWindow_data() {
        QTest::addColumn<int>("width"); // 0: the window's least
        QTest::newRow("least width") << 0;
        QTest::newRow("usual width") << 1000;
    }
    void boxesStayWholeInTheWindow() {
        QFETCH(int, width);
        open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        w->resize(width ? width : w->minimumSizeHint().width(), 700);
        QCoreApplication::processEvents();
        QWidget *row = box(w, "velocityArrows")->parentWidget();
        QList<QWidget *> items{row->findChild<QLabel *>()};
        for (const char *name :
             {"velocityArrows", "accelerationArrows", "accelerationComponents", "instantCentres"})
            items << box(w, name);
        for (const QWidget *item : items) {
            const QRect at = item->geometry();
            QVERIFY2(at.width() >= item->sizeHint().width(), qPrintable(item->objectName()));
            QVERIFY2(at.right() < row->width(), qPrintable(item->objectName()));
        }
    }

    // Each arrow runs from its joint to the joint plus its vector over the scale, as the
    // sample there gives it, frame after frame as the screen ticks.
    void arrowsAreTheSamplesVectorsToScale_data() {
        QTest::addColumn<QString>("form");
        for (const char *form : kArrowScreens)
            QTest::newRow(form) << QString::fromLatin1(form);
    }
    void arrowsAreTheSamplesVectorsToScale() {
        QFETCH(QString, form);
        Form *f = open(qPrintable(form));
        AnalysisWindow *w = openWindow();
        box(w, "velocityArrows")->setChecked(true);
        box(w, "accelerationArrows")->setChecked(true);
        MotionOverlay *overlay = w->overlay();
        QVERIFY(overlay);
        const double omega = w->cycle()->inputSpeed != 0 ? w->cycle()->inputSpeed : 1;
        const double scaleV = overlay->velocityScale(), scaleA = overlay->accelerationScale();
        kit::MechanismInput *input = kit::inputOf(f);
        for (int frame = 0; frame < 4; ++frame) {
            if (control<QObject>(f, "Timer1"))
                tick(f, 3);
            else
                input->driveTo(std::get<double>(input->value()) + 0.2);
            const std::optional<analysis::Sample> s =
                analysis::sampleAt(*w->cycle(), std::get<double>(input->value()));
            QVERIFY(s);
            int velocities = 0, accelerations = 0;
            for (const MotionOverlay::Arrow &a : overlay->arrows()) {
                const bool velocity = a.kind == MotionOverlay::Kind::Velocity;
                if (!velocity && a.kind != MotionOverlay::Kind::Acceleration)
                    continue;
                (velocity ? velocities : accelerations) += 1;
                const kinematics::NamedJoint *joint = nullptr;
                for (const kinematics::NamedJoint &j : s->joints)
                    if (std::fabs(j.at.x.v - a.from.x()) < 1e-9 &&
                        std::fabs(j.at.y.v - a.from.y()) < 1e-9 &&
                        (j.at.x.d || j.at.y.d || j.at.x.dd || j.at.y.dd))
                        joint = &j;
                QVERIFY2(joint, qPrintable(a.label));
                const double k = velocity ? omega / scaleV : omega * omega / scaleA;
                const double dx = velocity ? joint->at.x.d : joint->at.x.dd;
                const double dy = velocity ? joint->at.y.d : joint->at.y.dd;
                COMPARE_NEAR(a.to.x() - a.from.x(), dx * k, 1e-6);
                COMPARE_NEAR(a.to.y() - a.from.y(), dy * k, 1e-6);
            }
            QVERIFY(velocities >= 2);
            QCOMPARE(accelerations, velocities);
            // The scale stays from frame to frame.
            QCOMPARE(overlay->velocityScale(), scaleV);
        }
    }

    // Turned the other way, the crank gives every joint the opposite velocity and the same
    // acceleration, at the same scales.
    void reversedDirection() {
        Form *f = open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        box(w, "velocityArrows")->setChecked(true);
        box(w, "accelerationArrows")->setChecked(true);
        MotionOverlay *overlay = w->overlay();
        kit::MechanismInput *input = kit::inputOf(f);
        input->driveTo(0.7);
        const std::vector<MotionOverlay::Arrow> forward = overlay->arrows();
        const double scaleV = overlay->velocityScale(), scaleA = overlay->accelerationScale();
        input->setDirection(-1);
        input->driveTo(0.7);
        const std::vector<MotionOverlay::Arrow> &back = overlay->arrows();
        QCOMPARE(back.size(), forward.size());
        QCOMPARE(overlay->velocityScale(), scaleV);
        QCOMPARE(overlay->accelerationScale(), scaleA);
        for (std::size_t i = 0; i < back.size(); ++i) {
            const double sign = back[i].kind == MotionOverlay::Kind::Velocity ? -1 : 1;
            const QPointF was = forward[i].to - forward[i].from, is = back[i].to - back[i].from;
            QVERIFY(std::hypot(was.x(), was.y()) > 1);
            COMPARE_NEAR(is.x(), sign * was.x(), 1e-6);
            COMPARE_NEAR(is.y(), sign * was.y(), 1e-6);
        }
    }

    // Over the whole cycle, dead and limit positions included, every arrow and every centre
    // is a finite point.
    void neverANaN_data() { arrowsAreTheSamplesVectorsToScale_data(); }
    void neverANaN() {
        QFETCH(QString, form);
        Form *f = open(qPrintable(form));
        AnalysisWindow *w = openWindow();
        turnAllOn(w);
        std::vector<double> inputs;
        for (const analysis::Sample &s : w->cycle()->samples)
            inputs.push_back(s.input);
        for (const analysis::Mark &m : w->cycle()->marks)
            inputs.push_back(m.input);
        kit::MechanismInput *input = kit::inputOf(f);
        for (const double at : inputs) {
            input->driveTo(at);
            for (const MotionOverlay::Arrow &a : w->overlay()->arrows())
                QVERIFY2(finite(a.from) && finite(a.to),
                         qPrintable(QStringLiteral("%1 at %2").arg(a.label).arg(at)));
            for (const MotionOverlay::CentreMark &c : w->overlay()->centreMarks())
                QVERIFY(finite(c.drawnAt) && (!c.at || finite(*c.at)));
        }
    }

    // A centre in the client area is marked on its place; one beyond it, or at infinity, by
    // an arrow at the edge towards it.
    void centresWhereTheSampleSays_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("crank-rocker") << "crank_roller_form";
        QTest::newRow("drag link") << "drag_link_form";
        QTest::newRow("crank-slider") << "crank_slider_form";
    }
    void centresWhereTheSampleSays() {
        QFETCH(QString, form);
        Form *f = open(qPrintable(form));
        AnalysisWindow *w = openWindow();
        box(w, "instantCentres")->setChecked(true);
        kit::MechanismInput *input = kit::inputOf(f);
        for (const double degrees : {20.0, 95.0, 200.0, 290.0}) {
            input->driveTo(degrees * kDegree);
            const analysis::Sample s =
                *analysis::sampleAt(*w->cycle(), std::get<double>(input->value()));
            MotionOverlay *overlay = w->overlay();
            const QRectF inside = QRectF(overlay->rect()).adjusted(14, 14, -14, -14);
            int finiteSeen = 0;
            for (const kinematics::InstantCentre &c : s.instantCentres) {
                int marks = 0;
                for (const MotionOverlay::CentreMark &m : overlay->centreMarks()) {
                    if (m.name != QString::fromStdString(c.name))
                        continue;
                    ++marks;
                    QCOMPARE(bool(m.at), bool(c.at));
                    if (!c.at) {
                        QVERIFY(m.onEdge);
                        continue;
                    }
                    ++finiteSeen;
                    const QPointF px =
                        f->toPixels(QPointF(c.at->x, c.at->y)) - QPointF(overlay->pos());
                    if (inside.contains(px)) {
                        QVERIFY(!m.onEdge);
                        COMPARE_NEAR(m.drawnAt.x(), px.x(), 1e-6);
                        COMPARE_NEAR(m.drawnAt.y(), px.y(), 1e-6);
                    } else {
                        // On the edge, on the way from the middle to the centre.
                        QVERIFY(m.onEdge);
                        const QPointF to = px - inside.center(), on = m.drawnAt - inside.center();
                        COMPARE_NEAR(to.x() * on.y() - to.y() * on.x(), 0,
                                     1e-6 * std::hypot(to.x(), to.y()));
                        QVERIFY(std::fabs(m.drawnAt.x() - inside.left()) < 1e-6 ||
                                std::fabs(m.drawnAt.x() - inside.right()) < 1e-6 ||
                                std::fabs(m.drawnAt.y() - inside.top()) < 1e-6 ||
                                std::fabs(m.drawnAt.y() - inside.bottom()) < 1e-6);
                    }
                }
                QCOMPARE(marks, c.at ? 1 : 2);
            }
            QVERIFY(finiteSeen >= 4);
        }
    }

    // Where centres meet, as at the crank-slider's dead positions (I24 on the crank pivot, I13
    // on the slider's pin), their names stand one under another beside the dot they share, none
    // written over another.
    void namesOfCentresThatMeetStandApart_data() {
        QTest::addColumn<double>("degrees");
        QTest::newRow("inner dead position") << 0.0;
        QTest::newRow("outer dead position") << 180.0;
        QTest::newRow("between") << 60.0;
    }
    void namesOfCentresThatMeetStandApart() {
        QFETCH(double, degrees);
        Form *f = open("crank_slider_form");
        AnalysisWindow *w = openWindow();
        box(w, "instantCentres")->setChecked(true);
        kit::inputOf(f)->driveTo(degrees * kDegree);
        const std::vector<MotionOverlay::CentreMark> marks = w->overlay()->centreMarks();
        int meeting = 0;
        for (std::size_t i = 0; i < marks.size(); ++i)
            for (std::size_t j = i + 1; j < marks.size(); ++j) {
                if (marks[i].onEdge || marks[j].onEdge)
                    continue;
                meeting += QLineF(marks[i].drawnAt, marks[j].drawnAt).length() < 1;
                QVERIFY2(!marks[i].label.intersects(marks[j].label),
                         qPrintable(marks[i].name + QLatin1Char(' ') + marks[j].name));
            }
        // The dead positions are the case: two pairs of centres there, none between.
        QCOMPARE(meeting, std::fmod(degrees, 180.0) == 0 ? 2 : 0);
        box(w, "instantCentres")->setChecked(false);
    }

    // A frame repaints where the marks were and now are, the overlay's own pixels and the
    // form's under them, and nothing else of the form.
    void repaintsOnlyWhereTheMarksWereAndAre_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("crank-rocker") << "crank_roller_form";
        QTest::newRow("crank shaper") << "crank_shaper_form";
    }
    void repaintsOnlyWhereTheMarksWereAndAre() {
        QFETCH(QString, form);
        Form *f = open(qPrintable(form));
        AnalysisWindow *w = openWindow();
        turnAllOn(w);
        MotionOverlay *overlay = w->overlay();
        // The crank at 0, where the marks of one frame and the next stand apart.
        kit::MechanismInput *input = kit::inputOf(f);
        input->driveTo(0.0);
        // The window's own first repaints (its buttons as it is activated) over with.
        for (int i = 0; i < 3; ++i)
            repaint(f);
        PaintRegions overlayPaints, formPaints;
        overlay->installEventFilter(&overlayPaints);
        f->installEventFilter(&formPaints);
        const QRegion before = overlay->drawnRegion();
        // The overlay moved on by itself, the screen standing still: what is repainted then is
        // the overlay's doing alone.
        overlay->showInput(std::get<double>(input->value()) + 0.1);
        const QRegion after = overlay->drawnRegion();
        // The old and new boxes, those close together repainted as one box over both: a little
        // more than the two, never much.
        const QRegion asked = overlay->lastRepaint();
        QVERIFY(((before + after) - asked).isEmpty());
        QVERIFY2(
            area(asked) <= area(before + after) * 5 / 4 + 64 * 64,
            qPrintable(QStringLiteral("%1 for %2").arg(area(asked)).arg(area(before + after))));
        repaint(f);
        QVERIFY(!overlayPaints.painted.isEmpty());
        for (const QRegion &painted :
             {overlayPaints.painted, formPaints.painted.translated(-overlay->pos())})
            QVERIFY2((painted - asked).isEmpty(),
                     qPrintable(QStringLiteral("painted beyond the marks: %1 pixels wide")
                                    .arg((painted - asked).boundingRect().width())));
        QVERIFY(before != after);
        // Far from the whole form.
        const QRect whole = overlay->rect();
        const qint64 painted = area(overlayPaints.painted);
        QVERIFY2(painted < qint64(whole.width()) * whole.height() / 3,
                 qPrintable(
                     QStringLiteral("%1 of %2").arg(painted).arg(whole.width() * whole.height())));
    }

    // Turned off, or with the window closed, the screen is pixel for pixel what it was.
    void offRestoresTheScreen_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("closeWindow");
        QTest::newRow("boxes off") << "crank_roller_form" << false;
        QTest::newRow("window closed") << "crank_slider_form" << true;
        QTest::newRow("quick-return, boxes off") << "whitworth_form" << false;
    }
    void offRestoresTheScreen() {
        QFETCH(QString, form);
        QFETCH(bool, closeWindow);
        Form *f = open(qPrintable(form));
        AnalysisWindow *w = openWindow();
        const QImage before = onScreen(f);
        turnAllOn(w);
        QVERIFY(!sameWithinAShade(onScreen(f), before));
        if (closeWindow) {
            w->close();
        } else {
            // The arrows' box last, so that its marks are the ones that go with the last box.
            for (const char *name : {"instantCentres", "accelerationComponents",
                                     "accelerationArrows", "velocityArrows"})
                box(w, name)->setChecked(false);
        }
        QVERIFY(sameWithinAShade(onScreen(f), before));
        if (closeWindow) {
            // Opened again, the boxes still ticked draw again.
            w = openWindow();
            QVERIFY(!sameWithinAShade(onScreen(f), before));
            for (QCheckBox *b : w->findChildren<QCheckBox *>())
                if (b->objectName() != u"textbookAngles")
                    b->setChecked(false);
        }
    }

    // Another screen shown, the marks go with the window to it.
    void followsTheScreen() {
        Form *rocker = open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        box(w, "velocityArrows")->setChecked(true);
        QVERIFY(rocker->findChild<MotionOverlay *>());
        navigation::unload(rocker);
        Form *shaper = open("crank_shaper_form");
        QCOMPARE(w->followed(), shaper);
        QVERIFY(w->overlay());
        QCOMPARE(w->overlay()->parentWidget(), shaper);
        bool sliding = false;
        for (const MotionOverlay::Arrow &a : w->overlay()->arrows())
            sliding |= a.kind == MotionOverlay::Kind::Sliding;
        QVERIFY(sliding);
    }
};

QTEST_MAIN(MotionOverlayTest)
#include "test_motion_overlay.moc"

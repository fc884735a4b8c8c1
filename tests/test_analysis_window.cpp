// The analysis window beside the screens: F1 opens and closes it and it follows the screen
// shown; its cursor follows every tick and drive; "相位" leaves markers; scrubbing, stepping
// and jumping drive the screen as its right button does; its exports are whole files or say why.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/angles.h"
#include "analysis/lengths.h"
#include "kinematics/geometry.h"
#include "kinematics/pace.h"
#include "kinematics/toggle.h"
#include "registry/registry.h"
#include "screen_support.h"
#include "screens/kit/crank_drive.h"
#include "screens/toggle_form.h"
#include "window/analysis_key.h"
#include "window/analysis_window.h"
#include "window/curves_view.h"
#include "window/design_panel.h"
#include "window/figures.h"
#include "window/motion_overlay.h"
#include "window/path_plot.h"
#include "window/worksheet.h"

#include <QAbstractButton>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QValueAxis>
#include <QWindow>
#include <cmath>
#include <numbers>

using namespace support;
using kinematics::withinTurn;
using window::AnalysisWindow;

namespace {

constexpr double kDegree = std::numbers::pi / 180;

const char *const kCrankScreens[] = {"crank_slider_form", "crank_roller_form", "drag_link_form",
                                     "crank_shaper_form", "whitworth_form"};

kit::CrankDrive *driveOf(const Form *form) {
    return form->findChild<kit::CrankDrive *>();
}

AnalysisWindow *openWindow() {
    if (!window::openAnalysisWindow())
        window::toggleAnalysisWindow();
    return window::openAnalysisWindow();
}

// Counts the paint events a widget is sent.
class PaintCount : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

int loadedForms() {
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const auto *form = qobject_cast<Form *>(w);
        count += form && !form->isUnloaded() ? 1 : 0;
    }
    return count;
}

bool textbook(const AnalysisWindow *w) {
    return w->curves()->angles() == window::Angles::Textbook;
}

// An input (radians, as the screen holds it) in degrees as the window gives it: the textbook's
// counter-clockwise angle or the screen's clockwise one, a crank's within [0, 360).
double shownDegrees(const AnalysisWindow *w, double input) {
    const double degrees = textbook(w) ? -input / kDegree : input / kDegree;
    return w->cycle()->input == "crank_angle" ? analysis::degreesInTurn(degrees) : degrees;
}

// A value with some decimals as the window must write it: rounded, and nought never signed.
QString written(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    if (text.toDouble() == 0 && text.startsWith(u'-'))
        text.remove(0, 1);
    return text;
}

// Where the cursor stands on every chart agrees with the input it was put at.
void checkCursorAt(AnalysisWindow *w, double input) {
    QVERIFY(w->cursorInput());
    QVERIFY(std::fabs(withinTurn(*w->cursorInput()) - withinTurn(input)) < 1e-9 ||
            std::fabs(*w->cursorInput() - input) < 1e-9);
    for (window::CurveChart *chart : w->curves()->charts()) {
        const QRect strip = chart->cursorStrip();
        QVERIFY(!strip.isEmpty());
        const auto series = chart->chart()->series();
        QVERIFY(!series.isEmpty());
        const double shown = shownDegrees(w, input);
        const QPointF at =
            chart->mapFromScene(chart->chart()->mapToPosition(QPointF(shown, 0), series.first()));
        QVERIFY2(
            std::fabs(strip.center().x() - at.x()) <= 3,
            qPrintable(
                QStringLiteral("cursor at x %1, input at %2").arg(strip.center().x()).arg(at.x())));
    }
    // Above the charts, every curve's value there, under its name.
    const std::optional<analysis::Sample> s = analysis::sampleAt(*w->cycle(), *w->cursorInput());
    QVERIFY(s);
    for (const window::Curve &curve : w->curves()->curves()) {
        // The toggle's factor is cut as its screen cuts it: leverFactorAsTheScreenSaysIt.
        if (curve.cut)
            continue;
        const QString shown =
            curve.symbol + QStringLiteral(" = ") + written(curve.value(*s), 3) +
            (curve.unit.isEmpty() || curve.unit == u"°" ? QString() : QStringLiteral(" ")) +
            curve.unit;
        QVERIFY2(w->readoutText().contains(shown),
                 qPrintable(QStringLiteral("%1 not in %2").arg(shown, w->readoutText())));
    }
}

// The screen's own controls in global pixels: its buttons, scroll bars and text boxes.
QList<QRect> controlsOf(const Form *form) {
    QList<QRect> boxes;
    for (const QWidget *child : form->findChildren<QWidget *>()) {
        if ((qobject_cast<const QAbstractButton *>(child) ||
             qobject_cast<const QAbstractSlider *>(child)) &&
            child->isVisibleTo(form))
            boxes.append(QRect(child->mapToGlobal(QPoint()), child->size()));
    }
    for (const framework::LabelControl *label : form->findChildren<framework::LabelControl *>()) {
        const QRectF twips = label->boundsTwips();
        const QRectF pixels(form->toPixels(twips.topLeft()), form->toPixels(twips.bottomRight()));
        boxes.append(pixels.toAlignedRect().translated(form->mapToGlobal(QPoint())));
    }
    return boxes;
}

// Where a widget of the window lies, in the window's own coordinates.
QRect inWindow(const QWidget *widget) {
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

} // namespace

class AnalysisWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { window::installAnalysisKey(); }
    void cleanup() {
        if (AnalysisWindow *w = window::openAnalysisWindow())
            w->close();
        closeAll();
    }

    void f1OpensFollowsAndCloses() {
        Form *main = open("MainForm");
        QTest::keyClick(main, Qt::Key_F1);
        AnalysisWindow *w = window::openAnalysisWindow();
        QVERIFY(w);
        QVERIFY(!w->cycle());
        QVERIFY(w->figuresText().contains(QStringLiteral("肘節機構")));
        // The overview is text alone, across the window.
        const auto *text = w->findChild<QTextBrowser *>();
        QVERIFY(text);
        w->layout()->activate();
        QVERIFY2(text->isVisible() && text->width() > w->width() * 8 / 10,
                 qPrintable(QStringLiteral("%1 of %2").arg(text->width()).arg(w->width())));
        QVERIFY(!w->curves()->isVisible());

        // Another screen shown: the window turns to it, and one form stays loaded.
        navigation::unload(main);
        Form *rocker = open("crank_roller_form");
        QCOMPARE(w->followed(), rocker);
        QVERIFY(w->cycle());
        QCOMPARE(w->cycle()->form, std::string("crank_roller_form"));
        QVERIFY(w->figuresText().contains(QStringLiteral("60.08°")));
        QCOMPARE(loadedForms(), 1);
        // Beside a mechanism the curves take most of the window.
        w->layout()->activate();
        QVERIFY(w->curves()->isVisible());
        QVERIFY(w->curves()->width() > text->width());

        // F1 in the window closes it and unloads nothing; F1 on the screen opens it again.
        QTest::keyClick(w, Qt::Key_F1);
        QVERIFY(!window::openAnalysisWindow());
        QCOMPARE(navigation::loaded(), rocker);
        QTest::keyClick(rocker, Qt::Key_F1);
        QVERIFY(window::openAnalysisWindow());
        QCOMPARE(window::openAnalysisWindow()->followed(), rocker);
        QCOMPARE(loadedForms(), 1);
    }

    // The stepping keys step wherever the keyboard is in the window, and on the screen it
    // follows, except in the screen's scroll bar, which the arrows move.
    void stepKeysWhereverTheKeyboardIs_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("degrees"); // NaN: a jump to a dead or limit position
        const int shift = Qt::ShiftModifier;
        QTest::newRow("a chart, →") << "chart" << int(Qt::Key_Right) << 0 << 1.0;
        QTest::newRow("a chart, Shift+→") << "chart" << int(Qt::Key_Right) << shift << 10.0;
        QTest::newRow("the figures, ←") << "figures" << int(Qt::Key_Left) << 0 << -1.0;
        QTest::newRow("the curves' scroll area, Shift+←")
            << "scroll" << int(Qt::Key_Left) << shift << -10.0;
        QTest::newRow("the values, Page Down")
            << "readout" << int(Qt::Key_PageDown) << 0 << double(NAN);
        QTest::newRow("the figures, Page Up")
            << "figures" << int(Qt::Key_PageUp) << 0 << double(NAN);
        QTest::newRow("the screen's run button, →") << "run" << int(Qt::Key_Right) << 0 << 1.0;
        QTest::newRow("the screen, Page Down")
            << "screen" << int(Qt::Key_PageDown) << 0 << double(NAN);
    }
    void stepKeysWhereverTheKeyboardIs() {
        QFETCH(QString, where);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(double, degrees);
        Form *form = open("crank_slider_form");
        AnalysisWindow *w = openWindow();
        kit::CrankDrive *drive = driveOf(form);
        drive->driveTo(0.3);
        QWidget *target = nullptr;
        if (where == u"chart")
            target = w->curves()->charts().front();
        else if (where == u"figures")
            target = w->findChild<QTextBrowser *>();
        else if (where == u"scroll")
            target = w->findChild<QScrollArea *>();
        else if (where == u"readout")
            target = w->findChild<QWidget *>(QStringLiteral("readout"));
        else if (where == u"run")
            target = control<framework::CommandButton>(form, "Command1");
        else
            target = form;
        QVERIFY(target);
        const double before = drive->angle();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (std::isnan(degrees)) {
            bool onMark = false;
            for (const analysis::Mark &m : w->cycle()->marks)
                onMark =
                    onMark || std::fabs(withinTurn(m.input) - withinTurn(drive->angle())) < 1e-9;
            QVERIFY2(onMark, qPrintable(QString::number(drive->angle())));
        } else {
            COMPARE_NEAR(drive->angle(), before + degrees * kDegree, 1e-12);
        }

        // The arrows in the screen's scroll bar are the scroll bar's own.
        auto *speed = control<framework::ScrollBarControl>(form, "HScroll1");
        const double now = drive->angle();
        QTest::keyClick(speed, Qt::Key_Right);
        QCOMPARE(drive->angle(), now);
    }

    // A tool window of the screen it explains, which the window system keeps above that screen,
    // and above the next screen shown as well.
    void keptAboveTheScreenItExplains() {
        Form *slider = open("crank_slider_form");
        AnalysisWindow *w = openWindow();
        QVERIFY(w->windowFlags().testFlag(Qt::Tool));
        QVERIFY(w->windowHandle());
        QCOMPARE(w->windowHandle()->transientParent(), slider->windowHandle());
        navigation::unload(slider);
        Form *shaper = open("crank_shaper_form");
        // The screen is mapped: only then does the window system know it as a parent.
        QTRY_COMPARE(w->windowHandle()->transientParent(), shaper->windowHandle());
        QCOMPARE(window::openAnalysisWindow(), w);
        QCOMPARE(w->followed(), shaper);
    }

    // F1 on a window out of view brings it forward; only a window in view closes.
    void f1BringsABuriedWindowForward() {
        Form *form = open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        w->showMinimized();
        QVERIFY(w->isMinimized());
        QTest::keyClick(form, Qt::Key_F1);
        QCOMPARE(window::openAnalysisWindow(), w);
        QVERIFY(!w->isMinimized());
        QTest::keyClick(form, Qt::Key_F1);
        QVERIFY(!window::openAnalysisWindow());
    }

    // On a maximised screen the window opens clear of the screen's buttons, scroll bars and
    // text boxes, wherever they stand.
    void placedClearOfTheScreensControls_data() {
        QTest::addColumn<QString>("name");
        for (const char *name : kCrankScreens)
            QTest::newRow(name) << QString::fromLatin1(name);
        QTest::newRow("toggle_form") << QStringLiteral("toggle_form");
        QTest::newRow("pantograph_form") << QStringLiteral("pantograph_form");
    }
    void placedClearOfTheScreensControls() {
        QFETCH(QString, name);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        Form *form = open(qPrintable(name), screen.size());
        form->move(screen.topLeft());
        AnalysisWindow *w = openWindow();
        const QRect frame = w->frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1, %2 x %3 on the screen")
                                                        .arg(frame.x())
                                                        .arg(frame.y())
                                                        .arg(frame.width())));
        for (const QRect &control : controlsOf(form))
            QVERIFY2(!frame.intersects(control),
                     qPrintable(QStringLiteral("the window (%1, %2, %3 x %4) covers (%5, %6)")
                                    .arg(frame.x())
                                    .arg(frame.y())
                                    .arg(frame.width())
                                    .arg(frame.height())
                                    .arg(control.x())
                                    .arg(control.y())));
        // Big enough to use: its least size, at the least.
        QVERIFY(w->width() >= w->minimumSizeHint().width());
        QVERIFY(w->height() >= w->minimumSizeHint().height());
    }

    // Where a person put the window, at the size they gave it, is where it opens again, on this
    // screen and on the next.
    void remembersWhereThePersonPutIt() {
        Form *form = open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        const QRect chosen(w->geometry().topLeft() + QPoint(-23, 17), w->size() - QSize(31, 29));
        w->setGeometry(chosen);
        QTest::keyClick(form, Qt::Key_F1);
        QVERIFY(!window::openAnalysisWindow());
        QTest::keyClick(form, Qt::Key_F1);
        QCOMPARE(window::openAnalysisWindow(), w);
        QCOMPARE(w->geometry(), chosen);
        navigation::unload(form);
        open("whitworth_form");
        QTRY_COMPARE(w->followed(), navigation::loaded());
        QCoreApplication::processEvents();
        QCOMPARE(w->geometry(), chosen);
    }

    // On a small screen everything fits: the window goes small enough, its buttons and status
    // line whole inside it, and the curves keep the room to be read, scrolling if need be.
    void everythingFitsOnASmallScreen() {
        open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        const QSize small(640, 440);
        w->resize(small);
        // A failed export's reason, long enough to take two lines.
        QVERIFY(!w->exportTo(QStringLiteral("/nonexistent/a folder that is not there/with a "
                                            "long name/curves.csv"),
                             window::ExportFormat::Csv));
        w->layout()->activate();
        QCOMPARE(w->size(), small);
        // Every tab's buttons, each tab shown in turn.
        auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("rightTabs"));
        QVERIFY(tabs);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            for (const QPushButton *button : w->findChildren<QPushButton *>())
                if (button->isVisibleTo(w))
                    QVERIFY2(
                        w->rect().contains(inWindow(button)),
                        qPrintable(QStringLiteral("%1 on tab %2").arg(button->text()).arg(tab)));
        }
        tabs->setCurrentIndex(0);
        auto *status = w->findChild<QLabel *>(QStringLiteral("status"));
        QVERIFY(status);
        QVERIFY(status->text().contains(QStringLiteral("nonexistent")));
        QVERIFY(w->rect().contains(inWindow(status)));
        QVERIFY2(status->height() >= status->heightForWidth(status->width()),
                 qPrintable(QStringLiteral("%1 of %2")
                                .arg(status->height())
                                .arg(status->heightForWidth(status->width()))));
        for (const window::CurveChart *chart : w->curves()->charts())
            QVERIFY(chart->height() >= chart->minimumHeight());
    }

    void cursorFollowsTicksAndDrives_data() {
        QTest::addColumn<QString>("name");
        for (const char *name : kCrankScreens)
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void cursorFollowsTicksAndDrives() {
        QFETCH(QString, name);
        Form *form = open(qPrintable(name));
        AnalysisWindow *w = openWindow();
        kit::CrankDrive *drive = driveOf(form);
        QVERIFY(drive);
        // Not yet moved, the crank stands as the screen lays it out.
        const std::optional<double> rest = qobject_cast<kit::MechanismScreen *>(form)->shownAngle();
        QVERIFY(rest);
        checkCursorAt(w, *rest);
        tick(form, 7);
        checkCursorAt(w, drive->angle());
        // A right-button drive to the far side of the crank's pivot.
        drag(form, kRightButton, {10, 10});
        checkCursorAt(w, drive->angle());
        QVERIFY(w->readoutText().contains(
            QStringLiteral(" = ") +
            written(std::fmod(std::round(shownDegrees(w, drive->angle()) * 10) / 10, 360), 1) +
            QStringLiteral("°")));
        // The values are written when the box is painted: a tick asks for that paint.
        auto *readout = w->findChild<QWidget *>(QStringLiteral("readout"));
        QVERIFY(readout);
        QCoreApplication::processEvents();
        PaintCount paints;
        readout->installEventFilter(&paints);
        tick(form, 1);
        QCoreApplication::sendPostedEvents(w, QEvent::UpdateRequest);
        readout->removeEventFilter(&paints);
        QVERIFY(paints.count > 0);
        // The charts laid out again at another size: the cursor goes where their plots now are.
        w->resize(w->width() * 3 / 2 + 37, w->height() * 5 / 4);
        QCoreApplication::processEvents();
        tick(form, 2);
        checkCursorAt(w, drive->angle());
    }

    // A screen not yet moved is drawn at the input it is laid out at, never at a tacit 0: the
    // cursor and the values stand there, every letter the screen draws lies on a joint of the
    // sample there, and a tick, a step or a jump from the window goes on from there.
    void restIsWhereTheScreenDraws() {
        for (const registry::Mechanism &m : registry::all()) {
            Form *form = open(m.form);
            AnalysisWindow *w = openWindow();
            kit::CrankDrive *drive = driveOf(form);
            if (!drive)
                continue;
            const std::optional<double> rest =
                qobject_cast<kit::MechanismScreen *>(form)->shownAngle();
            QVERIFY(rest);
            COMPARE_NEAR(*w->cursorInput(), *rest, 1e-12);
            const std::optional<analysis::Sample> s = analysis::sampleAt(*w->cycle(), *rest);
            QVERIFY(s);
            window::Worksheet sheet;
            sheet.cycle = &*w->cycle();
            sheet.form = form;
            int onJoints = 0;
            for (const window::Joint &drawn : sheet.joints()) {
                if (drawn.link)
                    continue;
                double nearest = INFINITY;
                for (const kinematics::NamedJoint &j : s->joints)
                    nearest = std::min(
                        nearest, std::hypot(drawn.at.x() - j.at.x.v, drawn.at.y() - j.at.y.v));
                // A drawn joint stands on the exact one, but for what the layout draws apart
                // from it: the crank-slider's rod ends at the block's edge, 128 twips short of
                // its pin, and the quick-returns' described bars miss their solve by some 60.
                // A crank drawn a few degrees away moves its pin further than that.
                QVERIFY2(nearest < 150, qPrintable(QStringLiteral("%1 %2 is %3 twips off")
                                                       .arg(QLatin1String(m.form), drawn.letter)
                                                       .arg(nearest)));
                ++onJoints;
            }
            QVERIFY(onJoints >= 3);
            // The velocity arrows start on the joints as drawn.
            w->findChild<QCheckBox *>(QStringLiteral("velocityArrows"))->setChecked(true);
            auto *overlay = form->findChild<window::MotionOverlay *>();
            QVERIFY(overlay);
            QVERIFY(!overlay->arrows().empty());
            for (const window::MotionOverlay::Arrow &arrow : overlay->arrows()) {
                double nearest = INFINITY;
                for (const kinematics::NamedJoint &j : s->joints)
                    nearest = std::min(
                        nearest, std::hypot(arrow.from.x() - j.at.x.v, arrow.from.y() - j.at.y.v));
                QVERIFY2(nearest < 1, qPrintable(arrow.label));
            }
            w->findChild<QCheckBox *>(QStringLiteral("velocityArrows"))->setChecked(false);
            w->tickBy(1);
            COMPARE_NEAR(drive->angle(), *rest + drive->step(), 1e-12);
            open(m.form);
            w = openWindow();
            QTest::keyClick(w, Qt::Key_Right);
            COMPARE_NEAR(withinTurn(*w->cursorInput()), withinTurn(*rest + kDegree), 1e-9);
        }
    }

    // Beside every crank screen a row under the step buttons shows the pace its crank turns at
    // and which way, sets either, and turns the crank a tick on or back as the timer would.
    void paceRowDrivesTheCrank_data() { cursorFollowsTicksAndDrives_data(); }
    void paceRowDrivesTheCrank() {
        QFETCH(QString, name);
        Form *form = open(qPrintable(name));
        AnalysisWindow *w = openWindow();
        kit::CrankDrive *drive = driveOf(form);
        QVERIFY(drive);
        auto *row = w->findChild<QWidget *>(QStringLiteral("paceRow"));
        auto *rpm = w->findChild<QDoubleSpinBox *>(QStringLiteral("rpm"));
        auto *direction = w->findChild<QComboBox *>(QStringLiteral("direction"));
        auto *back = w->findChild<QPushButton *>(QStringLiteral("tickBack"));
        auto *on = w->findChild<QPushButton *>(QStringLiteral("tickOn"));
        QVERIFY(row && rpm && direction && back && on);
        QVERIFY(row->isVisible());
        QVERIFY(w->rect().contains(inWindow(on)));
        // The crank-slider's crank stands still until its run button sets a speed, which a
        // pause keeps (and the wall clock's ticks stop).
        if (name == u"crank_slider_form") {
            QCOMPARE(rpm->text(), QStringLiteral("轉速 0 rpm"));
            QVERIFY(!on->isEnabled() && !back->isEnabled());
            click(form, "Command1");
            click(form, "Command1");
        }
        QVERIFY(on->isEnabled() && back->isEnabled());
        COMPARE_NEAR(rpm->value(), std::round(drive->pace() * 600 / (2 * std::numbers::pi)) / 10,
                     1e-9);
        QCOMPARE(direction->currentText(), QStringLiteral("順時針"));

        const int interval = drive->interval();
        rpm->setValue(12.5);
        const double step = 12.5 * 2 * std::numbers::pi / 60 * interval / 1000;
        COMPARE_NEAR(drive->step(), step, 1e-15);
        QCOMPARE(drive->interval(), interval);
        const double from = drive->angle();
        tick(form);
        COMPARE_NEAR(drive->angle(), from + step, 1e-12);

        QTest::keyClick(direction, Qt::Key_Down);
        QCOMPARE(direction->currentText(), QStringLiteral("逆時針"));
        QCOMPARE(drive->direction(), -1);
        COMPARE_NEAR(rpm->value(), 12.5, 1e-9);
        tick(form);
        COMPARE_NEAR(drive->angle(), from, 1e-12);
        // A tick back on a crank turned back is a tick the way its angle grows.
        QTest::mouseClick(back, Qt::LeftButton);
        COMPARE_NEAR(drive->angle(), from + step, 1e-12);
        QTest::mouseClick(on, Qt::LeftButton);
        COMPARE_NEAR(drive->angle(), from, 1e-12);
        checkCursorAt(w, drive->angle());

        // In the speed box the arrows and pages are the box's own: they step no crank.
        const double typedAt = drive->angle();
        QTest::keyClick(rpm, Qt::Key_Right);
        QTest::keyClick(rpm, Qt::Key_PageDown);
        COMPARE_NEAR(drive->angle(), typedAt, 0);
        COMPARE_NEAR(rpm->value(), 7.5, 1e-9);
        COMPARE_NEAR(drive->pace(), -7.5 * 2 * std::numbers::pi / 60, 1e-12);

        // Below its least the box takes the least, and so does the crank.
        rpm->setValue(0.04);
        COMPARE_NEAR(rpm->value(), 0.5, 1e-9);
        COMPARE_NEAR(drive->pace(), -0.5 * 2 * std::numbers::pi / 60, 1e-12);
    }

    // Levers and tracers go by hand: no pace to set.
    void noPaceRowForAHandInput() {
        for (const char *name : {"toggle_form", "pantograph_form"}) {
            open(name);
            AnalysisWindow *w = openWindow();
            auto *row = w->findChild<QWidget *>(QStringLiteral("paceRow"));
            QVERIFY(row);
            QVERIFY2(!row->isVisible(), name);
            closeAll();
        }
    }

    // The crank-slider's scroll bar and the pace row follow each other: the bar shows the
    // nearest whole rpm to a pace chosen in the window, which its Change then leaves exact,
    // keeps the direction chosen there, and every start runs at 4 rpm again.
    void crankSliderBarAndPaceRowAgree() {
        Form *form = open("crank_slider_form");
        AnalysisWindow *w = openWindow();
        kit::CrankDrive *drive = driveOf(form);
        auto *bar = control<framework::ScrollBarControl>(form, "HScroll1");
        auto *rpm = w->findChild<QDoubleSpinBox *>(QStringLiteral("rpm"));
        auto *direction = w->findChild<QComboBox *>(QStringLiteral("direction"));
        QVERIFY(drive && bar && rpm && direction);
        const auto label = [form] {
            return control(form, "Label1")->property("Caption").toString();
        };
        click(form, "Command1");
        COMPARE_NEAR(rpm->value(), 4, 1e-9);

        bar->setControlValue(10);
        COMPARE_NEAR(rpm->value(), 10, 1e-9);
        QCOMPARE(drive->step(), kinematics::pace::crankSliderStep(10));

        rpm->setValue(7.3);
        QCOMPARE(bar->value(), 7);
        QCOMPARE(label(), QStringLiteral("   7  rpm"));
        COMPARE_NEAR(drive->step(), 7.3 * 2 * std::numbers::pi / 60 / 10, 1e-15);

        QTest::keyClick(direction, Qt::Key_Down);
        bar->setControlValue(30);
        COMPARE_NEAR(rpm->value(), 30, 1e-9);
        QCOMPARE(direction->currentIndex(), 1);
        QCOMPARE(drive->step(), -kinematics::pace::crankSliderStep(30));

        bar->setControlValue(0);
        QCOMPARE(rpm->text(), QStringLiteral("轉速 0 rpm"));
        QCOMPARE(drive->pace(), 0.0);
        rpm->setValue(0.3);
        COMPARE_NEAR(rpm->value(), 0.5, 1e-9);
        QCOMPARE(bar->value(), 1);
        COMPARE_NEAR(drive->step(), -0.5 * 2 * std::numbers::pi / 60 / 10, 1e-15);
        // Between 3.5 and 4.5 rpm the bar stands at 4 already: a start sets its step anyway.
        rpm->setValue(3.8);
        QCOMPARE(bar->value(), 4);
        COMPARE_NEAR(drive->step(), -3.8 * 2 * std::numbers::pi / 60 / 10, 1e-15);
        click(form, "Command1");
        click(form, "Command1");
        QCOMPARE(bar->value(), 4);
        QCOMPARE(label(), QStringLiteral("   4  rpm"));
        QCOMPARE(drive->step(), -kinematics::pace::crankSliderStep(4));
        COMPARE_NEAR(rpm->value(), 4, 1e-9);
        QCOMPARE(direction->currentIndex(), 1);
    }

    // The velocities scale with the pace and the accelerations with its square; a crank turned
    // back gives velocities of the other sign and the same accelerations. The CSV has them too.
    void curvesFollowThePace_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("slider") << QStringLiteral("crank_slider_form");
        QTest::newRow("follower") << QStringLiteral("crank_roller_form");
    }
    void curvesFollowThePace() {
        QFETCH(QString, name);
        QVERIFY(open(qPrintable(name)));
        AnalysisWindow *w = openWindow();
        auto *rpm = w->findChild<QDoubleSpinBox *>(QStringLiteral("rpm"));
        auto *direction = w->findChild<QComboBox *>(QStringLiteral("direction"));
        QVERIFY(rpm && direction);
        w->scrubTo(1.0);
        const auto values = [w] {
            const analysis::Sample s = *analysis::sampleAt(*w->cycle(), *w->cursorInput());
            const std::vector<window::Curve> &curves = w->curves()->curves();
            return std::pair{curves[1].value(s), curves[2].value(s)};
        };
        rpm->setValue(10);
        COMPARE_NEAR(w->cycle()->inputSpeed, 10 * 2 * std::numbers::pi / 60, 1e-12);
        const auto [v10, a10] = values();
        QVERIFY(std::fabs(v10) > 1e-3 && std::fabs(a10) > 1e-3);
        rpm->setValue(20);
        const auto [v20, a20] = values();
        COMPARE_NEAR(v20, 2 * v10, 1e-9 * std::fabs(v10));
        COMPARE_NEAR(a20, 4 * a10, 1e-9 * std::fabs(a10));
        // From the slowest to the fastest, the accelerations' range grows 14,400 times.
        rpm->setValue(0.5);
        rpm->setValue(60);
        rpm->setValue(20);
        QTest::keyClick(direction, Qt::Key_Down);
        COMPARE_NEAR(w->cycle()->inputSpeed, -20 * 2 * std::numbers::pi / 60, 1e-12);
        const auto [back, backAcceleration] = values();
        COMPARE_NEAR(back, -v20, 1e-9 * std::fabs(v10));
        COMPARE_NEAR(backAcceleration, a20, 1e-9 * std::fabs(a10));
        checkCursorAt(w, *w->cursorInput());

        QString why;
        const QList<QByteArray> lines = w->exportBytes(window::ExportFormat::Csv, &why).split('\n');
        QVERIFY2(lines.size() > 2, qPrintable(why));
        const QList<QByteArray> header = lines[0].split(','), first = lines[1].split(',');
        const qsizetype d = header.indexOf(w->cycle()->angularOutput ? "d_output_rad_per_rad"
                                                                     : "d_output_twip_per_rad");
        const qsizetype v =
            header.indexOf(w->cycle()->angularOutput ? "velocity_rad_s" : "velocity_mm_s");
        QVERIFY(d > 0 && v > 0);
        const double perRadian =
            first[d].toDouble() * (w->cycle()->angularOutput ? 1 : analysis::kMillimetresPerTwip);
        COMPARE_NEAR(first[v].toDouble(), perRadian * w->cycle()->inputSpeed,
                     1e-6 * std::fabs(perRadian));
    }

    void phaseMarkersGoWithTheStamps() {
        Form *form = open("crank_shaper_form");
        AnalysisWindow *w = openWindow();
        tick(form, 3);
        emit control<framework::CommandButton>(form, "Command3")->Click();
        tick(form, 5);
        emit control<framework::CommandButton>(form, "Command3")->Click();
        QCOMPARE(w->markerCount(), 2);
        QCOMPARE(w->curves()->markerCount(), 2);
        // The screen opened again has no stamps, and the window no markers.
        navigation::unload(form);
        open("crank_shaper_form");
        QCOMPARE(w->markerCount(), 0);
    }

    // Scrubbing, stepping and jumping leave the screen as a right-button drive would, and the
    // next tick goes on from there.
    void scrubStepAndJumpDriveTheScreen() {
        Form *form = open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        kit::CrankDrive *drive = driveOf(form);
        w->scrubTo(1.25);
        QCOMPARE(withinTurn(drive->angle()), 1.25);
        checkCursorAt(w, 1.25);
        const Snapshot scrubbed = snapshot(form);
        // The same direction by the screen's own drive gives the same bars.
        drive->driveTo(drive->angle());
        QCOMPARE(snapshot(form), scrubbed);
        tick(form);
        COMPARE_NEAR(withinTurn(drive->angle()), 1.25 + drive->step(), 1e-12);

        const double before = drive->angle();
        QTest::keyClick(w, Qt::Key_Right);
        COMPARE_NEAR(drive->angle(), before + 1 * kDegree, 1e-12);
        QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier);
        COMPARE_NEAR(drive->angle(), before - 9 * kDegree, 1e-12);

        // Page Down lands on the next mark ahead; Page Up comes back to the one before.
        QTest::keyClick(w, Qt::Key_PageDown);
        const double landed = withinTurn(drive->angle());
        bool onMark = false;
        for (const analysis::Mark &m : w->cycle()->marks)
            onMark = onMark || std::fabs(withinTurn(m.input) - landed) < 1e-9;
        QVERIFY(onMark);
        QVERIFY(drive->angle() > before - 9 * kDegree);
        checkCursorAt(w, drive->angle());
    }

    void leverScrubAndStep() {
        Form *form = open("toggle_form");
        auto *press = qobject_cast<toggle_form *>(form);
        AnalysisWindow *w = openWindow();
        checkCursorAt(w, press->leverAngle());
        w->scrubTo(-0.3);
        COMPARE_NEAR(press->leverAngle(), -0.3, 1e-5);
        checkCursorAt(w, press->leverAngle());
        w->step(1);
        COMPARE_NEAR(press->leverAngle(), -0.3 + kDegree, 1e-5);
        // Steeper than the guard admits: the lever stays where it was.
        const double kept = press->leverAngle();
        w->scrubTo(-0.7);
        QCOMPARE(press->leverAngle(), kept);
        w->jump(1);
        QCOMPARE(press->leverAngle(), kinematics::toggle::kFlattestLever);
        QVERIFY(w->readoutText().contains(QStringLiteral("99.99")));
    }

    // ---------------------------------------------------------------- the charts and values

    void valuesAreAGridOfWholeNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        for (const char *name : {"crank_slider_form", "crank_roller_form", "drag_link_form",
                                 "whitworth_form", "toggle_form"})
            for (const int width : {640, 900, 1600})
                QTest::addRow("%s at %d", name, width) << QString::fromLatin1(name) << width;
    }
    // Every name, value and unit above the charts is written whole in a box of its own within
    // the values' box, none over another, and every curve's value is among them.
    void valuesAreAGridOfWholeNames() {
        QFETCH(QString, name);
        QFETCH(int, width);
        Form *form = open(qPrintable(name));
        AnalysisWindow *w = openWindow();
        w->resize(width, 760);
        QCoreApplication::processEvents();
        if (driveOf(form))
            tick(form, 3);
        const auto layout = w->readoutLayout();
        QVERIFY(layout.size() > 3);
        const QRect box = layout.back().second;
        auto *readout = w->findChild<QWidget *>(QStringLiteral("readout"));
        const QFontMetrics metrics(readout->font());
        for (qsizetype i = 0; i + 1 < layout.size(); ++i) {
            const auto &[text, place] = layout[i];
            const QString where = QStringLiteral("'%1' in (%2, %3, %4 x %5) of %6 x %7")
                                      .arg(text)
                                      .arg(place.x())
                                      .arg(place.y())
                                      .arg(place.width())
                                      .arg(place.height())
                                      .arg(box.width())
                                      .arg(box.height());
            QVERIFY2(box.contains(place) || text.isEmpty(), qPrintable(where));
            QVERIFY2(metrics.horizontalAdvance(text) <= place.width(), qPrintable(where));
            QVERIFY2(metrics.height() <= place.height(), qPrintable(where));
            for (qsizetype k = 0; k < i; ++k)
                QVERIFY2(!place.intersects(layout[k].second) || text.isEmpty() ||
                             layout[k].first.isEmpty(),
                         qPrintable(where + QStringLiteral(" over ") + layout[k].first));
        }
        for (const window::Curve &curve : w->curves()->curves())
            QVERIFY2(w->readoutText().contains(curve.symbol + QStringLiteral(" = ")),
                     qPrintable(curve.symbol + QStringLiteral(" not in ") + w->readoutText()));
    }

    void chartsShareOneInputAxis_data() {
        QTest::addColumn<QString>("name");
        for (const char *name : kCrankScreens)
            QTest::newRow(name) << QString::fromLatin1(name);
        QTest::newRow("toggle_form") << QStringLiteral("toggle_form");
    }
    // Every chart's plot spans the same x, so an input stands at one x in all; each names its
    // input axis; its plot is no smaller than its title and labels; its ticks are round values
    // a step apart with nought among them wherever the range crosses it, labelled as they are.
    void chartsShareOneInputAxis() {
        QFETCH(QString, name);
        open(qPrintable(name));
        AnalysisWindow *w = openWindow();
        w->resize(1000, 760);
        QCoreApplication::processEvents();
        const auto charts = w->curves()->charts();
        QVERIFY(charts.size() >= 3);
        std::optional<std::pair<double, double>> span;
        for (window::CurveChart *chart : charts) {
            const auto ticks = chart->inputTicks();
            QVERIFY(ticks.size() >= 3);
            const auto series = chart->chart()->series().first();
            const double left = chart
                                    ->mapFromScene(chart->chart()->mapToPosition(
                                        QPointF(ticks.front().first, 0), series))
                                    .x();
            const double right = chart
                                     ->mapFromScene(chart->chart()->mapToPosition(
                                         QPointF(ticks.back().first, 0), series))
                                     .x();
            if (!span)
                span = {left, right};
            QVERIFY2(std::fabs(left - span->first) < 0.5 && std::fabs(right - span->second) < 0.5,
                     qPrintable(QStringLiteral("%1: from %2 to %3, the first from %4 to %5")
                                    .arg(chart->title())
                                    .arg(left)
                                    .arg(right)
                                    .arg(span->first)
                                    .arg(span->second)));
            QVERIFY(chart->axisTitle().contains(QStringLiteral("θ")));
            QVERIFY(!chart->title().isEmpty());
            const QRectF plot = chart->chart()->plotArea();
            QVERIFY2(plot.height() >= chart->height() / 2.0,
                     qPrintable(QStringLiteral("%1: plot %2 of %3")
                                    .arg(chart->title())
                                    .arg(plot.height())
                                    .arg(chart->height())));
            for (const auto &axisTicks : {chart->valueTicks(), ticks}) {
                QVERIFY(axisTicks.size() >= 3);
                const double step = axisTicks[1].first - axisTicks[0].first;
                const double power = std::pow(10.0, std::floor(std::log10(step)));
                const double mantissa = step / power;
                QVERIFY2(std::fabs(mantissa - std::round(mantissa)) < 1e-9 &&
                             QList<double>({1, 2, 5, 6}).contains(std::round(mantissa)),
                         qPrintable(QString::number(step)));
                for (qsizetype i = 0; i < axisTicks.size(); ++i) {
                    const auto &[value, label] = axisTicks[i];
                    COMPARE_NEAR(value / step, std::round(value / step), 1e-9);
                    if (i > 0)
                        COMPARE_NEAR(value - axisTicks[i - 1].first, step, 1e-9 * step);
                    QVERIFY2(std::fabs(label.toDouble() - value) < 1e-9 * step, qPrintable(label));
                    QVERIFY2(!(label.startsWith(u'-') && label.toDouble() == 0), qPrintable(label));
                }
                if (axisTicks.front().first < 0 && axisTicks.back().first > 0) {
                    bool nought = false;
                    for (const auto &tick : axisTicks)
                        nought = nought || tick.second == QStringLiteral("0") ||
                                 tick.second.startsWith(QStringLiteral("0."));
                    QVERIFY(nought);
                }
            }
        }
    }

    // A crank that only rocks, on a reach through 0° (the crank-slider's crank of 70 mm on a
    // rod of 40): every angle the window writes lies in [0°, 360°), the axis's names and the
    // values above the curves alike, while the axis runs on unbroken over the reach.
    void aRockingCranksAnglesStayInTheTurn() {
        open("crank_slider_form");
        AnalysisWindow *w = openWindow();
        const kinematics::AnyDesign &design =
            registry::find(std::string_view("crank_slider_form"))->design;
        analysis::Lengths lengths = analysis::describedLengths(design);
        lengths.mm[*analysis::lengthIndex(design, "crank")] = 70;
        lengths.mm[*analysis::lengthIndex(design, "rod")] = 40;
        QVERIFY(w->design()->setLengths(lengths));
        QVERIFY(!kinematics::isWholeTurn(w->cycle()->inputFrom, w->cycle()->inputTo));
        QCoreApplication::processEvents();
        bool throughNought = false;
        for (window::CurveChart *chart : w->curves()->charts()) {
            const auto ticks = chart->inputTicks();
            for (qsizetype i = 1; i < ticks.size(); ++i)
                QVERIFY(ticks[i].first > ticks[i - 1].first);
            for (const auto &[at, name] : ticks) {
                QVERIFY2(name.toDouble() >= 0 && name.toDouble() < 360, qPrintable(name));
                throughNought = throughNought || at >= 360;
            }
        }
        QVERIFY(throughNought);
        static const QRegularExpression theta(QStringLiteral("θ = (-?[0-9.]+)"));
        for (const double at : {0.05, 0.5, 0.95}) {
            w->scrubTo(w->cycle()->inputFrom + at * (w->cycle()->inputTo - w->cycle()->inputFrom));
            const QRegularExpressionMatch shown = theta.match(w->readoutText());
            QVERIFY2(shown.hasMatch(), qPrintable(w->readoutText()));
            QVERIFY2(shown.captured(1).toDouble() >= 0 && shown.captured(1).toDouble() < 360,
                     qPrintable(w->readoutText()));
        }
    }

    // The drag-link's follower turns all the way round: its angle is drawn within one turn,
    // broken where it comes round, with no line down across the chart; every point lands
    // inside the plot.
    void aTurningOutputBreaksAtTheTurn() {
        open("drag_link_form");
        AnalysisWindow *w = openWindow();
        QCoreApplication::processEvents();
        window::CurveChart *chart = w->curves()->charts().front();
        QVERIFY(w->curves()->curves().front().wraps);
        QCOMPARE(chart->valueTicks().front().first, 0.0);
        QCOMPARE(chart->valueTicks().back().first, 360.0);
        const auto stretches = chart->stretches();
        QVERIFY(stretches.size() >= 2);
        const QRectF plot = chart->chart()->plotArea().adjusted(-0.5, -0.5, 0.5, 0.5);
        const auto series = chart->chart()->series().first();
        for (const QList<QPointF> &stretch : stretches) {
            for (qsizetype i = 0; i < stretch.size(); ++i) {
                const QPointF p = stretch[i];
                QVERIFY2(p.y() >= -1e-9 && p.y() <= 360 + 1e-9, qPrintable(QString::number(p.y())));
                QVERIFY(plot.contains(chart->chart()->mapToPosition(p, series)));
                if (i > 0) {
                    QVERIFY2(std::fabs(p.y() - stretch[i - 1].y()) < 30,
                             qPrintable(QStringLiteral("from %1 to %2 at %3")
                                            .arg(stretch[i - 1].y())
                                            .arg(p.y())
                                            .arg(p.x())));
                    QVERIFY(std::fabs(p.x() - stretch[i - 1].x()) < 5);
                }
            }
        }
    }

    // Angles as a textbook gives them, or as the screen holds them when the box is unticked:
    // the input, the follower's angle and its speed turn their sign, and the cursor and the
    // charts' axis go with them.
    void anglesFollowTheSwitch() {
        Form *form = open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        auto *box = w->findChild<QCheckBox *>(QStringLiteral("textbookAngles"));
        QVERIFY(box && box->isVisible() && box->isChecked());
        w->scrubTo(30 * kDegree);
        checkCursorAt(w, driveOf(form)->angle());
        QVERIFY2(w->readoutText().contains(QStringLiteral("θ = 330.0°")),
                 qPrintable(w->readoutText()));
        const analysis::Sample s = *analysis::sampleAt(*w->cycle(), 30 * kDegree);
        const double speed = w->cycle()->inputSpeed;
        QVERIFY(std::fabs(s.d_output * speed) > 0.01);
        QVERIFY(w->readoutText().contains(QStringLiteral("ω = ") + written(-s.d_output * speed, 3) +
                                          QStringLiteral(" ")));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QVERIFY(!box->isChecked());
        QCOMPARE(w->curves()->angles(), window::Angles::Screen);
        checkCursorAt(w, driveOf(form)->angle());
        QVERIFY2(w->readoutText().contains(QStringLiteral("θ = 30.0°")),
                 qPrintable(w->readoutText()));
        QVERIFY(w->readoutText().contains(QStringLiteral("ω = ") + written(s.d_output * speed, 3) +
                                          QStringLiteral(" ")));
        box->setChecked(true);
        QCOMPARE(w->curves()->angles(), window::Angles::Textbook);
    }

    // A lever's textbook angle is above the level and positive: its axis runs from nought up.
    void aLeversAxisRunsUpFromNought() {
        open("toggle_form");
        AnalysisWindow *w = openWindow();
        const auto ticks = w->curves()->charts().front()->inputTicks();
        QCOMPARE(ticks.front().first, 0.0);
        QVERIFY(ticks.back().first >= 28);
        w->findChild<QCheckBox *>(QStringLiteral("textbookAngles"))->setChecked(false);
        const auto screenTicks = w->curves()->charts().front()->inputTicks();
        QCOMPARE(screenTicks.back().first, 0.0);
        QVERIFY(screenTicks.front().first <= -28);
        w->findChild<QCheckBox *>(QStringLiteral("textbookAngles"))->setChecked(true);
    }

    // A phase marker on the cursor is still seen: its flag above the plot, in the stamp's
    // colour, where the cursor never goes.
    void aMarkerOnTheCursorStandsApart() {
        Form *form = open("crank_shaper_form");
        AnalysisWindow *w = openWindow();
        tick(form, 3);
        emit control<framework::CommandButton>(form, "Command3")->Click();
        QCOMPARE(w->markerCount(), 1);
        QCoreApplication::processEvents();
        const QColor stamp(0, 128, 0); // the crank's stamp, palette colour 2
        for (window::CurveChart *chart : w->curves()->charts()) {
            const QImage picture = chart->grab().toImage();
            const QRect strip = chart->cursorStrip();
            const QPointF top =
                chart->mapFromScene(chart->chart()->plotArea().topLeft()) + QPointF(0, -4);
            const QColor flag = picture.pixelColor(strip.center().x(), int(top.y()));
            QVERIFY2(std::abs(flag.red() - stamp.red()) < 40 &&
                         std::abs(flag.green() - stamp.green()) < 40 &&
                         std::abs(flag.blue() - stamp.blue()) < 40,
                     qPrintable(flag.name()));
        }
    }

    // On the screen each chart's curve is drawn onto its picture's pixels, not with the pen an
    // exported drawing uses: both lay the same ink in the same places of the plot. A curve moved,
    // scaled by the pixel ratio twice, cut by a wrong clip or thinner would differ in one or
    // the other.
    void curvesOnScreenAsThePenDrawsThem_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("crank-rocker") << QStringLiteral("crank_roller_form");
        QTest::newRow("toggle's asymptote") << QStringLiteral("toggle_form");
    }
    void curvesOnScreenAsThePenDrawsThem() {
        QFETCH(QString, screen);
        open(qPrintable(screen));
        AnalysisWindow *w = openWindow();
        QCoreApplication::processEvents();
        for (window::CurveChart *chart : w->curves()->charts()) {
            const QImage shown =
                chart->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QImage drawn(shown.size(), QImage::Format_RGB32);
            drawn.setDevicePixelRatio(shown.devicePixelRatio());
            drawn.fill(Qt::white);
            {
                QPainter painter(&drawn);
                chart->render(&painter, QRectF(QPointF(), chart->viewport()->size()),
                              chart->viewport()->rect());
            }
            // Ink: how far a pixel is from grey, the curves' colours against the grid and text.
            const QRect plot = chart->mapFromScene(chart->chart()->plotArea())
                                   .boundingRect()
                                   .adjusted(2, 2, -2, -2);
            const auto ink = [](QRgb p) {
                return std::max({qRed(p), qGreen(p), qBlue(p)}) -
                       std::min({qRed(p), qGreen(p), qBlue(p)});
            };
            double inkShown = 0, inkDrawn = 0, apart = 0;
            const double ratio = shown.devicePixelRatio();
            for (int y = int(plot.top() * ratio); y < int(plot.bottom() * ratio); ++y)
                for (int x = int(plot.left() * ratio); x < int(plot.right() * ratio); ++x) {
                    const int a = ink(shown.pixel(x, y)), b = ink(drawn.pixel(x, y));
                    inkShown += a;
                    inkDrawn += b;
                    apart += std::abs(a - b);
                }
            QVERIFY(inkDrawn > 0);
            QVERIFY2(std::abs(inkShown / inkDrawn - 1) < 0.15 && apart / inkDrawn < 0.5,
                     qPrintable(QStringLiteral("%1: ink %2 against %3, apart %4")
                                    .arg(chart->title())
                                    .arg(inkShown)
                                    .arg(inkDrawn)
                                    .arg(apart)));
        }
    }

    // The toggle's factor reads in the window as on the screen's own label, which cuts it to
    // hundredths: 99.99 beside 99.99, never 100.00.
    void leverFactorAsTheScreenSaysIt_data() {
        QTest::addColumn<double>("lever");
        QTest::newRow("flattest") << kinematics::toggle::kFlattestLever;
        QTest::newRow("steep") << -0.45;
        QTest::newRow("between") << -0.2;
    }
    void leverFactorAsTheScreenSaysIt() {
        QFETCH(double, lever);
        Form *form = open("toggle_form");
        auto *press = qobject_cast<toggle_form *>(form);
        AnalysisWindow *w = openWindow();
        press->pointLeverAt(lever);
        const QString label =
            form->findChild<QObject *>(QStringLiteral("Label2"))->property("Caption").toString();
        const QString text = w->readoutText();
        const QString name = QStringLiteral("1/tan θ = ");
        const qsizetype at = text.indexOf(name);
        QVERIFY2(at >= 0, qPrintable(text));
        const QString shown = text.mid(at + name.size()).section(u' ', 0, 0);
        QVERIFY2(shown.toDouble() == label.trimmed().toDouble(),
                 qPrintable(shown + QStringLiteral(" beside ") + label));
        const double most = analysis::figure(*w->cycle(), "factor_max");
        QVERIFY(w->figuresText().contains(QString::number(std::floor(most * 100) / 100, 'f', 2)));
    }

    // The pantograph's paths keep a millimetre as long across as down, in strong colours; its
    // centre is given in millimetres.
    void pantographPathsAtOneScale() {
        Form *form = open("pantograph_form");
        AnalysisWindow *w = openWindow();
        w->resize(1000, 760);
        QCoreApplication::processEvents();
        window::PathPlot *plot = w->paths();
        QVERIFY(plot->isVisible());
        const QRectF area = plot->chart()->plotArea();
        const double across = area.width() / (plot->xAxis()->max() - plot->xAxis()->min());
        const double down = area.height() / (plot->yAxis()->max() - plot->yAxis()->min());
        COMPARE_NEAR(across / down, 1.0, 0.01);
        for (const QScatterSeries *s : {plot->tracer(), plot->pen()}) {
            QVERIFY2(s->color().hsvSaturation() >= 200 && s->color().value() <= 220,
                     qPrintable(s->color().name()));
            QCOMPARE(s->borderColor(), s->color());
        }
        QVERIFY(w->figuresText().contains(QStringLiteral(") mm")));
        QVERIFY(!w->figuresText().contains(QStringLiteral("twip")));
        // A square traced lands as a square.
        const QPointF o(1920, 3240);
        dragAlong(form, kRightButton, {8200, 100},
                  {o + QPointF(4000, 600), o + QPointF(5000, 600), o + QPointF(5000, 1600)});
        QVERIFY(plot->tracer()->count() >= 3);
        const auto points = plot->tracer()->points();
        const QPointF a = plot->chart()->mapToPosition(points[points.size() - 3], plot->tracer());
        const QPointF b = plot->chart()->mapToPosition(points[points.size() - 2], plot->tracer());
        const QPointF c = plot->chart()->mapToPosition(points[points.size() - 1], plot->tracer());
        COMPARE_NEAR(std::hypot(b.x() - a.x(), b.y() - a.y()) /
                         std::hypot(c.x() - b.x(), c.y() - b.y()),
                     1.0, 0.02);
    }

    // Nought is written without a sign however small the negative value it rounds from.
    void noughtHasNoSign() {
        QCOMPARE(window::numberText(-0.0004, 3), QStringLiteral("0.000"));
        QCOMPARE(window::numberText(-1e-17, 2), QStringLiteral("0.00"));
        QCOMPARE(window::numberText(-0.0006, 3), QStringLiteral("-0.001"));
        QCOMPARE(window::numberText(-0.0, 1), QStringLiteral("0.0"));
    }

    void pantographShowsThePathAndItsScale() {
        Form *form = open("pantograph_form");
        AnalysisWindow *w = openWindow();
        QVERIFY(w->figuresText().contains(QStringLiteral("0.4123")));
        const QPointF o(1920, 3240);
        dragAlong(form, kRightButton, {8200, 100},
                  {o + QPointF(4000, 600), o + QPointF(4200, 900), o + QPointF(4400, 300)});
        QVERIFY2(w->readoutText().contains(QStringLiteral("OQ ÷ OP = 0.4123")),
                 qPrintable(w->readoutText()));
    }

    // The pantograph's CSV holds every point traced, pointer and pen in millimetres as drawn,
    // and each pen point is the pointer's reduced about the fixed pivot O at the copy's scale.
    void pantographCsvHoldsTheTrace() {
        Form *form = open("pantograph_form");
        AnalysisWindow *w = openWindow();
        QSignalSpy traced(form, SIGNAL(traced(double, double, double, double)));
        const QPointF o(1920, 3240);
        dragAlong(form, kRightButton, {8200, 100},
                  {o + QPointF(4000, 600), o + QPointF(4200, 900), o + QPointF(4400, 300)});
        QVERIFY(traced.size() >= 3);
        QString why;
        const QStringList lines = QString::fromUtf8(w->exportBytes(window::ExportFormat::Csv, &why))
                                      .split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("pointer_x_mm,pointer_y_mm,pen_x_mm,pen_y_mm"));
        QCOMPARE(lines.size(), 1 + traced.size());
        const double mm = 25.4 / 1440;
        const QPointF pivot = o * mm;
        for (qsizetype i = 0; i < traced.size(); ++i) {
            const QStringList row = lines[i + 1].split(u',');
            QCOMPARE(row.size(), 4);
            const QPointF p(row[0].toDouble(), row[1].toDouble()),
                q(row[2].toDouble(), row[3].toDouble());
            COMPARE_NEAR(p.x(), traced[i][0].toDouble() * mm, 1e-9);
            COMPARE_NEAR(p.y(), traced[i][1].toDouble() * mm, 1e-9);
            COMPARE_NEAR(q.x(), traced[i][2].toDouble() * mm, 1e-9);
            COMPARE_NEAR(q.y(), traced[i][3].toDouble() * mm, 1e-9);
            // Q = O + k (P - O), k = OB / AP, to within a twip.
            const QPointF reduced = pivot + 2040 / std::hypot(4560.0, 1920.0) * (p - pivot);
            COMPARE_NEAR(support::distance(q, reduced), 0, mm);
        }
    }

    void exportsAreWholeFilesOrSayWhy_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("starts");
        QTest::newRow("csv") << "csv" << QByteArray("input_deg,input_rad,output_twip,");
        QTest::newRow("svg") << "svg" << QByteArray("<?xml");
        QTest::newRow("png") << "png" << QByteArray("\x89PNG");
        QTest::newRow("pdf") << "pdf" << QByteArray("%PDF");
        QTest::newRow("gif") << "gif" << QByteArray("GIF89a");
    }
    void exportsAreWholeFilesOrSayWhy() {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, starts);
        open("whitworth_form");
        AnalysisWindow *w = openWindow();
        const window::ExportFormat format = *window::formatForSuffix(suffix);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("whitworth.") + suffix);
        QVERIFY(w->exportTo(path, format));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(starts));
        QVERIFY(w->statusText().contains(QDir::toNativeSeparators(path)));

        // Into a folder that is a file: nothing written, and the window says where and why.
        const QString blocked = path + QStringLiteral("/inside.") + suffix;
        QVERIFY(!w->exportTo(blocked, format));
        QVERIFY(w->statusText().contains(QDir::toNativeSeparators(blocked)));
        QVERIFY(w->statusText().size() > QDir::toNativeSeparators(blocked).size() + 8);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 1);
    }

    // The keys and buttons ask where, through the file dialog, and write what they name there;
    // a name without a suffix takes the kind the dialog offered first.
    void keysAndButtonsAskWhereAndWrite_data() {
        QTest::addColumn<QString>("trigger"); // a key sequence, or a button's caption
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("starts");
        QTest::newRow("Ctrl+S") << "Ctrl+S"
                                << "samples" << QByteArray("input_deg,input_rad,output_twip,");
        QTest::newRow("Ctrl+S, as a picture") << "Ctrl+S"
                                              << "curves.png" << QByteArray("\x89PNG");
        QTest::newRow("Ctrl+S, as a drawing") << "Ctrl+S"
                                              << "curves.svg" << QByteArray("<?xml");
        QTest::newRow("Ctrl+P") << "Ctrl+P"
                                << "worksheet" << QByteArray("%PDF");
        QTest::newRow("GIF button") << "GIF 動畫…"
                                    << "cycle" << QByteArray("GIF89a");
    }
    void keysAndButtonsAskWhereAndWrite() {
        QFETCH(QString, trigger);
        QFETCH(QString, name);
        QFETCH(QByteArray, starts);
        open("crank_slider_form");
        AnalysisWindow *w = openWindow();
        QTemporaryDir dir;
        QString asked;
        // The dialog runs its own loop; a timer inside that loop answers it once it shows.
        QTimer answer;
        connect(&answer, &QTimer::timeout, w, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answer.stop();
            asked = dialog->selectedFiles().value(0);
            dialog->selectFile(dir.filePath(name));
            static_cast<QDialog *>(dialog)->accept(); // as the Save button does
        });
        answer.start(0);
        bool triggered = false;
        for (QShortcut *shortcut : w->findChildren<QShortcut *>()) {
            if (shortcut->key() == QKeySequence(trigger)) {
                emit shortcut->activated();
                triggered = true;
            }
        }
        for (QPushButton *button : w->findChildren<QPushButton *>()) {
            if (button->text() == trigger) {
                button->click();
                triggered = true;
            }
        }
        QVERIFY(triggered);
        QVERIFY2(!asked.isEmpty(), "no file dialog");
        const QStringList written = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(written.size(), 1);
        QVERIFY(written.first().startsWith(name));
        QFile file(dir.filePath(written.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(starts));
    }

    // Ctrl+S starts on the samples, as README and the buttons' tips say, and offers the
    // curves' two pictures and the mechanism's in the same dialog, whose title names all three
    // formats.
    void ctrlSStartsOnTheSamples() {
        open("crank_slider_form");
        AnalysisWindow *w = openWindow();
        QString title, selected;
        QStringList offered;
        QTimer answer;
        connect(&answer, &QTimer::timeout, w, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answer.stop();
            title = dialog->windowTitle();
            selected = dialog->selectedNameFilter();
            offered = dialog->nameFilters();
            dialog->reject();
        });
        answer.start(0);
        for (QShortcut *shortcut : w->findChildren<QShortcut *>()) {
            if (shortcut->key() == QKeySequence::Save)
                emit shortcut->activated();
        }
        QVERIFY2(selected.contains(QStringLiteral("*.csv")), qPrintable(selected));
        // The samples, the curves' two pictures and the mechanism's two.
        QCOMPARE(offered.size(), 5);
        QVERIFY(offered.join(u';').contains(QStringLiteral("*.svg")) &&
                offered.join(u';').contains(QStringLiteral("*.png")));
        QCOMPARE(offered.filter(QStringLiteral("機構圖")).size(), 2);
        for (const char *kind : {"CSV", "SVG", "PNG"})
            QVERIFY2(title.contains(QLatin1String(kind)), qPrintable(title));
        for (QPushButton *button : w->findChildren<QPushButton *>()) {
            if (button->text().contains(QStringLiteral("CSV")))
                QVERIFY2(button->toolTip().contains(QStringLiteral("Ctrl+S")) &&
                             button->toolTip().contains(QStringLiteral("CSV")),
                         qPrintable(button->toolTip()));
        }
    }

    // Ending the program closes the window with it, leaving the loaded screen to the program.
    void endingTheProgramClosesTheWindow() {
        Form *form = open("crank_shaper_form");
        openWindow();
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        QVERIFY(!window::openAnalysisWindow());
        QCOMPARE(navigation::loaded(), form);
    }

    // The window's film of a screen whose design the design tab changed shows the changed
    // design; given back the described design, the described film again.
    void filmOfAChangedDesign() {
        open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        const kinematics::AnyDesign &design =
            registry::find(std::string_view("crank_roller_form"))->design;
        const analysis::Lengths described = analysis::describedLengths(design);
        window::ExportChoice choice;
        choice.picture = window::Picture::Mechanism;
        QString why;
        const QByteArray before = w->exportBytes(window::ExportFormat::Gif, choice, &why);
        analysis::Lengths longer = described;
        longer.mm[2] += 5;
        QVERIFY(w->design()->setLengths(longer));
        const QByteArray changed = w->exportBytes(window::ExportFormat::Gif, choice, &why);
        QVERIFY(w->design()->setLengths(described));
        QVERIFY2(!before.isEmpty() && !changed.isEmpty(), qPrintable(why));
        QVERIFY(changed != before);
        QCOMPARE(w->exportBytes(window::ExportFormat::Gif, choice, &why), before);
    }

    void nothingToExportBesideTheMainScreen() {
        open("MainForm");
        AnalysisWindow *w = openWindow();
        QString why;
        QVERIFY(w->exportBytes(window::ExportFormat::Csv, &why).isEmpty());
        QVERIFY(!why.isEmpty());
    }
};

QTEST_MAIN(AnalysisWindowTest)
#include "test_analysis_window.moc"

// The analysis window beside the screens: F1 opens and closes it and it follows the screen
// shown; its cursor follows every tick and drive; "相位" leaves markers; scrubbing, stepping
// and jumping drive the screen as its right button does; its exports are whole files or say why.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/angles.h"
#include "framework/crank_drive.h"
#include "kinematics/toggle.h"
#include "screen_support.h"
#include "screens/toggle_form.h"
#include "window/analysis_key.h"
#include "window/analysis_window.h"
#include "window/curves_view.h"

#include <QAbstractButton>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <numbers>

using namespace support;
using window::AnalysisWindow;

namespace {

constexpr double kDegree = std::numbers::pi / 180;

const char *const kCrankScreens[] = {"crank_slider_form", "crank_roller_form", "drag_link_form",
                                     "crank_shaper_form", "whitworth_form"};

// The angle taken round into one turn from zero.
double inTurn(double angle) {
    const double turn = 2 * std::numbers::pi;
    return std::fmod(std::fmod(angle, turn) + turn, turn);
}

framework::CrankDrive *driveOf(const Form *form) {
    return form->findChild<framework::CrankDrive *>();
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
    QVERIFY(std::fabs(inTurn(*w->cursorInput()) - inTurn(input)) < 1e-9 ||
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
        framework::CrankDrive *drive = driveOf(form);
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
                onMark = onMark || std::fabs(inTurn(m.input) - inTurn(drive->angle())) < 1e-9;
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
        for (const QPushButton *button : w->findChildren<QPushButton *>())
            QVERIFY2(w->rect().contains(inWindow(button)), qPrintable(button->text()));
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
        framework::CrankDrive *drive = driveOf(form);
        QVERIFY(drive);
        checkCursorAt(w, drive->angle());
        tick(form, 7);
        checkCursorAt(w, drive->angle());
        // A right-button drive to the far side of the crank's pivot.
        drag(form, 2, {10, 10});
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
        framework::CrankDrive *drive = driveOf(form);
        w->scrubTo(1.25);
        QCOMPARE(inTurn(drive->angle()), 1.25);
        checkCursorAt(w, 1.25);
        const Snapshot scrubbed = snapshot(form);
        // The same direction by the screen's own drive gives the same bars.
        drive->driveTo(drive->angle());
        QCOMPARE(snapshot(form), scrubbed);
        tick(form);
        COMPARE_NEAR(inTurn(drive->angle()), 1.25 + drive->step(), 1e-12);

        const double before = drive->angle();
        QTest::keyClick(w, Qt::Key_Right);
        COMPARE_NEAR(drive->angle(), before + 1 * kDegree, 1e-12);
        QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier);
        COMPARE_NEAR(drive->angle(), before - 9 * kDegree, 1e-12);

        // Page Down lands on the next mark ahead; Page Up comes back to the one before.
        QTest::keyClick(w, Qt::Key_PageDown);
        const double landed = inTurn(drive->angle());
        bool onMark = false;
        for (const analysis::Mark &m : w->cycle()->marks)
            onMark = onMark || std::fabs(inTurn(m.input) - landed) < 1e-9;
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

    void pantographShowsThePathAndItsScale() {
        Form *form = open("pantograph_form");
        AnalysisWindow *w = openWindow();
        QVERIFY(w->figuresText().contains(QStringLiteral("0.4123")));
        const QPointF o(1920, 3240);
        dragAlong(form, 2, {8200, 100},
                  {o + QPointF(4000, 600), o + QPointF(4200, 900), o + QPointF(4400, 300)});
        QVERIFY2(w->readoutText().contains(QStringLiteral("OQ ÷ OP = 0.4123")),
                 qPrintable(w->readoutText()));
    }

    // The pantograph's CSV holds every point traced, pointer and pen in millimetres as drawn,
    // and each pen point is the pointer's reduced about the fixed pivot O at the copy's scale.
    void pantographCsvHoldsTheTrace() {
        Form *form = open("pantograph_form");
        AnalysisWindow *w = openWindow();
        QSignalSpy traced(form, SIGNAL(Traced(double, double, double, double)));
        const QPointF o(1920, 3240);
        dragAlong(form, 2, {8200, 100},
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
    // curves' two pictures in the same dialog, whose title names all three.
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
        QCOMPARE(offered.size(), 3);
        QVERIFY(offered.join(u';').contains(QStringLiteral("*.svg")) &&
                offered.join(u';').contains(QStringLiteral("*.png")));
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

// The analysis window's design tab: a length changed there lays the screen and the analysis out
// anew; a design that cannot be assembled is refused beside its field and the last good one
// stays; changes undo and redo; 還原 gives back the described design, figures and captions; a
// changed design stays with its mechanism across screens; left alone, the tab changes nothing.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/angles.h"
#include "analysis/design_file.h"
#include "analysis/lengths.h"
#include "registry/registry.h"
#include "screen_support.h"
#include "window/analysis_key.h"
#include "window/analysis_window.h"
#include "window/design_handles.h"
#include "window/design_panel.h"
#include "window/figures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <cmath>

using namespace support;
using window::AnalysisWindow;
using window::DesignPanel;

namespace {

AnalysisWindow *openWindow() {
    if (!window::openAnalysisWindow())
        window::toggleAnalysisWindow();
    return window::openAnalysisWindow();
}

const kinematics::AnyDesign &designOf(const char *form) {
    return registry::find(std::string_view(form))->design;
}

int indexOf(const char *form, const char *name) {
    return int(*analysis::lengthIndex(designOf(form), name));
}

// The cycle the window is to show for a design: the mechanism's analysis of its layout.
analysis::Cycle cycleWith(const char *form, const analysis::Lengths &lengths) {
    return analysis::analyse(analysis::layoutWith(designOf(form), lengths), 1);
}

// The same figures, number for number and text for text.
bool sameFigures(const analysis::Cycle &a, const analysis::Cycle &b) {
    if (a.summary.size() != b.summary.size())
        return false;
    for (std::size_t i = 0; i < a.summary.size(); ++i)
        if (a.summary[i].key != b.summary[i].key || a.summary[i].value != b.summary[i].value)
            return false;
    return true;
}

// The design tab opened, as a click on it does: its fields are built then.
DesignPanel *openDesignTab(AnalysisWindow *w) {
    w->findChild<QTabWidget *>(QStringLiteral("rightTabs"))
        ->setCurrentWidget(w->findChild<QWidget *>(QStringLiteral("designTab")));
    return w->design();
}

QDoubleSpinBox *field(const AnalysisWindow *w, const char *name) {
    return w->design()->findChild<QDoubleSpinBox *>(QStringLiteral("length_") +
                                                    QLatin1String(name));
}

// The line under a field that says why its value was refused.
const QLabel *refusalLine(const DesignPanel *panel) {
    for (const QLabel *label : panel->findChildren<QLabel *>())
        if (label->isVisibleTo(panel) && label->objectName().startsWith(QStringLiteral("why_")))
            return label;
    return nullptr;
}
QString shownRefusal(const DesignPanel *panel) {
    const QLabel *line = refusalLine(panel);
    return line ? line->text() : QString();
}
// The name of the field the refusal stands under.
QString refusedField(const DesignPanel *panel) {
    const QLabel *line = refusalLine(panel);
    return line ? line->objectName().mid(int(qstrlen("why_"))) : QString();
}

// Whether the tab's undo and redo buttons can be pressed.
bool canPress(const DesignPanel *panel, const char *button) {
    return panel->findChild<QPushButton *>(QLatin1String(button))->isEnabled();
}

} // namespace

class DesignPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { window::installAnalysisKey(); }
    void cleanup() {
        // Each test starts from the described designs, with nothing to undo.
        for (const registry::Mechanism &m : registry::all()) {
            closeAll();
            open(m.form);
            DesignPanel *panel = openWindow()->design();
            panel->restore();
            panel->undoStack()->clear();
        }
        // The tab a user left open stays open; each test starts as the program does.
        window::openAnalysisWindow()
            ->findChild<QTabWidget *>(QStringLiteral("rightTabs"))
            ->setCurrentIndex(0);
        window::openAnalysisWindow()->close();
        closeAll();
    }

    // A length typed into its field: the figures, the window's title and the screen's caption
    // follow the changed design.
    void typedLengthChangesTheAnalysis_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // a text the figures then hold
        // The crank made longer than the rule lets it turn: no link turns right round, and the
        // crank rocks between two limits.
        QTest::newRow("crank-rocker, crank 40 mm") << "crank_roller_form"
                                                   << "crank"
                                                   << "40" << QStringLiteral("三搖桿機構");
        QTest::newRow("crank-rocker, crank 40 mm, limits")
            << "crank_roller_form"
            << "crank"
            << "40" << QStringLiteral("曲柄的極限位置");
        // The guide set off the pivot: the strokes take unequal crank angles.
        QTest::newRow("crank-slider, offset 20 mm") << "crank_slider_form"
                                                    << "offset"
                                                    << "20" << QStringLiteral("時間比");
        QTest::newRow("drag link, ground 30 mm") << "drag_link_form"
                                                 << "ground"
                                                 << "30" << QStringLiteral("s + l");
    }
    void typedLengthChangesTheAnalysis() {
        QFETCH(QString, form);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const QByteArray formName = form.toLatin1(), lengthName = name.toLatin1();
        Form *screen = open(formName.constData());
        const QString caption = screen->windowTitle();
        AnalysisWindow *w = openWindow();
        const QString title = w->windowTitle();
        const Snapshot described = snapshot(screen);
        openDesignTab(w);
        QDoubleSpinBox *box = field(w, lengthName.constData());
        QVERIFY(box && box->isVisible());

        auto *edit = box->findChild<QLineEdit *>();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);

        analysis::Lengths expected = analysis::describedLengths(designOf(formName.constData()));
        expected.mm[indexOf(formName.constData(), lengthName.constData())] = typed.toDouble();
        QCOMPARE(w->design()->lengths(), expected);
        QVERIFY(w->design()->refusal().isEmpty());
        QVERIFY(sameFigures(*w->cycle(), cycleWith(formName.constData(), expected)));
        QVERIFY(!sameFigures(*w->cycle(), *registry::analyse(form, 1)));
        QVERIFY2(w->figuresText().contains(shown), qPrintable(w->figuresText()));
        // The window names the design for what it is now, marked as changed.
        QVERIFY(w->windowTitle().endsWith(DesignPanel::changedMark()));
        QVERIFY(w->windowTitle().contains(window::Figures::mechanismName(*w->cycle())));
        QCOMPARE(screen->windowTitle(), caption + DesignPanel::changedMark());
        // The screen is laid out anew: more than its caption has moved.
        QVERIFY(changes(described, snapshot(screen)).size() > 1);
        // The slider beside the field stands at the value typed.
        const auto *slider = w->design()->findChild<QSlider *>(QStringLiteral("slider_") + name);
        QCOMPARE(slider->value(), int(std::lround(typed.toDouble() * 100)));
    }

    // The figures a crank that only rocks is given: its limits, and no time ratio, which it
    // has none of.
    void rockingCrankFigures() {
        open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        QVERIFY(w->design()->setLength(indexOf("crank_roller_form", "crank"), 40));
        const analysis::Cycle &c = *w->cycle();
        QCOMPARE(window::figureText(c, "grashof"), QStringLiteral("triple-rocker"));
        const QString text = w->figuresText();
        for (const double limit :
             {analysis::figure(c, "input_min"), analysis::figure(c, "input_max")}) {
            const QString degrees = window::numberText(analysis::degreesInTurn(-limit), 2);
            QVERIFY2(text.contains(degrees + QStringLiteral("°")), qPrintable(degrees));
        }
        QVERIFY(!text.contains(QStringLiteral("nan")));
        QVERIFY(!text.contains(QStringLiteral("時間比")));
        // s + l against p + q in numbers: 40 + 55.12 against 44.62 + 44.21.
        const analysis::Grashof rule =
            analysis::grashof(analysis::figure(c, "ground"), analysis::figure(c, "crank"),
                              analysis::figure(c, "coupler"), analysis::figure(c, "follower"));
        QVERIFY(rule.shortestPlusLongest > rule.otherTwo);
        QVERIFY2(
            text.contains(window::numberText(window::millimetres(rule.shortestPlusLongest), 2) +
                          QStringLiteral(" mm >")),
            qPrintable(text));
    }

    // A design that assembles at no input is refused beside the field, saying why; the last
    // good design stays, on the screen and in the window.
    void refusedDesignKeepsTheLastGoodOne_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("mm");
        // The guide farther from the pivot than crank and rod reach together.
        QTest::newRow("crank-slider, offset 100 mm") << "crank_slider_form"
                                                     << "offset" << 100.0;
        // A ground longer than the other three links laid end to end; and so each link of it.
        QTest::newRow("crank-rocker, ground 200 mm") << "crank_roller_form"
                                                     << "ground" << 200.0;
        QTest::newRow("crank-rocker, coupler 200 mm") << "crank_roller_form"
                                                      << "coupler" << 200.0;
        QTest::newRow("crank-rocker, follower 200 mm") << "crank_roller_form"
                                                       << "follower" << 200.0;
        // The link too short to reach down from the lever to the ram's line.
        QTest::newRow("crank shaper, link 2 mm") << "crank_shaper_form"
                                                 << "link" << 2.0;
        // The pen beyond the long bar's end.
        QTest::newRow("pantograph, pen arm past the bar") << "pantograph_form"
                                                          << "pen_arm" << 300.0;
    }
    void refusedDesignKeepsTheLastGoodOne() {
        QFETCH(QString, form);
        QFETCH(QString, name);
        QFETCH(double, mm);
        const QByteArray formName = form.toLatin1(), lengthName = name.toLatin1();
        Form *screen = open(formName.constData());
        AnalysisWindow *w = openWindow();
        DesignPanel *panel = openDesignTab(w);
        const int index = indexOf(formName.constData(), lengthName.constData());
        // A good change first, which is to stay.
        const int other = index == 0 ? 1 : 0;
        const double good = panel->lengths().mm[other] * 1.05;
        QVERIFY(panel->setLength(other, good));
        const analysis::Lengths before = panel->lengths();
        const QString figures = w->figuresText(), caption = screen->windowTitle();

        QDoubleSpinBox *box = field(w, lengthName.constData());
        box->setValue(mm);
        QCOMPARE(panel->lengths(), before);
        QCOMPARE(*panel->kept(form), before);
        QCOMPARE(w->figuresText(), figures);
        QCOMPARE(screen->windowTitle(), caption);
        const QString why =
            DesignPanel::reasonText({analysis::Refusal::AssemblesNowhere, -1}, nullptr);
        QCOMPARE(panel->refusal(), why);
        QCOMPARE(shownRefusal(panel), why);
        // Under the field just set, though the fault is the design's as a whole.
        QCOMPARE(refusedField(panel), name);
        // The field shows the length in use, the reason under it.
        QCOMPARE(box->value(), std::round(before.mm[index] * 100) / 100);
        QCOMPARE(panel->undoStack()->count(), 1);

        // A good value again: the reason goes.
        box->setValue(panel->lengths().mm[index] + 0.5);
        QVERIFY(panel->refusal().isEmpty());
        QVERIFY(shownRefusal(panel).isEmpty());
    }

    // What a box shows is the length in use, and typing it takes it: the coupler of 55.136 mm
    // shows 55.14, and 55.14 typed over it is 55.14; a slider's drag that ends on a length
    // refused leaves the box and the slider at the last good one; Ctrl+Z with the box still
    // holding the keyboard undoes the change just typed there.
    void boxesShowTheLengthInUse() {
        open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        DesignPanel *panel = openDesignTab(w);
        const int coupler = indexOf("crank_roller_form", "coupler");
        const analysis::Lengths described = panel->lengths();
        QVERIFY(described.mm[coupler] != std::round(described.mm[coupler] * 100) / 100);
        QDoubleSpinBox *box = field(w, "coupler");
        const QString shown = box->cleanText();
        box->setFocus();
        auto *edit = box->findChild<QLineEdit *>();
        edit->selectAll();
        QTest::keyClicks(edit, shown);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(panel->lengths().mm[coupler], shown.toDouble());
        QCOMPARE(panel->undoStack()->count(), 1);
        // Still in the box, Ctrl+Z undoes it.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(panel->lengths(), described);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(panel->lengths().mm[coupler], shown.toDouble());

        // A drag through good lengths to a ground no linkage spans, let go there.
        const int ground = indexOf("crank_roller_form", "ground");
        auto *slider = panel->findChild<QSlider *>(QStringLiteral("slider_ground"));
        slider->setSliderDown(true);
        for (const int hundredths : {5000, 6000, 20000})
            slider->setValue(hundredths);
        QCOMPARE(panel->lengths().mm[ground], 60.0);
        QCOMPARE(field(w, "ground")->value(), 60.0);
        slider->setSliderDown(false);
        QCOMPARE(field(w, "ground")->value(), 60.0);
        QCOMPARE(slider->value(), 6000);
        QVERIFY(!panel->refusal().isEmpty());
    }

    // Ctrl+Z and Ctrl+Shift+Z, on the screen or the window, step through the changes; a
    // slider's whole drag is one of them. The tab's 復原 and 重做 can be pressed just when
    // there is a change to undo or to redo.
    void undoAndRedo() {
        Form *screen = open("crank_slider_form");
        AnalysisWindow *w = openWindow();
        DesignPanel *panel = openDesignTab(w);
        const analysis::Lengths described = panel->lengths();
        QVERIFY(!canPress(panel, "designUndo"));
        QVERIFY(!canPress(panel, "designRedo"));
        const int crank = indexOf("crank_slider_form", "crank");
        const int rod = indexOf("crank_slider_form", "rod");
        QVERIFY(panel->setLength(crank, 25));
        const analysis::Lengths first = panel->lengths();
        // A drag through many lengths, let go at the last.
        auto *slider = panel->findChild<QSlider *>(QStringLiteral("slider_rod"));
        slider->setSliderDown(true);
        for (const int hundredths : {7000, 7500, 8000, 9000})
            slider->setValue(hundredths);
        slider->setSliderDown(false);
        QCOMPARE(panel->lengths().mm[rod], 90.0);
        const analysis::Lengths dragged = panel->lengths();
        QCOMPARE(panel->undoStack()->count(), 2);
        QVERIFY(canPress(panel, "designUndo"));
        QVERIFY(!canPress(panel, "designRedo"));

        QTest::keyClick(screen, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(panel->lengths(), first);
        QVERIFY(canPress(panel, "designUndo"));
        QVERIFY(canPress(panel, "designRedo"));
        QVERIFY(sameFigures(*w->cycle(), cycleWith("crank_slider_form", first)));
        QCOMPARE(field(w, "rod")->value(), std::round(described.mm[rod] * 100) / 100);
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(panel->lengths(), described);
        QCOMPARE(panel->kept(QStringLiteral("crank_slider_form")), nullptr);
        QVERIFY(!w->windowTitle().endsWith(DesignPanel::changedMark()));
        QVERIFY(!canPress(panel, "designUndo"));
        QVERIFY(canPress(panel, "designRedo"));
        QTest::keyClick(screen, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(screen, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(panel->lengths(), dragged);
        QVERIFY(sameFigures(*w->cycle(), cycleWith("crank_slider_form", dragged)));
        QVERIFY(w->windowTitle().endsWith(DesignPanel::changedMark()));
        QVERIFY(canPress(panel, "designUndo"));
        QVERIFY(!canPress(panel, "designRedo"));
    }

    // A drag from outside the tab, as a handle on the screen makes one: lengths on the way
    // are taken live, one refused on the way leaves the last good one, and the whole drag is
    // one step to undo.
    void dragIsOneStep() {
        open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        DesignPanel *panel = w->design();
        const analysis::Lengths described = panel->lengths();
        const int ground = indexOf("crank_roller_form", "ground");
        analysis::Lengths on = described;
        on.mm[ground] = 50;
        QVERIFY(panel->dragTo(on));
        QVERIFY(sameFigures(*w->cycle(), cycleWith("crank_roller_form", on)));
        analysis::Lengths nowhere = on;
        nowhere.mm[ground] = 200;
        QVERIFY(!panel->dragTo(nowhere));
        QCOMPARE(panel->lengths(), on);
        QVERIFY(!panel->refusal().isEmpty());
        on.mm[ground] = 55;
        QVERIFY(panel->dragTo(on));
        QVERIFY(panel->refusal().isEmpty());
        QCOMPARE(panel->undoStack()->count(), 0);
        panel->endDrag();
        QCOMPARE(panel->undoStack()->count(), 1);
        panel->undoStack()->undo();
        QCOMPARE(panel->lengths(), described);
        panel->undoStack()->redo();
        QCOMPARE(panel->lengths(), on);
    }

    // The wheel over a length's box or slider, or the assembly's list, scrolls the tab as it
    // does over the rest of it, and changes nothing; a box being typed in takes the wheel.
    void wheelScrollsPastTheFields_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("box") << "length_follower";
        QTest::newRow("slider") << "slider_follower";
        QTest::newRow("assembly") << "assembly";
    }
    void wheelScrollsPastTheFields() {
        QFETCH(QString, field);
        open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        w->resize(w->minimumSizeHint().width(), 440);
        DesignPanel *panel = openDesignTab(w);
        // The tab's rows are built as it opens, and laid out with the events that follow.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("designTab"));
        QScrollBar *bar = scroll->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QWidget *under = panel->findChild<QWidget *>(field);
        QVERIFY(under);
        const analysis::Lengths before = panel->lengths();
        const int assembly =
            panel->findChild<QComboBox *>(QStringLiteral("assembly"))->currentIndex();
        // A wheel turned by a hand: the window system's event, which goes on from a widget that
        // leaves it to the widgets under it (one made up in the program goes nowhere else).
        const auto wheel = [&](int notches) {
            const QPointF at = QRectF(under->rect()).center();
            QWheelEvent event(at, under->mapToGlobal(at), QPoint(), QPoint(0, notches * 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&event);
            qApp->notify(under, &event);
        };
        bar->setValue(0);
        wheel(-1);
        QVERIFY(bar->value() > 0);
        QCOMPARE(panel->lengths(), before);
        QCOMPARE(panel->findChild<QComboBox *>(QStringLiteral("assembly"))->currentIndex(),
                 assembly);
        // Typed in, with the keyboard, a box takes the wheel: a step of 1 mm.
        if (auto *box = qobject_cast<QDoubleSpinBox *>(under)) {
            w->activateWindow();
            box->setFocus(Qt::OtherFocusReason);
            QVERIFY(box->hasFocus());
            const int at = bar->value();
            const double was = box->value();
            wheel(1);
            QCOMPARE(bar->value(), at);
            COMPARE_NEAR(box->value(), was + 1, 1e-9);
        }
    }

    // 還原 gives the described design back: the figures, the title and the caption exactly as
    // they were, and nothing kept.
    void restoreGivesTheDescribedDesign_data() {
        QTest::addColumn<QString>("form");
        for (const registry::Mechanism &m : registry::all())
            QTest::newRow(m.form) << QString::fromLatin1(m.form);
    }
    void restoreGivesTheDescribedDesign() {
        QFETCH(QString, form);
        Form *screen = open(form.toLatin1().constData());
        AnalysisWindow *w = openWindow();
        DesignPanel *panel = openDesignTab(w);
        const QString figures = w->figuresText(), title = w->windowTitle();
        const QString caption = screen->windowTitle();
        const Snapshot described = snapshot(screen);
        // The last length: the pantograph's scale is set by it.
        const int last = int(panel->lengths().mm.size()) - 1;
        QVERIFY(panel->setLength(last, panel->lengths().mm[last] * 0.9 + 1));
        QVERIFY(w->windowTitle() != title);
        QVERIFY(panel->kept(form));
        QVERIFY(changes(described, snapshot(screen)).size() > 1);

        panel->findChild<QPushButton *>(QStringLiteral("designRestore"))->click();
        QCOMPARE(w->figuresText(), figures);
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(screen->windowTitle(), caption);
        QCOMPARE(changes(described, snapshot(screen)), QStringList());
        QCOMPARE(panel->kept(form), nullptr);
        QCOMPARE(panel->lengths(), analysis::describedLengths(registry::find(form)->design));
        QVERIFY(sameFigures(*w->cycle(), *registry::analyse(form, 1)));
        // 還原 is a change like any other, undone by Ctrl+Z.
        QTest::keyClick(screen, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(panel->kept(form));
    }

    // A changed design stays with its mechanism: another screen is as described, and the
    // changed one comes back with it, whether the window was open meanwhile or not.
    void keptAcrossScreens_data() {
        QTest::addColumn<bool>("closedMeanwhile");
        QTest::newRow("window open") << false;
        QTest::newRow("window closed") << true;
    }
    void keptAcrossScreens() {
        QFETCH(bool, closedMeanwhile);
        Form *rocker = open("crank_roller_form");
        const QString caption = rocker->windowTitle();
        AnalysisWindow *w = openWindow();
        DesignPanel *panel = openDesignTab(w);
        const int crank = indexOf("crank_roller_form", "crank");
        QVERIFY(panel->setLength(crank, 20));
        const analysis::Lengths changed = panel->lengths();
        if (closedMeanwhile)
            w->close();

        closeAll();
        Form *slider = open("crank_slider_form");
        QVERIFY(!slider->windowTitle().endsWith(DesignPanel::changedMark()));
        if (!closedMeanwhile) {
            QCOMPARE(w->followed(), slider);
            QCOMPARE(panel->lengths(), analysis::describedLengths(designOf("crank_slider_form")));
            QVERIFY(sameFigures(*w->cycle(),
                                *registry::analyse(QStringLiteral("crank_slider_form"), 1)));
        }
        closeAll();
        rocker = open("crank_roller_form");
        QCOMPARE(rocker->windowTitle(), caption + DesignPanel::changedMark());
        w = openWindow();
        QCOMPARE(w->followed(), rocker);
        QCOMPARE(panel->lengths(), changed);
        QCOMPARE(field(w, "crank")->value(), 20.0);
        QVERIFY(sameFigures(*w->cycle(), cycleWith("crank_roller_form", changed)));
        QVERIFY(w->windowTitle().endsWith(DesignPanel::changedMark()));
        // Its changes undo there still.
        QTest::keyClick(rocker, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rocker->windowTitle(), caption);
    }

    // A design saved and opened again: the same lengths to the last bit, the same figures, one
    // step to undo.
    void savedDesignOpensAgain() {
        open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        DesignPanel *panel = openDesignTab(w);
        QVERIFY(panel->setLength(indexOf("crank_roller_form", "crank"), 21.3456));
        QVERIFY(panel->setAssembly(analysis::Assembly::Crossed));
        const analysis::Lengths changed = panel->lengths();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rocker.json"));
        QString why;
        QVERIFY2(panel->saveTo(path, &why), qPrintable(why));
        panel->restore();
        const int steps = panel->undoStack()->count();

        QVERIFY2(panel->openFrom(path, &why), qPrintable(why));
        QCOMPARE(panel->lengths(), changed);
        QVERIFY(sameFigures(*w->cycle(), cycleWith("crank_roller_form", changed)));
        QCOMPARE(field(w, "crank")->value(), 21.35);
        QCOMPARE(panel->findChild<QComboBox *>(QStringLiteral("assembly"))->currentIndex(), 1);
        QCOMPARE(panel->undoStack()->count(), steps + 1);
        QVERIFY(w->statusText().isEmpty());
        panel->undoStack()->undo();
        QCOMPARE(panel->lengths(), analysis::describedLengths(designOf("crank_roller_form")));
    }

    // A file that is no design for this screen is refused with the reason, and nothing changes.
    void refusedFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not JSON") << QByteArray("{\"format\": ");
        QTest::newRow("another screen's")
            << QByteArray("{\"format\": \"mechanisms-design\", \"version\": 1, \"form\": "
                          "\"crank_slider_form\", \"design\": {\"crank\": 20}}");
        QTest::newRow("an unknown name")
            << QByteArray("{\"format\": \"mechanisms-design\", \"version\": 1, \"form\": "
                          "\"crank_roller_form\", \"design\": {\"rod\": 20}}");
        QTest::newRow("assembles nowhere")
            << QByteArray("{\"format\": \"mechanisms-design\", \"version\": 1, \"form\": "
                          "\"crank_roller_form\", \"design\": {\"ground\": 200}}");
    }
    void refusedFileChangesNothing() {
        QFETCH(QByteArray, text);
        open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        DesignPanel *panel = openDesignTab(w);
        QVERIFY(panel->setLength(indexOf("crank_roller_form", "crank"), 20));
        const analysis::Lengths before = panel->lengths();
        const QString figures = w->figuresText();
        const int steps = panel->undoStack()->count();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("design.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();

        QString why;
        QVERIFY(!panel->openFrom(path, &why));
        const analysis::DesignRead read =
            analysis::readDesign(text, "crank_roller_form", designOf("crank_roller_form"));
        QVERIFY(!read.reason.isEmpty());
        QCOMPARE(why, read.reason);
        QCOMPARE(panel->lengths(), before);
        QCOMPARE(w->figuresText(), figures);
        QCOMPARE(panel->undoStack()->count(), steps);
    }

    // A design that cannot be written says why and leaves no file.
    void unwritableDesignSaysWhy() {
        open("crank_slider_form");
        DesignPanel *panel = openDesignTab(openWindow());
        const QString path = QStringLiteral("/nonexistent/a folder that is not there/d.json");
        QString why;
        QVERIFY(!panel->saveTo(path, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    // A move of the crank repaints the handles where they were and where they are, not the
    // whole screen under them.
    void handlesRepaintOnlyWhereTheyMove() {
        Form *screen = open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        openDesignTab(w);
        auto *handles = screen->findChild<window::DesignHandles *>();
        QVERIFY(handles);
        const kinematics::AnyDesign &design = designOf("crank_roller_form");
        const analysis::Lengths lengths = analysis::describedLengths(design);
        const std::vector<analysis::Sample> &samples = w->cycle()->samples;
        handles->showAt(design, lengths, samples[10].joints);
        QCoreApplication::processEvents();
        PaintRegions paints;
        handles->installEventFilter(&paints);
        handles->showAt(design, lengths, samples[11].joints);
        QCoreApplication::processEvents();
        QVERIFY(!paints.painted.isEmpty());
        for (const window::DesignHandles::Handle &h : handles->handles())
            QVERIFY(paints.painted.contains(
                (screen->toPixels(h.at) - QPointF(handles->pos())).toPoint()));
        const QRect whole = handles->rect();
        QVERIFY2(area(paints.painted) < qint64(whole.width()) * whole.height() / 20,
                 qPrintable(QStringLiteral("%1 of %2")
                                .arg(area(paints.painted))
                                .arg(whole.width() * whole.height())));
    }

    // A design drawn at a smaller scale moves the twips' origin right and down: the handles'
    // layer still covers the whole screen below the menu, and every handle stands on it where
    // the screen draws its joint.
    void handlesFollowASmallerScale() {
        Form *screen = open("crank_roller_form");
        DesignPanel *panel = openDesignTab(openWindow());
        auto *handles = screen->findChild<window::DesignHandles *>();
        QVERIFY(handles);
        const QPointF origin = screen->canvasOrigin();
        QVERIFY(panel->setLength(indexOf("crank_roller_form", "crank"), 45));
        QVERIFY(screen->canvasOrigin().x() > origin.x());
        // And again at another size of the window.
        for (const QSize size : {screen->size(), QSize(1000, 700)}) {
            screen->resize(size);
            QCOMPARE(handles->geometry(), QRect(0, screen->menuHeight(), screen->width(),
                                                screen->height() - screen->menuHeight()));
        }
        QVERIFY(!handles->handles().empty());
        for (const window::DesignHandles::Handle &h : handles->handles())
            QVERIFY(handles->rect().contains(
                (screen->toPixels(h.at) - QPointF(handles->pos())).toPoint()));
        QCOMPARE(handles->handles().front().at.toPoint(), end2(screen, "Line2").toPoint());
    }

    // With the tab open, the joints that set the lengths carry handles on the screen. A left
    // drag of the crank pin gives the crank and coupler the lengths to where it is dropped, as
    // one step to undo; the tab closed, the handles go and a left drag does nothing.
    void handleDragsTheDesign() {
        Form *screen = open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        QVERIFY(!screen->findChild<window::DesignHandles *>());
        DesignPanel *panel = openDesignTab(w);
        auto *handles = screen->findChild<window::DesignHandles *>();
        QVERIFY(handles);
        std::vector<std::string> joints;
        for (const window::DesignHandles::Handle &h : handles->handles())
            joints.push_back(h.joint);
        QCOMPARE(joints, analysis::handleJoints(designOf("crank_roller_form")));
        const QPointF pivot = end1(screen, "Line2"), pin = end2(screen, "Line2");
        QCOMPARE(handles->handles().front().at.toPoint(), pin.toPoint());

        const QPointF to = pin + QPointF(150, 0);
        dragAlong(screen, kLeftButton, pin, {pin + QPointF(60, 0), to});
        const double crank = panel->lengths().mm[indexOf("crank_roller_form", "crank")];
        QVERIFY2(std::fabs(crank - QLineF(pivot, to).length() * analysis::kMillimetresPerTwip) <
                     0.01,
                 qPrintable(QString::number(crank)));
        QCOMPARE(panel->undoStack()->count(), 1);
        QCOMPARE(screen->windowTitle().endsWith(DesignPanel::changedMark()), true);
        // The screen's crank pin is where the handle was dropped, the bar grown to it.
        QVERIFY(QLineF(end2(screen, "Line2"), to).length() < 2);

        w->findChild<QTabWidget *>(QStringLiteral("rightTabs"))->setCurrentIndex(0);
        QVERIFY(!screen->findChild<window::DesignHandles *>());
        const analysis::Lengths now = panel->lengths();
        dragAlong(screen, kLeftButton, end2(screen, "Line2"),
                  {end2(screen, "Line2") + QPointF(200, 0)});
        QCOMPARE(panel->lengths(), now);
    }

    // A coupler point, picked by a click on the coupler or ticked in the tab: its x and y join
    // the curves, its path is drawn on the screen through the point, and unticking takes both
    // away.
    void couplerPointAndItsPath() {
        Form *screen = open("crank_roller_form");
        AnalysisWindow *w = openWindow();
        DesignPanel *panel = openDesignTab(w);
        const std::size_t keys = w->cycle()->extraKeys.size();
        const QPointF a = end1(screen, "Line3"), b = end2(screen, "Line3");
        const QPointF middle = (a + b) / 2;
        dragAlong(screen, kLeftButton, middle, {middle});
        QCOMPARE(w->cycle()->extraKeys.size(), keys + 2);
        QCOMPARE(w->cycle()->extraKeys.back(), std::string("coupler_y"));
        // The point is no joint of the linkage: its polygons are still drawn.
        QVERIFY(w->findChild<QTabWidget *>(QStringLiteral("rightTabs"))->isTabEnabled(1));
        auto *box = panel->findChild<QCheckBox *>(QStringLiteral("couplerBox"));
        QVERIFY(box->isChecked());
        const double along =
            panel->findChild<QDoubleSpinBox *>(QStringLiteral("couplerAlong"))->value();
        QVERIFY2(std::fabs(along - QLineF(a, b).length() / 2 * analysis::kMillimetresPerTwip) < 0.1,
                 qPrintable(QString::number(along)));
        auto *handles = screen->findChild<window::DesignHandles *>();
        QCOMPARE(handles->couplerPath().size(), w->cycle()->samples.size() + 1);
        // The path passes through the point where the coupler stands now.
        const auto nearest =
            std::min_element(handles->couplerPath().begin(), handles->couplerPath().end(),
                             [&](QPointF p, QPointF q) {
                                 return QLineF(p, middle).length() < QLineF(q, middle).length();
                             });
        QVERIFY(QLineF(*nearest, middle).length() < 40);
        box->setChecked(false);
        QCOMPARE(w->cycle()->extraKeys.size(), keys);
        QVERIFY(handles->couplerPath().empty());
    }

    // Left closed, the tab changes nothing: the screen's controls and caption stay as the
    // screen sets them, and the window's least size is what it is without the tab.
    void closedTabChangesNothing() {
        Form *screen = open("crank_roller_form");
        const Snapshot before = snapshot(screen);
        const QString caption = screen->windowTitle();
        AnalysisWindow *w = openWindow();
        auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("rightTabs"));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(changes(before, snapshot(screen)), QStringList());
        QCOMPARE(screen->windowTitle(), caption);
        QVERIFY(!w->windowTitle().endsWith(DesignPanel::changedMark()));

        w->layout()->activate();
        const QSize least = w->minimumSizeHint();
        QWidget *page = w->findChild<QWidget *>(QStringLiteral("designTab"));
        const int at = tabs->indexOf(page);
        const QString label = tabs->tabText(at);
        tabs->removeTab(at);
        w->layout()->invalidate();
        w->layout()->activate();
        const QSize without = w->minimumSizeHint();
        tabs->insertTab(at, page, label);
        QCOMPARE(least, without);
    }
};

QTEST_MAIN(DesignPanelTest)
#include "test_design_panel.moc"

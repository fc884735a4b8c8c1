// What each screen costs while it runs: one timer tick, one mouse drive step, a full repaint
// at 1920 x 1080 and 3840 x 2160, the repaint that follows one tick, and the trace layer's
// share of a repaint and of a drive step when it holds many strokes.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Forms are built from the program's form table, loaded and shown on the offscreen
// platform, whose backing store is an image in memory: a repaint here is what Qt does for
// the window (the form's paintEvent over the dirty region, then the widgets above it), not
// a render into a separate picture. Each form is built once and kept for the whole run, so
// the repetitions of a benchmark measure the same prepared screen.
//
// Everything is timed by hand in the process's CPU time, which other processes on a shared
// machine do not inflate. Timer ticks and drive steps are timed on their own: the repaint
// they cause is carried out after each of them, outside the timed part, as the event loop
// would between two ticks.
#include "framework/form.h"
#include "framework/navigation.h"
#include "registry/registry.h"
#include "screens/kit/screen_buttons.h"
#include "window/analysis_window.h"
#include "window/curves_view.h"
#include "window/design_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

using framework::Item;
using framework::TimerControl;

namespace {

// Repaints are timed in the CPU time this process spends, in all its threads (Qt fills large
// areas on a pool of threads): the machine is shared, and the time other processes take
// from it during a repaint is not the screen's cost. Reading that clock costs about two
// microseconds here, too much for a tick or a drive step of a few microseconds, which are
// timed on the monotonic clock instead; both report the median over the iterations, which
// a call interrupted by another process does not move.
template <clockid_t Id> struct Clock {
    using time_point = std::chrono::nanoseconds;
    static time_point now() {
        timespec ts{};
        clock_gettime(Id, &ts);
        return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    }
};
using CallClock = Clock<CLOCK_MONOTONIC>;
using RepaintClock = Clock<CLOCK_PROCESS_CPUTIME_ID>;

template <typename C> double secondsSince(typename C::time_point start) {
    return std::chrono::duration<double>(C::now() - start).count();
}

// Each iteration's time, for the median.
class Samples {
public:
    explicit Samples(benchmark::State &state)
        : state_(state) {}
    ~Samples() {
        if (seconds_.empty())
            return;
        std::sort(seconds_.begin(), seconds_.end());
        state_.counters["median_ns"] = seconds_[seconds_.size() / 2] * 1e9;
    }
    void add(double seconds) {
        state_.SetIterationTime(seconds);
        seconds_.push_back(seconds);
    }

private:
    benchmark::State &state_;
    std::vector<double> seconds_;
};

const QSize kFullHd(1920, 1080);
const QSize kUltraHd(3840, 2160);

// Per-call benchmarks run a fixed count, as each call is followed by an untimed repaint.
constexpr int kStepIterations = 400;
constexpr int kRepaintIterations = 60;

// ------------------------------------------------------------------------- the screens

struct Screen {
    const char *name;
    bool ticks;        // has a Timer1 whose tick moves something
    const char *crank; // the bar whose first end is the pivot the drive turns the crank about
};

const Screen kScreens[] = {
    {"Caption_form", true, nullptr},      {"MainForm", true, nullptr},
    {"crank_slider_form", true, "Line1"}, {"crank_roller_form", true, "Line2"},
    {"drag_link_form", true, "Line2"},    {"crank_shaper_form", true, "Line2"},
    {"whitworth_form", true, "Line2"},    {"pantograph_form", false, nullptr},
    {"toggle_form", false, nullptr},
};

bool drives(const Screen &s) {
    return s.crank || QLatin1String(s.name) == QLatin1String("pantograph_form") ||
           QLatin1String(s.name) == QLatin1String("toggle_form");
}

// The measured calls are kept out of line, under names that callgrind can count alone
// (bench/run.sh --callgrind): measuredTick, measuredDriveStep, measuredRepaint.

// Carries out the repaint Qt has pending for the form's window, as the event loop would.
void repaint(Form *form) {
    QCoreApplication::sendPostedEvents(form, QEvent::UpdateRequest);
}
[[gnu::noinline]] void measuredRepaint(Form *form) {
    repaint(form);
}

// The rest of what the event loop does between two frames: whatever else was posted is
// delivered, and Qt's queue lets go of the events delivered one by one. Left to grow, the queue
// keeps a slot for each of them, and every later request to repaint a window that has events
// waiting walks them all: a cost that grows with the run and that the program never pays.
void finishFrame() {
    QCoreApplication::sendPostedEvents();
}

void tick(Form *form) {
    emit form->findChild<TimerControl *>(QStringLiteral("Timer1"))->Timer();
}
[[gnu::noinline]] void measuredTick(Form *form) {
    tick(form);
}

// Stops every timer of the form: the benchmarks emit the ticks themselves, and a running
// timer would tick inside another screen's tick (the crank-slider lets pending events run).
void stopTimers(Form *form) {
    for (TimerControl *t : form->findChildren<TimerControl *>())
        t->setInterval(0);
}

Form *build(const char *name, QSize size) {
    for (const navigation::FormEntry &entry : navigation::formTable()) {
        if (QLatin1String(entry.name) != QLatin1String(name))
            continue;
        Form *form = entry.make();
        emit form->Load();
        form->resize(size);
        form->show();
        // The run button starts the motion as a user would; the timer is then stopped.
        auto *run = form->findChild<framework::CommandButton *>(QStringLiteral("Command1"));
        if (run && run->text() == kit::kRunCaption)
            QTest::mouseClick(run, Qt::LeftButton);
        stopTimers(form);
        QCoreApplication::processEvents();
        repaint(form);
        return form;
    }
    qFatal("no form named %s", name);
}

// Forms by name, size and what was done to them, built on first use and kept.
std::map<std::string, std::unique_ptr<Form>> &forms() {
    static std::map<std::string, std::unique_ptr<Form>> kept;
    return kept;
}

template <typename Prepare>
Form *prepared(const char *name, QSize size, const char *variant, Prepare &&prepare) {
    const std::string key = std::string(name) + '/' + std::to_string(size.width()) + '/' + variant;
    auto &slot = forms()[key];
    if (!slot) {
        slot.reset(build(name, size));
        prepare(slot.get());
        slot->update();
        repaint(slot.get());
    }
    return slot.get();
}

Form *plain(const char *name, QSize size) {
    return prepared(name, size, "plain", [](Form *) {});
}

// -------------------------------------------------------------------------- mouse drive

// The n-th pointer position of a right-button drag that keeps the mechanism moving: round
// the crank pivot, along the pantograph's reach, or up and down the toggle lever's range.
QPointF drivePoint(const Screen &s, Form *form, int n) {
    if (s.crank) {
        const auto *bar = form->findChild<framework::LineControl *>(QLatin1String(s.crank));
        const double angle = 0.1 * n;
        return bar->p1() + 1000.0 * QPointF(std::cos(angle), std::sin(angle));
    }
    if (QLatin1String(s.name) == QLatin1String("toggle_form")) {
        // Lever angles from -0.45 to -0.05 rad and back, 3000 twips from its pivot U.
        const QPointF u(1560, 2760);
        const int phase = n % 80;
        const double angle = -0.45 + 0.01 * (phase < 40 ? phase : 80 - phase);
        return u + 3000.0 * QPointF(std::cos(angle), std::sin(angle));
    }
    // A Lissajous figure inside the pantograph's reach from O, about the tracer's home.
    const double t = 0.0137 * n;
    return {6300 + 1200 * std::sin(3 * t), 3300 + 2200 * std::sin(2 * t + 0.5)};
}

void sendMouse(Form *form, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               QPointF twips) {
    const QPointF local = form->toPixels(twips);
    QMouseEvent event(type, local, form->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(form, &event);
}

// Presses the right button on the form, so that the moves that follow are a drag.
void pressRight(const Screen &s, Form *form) {
    sendMouse(form, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton,
              drivePoint(s, form, 0));
}

[[gnu::noinline]] void measuredDriveStep(Form *form, QPointF local, QPointF global) {
    QMouseEvent event(QEvent::MouseMove, local, global, Qt::NoButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(form, &event);
}

// One drive step, timed; the repaint it causes follows untimed.
double timedDriveStep(const Screen &s, Form *form, int n) {
    const QPointF local = form->toPixels(drivePoint(s, form, n));
    const QPointF global = form->mapToGlobal(local);
    const auto start = CallClock::now();
    measuredDriveStep(form, local, global);
    const double seconds = secondsSince<CallClock>(start);
    repaint(form);
    finishFrame();
    return seconds;
}

// ------------------------------------------------------------------- what gets repainted

// Records the area, in the form's pixels, that the paint events of the window cover.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget *form)
        : form_(form) {
        qApp->installEventFilter(this);
    }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }
    QRegion painted() const { return painted_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget == form_ || form_->isAncestorOf(widget))
            painted_ += static_cast<QPaintEvent *>(event)->region().translated(
                widget->mapTo(form_, QPoint(0, 0)));
        return false;
    }

private:
    QWidget *form_;
    QRegion painted_;
};

// Where each shown painted control lies, in the form's pixels: the rectangles that cover
// it closely (a slanting bar is covered by a row of small boxes).
std::map<const Item *, QRegion> placeOfItems(Form *form) {
    std::map<const Item *, QRegion> places;
    const double scale = form->scale();
    for (const Item *item : form->findChildren<Item *>()) {
        if (!item->isShown())
            continue;
        const auto *canvas = qobject_cast<const QWidget *>(item->parent());
        const QPointF origin =
            canvas == form ? form->canvasOrigin() : QPointF(canvas->mapTo(form, QPoint(0, 0)));
        QRegion covered;
        for (const QRectF &twips : item->coverTwips())
            covered +=
                QRectF(origin + twips.topLeft() * scale, twips.size() * scale).toAlignedRect();
        places[item] = covered;
    }
    return places;
}

// The area the tick changed: where each control that moved lay before and lies after.
QRegion changedArea(const std::map<const Item *, QRegion> &before,
                    const std::map<const Item *, QRegion> &after) {
    QRegion changed;
    for (const auto &[item, covered] : after) {
        const auto was = before.find(item);
        if (was == before.end())
            changed += covered;
        else if (was->second != covered)
            changed += covered + was->second;
    }
    for (const auto &[item, covered] : before)
        if (!after.count(item))
            changed += covered;
    return changed;
}

double area(const QRegion &region) {
    double sum = 0;
    for (const QRect &r : region)
        sum += double(r.width()) * r.height();
    return sum;
}

// A one-pixel border round every rectangle: the rounding of twips to whole pixels.
QRegion grown(const QRegion &region) {
    QRegion out;
    for (const QRect &r : region)
        out += r.adjusted(-2, -2, 2, 2);
    return out;
}

// ------------------------------------------------------------------------- benchmarks

void tickCost(benchmark::State &state, const Screen &s) {
    Form *form = plain(s.name, kFullHd);
    Samples samples(state);
    for (auto _ : state) {
        const auto start = CallClock::now();
        measuredTick(form);
        samples.add(secondsSince<CallClock>(start));
        repaint(form);
        finishFrame();
    }
}

void driveCost(benchmark::State &state, const Screen &s) {
    Form *form = plain(s.name, kFullHd);
    pressRight(s, form);
    int n = 0;
    Samples samples(state);
    for (auto _ : state)
        samples.add(timedDriveStep(s, form, ++n));
    sendMouse(form, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton,
              drivePoint(s, form, n));
    repaint(form);
}

// A whole cycle's analysis of a screen, a sample a degree with both derivatives, worked from
// the layout the loaded screen measured.
void cycleAnalysis(benchmark::State &state, const char *name) {
    const Form *form = plain(name, kFullHd);
    Samples samples(state);
    std::size_t count = 0;
    for (auto _ : state) {
        const auto start = CallClock::now();
        const std::optional<analysis::Cycle> cycle = registry::analyse(form->objectName(), 1);
        samples.add(secondsSince<CallClock>(start));
        count = cycle ? cycle->samples.size() : 0;
        benchmark::DoNotOptimize(count);
    }
    state.counters["samples"] = double(count);
}

void fullRepaint(benchmark::State &state, Form *form) {
    Samples samples(state);
    for (auto _ : state) {
        form->update();
        const auto start = RepaintClock::now();
        measuredRepaint(form);
        samples.add(secondsSince<RepaintClock>(start));
    }
    state.counters["pixels"] = double(form->width()) * form->height();
}

// The repaint after one tick, and how much of the window it covered beyond the area the
// moving controls left and entered.
void tickRepaint(benchmark::State &state, const Screen &s, QSize size) {
    Form *form = plain(s.name, size);
    double painted = 0, changed = 0, outside = 0;
    Samples samples(state);
    for (auto _ : state) {
        const auto before = placeOfItems(form);
        tick(form);
        const QRegion moved = changedArea(before, placeOfItems(form));
        PaintRecorder recorder(form);
        const auto start = RepaintClock::now();
        measuredRepaint(form);
        samples.add(secondsSince<RepaintClock>(start));
        painted += area(recorder.painted());
        changed += area(moved);
        outside += area(recorder.painted() - grown(moved));
    }
    const double window = double(form->width()) * form->height();
    const double n = double(state.iterations());
    state.counters["painted_fraction"] = painted / n / window;
    state.counters["changed_fraction"] = changed / n / window;
    state.counters["outside_px"] = outside / n;
}

// ---------------------------------------------------------------------- analysis window

// The analysis windows beside the screens, kept for the whole run like the screens, and gone
// before them.
std::map<Form *, std::unique_ptr<window::AnalysisWindow>> &analysisWindows() {
    static std::map<Form *, std::unique_ptr<window::AnalysisWindow>> kept;
    return kept;
}

// A screen at 1080p with its analysis window beside it, the window shown at a size. Each size
// of window has a screen of its own: a window follows every tick of the screen it follows,
// and a tick measured with one window open must not pay for another.
struct Analysed {
    Form *form;
    window::AnalysisWindow *window;
};
Analysed analysed(const char *name, QSize size, bool overlay = false,
                  const char *purpose = nullptr) {
    const std::string variant = (purpose   ? std::string(purpose) + "/"
                                 : overlay ? "overlaid/"
                                           : "analysed/") +
                                std::to_string(size.width());
    Form *form = prepared(name, kFullHd, variant.c_str(), [](Form *) {});
    auto &slot = analysisWindows()[form];
    if (!slot) {
        slot = std::make_unique<window::AnalysisWindow>();
        slot->follow(form);
        slot->resize(size);
        slot->show();
        // Every arrow, their parts and the instant centres drawn over the screen.
        if (overlay)
            for (QCheckBox *box : slot->findChildren<QCheckBox *>())
                if (box->objectName() != u"textbookAngles" && box->isEnabled())
                    box->setChecked(true);
        // A design is edited in its tab, open with the handles on the screen, as a user does.
        if (purpose && std::string_view(purpose) == "designed")
            slot->findChild<QTabWidget *>(QStringLiteral("rightTabs"))
                ->setCurrentWidget(slot->findChild<QWidget *>(QStringLiteral("designTab")));
        QCoreApplication::processEvents();
    }
    return {form, slot.get()};
}

// What the event loop does for the window after its cursor moved: any queued calls, then the
// window repaints the strips the cursor left and entered.
void settleWindow(QWidget *window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}
[[gnu::noinline]] void measuredWindowRepaint(QWidget *window) {
    settleWindow(window);
}

// The crank's length 2 % longer or shorter than described, in turn: a step of a drag of its
// slider in the design tab. Whether the tab took it.
bool editCrank(window::AnalysisWindow *w, int step) {
    const registry::Mechanism *m = registry::find(w->followed()->objectName());
    std::size_t at = 0;
    for (const char *name : {"crank", "lever", "arm"})
        if (const std::optional<std::size_t> i = analysis::lengthIndex(m->design, name)) {
            at = *i;
            break;
        }
    const double described = analysis::describedLengths(m->design).mm[at];
    return w->design()->setLength(int(at), described * (step % 2 ? 1.02 : 1 / 1.02));
}

// A tick of a screen with its analysis window open at 1080p: the tick, the cursor it moves
// and the window's repaint, all timed; the screen's own repaint follows untimed.
// With `overlay`, every box of the motion drawn over the screen is ticked as well, and the area
// the screen repaints after the tick is recorded against the screen's size.
void tickWithAnalysis(benchmark::State &state, const Screen &s, bool overlay,
                      bool designed = false) {
    const auto [form, w] = analysed(s.name, kFullHd, overlay, designed ? "changed" : nullptr);
    if (designed && !editCrank(w, 1))
        state.SkipWithError("the design tab refused the edit");
    Samples samples(state);
    std::vector<double> ticks;
    double painted = 0, screenPainted = 0;
    for (auto _ : state) {
        PaintRecorder recorder(w);
        const auto start = CallClock::now();
        measuredTick(form);
        const auto ticked = CallClock::now();
        measuredWindowRepaint(w);
        samples.add(secondsSince<CallClock>(start));
        ticks.push_back(std::chrono::duration<double>(ticked - start).count());
        painted += area(recorder.painted());
        PaintRecorder screen(form);
        repaint(form);
        finishFrame();
        screenPainted += area(screen.painted());
    }
    // Of the whole: the tick with the cursor's move and the values written.
    std::sort(ticks.begin(), ticks.end());
    state.counters["tick_ns"] = ticks[ticks.size() / 2] * 1e9;
    state.counters["painted_fraction"] =
        painted / double(state.iterations()) / (double(w->width()) * w->height());
    state.counters["screen_painted_fraction"] =
        screenPainted / double(state.iterations()) / (double(form->width()) * form->height());
}

// One edit of a design with the analysis window open at 1080p, as each step of a slider's drag
// makes it: the screen laid out anew and solved, the cycle worked out again a sample a degree
// with its derivatives, figures and curves, and both windows repainted, all timed on the wall
// clock the way a user waits for it.
void designEdit(benchmark::State &state, const Screen &s) {
    const auto [form, w] = analysed(s.name, kFullHd, false, "designed");
    Samples samples(state);
    int step = 0;
    for (auto _ : state) {
        const auto start = CallClock::now();
        if (!editCrank(w, step++))
            state.SkipWithError("the design tab refused the edit");
        settleWindow(w);
        repaint(form);
        finishFrame();
        samples.add(secondsSince<CallClock>(start));
    }
}

// Moving the cursor a degree repaints the strip it left and the strip it entered: timed, and
// the share of the window it covers, against a full repaint of the window at the same size.
void cursorRepaint(benchmark::State &state, const char *name, QSize size) {
    window::AnalysisWindow *w = analysed(name, size).window;
    const analysis::Cycle &cycle = *w->cycle();
    double painted = 0;
    int n = 0;
    Samples samples(state);
    for (auto _ : state) {
        const double input =
            cycle.inputFrom + std::fmod(0.0174533 * ++n, cycle.inputTo - cycle.inputFrom);
        w->curves()->setCursorAt(*analysis::sampleAt(cycle, input));
        PaintRecorder recorder(w);
        const auto start = RepaintClock::now();
        measuredWindowRepaint(w);
        samples.add(secondsSince<RepaintClock>(start));
        painted += area(recorder.painted());
    }
    state.counters["painted_fraction"] =
        painted / double(state.iterations()) / (double(w->width()) * w->height());
}

void fullWindowRepaint(benchmark::State &state, const char *name, QSize size) {
    window::AnalysisWindow *w = analysed(name, size).window;
    Samples samples(state);
    for (auto _ : state) {
        // Every part of the window, the charts copied from their pictures as an expose would.
        w->update();
        for (QWidget *part : w->findChildren<QWidget *>())
            part->update();
        const auto start = RepaintClock::now();
        measuredWindowRepaint(w);
        samples.add(secondsSince<RepaintClock>(start));
    }
}

// --------------------------------------------------------------------------- trace layer

constexpr int kPantographDots = 100000;
constexpr int kCrankSliderStamps = 10000;

// Fills the pantograph's trace layer with dots as a long drag leaves them: one at the
// pointer and one at the pen point for every accepted move.
void dragPantograph(Form *form, int dots) {
    const Screen &s = kScreens[7];
    form->setUpdatesEnabled(false);
    pressRight(s, form);
    for (int n = 1; form->traceLayer().size() < std::size_t(dots); ++n)
        sendMouse(form, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, drivePoint(s, form, n));
    sendMouse(form, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton,
              drivePoint(s, form, 0));
    form->setUpdatesEnabled(true);
}

// Stamps the crank-slider's phase at one tick after another, as a patient student might.
void stampCrankSlider(Form *form, int stamps) {
    auto *phase = form->findChild<framework::CommandButton *>(QStringLiteral("Command3"));
    form->setUpdatesEnabled(false);
    for (int i = 0; i < stamps; ++i) {
        tick(form);
        emit phase->Click();
    }
    form->setUpdatesEnabled(true);
}

Form *pantograph(QSize size, int dots) {
    return prepared("pantograph_form", size, dots ? "dots" : "empty",
                    [dots](Form *form) { dragPantograph(form, dots); });
}

Form *crankSlider(QSize size, int stamps) {
    return prepared("crank_slider_form", size, stamps ? "stamps" : "empty",
                    [stamps](Form *form) { stampCrankSlider(form, stamps); });
}

void pantographDrive(benchmark::State &state, int dots) {
    // A form of its own: the drive adds dots, which the repaint benchmarks must not see.
    Form *form = prepared("pantograph_form", kFullHd, dots ? "drive-dots" : "drive-empty",
                          [dots](Form *f) { dragPantograph(f, dots); });
    const Screen &s = kScreens[7];
    pressRight(s, form);
    int n = 0;
    Samples samples(state);
    for (auto _ : state)
        samples.add(timedDriveStep(s, form, ++n));
    sendMouse(form, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton,
              drivePoint(s, form, n));
    repaint(form);
    state.counters["strokes"] = double(form->traceLayer().size());
}

QString sizeName(QSize size) {
    return size == kFullHd ? QStringLiteral("1080p") : QStringLiteral("2160p");
}

void registerAll() {
    for (const Screen &s : kScreens) {
        const std::string name = s.name;
        if (s.ticks)
            benchmark::RegisterBenchmark(("tick/" + name).c_str(), tickCost, s)
                ->UseManualTime()
                ->Iterations(kStepIterations)
                ->Unit(benchmark::kNanosecond);
        if (drives(s))
            benchmark::RegisterBenchmark(("drive/" + name).c_str(), driveCost, s)
                ->UseManualTime()
                ->Iterations(kStepIterations)
                ->Unit(benchmark::kNanosecond);
        for (QSize size : {kFullHd, kUltraHd}) {
            const std::string res = sizeName(size).toStdString();
            benchmark::RegisterBenchmark(
                ("full_repaint/" + name + "/" + res).c_str(),
                [s, size](benchmark::State &st) { fullRepaint(st, plain(s.name, size)); })
                ->UseManualTime()
                ->Iterations(kRepaintIterations)
                ->Unit(benchmark::kMicrosecond);
            if (s.ticks)
                benchmark::RegisterBenchmark(("tick_repaint/" + name + "/" + res).c_str(),
                                             tickRepaint, s, size)
                    ->UseManualTime()
                    ->Iterations(kStepIterations / 2)
                    ->Unit(benchmark::kMicrosecond);
        }
    }
    for (QSize size : {kFullHd, kUltraHd}) {
        const std::string res = sizeName(size).toStdString();
        for (int dots : {0, kPantographDots})
            benchmark::RegisterBenchmark(
                ("trace_repaint/pantograph_form/" + std::to_string(dots) + "/" + res).c_str(),
                [size, dots](benchmark::State &st) { fullRepaint(st, pantograph(size, dots)); })
                ->UseManualTime()
                ->Iterations(kRepaintIterations)
                ->Unit(benchmark::kMicrosecond);
        for (int stamps : {0, kCrankSliderStamps})
            benchmark::RegisterBenchmark(
                ("trace_repaint/crank_slider_form/" + std::to_string(stamps) + "/" + res).c_str(),
                [size, stamps](benchmark::State &st) {
                    fullRepaint(st, crankSlider(size, stamps));
                })
                ->UseManualTime()
                ->Iterations(kRepaintIterations)
                ->Unit(benchmark::kMicrosecond);
    }
    for (const QString &form : registry::formNames()) {
        const std::string name = form.toStdString();
        benchmark::RegisterBenchmark(
            ("analysis/" + name).c_str(),
            [name](benchmark::State &st) { cycleAnalysis(st, name.c_str()); })
            ->UseManualTime()
            ->Iterations(kRepaintIterations)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const Screen &s : kScreens) {
        const std::string name = s.name;
        if (!s.crank)
            continue;
        benchmark::RegisterBenchmark(("tick_with_analysis/" + name).c_str(), tickWithAnalysis, s,
                                     false, false)
            ->UseManualTime()
            ->Iterations(kStepIterations)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            ("tick_changed_design/" + name).c_str(),
            [s](benchmark::State &st) { tickWithAnalysis(st, s, false, true); })
            ->UseManualTime()
            ->Iterations(kStepIterations)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("design_edit/" + name).c_str(), designEdit, s)
            ->UseManualTime()
            ->Iterations(kRepaintIterations)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("tick_with_overlay/" + name).c_str(), tickWithAnalysis, s,
                                     true, false)
            ->UseManualTime()
            ->Iterations(kStepIterations)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            ("analysis_cursor_repaint/" + name + "/2160p").c_str(),
            [s](benchmark::State &st) { cursorRepaint(st, s.name, kUltraHd); })
            ->UseManualTime()
            ->Iterations(kRepaintIterations)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            ("analysis_full_repaint/" + name + "/2160p").c_str(),
            [s](benchmark::State &st) { fullWindowRepaint(st, s.name, kUltraHd); })
            ->UseManualTime()
            ->Iterations(kRepaintIterations)
            ->Unit(benchmark::kMicrosecond);
    }
    for (int dots : {0, kPantographDots})
        benchmark::RegisterBenchmark(
            ("trace_drive/pantograph_form/" + std::to_string(dots)).c_str(), pantographDrive, dots)
            ->UseManualTime()
            ->Iterations(kStepIterations)
            ->Unit(benchmark::kNanosecond);
}

} // namespace

int main(int argc, char *argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    framework::installFontSubstitutions();
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    analysisWindows().clear();
    forms().clear();
    return 0;
}

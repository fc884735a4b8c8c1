// The event fuzzer and the lifecycle tests: no sequence of events a user (or the window
// system) can produce may crash the program, corrupt a screen or leak.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// For every form the fuzzer throws a seeded random sequence of events through the real entry
// points: mouse presses, moves and releases on the form with every button and shift state, at
// points across the window and far beyond it, on the fixed pivots and on the guards' edges;
// clicks, presses and keys on the buttons; scroll-bar changes; timer ticks, in bursts long
// enough that the cranks turn thousands of times; resizes down to 0 x 0, hiding and showing;
// moves between screens through the menu and the back buttons; closing the window. After
// every event it checks the invariants of fuzz_invariants.h, reading only the controls'
// properties. A failure is replayed and shrunk to the shortest sequence that still shows it,
// printed with the seed.
//
//   MECHANISMS_FUZZ_EVENTS  events per form (default 100,000; 20,000 in the sanitizer build)
//   MECHANISMS_FUZZ_SEED    the seed (default fixed, so a CI run is repeatable)
//   MECHANISMS_LIFECYCLE_CYCLES  opens and closes per screen (default 10,000)
//   MECHANISMS_FUZZ_TRACE=1 prints every event as it is thrown, for a crash
//   MECHANISMS_FUZZ_OVERLAY=0  leaves out the events that turn the motion overlay's boxes,
//                           which come from a random stream of their own: the other events and
//                           the record are then those of a program without the overlay
//   MECHANISMS_FUZZ_PACE=0  leaves out the events of the analysis window's pace row (a speed
//                           typed in, the direction switched, a tick back or on), which weigh
//                           nothing then: the other events and the record are then those of a
//                           program without the row
//   MECHANISMS_FUZZ_DESIGN=0 leaves out the events of the analysis window's design tab (a
//                           length, a whole set, the branch, undo, redo, 還原, a design file, a
//                           handle dragged on the screen, a click on the coupler), which come
//                           from a random stream of their own: the other events and the record
//                           are then those of a program without the tab. After 還原 the screen,
//                           back at the input it stood at before the design was changed, must
//                           be the picture it was then, to the last bit
//   MECHANISMS_FUZZ_RECORD=FILE writes, after every event, the loaded form's name, every
//                           control's geometry, value and caption, the trace layer's size and
//                           the regions repainted: two builds that must behave alike (before
//                           and after moving code) give the same file for the same seed
//
// The longer run, a million events per form:
//   MECHANISMS_FUZZ_EVENTS=1000000 build/tests/test_fuzz fuzz
#include "analysis/design_file.h"
#include "analysis/lengths.h"
#include "framework/navigation.h"
#include "fuzz_invariants.h"
#include "registry/registry.h"
#include "screen_support.h"
#include "screens/kit/crank_drive.h"
#include "screens/kit/mechanism_input.h"
#include "screens/toggle_form.h"
#include "window/analysis_key.h"
#include "window/analysis_window.h"
#include "window/design_handles.h"
#include "window/design_panel.h"
#include "window/motion_overlay.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <random>
#include <vector>
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

using namespace framework;

namespace {

// How much each test does. Under AddressSanitizer every event costs several times as much,
// so the fuzzer throws fewer events there, and the user's round of visits, which builds the
// main screen with its pictures every time, goes round fewer times; every screen is still
// opened and closed 10,000 times.
#ifdef MECHANISMS_FUZZ_SANITIZED
constexpr qint64 kDefaultEvents = 20000;
constexpr int kRunPresses = 1000;
constexpr int kVisitRounds = 50;
constexpr int kBackPressesInTick = 100;
constexpr int kDesignEvents = 4;
#else
constexpr qint64 kDefaultEvents = 100000;
constexpr int kRunPresses = 5000;
constexpr int kVisitRounds = 250;
constexpr int kBackPressesInTick = 1000;
constexpr int kDesignEvents = 12;
#endif
constexpr int kDefaultCycles = 10000;
constexpr quint64 kDefaultSeed = 20240607;
// The window's size as each run begins.
constexpr QSize kWindowSize(1200, 800);
// How long a failure may be shrunk before the shortest sequence found so far is printed.
constexpr qint64 kShrinkMilliseconds = 120000;

qint64 envNumber(const char *name, qint64 fallback) {
    bool ok = false;
    const qint64 v = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? v : fallback;
}

const char *const kFormNames[] = {"Caption_form",      "MainForm",        "crank_slider_form",
                                  "crank_roller_form", "drag_link_form",  "crank_shaper_form",
                                  "whitworth_form",    "pantograph_form", "toggle_form"};

// The menu item that opens each mechanism screen.
const std::map<QString, QString> kMenuFor = {
    {"crank_slider_form", "crank_slider"},
    {"crank_roller_form", "crank_roller"},
    {"drag_link_form", "drag_link"},
    {"crank_shaper_form", "Crank_shaper"},
    {"whitworth_form", "whitworth"},
    {"pantograph_form", "pantograph"},
    {"toggle_form", "toggle"},
};

const QString kBackCaption = QStringLiteral("結束");
const QString kIdleCaption = QStringLiteral("等速旋轉");
const QString kRunningCaption = QStringLiteral("暫停");

Qt::MouseButtons qtButtons(int state) {
    Qt::MouseButtons b;
    if (state & kLeftButton)
        b |= Qt::LeftButton;
    if (state & kRightButton)
        b |= Qt::RightButton;
    if (state & kMiddleButton)
        b |= Qt::MiddleButton;
    return b;
}

Qt::MouseButton qtButton(int button) {
    return button == kLeftButton     ? Qt::LeftButton
           : button == kRightButton  ? Qt::RightButton
           : button == kMiddleButton ? Qt::MiddleButton
                                     : Qt::NoButton;
}

Qt::KeyboardModifiers qtModifiers(int shift) {
    Qt::KeyboardModifiers m;
    if (shift & kShiftKey)
        m |= Qt::ShiftModifier;
    if (shift & kControlKey)
        m |= Qt::ControlModifier;
    if (shift & kAltKey)
        m |= Qt::AltModifier;
    return m;
}

// Deletes the forms that earlier events unloaded.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void closeAll() {
    if (Form *form = navigation::loaded())
        navigation::unload(form);
    settle();
}

std::vector<Form *> liveForms() {
    std::vector<Form *> forms;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<Form *>(w); form && !form->isUnloaded())
            forms.push_back(form);
    return forms;
}

// ------------------------------------------------------------------------------ events

enum class Kind {
    FormPress,     // a button goes down on the form: button, held after, shift, at (x, y)
                   // twips; a second press of a double click when `count` is 1
    FormRelease,   // a button comes up on the form
    FormMove,      // the pointer moves over the form with `held` down
    WidgetPress,   // on a button or scroll bar `name`, at (x, y) in fractions of its size
    WidgetRelease, //
    WidgetMove,    //
    WidgetClick,   // press and release
    Wheel,         // the wheel turned over widget `name` by `count` eighths of a degree
    Key,           // a key pressed and released on widget `name`: key code in `count`
    ScrollValue,   // the scroll bar's Value written: `count`
    ScrollAction,  // an arrow, trough or end action of the scroll bar: `count`
    Tick,          // Timer1's Timer signal, `count` times over
    LongRun,       // the window hidden (minimised), `count` ticks, the window shown again
    PostThenTick,  // a click on `name` (or closing the window: "close") queued, then one tick
                   // (the crank-slider's lets it run)
    Resize,        // the window to (x, y) pixels
    Hide,
    Show,
    ShowMaximized,
    ShowMinimized,
    Menu,     // the menu item `name` chosen
    Close,    // the window closed: by the form, or through the window system when `count` is 1
    Restart,  // form `name` shown, as at the program's start
    Flush,    // pending events delivered: repaints
    Paint,    // the event loop run once, and the form grabbed into a picture
    Analysis, // the analysis window: F1 on the form (`count` 0), key `button` on the window
              // (1), scrub to x radians (2), step x degrees (3), jump by the sign of x (4),
              // close it (5); the pace row: x rpm typed in (6), key `button` on the direction
              // (7), a tick back or on by the sign of x (8)
    Overlay,  // a box of the motion drawn over the screen, in the analysis window: `count` 0
              // velocities, 1 accelerations, 2 their parts, 3 instant centres; on if `held`
    Design,   // the analysis window's design tab: length `button` set to x mm (`count` 0), typed
              // into its box (1), its slider put at y of its range (2); every length at once,
              // `name` the values and `held` the branch, 0 none, 1 open, 2 crossed (3); the
              // branch flipped (4); undo (5) or redo (6) by the key or, with `shift`, the stack;
              // 還原 (7); a design file with the text `name` opened, a missing one if `held` (8);
              // the design tab shown, or the first if not `held` (9); on the screen, with the
              // tab shown, handle `button` (of those shown, counted round) dragged with the left
              // button through the places in `name` (10), the same on the window at its first
              // size with the motion not drawn, followed by 還原 (12); a
              // left click on the coupler at x of the way from the crank pin, y pixels aside (11)
};

struct Event {
    Kind kind;
    int button = 0;
    int held = 0;
    int shift = 0;
    qint64 count = 0;
    double x = 0, y = 0;
    QString name = {};
};

QString buttonName(int button) {
    return button == kLeftButton     ? QStringLiteral("left")
           : button == kRightButton  ? QStringLiteral("right")
           : button == kMiddleButton ? QStringLiteral("middle")
                                     : QStringLiteral("no");
}

QString describe(const Event &e) {
    const QString at = QStringLiteral("(%1, %2)").arg(e.x, 0, 'g', 10).arg(e.y, 0, 'g', 10);
    const QString state = QStringLiteral("held %1, shift %2").arg(e.held).arg(e.shift);
    switch (e.kind) {
    case Kind::FormPress:
        return QStringLiteral("%1 %2 button on the form at %3 twips (%4)")
            .arg(e.count == 1 ? QStringLiteral("double-click") : QStringLiteral("press"),
                 buttonName(e.button), at, state);
    case Kind::FormRelease:
        return QStringLiteral("release %1 button on the form at %2 twips (%3)")
            .arg(buttonName(e.button), at, state);
    case Kind::FormMove:
        return QStringLiteral("move on the form to %1 twips (%2)").arg(at, state);
    case Kind::WidgetPress:
        return QStringLiteral("press %1 button on %2 at %3 of its size (%4)")
            .arg(buttonName(e.button), e.name, at, state);
    case Kind::WidgetRelease:
        return QStringLiteral("release %1 button on %2 at %3 of its size (%4)")
            .arg(buttonName(e.button), e.name, at, state);
    case Kind::WidgetMove:
        return QStringLiteral("move on %1 to %2 of its size (%3)").arg(e.name, at, state);
    case Kind::WidgetClick:
        return QStringLiteral("click %1 button on %2 at %3 of its size (shift %4)")
            .arg(buttonName(e.button), e.name, at)
            .arg(e.shift);
    case Kind::Wheel:
        return QStringLiteral("wheel %1 over %2 (shift %3)").arg(e.count).arg(e.name).arg(e.shift);
    case Kind::Key:
        return QStringLiteral("key %1 on %2 (shift %3)")
            .arg(QKeySequence(int(e.count)).toString(), e.name)
            .arg(e.shift);
    case Kind::ScrollValue:
        return QStringLiteral("%1.Value = %2").arg(e.name).arg(e.count);
    case Kind::ScrollAction:
        return QStringLiteral("scroll action %1 on %2").arg(e.count).arg(e.name);
    case Kind::Tick:
        return QStringLiteral("tick x%1").arg(e.count);
    case Kind::LongRun:
        return QStringLiteral("hide the window, tick x%1, show it again").arg(e.count);
    case Kind::PostThenTick:
        if (e.name == QLatin1String("close"))
            return QStringLiteral("queue closing the window, then tick");
        return QStringLiteral("queue a %1 click on %2, then tick")
            .arg(buttonName(e.button), e.name);
    case Kind::Resize:
        return QStringLiteral("resize the window to %1 x %2").arg(e.x).arg(e.y);
    case Kind::Hide:
        return QStringLiteral("hide the window");
    case Kind::Show:
        return QStringLiteral("show the window");
    case Kind::ShowMaximized:
        return QStringLiteral("show the window maximised");
    case Kind::ShowMinimized:
        return QStringLiteral("minimise the window");
    case Kind::Menu:
        return QStringLiteral("choose menu item %1").arg(e.name);
    case Kind::Close:
        return e.count == 1 ? QStringLiteral("close the window through the window system")
                            : QStringLiteral("close the window");
    case Kind::Restart:
        return QStringLiteral("show %1 (program start)").arg(e.name);
    case Kind::Flush:
        return QStringLiteral("deliver pending events (repaint)");
    case Kind::Paint:
        return QStringLiteral("run the event loop once and grab the window");
    case Kind::Analysis:
        switch (e.count) {
        case 0:
            return QStringLiteral("F1 on the form");
        case 1:
            return QStringLiteral("%1 on the analysis window (shift %2)")
                .arg(QKeySequence(e.button).toString())
                .arg(e.shift);
        case 2:
            return QStringLiteral("scrub the analysis to %1 radians").arg(e.x, 0, 'g', 10);
        case 3:
            return QStringLiteral("step the analysis %1 degrees").arg(e.x, 0, 'g', 10);
        case 4:
            return QStringLiteral("jump the analysis %1").arg(e.x < 0 ? "back" : "on");
        case 6:
            return QStringLiteral("type %1 rpm into the analysis window").arg(e.x, 0, 'g', 10);
        case 7:
            return QStringLiteral("%1 on the analysis window's direction")
                .arg(QKeySequence(e.button).toString());
        case 8:
            return QStringLiteral("a tick %1 from the analysis window")
                .arg(e.x < 0 ? "back" : "on");
        default:
            return QStringLiteral("close the analysis window");
        }
    case Kind::Overlay:
        return QStringLiteral("turn the overlay's box %1 %2")
            .arg(e.count)
            .arg(e.held ? QStringLiteral("on") : QStringLiteral("off"));
    case Kind::Design:
        switch (e.count) {
        case 0:
            return QStringLiteral("set design length %1 to %2 mm")
                .arg(e.button)
                .arg(e.x, 0, 'g', 17);
        case 1:
            return QStringLiteral("type %2 mm into design length %1's box")
                .arg(e.button)
                .arg(e.x, 0, 'g', 17);
        case 2:
            return QStringLiteral("put design length %1's slider at %2 of its range")
                .arg(e.button)
                .arg(e.y, 0, 'g', 17);
        case 3:
            return QStringLiteral("set every design length: %1 mm, branch %2")
                .arg(e.name)
                .arg(e.held);
        case 4:
            return QStringLiteral("flip the design's branch");
        case 5:
            return e.shift ? QStringLiteral("undo a design change on the stack")
                           : QStringLiteral("Ctrl+Z on the analysis window");
        case 6:
            return e.shift ? QStringLiteral("redo a design change on the stack")
                           : QStringLiteral("Ctrl+Shift+Z on the analysis window");
        case 7:
            return QStringLiteral("還原 the design");
        case 8:
            return e.held ? QStringLiteral("open a design file that is not there")
                          : QStringLiteral("open the design file: %1").arg(e.name);
        case 10:
        case 12:
            return QStringLiteral("%1drag design handle %2 with the left button through %3 twips%4")
                .arg(e.count == 12 ? QStringLiteral("at 1200 x 800, ") : QString())
                .arg(e.button)
                .arg(e.name, e.count == 12 ? QStringLiteral(", then 還原") : QString());
        case 11:
            return QStringLiteral("left click on the coupler %1 of the way from the crank pin, "
                                  "%2 pixels aside")
                .arg(e.x, 0, 'g', 10)
                .arg(e.y, 0, 'g', 10);
        default:
            return e.held ? QStringLiteral("show the design tab")
                          : QStringLiteral("show the analysis window's first tab");
        }
    }
    return {};
}

// What the loaded form itself received during one event: its MouseMove and MouseDown.
struct Received {
    struct Mouse {
        bool move;
        int button;
        float x, y;
    };
    std::vector<Mouse> mouse;
    // The last MouseMove with the right button alone: a drive.
    const Mouse *drive() const {
        for (auto it = mouse.rbegin(); it != mouse.rend(); ++it)
            if (it->move)
                return it->button == kRightButton ? &*it : nullptr;
        return nullptr;
    }
};

// ------------------------------------------------------------------------- applying

QWidget *widgetNamed(Form *form, const QString &name) {
    return name.isEmpty() ? nullptr : form->findChild<QWidget *>(name);
}

void sendMouse(QWidget *target, QEvent::Type type, QPointF local, int button, int held, int shift) {
    QMouseEvent event(type, local, target->mapToGlobal(local), qtButton(button), qtButtons(held),
                      qtModifiers(shift));
    QApplication::sendEvent(target, &event);
}

void postMouse(QWidget *target, QEvent::Type type, QPointF local, int button, int held) {
    QCoreApplication::postEvent(target,
                                new QMouseEvent(type, local, target->mapToGlobal(local),
                                                qtButton(button), qtButtons(held), Qt::NoModifier));
}

QPointF fractionOf(const QWidget *w, const Event &e) {
    return {e.x * w->width(), e.y * w->height()};
}

// Emits the tick `times` over, as long as the form stays loaded: a tick that lets pending
// events run may have unloaded it.
qint64 tick(Form *form, qint64 times) {
    auto *timer = form->findChild<TimerControl *>(QStringLiteral("Timer1"));
    if (!timer)
        return 0;
    QPointer<Form> alive = form;
    qint64 done = 0;
    for (; done < times && alive && !alive->isUnloaded(); ++done)
        emit timer->Timer();
    return done;
}

// The screen as described, grabbed before its design is changed, with the input it stood at and
// what else its picture showed (see scenery below).
struct DescribedPicture {
    QPointer<Form> form;
    QImage image;
    kit::InputValue input;
    std::optional<double> shown;
    QStringList scenery;
};

struct Counters {
    qint64 events = 0;
    qint64 checks = 0;
    qint64 ticks = 0;
    qint64 opened = 0;
    qint64 ended = 0;
    qint64 drives = 0;
    qint64 rejected = 0;
    // The pictures after 還原 compared with the described one, and those that could not be,
    // something else on the screen having changed meanwhile.
    qint64 restoresCompared = 0;
    qint64 restoresNotComparable = 0;
    // The run's picture of the screen as described, kept until 還原; and a picture after 還原
    // that was not it, for the checker to report.
    std::optional<DescribedPicture> described;
    QString pictureFault;
};

// The lengths an event carries as text, in the order of the design's entries.
analysis::Lengths lengthsOf(const Event &e) {
    analysis::Lengths lengths;
    for (const QString &v : e.name.split(QLatin1Char(','), Qt::SkipEmptyParts))
        lengths.mm.push_back(v.toDouble());
    if (e.held)
        lengths.assembly = e.held == 1 ? analysis::Assembly::Open : analysis::Assembly::Crossed;
    return lengths;
}

// The design files the fuzzer opens are written here, one at a time.
const QString &designDirectory() {
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

// The analysis window's boxes that draw the motion over the screen.
const char *const kOverlayBoxes[] = {"velocityArrows", "accelerationArrows",
                                     "accelerationComponents", "instantCentres"};

// The design tab shown, or the window's first tab. The tab's page is the box that scrolls the
// panel.
void showDesignTab(window::AnalysisWindow *w, bool design) {
    for (auto *tabs : w->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(w->design()))
                tabs->setCurrentIndex(design ? i : 0);
}

// Whether the window shows the design tab.
bool designTabShown(const window::AnalysisWindow *w) {
    for (const auto *tabs : w->findChildren<QTabWidget *>())
        if (tabs->currentWidget() && tabs->currentWidget()->isAncestorOf(w->design()))
            return true;
    return false;
}

// What a screen's picture shows besides its mechanism's pose: the window's size, every
// control's properties but its place, the widgets on it (the buttons, the design handles, the
// motion drawn over it) with their places and state, the focus, the trace layer's strokes, the
// coupler point's path, the pace the arrows are drawn for and the boxes that ask for them. Two
// pictures of the same pose can be held to be the same, bit for bit, only where all this is.
QStringList sceneryOf(Form *form, const window::AnalysisWindow *w) {
    static const QSet<QByteArray> pose = {"X1", "Y1", "X2", "Y2", "Left", "Top", "Width", "Height"};
    QStringList s = {QStringLiteral("size %1 x %2").arg(form->width()).arg(form->height())};
    for (const QObject *c : form->findChildren<QObject *>()) {
        const QMetaObject *meta = c->metaObject();
        QString line = c->objectName() + QLatin1Char(' ') + QLatin1String(meta->className());
        const int own = c->isWidgetType() ? QWidget::staticMetaObject.propertyCount()
                                          : QObject::staticMetaObject.propertyCount();
        for (int i = own; i < meta->propertyCount(); ++i)
            if (const QMetaProperty p = meta->property(i); !pose.contains(p.name()))
                line += QStringLiteral(" %1=%2").arg(QLatin1String(p.name()), p.read(c).toString());
        if (const auto *widget = qobject_cast<const QWidget *>(c)) {
            const QRect g = widget->geometry();
            line +=
                QStringLiteral(" at %1,%2 %3x%4 %5")
                    .arg(g.x())
                    .arg(g.y())
                    .arg(g.width())
                    .arg(g.height())
                    .arg(widget->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
        }
        if (const auto *handles = qobject_cast<const window::DesignHandles *>(c))
            for (const QPointF &p : handles->couplerPath())
                line += QStringLiteral(" %1,%2").arg(p.x(), 0, 'g', 17).arg(p.y(), 0, 'g', 17);
        s << line;
    }
    s << QStringLiteral("focus %1")
             .arg(form->focusWidget() ? form->focusWidget()->objectName() : QString());
    for (const TraceLayer::Stroke &t : form->traceLayer().strokes())
        s << QStringLiteral("stroke %1,%2 %3,%4 %5 %6")
                 .arg(t.from.x(), 0, 'g', 17)
                 .arg(t.from.y(), 0, 'g', 17)
                 .arg(t.to.x(), 0, 'g', 17)
                 .arg(t.to.y(), 0, 'g', 17)
                 .arg(t.color.name(QColor::HexArgb))
                 .arg(double(t.width));
    if (const kit::MechanismInput *input = kit::inputOf(form))
        s << QStringLiteral("pace %1").arg(input->pace(), 0, 'g', 17);
    if (w)
        for (const QCheckBox *box : w->findChildren<QCheckBox *>())
            s << QStringLiteral("box %1 %2").arg(box->objectName()).arg(box->isChecked());
    return s;
}

// The screen grabbed as it stands with the described design, before a change of it.
void keepDescribedPicture(Form *form, const window::AnalysisWindow *w, Counters &counters) {
    const kit::MechanismInput *input = kit::inputOf(form);
    auto *screen = qobject_cast<kit::MechanismScreen *>(form);
    if (!input || !screen || w->design()->kept(form->objectName()))
        return;
    counters.described = DescribedPicture{form, support::picture(form), input->value(),
                                          screen->shownAngle(), sceneryOf(form, w)};
}

// Whether the motion is drawn over the screen. Its key stands in the corner that was best when
// it was last placed, for the windows as they stood then: a picture with it shows history as
// well as the design.
bool overlayShown(const window::AnalysisWindow *w) {
    for (const char *name : kOverlayBoxes)
        if (const auto *box = w->findChild<QCheckBox *>(QLatin1String(name));
            box && box->isChecked())
            return true;
    return false;
}

// After 還原: the screen, its crank or lever turned back through its own input to where it
// stood when the described picture was grabbed, must show that picture again, to the last bit,
// wherever nothing else it shows has changed since and no motion is drawn over it. A tracer is
// not moved back: the move would leave its dots.
void compareWithDescribed(Form *form, const window::AnalysisWindow *w, Counters &counters) {
    if (!counters.described)
        return;
    const DescribedPicture described = std::move(*counters.described);
    counters.described.reset();
    if (described.form != form || w->design()->kept(form->objectName()))
        return;
    kit::MechanismInput *input = kit::inputOf(form);
    if (input->value() != described.input && std::holds_alternative<double>(described.input))
        input->driveTo(described.input);
    if (input->value() != described.input || overlayShown(w) ||
        qobject_cast<kit::MechanismScreen *>(form)->shownAngle() != described.shown ||
        sceneryOf(form, w) != described.scenery) {
        ++counters.restoresNotComparable;
        return;
    }
    ++counters.restoresCompared;
    if (const QString d = support::pictureDifference(described.image, support::picture(form));
        !d.isEmpty())
        counters.pictureFault =
            QStringLiteral("%1: after 還原, back at the same input, the screen is not the picture "
                           "it showed as described: %2")
                .arg(form->objectName(), d);
}

// A left drag of a design handle on the screen, as a hand makes it, through the form: pressed
// on the handle, moved through the event's places (those marked ~ taken from the handle), let
// go at the last.
void dragHandle(const Event &e, Form *form) {
    const auto *handles = form->findChild<window::DesignHandles *>();
    if (!handles || handles->handles().empty())
        return;
    const std::vector<window::DesignHandles::Handle> &shown = handles->handles();
    const QPointF from = shown[std::size_t(e.button) % shown.size()].at;
    sendMouse(form, QEvent::MouseButtonPress, form->toPixels(from), kLeftButton, kLeftButton, 0);
    QPointF last = from;
    for (const QString &step : e.name.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const bool near = step.startsWith(QLatin1Char('~'));
        const QStringList xy = step.mid(near ? 1 : 0).split(QLatin1Char(','));
        last = QPointF(xy.value(0).toDouble(), xy.value(1).toDouble()) + (near ? from : QPointF());
        sendMouse(form, QEvent::MouseMove, form->toPixels(last), 0, kLeftButton, 0);
    }
    sendMouse(form, QEvent::MouseButtonRelease, form->toPixels(last), kLeftButton, 0, 0);
}

// A left click on the coupler's bar, crank pin to its far pin, as the handles show them.
void clickCoupler(const Event &e, Form *form) {
    const auto *handles = form->findChild<window::DesignHandles *>();
    if (!handles)
        return;
    std::optional<QPointF> pin, far;
    for (const window::DesignHandles::Handle &h : handles->handles()) {
        if (h.joint == "crank_pin")
            pin = form->toPixels(h.at);
        else if (h.joint == "follower_pin" || h.joint == "slider_pin")
            far = form->toPixels(h.at);
    }
    if (!pin || !far || *pin == *far)
        return;
    const QPointF bar = *far - *pin;
    const QPointF aside = QPointF(-bar.y(), bar.x()) / std::hypot(bar.x(), bar.y());
    const QPointF at = *pin + e.x * bar + e.y * aside;
    QPointer<Form> alive = form;
    sendMouse(form, QEvent::MouseButtonPress, at, kLeftButton, kLeftButton, 0);
    if (alive)
        sendMouse(form, QEvent::MouseButtonRelease, at, kLeftButton, 0, 0);
}

// The 還原 button, where the tab shows it; else the call it makes.
void restoreDesign(window::DesignPanel *panel) {
    if (auto *button = panel->findChild<QPushButton *>(QStringLiteral("designRestore"));
        button && button->isVisible())
        button->click();
    else
        panel->restore();
}

// The design tab's event, on the mechanism the window follows; through the tab's own fields
// where the tab has been opened, else through the calls they make. The screen is grabbed
// before each change while its design is the described one, to be compared after 還原.
void applyDesign(const Event &e, window::AnalysisWindow *w, Counters &counters) {
    window::DesignPanel *panel = w->design();
    const registry::Mechanism *m =
        w->followed() ? registry::find(w->followed()->objectName()) : nullptr;
    auto *form = qobject_cast<Form *>(w->followed());
    if (!m || !form)
        return;
    // The handles show only with the tab. A drag followed by 還原 is made on the window at its
    // size as the run began, so that the two pictures compared show the whole screen, and with
    // no motion drawn over it.
    if (e.count >= 10)
        showDesignTab(w, true);
    if (e.count == 12) {
        form->resize(kWindowSize);
        for (const char *name : kOverlayBoxes)
            if (auto *box = w->findChild<QCheckBox *>(QLatin1String(name)))
                box->setChecked(false);
    }
    keepDescribedPicture(form, w, counters);
    const std::vector<analysis::NamedLength> entries = analysis::namedLengths(m->design);
    const QString name = e.button >= 0 && std::size_t(e.button) < entries.size()
                             ? QLatin1String(entries[std::size_t(e.button)].name)
                             : QString();
    switch (e.count) {
    case 0:
        panel->setLength(e.button, e.x);
        break;
    case 1:
        if (auto *box = panel->findChild<QDoubleSpinBox *>(QStringLiteral("length_") + name);
            box && box->isVisible())
            box->setValue(e.x);
        else
            panel->setLength(e.button, e.x);
        break;
    case 2:
        if (auto *slider = panel->findChild<QSlider *>(QStringLiteral("slider_") + name))
            slider->setValue(int(
                std::lround(slider->minimum() + e.y * (slider->maximum() - slider->minimum()))));
        break;
    case 3:
        panel->setLengths(lengthsOf(e));
        break;
    case 4:
        if (const std::optional<analysis::Assembly> a = panel->lengths().assembly)
            panel->setAssembly(*a == analysis::Assembly::Open ? analysis::Assembly::Crossed
                                                              : analysis::Assembly::Open);
        break;
    case 5:
    case 6:
        if (e.shift) {
            if (QUndoStack *stack = panel->undoStack())
                e.count == 5 ? stack->undo() : stack->redo();
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Z,
                            e.count == 5 ? Qt::ControlModifier
                                         : Qt::ControlModifier | Qt::ShiftModifier);
            QApplication::sendEvent(w, &press);
        }
        break;
    case 7:
        restoreDesign(panel);
        compareWithDescribed(form, w, counters);
        break;
    case 8: {
        const QString path = designDirectory() + QStringLiteral("/design.json");
        QFile::remove(path);
        if (!e.held) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(e.name.toUtf8()) < 0)
                qFatal("cannot write %s", qPrintable(path));
        }
        panel->openFrom(path, nullptr);
        break;
    }
    case 10:
        dragHandle(e, form);
        break;
    case 11:
        clickCoupler(e, form);
        break;
    case 12: {
        QPointer<Form> alive = form;
        dragHandle(e, form);
        if (!alive)
            break;
        restoreDesign(panel);
        compareWithDescribed(form, w, counters);
        break;
    }
    default:
        showDesignTab(w, e.held != 0);
        break;
    }
}

void apply(const Event &e, Counters &counters) {
    if (e.kind == Kind::Restart) {
        navigation::show(e.name);
        return;
    }
    Form *form = navigation::loaded();
    if (!form)
        return;
    switch (e.kind) {
    case Kind::FormPress:
        sendMouse(form, e.count == 1 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress,
                  form->toPixels({e.x, e.y}), e.button, e.held, e.shift);
        break;
    case Kind::FormRelease:
        sendMouse(form, QEvent::MouseButtonRelease, form->toPixels({e.x, e.y}), e.button, e.held,
                  e.shift);
        break;
    case Kind::FormMove:
        sendMouse(form, QEvent::MouseMove, form->toPixels({e.x, e.y}), 0, e.held, e.shift);
        break;
    case Kind::WidgetPress:
    case Kind::WidgetRelease:
    case Kind::WidgetMove:
    case Kind::WidgetClick: {
        QWidget *w = widgetNamed(form, e.name);
        if (!w)
            break;
        const QPointF at = fractionOf(w, e);
        if (e.kind == Kind::WidgetMove) {
            sendMouse(w, QEvent::MouseMove, at, 0, e.held, e.shift);
        } else if (e.kind == Kind::WidgetClick) {
            QPointer<QWidget> alive = w;
            sendMouse(w, QEvent::MouseButtonPress, at, e.button, e.button, e.shift);
            if (alive)
                sendMouse(w, QEvent::MouseButtonRelease, at, e.button, 0, e.shift);
        } else {
            sendMouse(w,
                      e.kind == Kind::WidgetPress ? QEvent::MouseButtonPress
                                                  : QEvent::MouseButtonRelease,
                      at, e.button, e.held, e.shift);
        }
        break;
    }
    case Kind::Wheel:
        if (QWidget *w = widgetNamed(form, e.name)) {
            const QPointF at(w->width() / 2.0, w->height() / 2.0);
            QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, int(e.count)),
                              Qt::NoButton, qtModifiers(e.shift), Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &wheel);
        }
        break;
    case Kind::Key: {
        QWidget *w = widgetNamed(form, e.name);
        if (!w)
            break;
        QPointer<QWidget> alive = w;
        QKeyEvent press(QEvent::KeyPress, int(e.count), qtModifiers(e.shift));
        QApplication::sendEvent(w, &press);
        if (alive) {
            QKeyEvent release(QEvent::KeyRelease, int(e.count), qtModifiers(e.shift));
            QApplication::sendEvent(w, &release);
        }
        break;
    }
    case Kind::ScrollValue:
        if (QWidget *w = widgetNamed(form, e.name))
            w->setProperty("Value", int(e.count));
        break;
    case Kind::ScrollAction:
        if (auto *slider = qobject_cast<QAbstractSlider *>(widgetNamed(form, e.name)))
            slider->triggerAction(QAbstractSlider::SliderAction(e.count));
        break;
    case Kind::Tick:
        counters.ticks += tick(form, e.count);
        break;
    case Kind::LongRun: {
        // Hours of running with nothing to paint: the crank turns thousands of times, with
        // the program's windows hidden, the analysis window among them.
        const bool shown = form->isVisible();
        form->hide();
        QPointer<window::AnalysisWindow> analysis = window::openAnalysisWindow();
        if (analysis)
            analysis->hide();
        QPointer<Form> alive = form;
        counters.ticks += tick(form, e.count);
        if (alive && shown)
            alive->show();
        if (analysis)
            analysis->show();
        break;
    }
    case Kind::PostThenTick: {
        if (e.name == QLatin1String("close"))
            QMetaObject::invokeMethod(form, "close", Qt::QueuedConnection);
        else if (QWidget *w = widgetNamed(form, e.name)) {
            const QPointF middle(w->width() / 2.0, w->height() / 2.0);
            postMouse(w, QEvent::MouseButtonPress, middle, e.button, e.button);
            postMouse(w, QEvent::MouseButtonRelease, middle, e.button, 0);
        }
        counters.ticks += tick(form, 1);
        QCoreApplication::sendPostedEvents();
        break;
    }
    case Kind::Resize:
        form->resize(int(e.x), int(e.y));
        break;
    case Kind::Hide:
        form->hide();
        break;
    case Kind::Show:
        form->show();
        break;
    case Kind::ShowMaximized:
        form->showMaximized();
        break;
    case Kind::ShowMinimized:
        form->showMinimized();
        break;
    case Kind::Menu:
        if (auto *item = form->findChild<QAction *>(e.name))
            item->trigger();
        break;
    case Kind::Close:
        if (e.count == 1 && form->windowHandle())
            form->windowHandle()->close();
        else
            form->close();
        break;
    case Kind::Flush:
        QCoreApplication::sendPostedEvents();
        break;
    case Kind::Paint:
        QCoreApplication::processEvents();
        if (Form *now = navigation::loaded())
            now->grab();
        break;
    case Kind::Restart:
        break;
    case Kind::Analysis: {
        window::AnalysisWindow *w = window::openAnalysisWindow();
        if (e.count == 0) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QApplication::sendEvent(form, &press);
        } else if (!w) {
            break;
        } else if (e.count == 1) {
            QKeyEvent press(QEvent::KeyPress, e.button, qtModifiers(e.shift));
            QApplication::sendEvent(w, &press);
        } else if (e.count == 2) {
            w->scrubTo(e.x);
        } else if (e.count == 3) {
            w->step(e.x);
        } else if (e.count == 4) {
            w->jump(e.x < 0 ? -1 : 1);
        } else if (e.count == 6) {
            // Typed into the row where it shows; beside a hand input, asked for all the same.
            if (auto *rpm = w->findChild<QDoubleSpinBox *>(QStringLiteral("rpm"));
                rpm && rpm->isVisible())
                rpm->setValue(e.x);
            else
                w->setRpm(e.x);
        } else if (e.count == 7) {
            if (auto *box = w->findChild<QComboBox *>(QStringLiteral("direction"));
                box && box->isVisible()) {
                QKeyEvent press(QEvent::KeyPress, e.button, Qt::NoModifier);
                QApplication::sendEvent(box, &press);
            }
        } else if (e.count == 8) {
            const QString name = e.x < 0 ? QStringLiteral("tickBack") : QStringLiteral("tickOn");
            if (auto *button = w->findChild<QPushButton *>(name); button && button->isVisible())
                button->click();
            else
                w->tickBy(e.x < 0 ? -1 : 1);
        } else {
            w->close();
        }
        break;
    }
    case Kind::Overlay:
        if (window::AnalysisWindow *w = window::openAnalysisWindow()) {
            if (auto *box = w->findChild<QCheckBox *>(QLatin1String(kOverlayBoxes[e.count & 3])))
                box->setChecked(e.held != 0);
        }
        break;
    case Kind::Design:
        if (window::AnalysisWindow *w = window::openAnalysisWindow())
            applyDesign(e, w, counters);
        break;
    }
}

// --------------------------------------------------------------------- the invariants

// The loaded form's controls as numbers, read through their properties; the view that the
// rules of fuzz_invariants.h are checked against.
class Probe {
public:
    void attach(Form *form) {
        form_ = form;
        objects_.clear();
        properties_.clear();
        keys_.clear();
        index_.clear();
        captionObjects_.clear();
        static const char *const numeric[] = {"X1",    "Y1",  "X2",    "Y2",
                                              "Left",  "Top", "Width", "Height",
                                              "Value", "Min", "Max",   "Interval"};
        for (QObject *c : form->findChildren<QObject *>()) {
            if (c->objectName().isEmpty())
                continue;
            const QMetaObject *meta = c->metaObject();
            for (const char *p : numeric) {
                const int i = meta->indexOfProperty(p);
                if (i < 0)
                    continue;
                index_.insert(c->objectName() + QLatin1Char('.') + QLatin1String(p),
                              int(objects_.size()));
                keys_.push_back(c->objectName() + QLatin1Char('.') + QLatin1String(p));
                objects_.push_back(c);
                properties_.push_back(meta->property(i));
            }
            if (meta->indexOfProperty("Caption") >= 0 && !qobject_cast<QAction *>(c))
                captionObjects_.push_back(c);
        }
        values_.assign(objects_.size(), 0);
        read();
        layout_ = values_;
    }

    void read() {
        for (std::size_t i = 0; i < objects_.size(); ++i)
            values_[i] = properties_[i].read(objects_[i]).toDouble();
        captions_.resize(captionObjects_.size());
        for (std::size_t i = 0; i < captionObjects_.size(); ++i)
            captions_[i] = captionObjects_[i]->property("Caption").toString();
    }

    Form *form() const { return form_; }
    std::size_t size() const { return values_.size(); }
    const QString &key(std::size_t i) const { return keys_[i]; }
    double value(std::size_t i) const { return values_[i]; }
    double laidOut(std::size_t i) const { return layout_[i]; }
    const std::vector<double> &values() const { return values_; }
    const std::vector<double> &layout() const { return layout_; }
    // The layout the fixed controls are held to: the described one, for a form first seen with
    // a changed design.
    void setLayout(std::vector<double> layout) { layout_ = std::move(layout); }
    const std::vector<QString> &captions() const { return captions_; }
    int indexOf(const QString &key) const { return index_.value(key, -1); }
    QString caption(const char *control) const {
        for (std::size_t i = 0; i < captionObjects_.size(); ++i)
            if (captionObjects_[i]->objectName() == QLatin1String(control))
                return captions_[i];
        return {};
    }

    double now(const char *control, const char *property) const {
        const int i = indexOf(QLatin1String(control) + QLatin1Char('.') + QLatin1String(property));
        return i < 0 ? std::nan("") : values_[std::size_t(i)];
    }
    double atLayout(const char *control, const char *property) const {
        const int i = indexOf(QLatin1String(control) + QLatin1Char('.') + QLatin1String(property));
        return i < 0 ? std::nan("") : layout_[std::size_t(i)];
    }

    QPointF point(fuzz::At at, bool layout = false) const {
        auto v = [&](const char *p) {
            return layout ? atLayout(at.control, p) : now(at.control, p);
        };
        switch (at.part) {
        case fuzz::Part::End1:
            return {v("X1"), v("Y1")};
        case fuzz::Part::End2:
            return {v("X2"), v("Y2")};
        case fuzz::Part::Middle:
            return {(v("X1") + v("X2")) / 2, (v("Y1") + v("Y2")) / 2};
        case fuzz::Part::Corner:
            return {v("Left"), v("Top")};
        case fuzz::Part::Centre:
            return {v("Left") + v("Width") / 2, v("Top") + v("Height") / 2};
        }
        return {};
    }
    bool asLaidOut(fuzz::At at) const { return point(at) == point(at, true); }

private:
    Form *form_ = nullptr;
    std::vector<QObject *> objects_;
    std::vector<QMetaProperty> properties_;
    std::vector<QString> keys_;
    QHash<QString, int> index_;
    std::vector<double> values_, layout_;
    std::vector<QObject *> captionObjects_;
    std::vector<QString> captions_;
};

double distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

QString pointText(QPointF p) {
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 3).arg(p.y(), 0, 'f', 3);
}

QString atText(fuzz::At at) {
    static const char *const parts[] = {"end 1", "end 2", "middle", "corner", "centre"};
    return QStringLiteral("%1 %2").arg(QLatin1String(at.control),
                                       QLatin1String(parts[int(at.part)]));
}

// Angle of a direction on screen (y down), in (-pi, pi].
double direction(QPointF from, QPointF to) {
    return std::atan2(to.y() - from.y(), to.x() - from.x());
}

double angleBetween(double a, double b) {
    return std::fabs(std::remainder(a - b, 2 * std::numbers::pi));
}

// The geometric facts that do not fit the table's rows: directions, the workpiece, the
// factor label.
QString extraRules(const QString &form, const Probe &p, Counters &c) {
    using fuzz::At;
    using fuzz::Part;
    if (form == QLatin1String("crank_slider_form")) {
        ++c.checks;
        // "       rpm" at load; after every change of the speed, two blanks, its number
        // text, two blanks, rpm.
        static const QRegularExpression speed(
            QStringLiteral("^(       |   ([0-9]|[1-5][0-9]|60)  )rpm$"));
        const QString label = p.caption("Label1");
        const double value = p.now("HScroll1", "Value");
        const double shown = label.mid(3).section(QLatin1Char(' '), 0, 0).toDouble();
        if (!speed.match(label).hasMatch() || shown != value)
            return QStringLiteral("speed label \"%1\" for a speed of %2").arg(label).arg(value);
    } else if (form == QLatin1String("crank_roller_form")) {
        ++c.checks;
        // The rocker only swings: its direction from the pivot stays within its two extremes.
        const double deg =
            direction(p.point({"Line4", Part::End2}), p.point({"Line4", Part::End1})) * 180 /
            std::numbers::pi;
        if (deg < fuzz::kRockerMostUp - 0.05 || deg > fuzz::kRockerLeastUp + 0.05)
            return QStringLiteral("rocker direction: %1 degrees, outside its swing").arg(deg);
    } else if (form == QLatin1String("crank_shaper_form")) {
        ++c.checks;
        const QPointF lever = p.point({"Line4", Part::End2}) - p.point({"Line4", Part::End1});
        const double deg = std::atan2(lever.x(), -lever.y()) * 180 / std::numbers::pi;
        if (std::fabs(deg) > fuzz::kShaperSwing + 0.05)
            return QStringLiteral("lever swing: %1 degrees from the vertical").arg(deg);
    } else if (form == QLatin1String("pantograph_form")) {
        c.checks += 3;
        const bool laidOut =
            p.asLaidOut({"Line4", Part::End2}) && p.asLaidOut({"Image2", Part::Corner});
        if (laidOut)
            return {};
        const QPointF o = p.point({"Line2", Part::End1});
        const double oa = direction(o, p.point({"Line2", Part::End2}));
        const double bc = direction(p.point({"Line4", Part::End1}), p.point({"Line4", Part::End2}));
        const double ap = direction(p.point({"Line3", Part::End1}), p.point({"Line3", Part::End2}));
        const double ob = direction(o, p.point({"Line5", Part::End2}));
        if (angleBetween(oa, bc) > 1e-3)
            return QStringLiteral("parallelogram: OA at %1, BC at %2 radians").arg(oa).arg(bc);
        if (angleBetween(ap, ob) > 1e-3)
            return QStringLiteral("parallelogram: AP at %1, OB at %2 radians").arg(ap).arg(ob);
        // The pen point stays on OP at OB / AP of the way.
        const QPointF tracer = p.point({"Line3", Part::End2});
        const QPointF pen = o + (tracer - o) * (fuzz::kPantographOB / fuzz::kPantographAP);
        if (distance(p.point({"Image2", Part::Corner}), pen) > fuzz::kTwip)
            return QStringLiteral("pen point %1, not on OP at %2")
                .arg(pointText(p.point({"Image2", Part::Corner})), pointText(pen));
    } else if (form == QLatin1String("toggle_form")) {
        c.checks += 6;
        if (p.now("Line3", "X1") != p.now("Line3", "X2"))
            return QStringLiteral("the rod does not hang straight down");
        const double girth = p.now("Shape14", "Width") + p.now("Shape14", "Height");
        if (std::fabs(girth - 1464) > fuzz::kTwip)
            return QStringLiteral("workpiece width + height = %1, not 1464").arg(girth);
        const QPointF lever = p.point({"Line2", Part::End2}) - p.point({"Line2", Part::End1});
        const double theta = std::atan2(lever.y(), lever.x());
        if (theta < fuzz::kToggleSteepest - 1e-4 || theta > fuzz::kToggleFlattest + 1e-4)
            return QStringLiteral("lever at %1 radians, outside the guard").arg(theta);
        const QString label = p.caption("Label2");
        if (label.isEmpty()) {
            if (!p.asLaidOut({"Line2", Part::End2}))
                return QStringLiteral("the factor label is empty after the lever moved");
            return {};
        }
        if (!p.asLaidOut({"Shape14", Part::Corner})) {
            if (std::fabs(p.now("Shape14", "Left") -
                          (p.now("Shape5", "Left") + p.now("Shape5", "Width"))) > fuzz::kTwip)
                return QStringLiteral("the workpiece has left the slider block's face");
            if (std::fabs(p.now("Shape14", "Left") + p.now("Shape14", "Width") - 6360) >
                fuzz::kTwip)
                return QStringLiteral("the workpiece does not reach the fixed block");
            if (std::fabs(p.now("Shape14", "Top") + p.now("Shape14", "Height") - 3960) >
                fuzz::kTwip)
                return QStringLiteral("the workpiece does not rest on the floor");
        }
        // " 4.52": a blank for the sign, then the factor cut to hundredths, no trailing zeros.
        static const QRegularExpression number(QStringLiteral("^ [0-9]+(\\.[0-9]?[1-9])?$"));
        if (!number.match(label).hasMatch())
            return QStringLiteral("factor label \"%1\" is not a number text").arg(label);
        bool ok = false;
        const double shown = label.mid(1).toDouble(&ok);
        const double factor = 1 / std::tan(-theta);
        if (!label.startsWith(QLatin1Char(' ')) || !ok || shown > factor + 0.005 ||
            shown < factor - 0.015)
            return QStringLiteral("factor label \"%1\" for a lever at %2 (factor %3)")
                .arg(label)
                .arg(theta)
                .arg(factor);
    }
    return {};
}

// What a user could see after each event, written as text for comparing two builds: the
// loaded form, every named control's numbers and caption in layout order, the trace layer's
// size and each region the form repainted during the event. While it records, no QTimer and no
// timer of a form or of anything on it runs out on the wall clock (the fuzzer's own ticks still
// come): a tick, a scroll caption's step or a scroll bar's auto-repeat that happened to fall due
// while events were let run would make two runs of the same build differ.
class Recorder : public QObject {
public:
    explicit Recorder(const QString &path)
        : file_(path) {
        if (path.isEmpty())
            return;
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append))
            qFatal("cannot write %s", qPrintable(path));
        qApp->installEventFilter(this);
    }
    bool on() const { return file_.isOpen(); }

    void write(qint64 index) {
        Form *form = navigation::loaded();
        watched_ = form;
        QString line = QString::number(index);
        if (form) {
            line += QLatin1Char(' ') + form->objectName();
            static const char *const numeric[] = {"X1",  "Y1",    "X2",     "Y2",    "Left",
                                                  "Top", "Width", "Height", "Value", "Visible"};
            for (QObject *c : form->findChildren<QObject *>()) {
                if (c->objectName().isEmpty())
                    continue;
                const QMetaObject *meta = c->metaObject();
                for (const char *p : numeric)
                    if (meta->indexOfProperty(p) >= 0)
                        line +=
                            QLatin1Char(' ') + QString::number(c->property(p).toDouble(), 'g', 9);
                if (meta->indexOfProperty("Caption") >= 0)
                    line += QLatin1Char(' ') + c->property("Caption").toString();
            }
            line += QStringLiteral(" trace %1").arg(form->traceLayer().size());
        }
        for (const QRect &r : painted_)
            line += QStringLiteral(" paint %1,%2,%3,%4")
                        .arg(r.x())
                        .arg(r.y())
                        .arg(r.width())
                        .arg(r.height());
        painted_.clear();
        file_.write(line.toUtf8() + '\n');
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // A TimerControl's QTimer is a member, with no parent to find its form by.
        if (event->type() == QEvent::Timer && (qobject_cast<QTimer *>(watched) || formOf(watched)))
            return true;
        if (event->type() == QEvent::Paint && watched == watched_.data())
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                painted_.push_back(r);
        return QObject::eventFilter(watched, event);
    }

private:
    static Form *formOf(QObject *o) {
        for (; o; o = o->parent())
            if (Form *f = qobject_cast<Form *>(o))
                return f;
        return nullptr;
    }

    QFile file_;
    QPointer<Form> watched_;
    std::vector<QRect> painted_;
};

class Checker {
public:
    explicit Checker(Counters &counters)
        : counters_(counters) {}

    // Called before each event: what the form receives during it is recorded.
    void beforeEvent() {
        received_.mouse.clear();
        traceBefore_ = probe_.form() && attached_ ? attached_->traceLayer().size() : 0;
        before_ = probe_.values();
        beforeCaptions_ = probe_.captions();
        beforeForm_ = attached_;
    }

    // The invariants of the form as it opened, before any event.
    QString afterOpening() { return afterEvent({.kind = Kind::Flush}); }

    // The invariants after an event; an empty text when they all hold.
    QString afterEvent(const Event &e) {
        if (!counters_.pictureFault.isEmpty())
            return std::exchange(counters_.pictureFault, QString());
        if (QString f = checkNavigation(); !f.isEmpty())
            return f;
        Form *form = navigation::loaded();
        if (!form)
            return {};
        if (QString f = checkAnalysis(form); !f.isEmpty())
            return f;
        if (QString f = checkPace(form); !f.isEmpty())
            return f;
        const bool sameForm = form == attached_.data() && form == beforeForm_.data();
        if (form != attached_.data())
            attach(form);
        probe_.read();
        if (const analysis::Lengths *kept = keptFor(form)) {
            if (QString f = checkDesign(*kept); !f.isEmpty())
                return f;
            return sameForm ? checkEffect(e, true) : QString();
        }
        design_.reset();
        if (QString f = checkValues(); !f.isEmpty())
            return f;
        if (sameForm)
            return checkEffect(e, false);
        return {};
    }

    // Figures for the report: how far each distance rule ranged on the fuzzed form.
    QStringList observed(const QString &form) const {
        QStringList lines;
        for (const auto &[key, range] : seen_)
            if (key.startsWith(form + QLatin1Char(':')))
                lines << QStringLiteral("  %1: %2 .. %3")
                             .arg(key.mid(form.size() + 1))
                             .arg(range.first, 0, 'f', 4)
                             .arg(range.second, 0, 'f', 4);
        return lines;
    }

private:
    void attach(Form *form) {
        attached_ = form;
        rules_ = nullptr;
        for (const fuzz::Rules &r : fuzz::rules())
            if (form->objectName() == QLatin1String(r.form))
                rules_ = &r;
        probe_.attach(form);
        // Every run starts from the described designs, so a form is first seen as described;
        // seen again with a changed design, it is held to the described layout once 還原.
        const QString name = form->objectName();
        if (!keptFor(form))
            described_[name] = probe_.layout();
        else if (const auto it = described_.find(name);
                 it != described_.end() && it->second.size() == probe_.size())
            probe_.setLayout(it->second);
        design_.reset();
        moving_.assign(probe_.size(), false);
        for (std::size_t i = 0; i < probe_.size(); ++i) {
            const QString &key = probe_.key(i);
            // What a handler may change beyond positions: the speed, the timer.
            if (key.endsWith(QLatin1String(".Value")) || key.endsWith(QLatin1String(".Interval")))
                moving_[i] = true;
            if (!rules_)
                continue;
            for (const char *m : rules_->moving) {
                const QString name = QLatin1String(m);
                if (key == name || key.startsWith(name + QLatin1Char('.')))
                    moving_[i] = true;
            }
        }
        QObject::connect(form, &Form::MouseMove, &context_, [this](int b, int, float x, float y) {
            received_.mouse.push_back({true, b, x, y});
        });
        QObject::connect(form, &Form::MouseDown, &context_, [this](int b, int, float x, float y) {
            received_.mouse.push_back({false, b, x, y});
        });
        ++counters_.opened;
    }

    // The open analysis window follows the loaded screen, and its cursor stands where the
    // screen's crank or lever stands.
    QString checkAnalysis(Form *form) {
        const window::AnalysisWindow *w = window::openAnalysisWindow();
        if (!w)
            return {};
        ++counters_.checks;
        if (w->followed() != form)
            return QStringLiteral("%1: the analysis window shows another screen")
                .arg(form->objectName());
        double input = NAN;
        // A crank not yet moved stands, and is followed, as the screen lays it out.
        auto *screen = qobject_cast<kit::MechanismScreen *>(form);
        const std::optional<double> shown = screen ? screen->shownAngle() : std::nullopt;
        if (form->findChild<kit::CrankDrive *>() && shown)
            input = *shown;
        else if (const auto *drive = form->findChild<kit::CrankDrive *>())
            input = drive->angle();
        else if (const auto *press = qobject_cast<const toggle_form *>(form))
            input = press->leverAngle();
        if (QString f = checkOverlay(w, form); !f.isEmpty())
            return f;
        if (std::isnan(input) || !w->cycle())
            return {};
        if (!w->cursorInput() || *w->cursorInput() != input)
            return QStringLiteral("%1: the analysis cursor stands at %2, the input at %3")
                .arg(form->objectName())
                .arg(w->cursorInput() ? *w->cursorInput() : NAN)
                .arg(input);
        return {};
    }

    // The motion drawn over the screen lies over the screen the window follows, and never
    // has a NaN or infinite arrow or centre.
    QString checkOverlay(const window::AnalysisWindow *w, Form *form) {
        window::MotionOverlay *overlay = w->overlay();
        if (!overlay || !overlay->layers().any())
            return {};
        if (overlay->parentWidget() != form)
            return QStringLiteral("%1: the overlay is drawn over another screen")
                .arg(form->objectName());
        const auto finite = [](QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
        for (const window::MotionOverlay::Arrow &a : overlay->arrows())
            if (!finite(a.from) || !finite(a.to))
                return QStringLiteral("%1: the arrow %2 runs from (%3, %4) to (%5, %6)")
                    .arg(form->objectName(), a.label)
                    .arg(a.from.x())
                    .arg(a.from.y())
                    .arg(a.to.x())
                    .arg(a.to.y());
        for (const window::MotionOverlay::CentreMark &c : overlay->centreMarks())
            if (!finite(c.drawnAt) || (c.at && !finite(*c.at)))
                return QStringLiteral("%1: the instant centre %2 is marked at (%3, %4)")
                    .arg(form->objectName(), c.name)
                    .arg(c.drawnAt.x())
                    .arg(c.drawnAt.y());
        return {};
    }

    // A crank's pace is a finite number of radians a second, which the crank-slider's scroll
    // bar shows to the nearest whole rpm; the open analysis window works its velocities at that
    // pace while the crank turns, and its row shows it.
    QString checkPace(Form *form) {
        const kit::MechanismInput *input = kit::inputOf(form);
        if (!input || !input->hasPace())
            return {};
        ++counters_.checks;
        const double pace = input->pace();
        const double rpm = std::fabs(pace) * 60 / (2 * std::numbers::pi);
        if (!std::isfinite(pace) || rpm > 60.001)
            return QStringLiteral("%1: the crank's pace is %2 rad/s")
                .arg(form->objectName())
                .arg(pace);
        if (const QObject *bar = form->findChild<QObject *>(QStringLiteral("HScroll1"));
            bar && form->objectName() == QLatin1String("crank_slider_form") &&
            bar->property("Value").toInt() != std::lround(std::round(rpm * 1e6) / 1e6))
            return QStringLiteral("crank_slider_form: the bar shows %1 rpm, the crank turns at %2")
                .arg(bar->property("Value").toInt())
                .arg(rpm);
        const window::AnalysisWindow *w = window::openAnalysisWindow();
        if (!w || !w->cycle() || w->followed() != form)
            return {};
        if (pace != 0 && std::fabs(w->cycle()->inputSpeed - pace) > 1e-9 * std::fabs(pace))
            return QStringLiteral("%1: the analysis works at %2 rad/s, the crank turns at %3")
                .arg(form->objectName())
                .arg(w->cycle()->inputSpeed)
                .arg(pace);
        const auto *box = w->findChild<QDoubleSpinBox *>(QStringLiteral("rpm"));
        const auto *direction = w->findChild<QComboBox *>(QStringLiteral("direction"));
        if (box && direction &&
            (std::fabs(box->value() - std::round(rpm * 10) / 10) > 1e-9 ||
             direction->currentData().toInt() != input->direction()))
            return QStringLiteral("%1: the window shows %2 rpm %3, the crank turns at %4 rpm %5")
                .arg(form->objectName())
                .arg(box->value())
                .arg(direction->currentData().toInt())
                .arg(rpm)
                .arg(input->direction());
        return {};
    }

    QString checkNavigation() {
        ++counters_.checks;
        const std::vector<Form *> forms = liveForms();
        if (navigation::programEnded()) {
            if (navigation::loaded() || !forms.empty())
                return QStringLiteral("navigation: a form is still loaded after the program ended");
            return {};
        }
        Form *loaded = navigation::loaded();
        if (!loaded)
            return QStringLiteral("navigation: no form is loaded, yet the program has not ended");
        if (forms.size() != 1 || forms.front() != loaded)
            return QStringLiteral("navigation: %1 forms are loaded").arg(forms.size());
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Form *>(w) && w != loaded && w->isVisible())
                return QStringLiteral("navigation: unloaded form %1 is still shown")
                    .arg(w->objectName());
        return {};
    }

    QString checkValues() {
        const QString form = attached_->objectName();
        for (std::size_t i = 0; i < probe_.size(); ++i) {
            ++counters_.checks;
            const double v = probe_.value(i);
            if (!std::isfinite(v))
                return QStringLiteral("%1: %2 is %3").arg(form, probe_.key(i)).arg(v);
            if (!moving_[i] && v != probe_.laidOut(i))
                return QStringLiteral("%1: fixed %2 moved from %3 to %4")
                    .arg(form, probe_.key(i))
                    .arg(probe_.laidOut(i))
                    .arg(v);
        }
        if (!rules_)
            return QStringLiteral("%1: a form with no rules").arg(form);
        for (const auto &[at, where] : rules_->fixedJoints) {
            ++counters_.checks;
            if (probe_.point(at) != where)
                return QStringLiteral("%1: fixed joint %2 at %3, not %4")
                    .arg(form, atText(at), pointText(probe_.point(at)), pointText(where));
        }
        for (const fuzz::Apart &rule : rules_->apart) {
            ++counters_.checks;
            const double d = distance(probe_.point(rule.a), probe_.point(rule.b));
            if (rule.untilFirstStep && probe_.asLaidOut(rule.a) && probe_.asLaidOut(rule.b))
                continue;
            auto &range =
                seen_
                    .try_emplace(
                        QStringLiteral("%1:|%2 - %3|").arg(form, atText(rule.a), atText(rule.b)), d,
                        d)
                    .first->second;
            range = {std::min(range.first, d), std::max(range.second, d)};
            if (!(d >= rule.min && d <= rule.max))
                return QStringLiteral("%1: |%2 - %3| = %4, outside %5 .. %6")
                    .arg(form, atText(rule.a), atText(rule.b))
                    .arg(d, 0, 'f', 4)
                    .arg(rule.min, 0, 'f', 4)
                    .arg(rule.max, 0, 'f', 4);
        }
        for (const fuzz::Within &rule : rules_->within) {
            ++counters_.checks;
            const double v = probe_.now(rule.control, rule.property);
            if (!(v >= rule.min && v <= rule.max))
                return QStringLiteral("%1: %2.%3 = %4, outside %5 .. %6")
                    .arg(form, QLatin1String(rule.control), QLatin1String(rule.property))
                    .arg(v, 0, 'f', 4)
                    .arg(rule.min)
                    .arg(rule.max);
        }
        for (const fuzz::Covers &rule : rules_->covers) {
            ++counters_.checks;
            const QRectF box(probe_.now(rule.figure, "Left"), probe_.now(rule.figure, "Top"),
                             probe_.now(rule.figure, "Width"), probe_.now(rule.figure, "Height"));
            const QPointF joint = probe_.point(rule.joint);
            if (!box.adjusted(-fuzz::kTwip, -fuzz::kTwip, fuzz::kTwip, fuzz::kTwip).contains(joint))
                return QStringLiteral("%1: pin %2 has left its joint %3 at %4")
                    .arg(form, QLatin1String(rule.figure), atText(rule.joint), pointText(joint));
        }
        if (QString f = extraRules(form, probe_, counters_); !f.isEmpty())
            return QStringLiteral("%1: %2").arg(form, f);
        if (rules_->runButton) {
            ++counters_.checks;
            const QString caption = probe_.caption(rules_->runButton);
            const double interval = probe_.now("Timer1", "Interval");
            const bool idle = caption == kIdleCaption && interval == 0;
            const bool running = caption == kRunningCaption && interval == rules_->interval;
            if (!idle && !running)
                return QStringLiteral("%1: run button \"%2\" with Timer1.Interval %3")
                    .arg(form, caption)
                    .arg(interval);
        }
        return {};
    }

    // The analysis window, open or not: it keeps the changed designs while it is closed.
    static window::AnalysisWindow *analysisWindow() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *analysis = qobject_cast<window::AnalysisWindow *>(w))
                return analysis;
        return nullptr;
    }

    static const analysis::Lengths *keptFor(const Form *form) {
        const window::AnalysisWindow *w = analysisWindow();
        return w ? w->design()->kept(form->objectName()) : nullptr;
    }

    // The screen laid out with a changed design: no control is not a number, the fixed ones
    // stay where the design put them for as long as it stays, each link keeps the design's
    // length, and a crank that cannot turn right round stays within its reach.
    QString checkDesign(const analysis::Lengths &kept) {
        const QString form = attached_->objectName();
        const registry::Mechanism *m = registry::find(form);
        if (!m)
            return QStringLiteral("%1: a changed design for a form that is no mechanism").arg(form);
        if (!design_ || design_->lengths != kept)
            design_ = Designed{kept, analysis::layoutWith(m->design, kept), probe_.values()};
        for (std::size_t i = 0; i < probe_.size(); ++i) {
            ++counters_.checks;
            const double v = probe_.value(i);
            if (!std::isfinite(v))
                return QStringLiteral("%1, changed design: %2 is %3")
                    .arg(form, probe_.key(i))
                    .arg(v);
            if (!moving_[i] && v != design_->fixed[i])
                return QStringLiteral("%1, changed design: fixed %2 moved from %3 to %4")
                    .arg(form, probe_.key(i))
                    .arg(design_->fixed[i])
                    .arg(v);
        }
        for (const fuzz::DesignLink &link : fuzz::designLinks()) {
            if (form != QLatin1String(link.form))
                continue;
            ++counters_.checks;
            const double want = link.length(design_->layout);
            const double got = designLength(link);
            if (!(std::fabs(got - want) <= fuzz::kTwip))
                return QStringLiteral("%1, changed design: %2 is %3 twips long, not %4")
                    .arg(form, QLatin1String(link.bar))
                    .arg(got, 0, 'f', 4)
                    .arg(want, 0, 'f', 4);
        }
        if (const auto *drive = attached_->findChild<kit::CrankDrive *>()) {
            ++counters_.checks;
            const std::optional<analysis::Reach> reach = analysis::reach(design_->layout);
            const double a = drive->angle();
            if (!reach)
                return QStringLiteral("%1, changed design: kept, yet it assembles nowhere")
                    .arg(form);
            if (!reach->wholeTurn() && !(a >= reach->from - 1e-9 && a <= reach->to + 1e-9))
                return QStringLiteral("%1, changed design: the crank at %2, outside its reach "
                                      "%3 .. %4")
                    .arg(form)
                    .arg(a, 0, 'g', 12)
                    .arg(reach->from, 0, 'g', 12)
                    .arg(reach->to, 0, 'g', 12);
        }
        return {};
    }

    double designLength(const fuzz::DesignLink &link) const {
        const fuzz::At one{link.bar, fuzz::Part::End1}, two{link.bar, fuzz::Part::End2};
        switch (link.measure) {
        case fuzz::Measure::Bar:
            return distance(probe_.point(one), probe_.point(two));
        case fuzz::Measure::FourBarCoupler: {
            const auto &l = std::get<kinematics::four_bar::Layout>(design_->layout);
            const QPointF level(l.crank_pivot.x + l.ground_len, l.crank_pivot.y);
            return distance(probe_.point(two) - QPointF(l.follower_pivot.x, l.follower_pivot.y) +
                                level,
                            probe_.point(one));
        }
        case fuzz::Measure::SliderRod: {
            const auto &l = std::get<kinematics::crank_slider::Layout>(design_->layout);
            const QPointF pin = probe_.point(one);
            return std::hypot(probe_.point(two).x() - pin.x(), l.pivot.y + l.offset - pin.y());
        }
        }
        return NAN;
    }

    bool unchanged() const {
        return before_ == probe_.values() && beforeCaptions_ == probe_.captions() &&
               traceBefore_ == attached_->traceLayer().size();
    }

    QString changedText() const {
        QStringList moved;
        for (std::size_t i = 0; i < probe_.size() && i < before_.size(); ++i)
            if (before_[i] != probe_.value(i))
                moved << QStringLiteral("%1 %2 -> %3")
                             .arg(probe_.key(i))
                             .arg(before_[i], 0, 'f', 3)
                             .arg(probe_.value(i), 0, 'f', 3);
        if (traceBefore_ != attached_->traceLayer().size())
            moved << QStringLiteral("the trace layer");
        if (beforeCaptions_ != probe_.captions())
            moved << QStringLiteral("a caption");
        return moved.join(QStringLiteral(", "));
    }

    // What one event may do: a right-button move drives the screen as its description says;
    // anything else that only moves the pointer, presses on the form or changes the window
    // moves nothing.
    // With a changed design a drive is judged by the design's rules alone.
    QString checkEffect(const Event &e, bool changedDesign) {
        const QString form = attached_->objectName();
        const Received::Mouse *drive = received_.drive();
        if (drive && rules_->drive != fuzz::Drive::None) {
            ++counters_.checks;
            ++counters_.drives;
            return changedDesign ? QString() : checkDrive(form, *drive);
        }
        // The design tab's handles on the screen take a left drag, the window hidden or not.
        const bool handles = std::ranges::any_of(attached_->findChildren<window::DesignHandles *>(),
                                                 [](const QWidget *h) { return !h->isHidden(); });
        const bool mouse =
            e.kind == Kind::FormPress || e.kind == Kind::FormRelease || e.kind == Kind::FormMove;
        const bool inert = (mouse && !handles) || e.kind == Kind::Resize || e.kind == Kind::Hide ||
                           e.kind == Kind::Show || e.kind == Kind::ShowMaximized ||
                           e.kind == Kind::ShowMinimized;
        if (!inert)
            return {};
        ++counters_.checks;
        // A press on the pantograph marks the pointer on the trace layer; only that.
        const bool dot = form == QLatin1String("pantograph_form") && e.kind == Kind::FormPress;
        const bool same =
            dot ? before_ == probe_.values() && beforeCaptions_ == probe_.captions() : unchanged();
        if (!same)
            return QStringLiteral("%1: an event that drives nothing moved %2")
                .arg(form, changedText());
        return {};
    }

    QString checkDrive(const QString &form, const Received::Mouse &m) {
        switch (rules_->drive) {
        case fuzz::Drive::None:
            return {};
        case fuzz::Drive::Crank: {
            // The crank points from its pivot at the pointer; a pointer on the pivot points it
            // straight up.
            const QPointF pivot = probe_.point(rules_->pivot);
            const float dx = m.x - float(pivot.x()), dy = m.y - float(pivot.y());
            const double want = dx == 0 && dy == 0 ? -std::numbers::pi / 2 : std::atan2(dy, dx);
            const double got = direction(pivot, probe_.point(rules_->crankPin));
            if (angleBetween(want, got) > 1e-4)
                return QStringLiteral("%1: the crank points at %2 radians, the pointer at %3")
                    .arg(form)
                    .arg(got)
                    .arg(want);
            return {};
        }
        case fuzz::Drive::Pantograph: {
            using namespace fuzz;
            const QPointF o = rules_->fixedJoints.front().second;
            const float dx = m.x - float(o.x()), dy = m.y - float(o.y());
            const double r = std::sqrt(double(dx) * dx + double(dy) * dy);
            const double inner = pantographReach(0.99), outer = pantographReach(-0.99);
            if (r <= inner - 0.05 || r >= outer + 0.05)
                return rejected(form, m);
            if (r > inner + 0.05 && r < outer - 0.05) {
                const QPointF pointer(m.x, m.y);
                if (distance(probe_.point({"Line3", Part::End2}), pointer) > kTwip ||
                    probe_.point({"Image1", Part::Corner}) != pointer)
                    return QStringLiteral("%1: the tracer point is not at the pointer %2")
                        .arg(form, pointText(pointer));
                if (attached_->traceLayer().size() != traceBefore_ + 2)
                    return QStringLiteral("%1: an accepted step did not leave its two dots")
                        .arg(form);
            }
            return {};
        }
        case fuzz::Drive::Toggle: {
            using namespace fuzz;
            const QPointF u = rules_->fixedJoints.front().second;
            const float dx = m.x - float(u.x()), dy = m.y - float(u.y());
            const double theta = std::atan2(double(dy), double(dx));
            if (dx <= 0 || dy >= 0 || theta < kToggleSteepest - 1e-9)
                return rejected(form, m);
            if (theta > kToggleSteepest + 1e-9) {
                const double lever = direction(probe_.point({"Line2", Part::End1}),
                                               probe_.point({"Line2", Part::End2}));
                if (angleBetween(lever, std::min(theta, kToggleFlattest)) > 1e-4)
                    return QStringLiteral("%1: the lever stands at %2 radians for a pointer at %3")
                        .arg(form)
                        .arg(lever)
                        .arg(theta);
            }
            return {};
        }
        }
        return {};
    }

    QString rejected(const QString &form, const Received::Mouse &m) {
        ++counters_.rejected;
        if (!unchanged())
            return QStringLiteral("%1: a drive to %2, out of range, moved %3")
                .arg(form, pointText({m.x, m.y}), changedText());
        return {};
    }

    Counters &counters_;
    // Owns the connections to the forms' mouse signals: they end with the checker.
    QObject context_;
    QPointer<Form> attached_;
    QPointer<Form> beforeForm_;
    const fuzz::Rules *rules_ = nullptr;
    Probe probe_;
    std::vector<bool> moving_;
    std::vector<double> before_;
    std::vector<QString> beforeCaptions_;
    std::size_t traceBefore_ = 0;
    Received received_;
    std::map<QString, std::pair<double, double>> seen_;
    // Each form's controls as described, from its first showing.
    std::map<QString, std::vector<double>> described_;
    // The changed design the screen is laid out with, its layout, and the controls as they
    // stood when it was laid out.
    struct Designed {
        analysis::Lengths lengths;
        kinematics::AnyLayout layout;
        std::vector<double> fixed;
    };
    std::optional<Designed> design_;
};

// ------------------------------------------------------------------------ generating

class Generator {
public:
    explicit Generator(quint64 seed)
        : rng_(seed)
        , overlayRng_(seed ^ 0x6f7665726c6179)
        , overlayEvents_(qEnvironmentVariable("MECHANISMS_FUZZ_OVERLAY") != u"0")
        , paceEvents_(qEnvironmentVariable("MECHANISMS_FUZZ_PACE") != u"0")
        , designRng_(seed ^ 0x64657369676e)
        , designEvents_(qEnvironmentVariable("MECHANISMS_FUZZ_DESIGN") != u"0") {}

    Event next(const QString &target) {
        Form *form = navigation::loaded();
        if (!form)
            return {.kind = Kind::Restart, .name = target};
        // From a stream of their own, so that every other event comes as it would without them.
        if (overlayEvents_ && std::uniform_real_distribution<double>(0, 1)(overlayRng_) < 0.01)
            return {.kind = Kind::Overlay,
                    .held = std::uniform_int_distribution<int>(0, 1)(overlayRng_),
                    .count = std::uniform_int_distribution<int>(0, 3)(overlayRng_)};
        // The same for the design tab's events, thrown only while the window is open beside a
        // mechanism.
        if (designEvents_)
            if (const window::AnalysisWindow *w = window::openAnalysisWindow())
                if (const registry::Mechanism *m =
                        w->followed() ? registry::find(w->followed()->objectName()) : nullptr) {
                    // Every event costs several times as much on a changed design, and a tick
                    // more with the handles on the screen: once the run's design events are
                    // spent, the design is given back (還原) and the first tab shown again.
                    if (designEventsLeft_ <= 0 && w->design()->kept(QLatin1String(m->form)))
                        return {.kind = Kind::Design, .count = 7};
                    if (designEventsLeft_ <= 0 && designTabShown(w))
                        return {.kind = Kind::Design, .count = 9};
                    if (designEventsLeft_ > 0 && designUniform(0, 1) < kDesignShare) {
                        --designEventsLeft_;
                        return designEvent(*m, form->designClientSize());
                    }
                }
        const QString name = form->objectName();
        if (name != target && chance(0.5))
            return towards(form, target);
        refresh(form);
        return onForm();
    }

private:
    double uniform(double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(rng_);
    }
    qint64 between(qint64 a, qint64 b) { return std::uniform_int_distribution<qint64>(a, b)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    template <typename T> const T &pick(const std::vector<T> &from) {
        return from[std::size_t(between(0, qint64(from.size()) - 1))];
    }

    // One step on the way back to the form under test: the back button, then the menu. The
    // splash screen is only ever shown at the program's start.
    Event towards(Form *form, const QString &target) {
        const QString name = form->objectName();
        if (target == QLatin1String("Caption_form") ||
            (!kMenuFor.count(target) && target != QLatin1String("MainForm")))
            return {.kind = Kind::Restart, .name = target};
        if (name == QLatin1String("MainForm"))
            return {.kind = Kind::Menu, .name = kMenuFor.at(target)};
        if (name == QLatin1String("Caption_form"))
            return {.kind = Kind::WidgetClick,
                    .button = kLeftButton,
                    .x = 0.5,
                    .y = 0.95,
                    .name = QStringLiteral("Picture1")};
        for (auto *b : form->findChildren<CommandButton *>())
            if (b->text() == kBackCaption)
                return {.kind = Kind::WidgetClick,
                        .button = kLeftButton,
                        .x = 0.5,
                        .y = 0.5,
                        .name = b->objectName()};
        return {.kind = Kind::Restart, .name = target};
    }

    // What the generator needs of a form: its widgets, menu items, timer and special points.
    void refresh(Form *form) {
        if (cached_ == form)
            return;
        cached_ = form;
        widgets_.clear();
        scrollBars_.clear();
        backButtons_.clear();
        others_.clear();
        menuItems_.clear();
        special_.clear();
        for (QWidget *w : form->findChildren<QWidget *>()) {
            if (qobject_cast<CommandButton *>(w) || qobject_cast<PictureBox *>(w)) {
                widgets_.push_back(w->objectName());
                if (w->property("Caption").toString() == kBackCaption)
                    backButtons_.push_back(w->objectName());
                else
                    others_.push_back(w->objectName());
            } else if (qobject_cast<ScrollBarControl *>(w)) {
                widgets_.push_back(w->objectName());
                others_.push_back(w->objectName());
                scrollBars_.push_back(w->objectName());
            }
        }
        for (auto *item : form->findChildren<MenuItem *>())
            menuItems_.push_back(item->objectName());
        hasTimer_ = form->findChild<TimerControl *>(QStringLiteral("Timer1")) != nullptr;
        client_ = form->designClientSize();
        // Every bar end and figure corner as laid out, and the fixed joints exactly.
        for (QObject *c : form->findChildren<QObject *>()) {
            const QVariant x1 = c->property("X1"), left = c->property("Left");
            if (x1.isValid()) {
                special_.push_back({x1.toDouble(), c->property("Y1").toDouble()});
                special_.push_back({c->property("X2").toDouble(), c->property("Y2").toDouble()});
            } else if (left.isValid() && !qobject_cast<QWidget *>(c)) {
                special_.push_back({left.toDouble(), c->property("Top").toDouble()});
            }
        }
        rules_ = nullptr;
        for (const fuzz::Rules &r : fuzz::rules())
            if (form->objectName() == QLatin1String(r.form))
                rules_ = &r;
        pivots_.clear();
        if (rules_)
            for (const auto &[at, where] : rules_->fixedJoints)
                pivots_.push_back(where);
        special_.insert(special_.end(), pivots_.begin(), pivots_.end());
    }

    // Points on the edges of the guards: the pantograph's reach and the toggle's lever range.
    QPointF guardPoint() {
        if (!rules_ || rules_->drive == fuzz::Drive::None || rules_->drive == fuzz::Drive::Crank) {
            // About a crank's pivot, at distances down to nothing.
            const QPointF pivot = pivots_.empty() ? QPointF() : pick(pivots_);
            static const std::vector<double> near = {0, 1e-4, 1e-3, 0.01, 0.5, 1, 10};
            const double a = uniform(-std::numbers::pi, std::numbers::pi);
            return pivot + pick(near) * QPointF(std::cos(a), std::sin(a));
        }
        // The pantograph's pivot O and the toggle's pivot U are their first fixed joints.
        const QPointF pivot = rules_->fixedJoints.front().second;
        if (rules_->drive == fuzz::Drive::Pantograph) {
            using namespace fuzz;
            const double inner = pantographReach(0.99), outer = pantographReach(-0.99);
            const std::vector<double> radii = {0,
                                               inner,
                                               outer,
                                               inner - 1e-3,
                                               inner + 1e-3,
                                               outer - 1e-3,
                                               outer + 1e-3,
                                               inner - 1,
                                               outer + 1,
                                               pantographReach(1),
                                               pantographReach(-1),
                                               uniform(inner, outer)};
            const double a = uniform(-std::numbers::pi, std::numbers::pi);
            return pivot + pick(radii) * QPointF(std::cos(a), std::sin(a));
        }
        static const std::vector<double> angles = {-0.5,
                                                   -0.5 - 1e-7,
                                                   -0.5 + 1e-7,
                                                   -0.5 + 1e-3,
                                                   -0.01,
                                                   -0.01 - 1e-6,
                                                   -0.01 + 1e-6,
                                                   0,
                                                   -1e-7,
                                                   1e-7,
                                                   -std::numbers::pi / 2,
                                                   std::numbers::pi / 2,
                                                   std::numbers::pi,
                                                   -0.25};
        static const std::vector<double> reach = {0, 1e-3, 1, 100, 3000, 1e5, 1e7};
        const double a = chance(0.3) ? uniform(-0.6, 0.1) : pick(angles);
        return pivot + pick(reach) * QPointF(std::cos(a), std::sin(a));
    }

    QPointF point() {
        const double r = uniform(0, 1);
        const double w = client_.width(), h = client_.height();
        QPointF p;
        if (r < 0.35) {
            p = {uniform(0, w), uniform(0, h)};
        } else if (r < 0.52) {
            p = last_ + QPointF(uniform(-80, 80), uniform(-80, 80));
        } else if (r < 0.64 && !special_.empty()) {
            p = pick(special_);
        } else if (r < 0.76) {
            p = guardPoint();
        } else if (r < 0.84) {
            static const std::vector<double> far = {-1e7, -1e5, -1000, -1, -0.5, 0, 0.5, 1e5, 1e7};
            p = {chance(0.5) ? pick(far) : uniform(0, w), chance(0.5) ? pick(far) : uniform(0, h)};
        } else {
            p = {uniform(-w, 2 * w), uniform(-h, 2 * h)};
        }
        last_ = p;
        return p;
    }

    int randomButton() {
        const double r = uniform(0, 1);
        return r < 0.5 ? kRightButton : r < 0.8 ? kLeftButton : kMiddleButton;
    }

    // Drags, mostly: a press (more often the right button, which drives), moves with the
    // buttons held, a release; now and then a second button, or a state no hand could hold.
    Event mouseOnForm() {
        const int shift = chance(0.8) ? 0 : int(between(0, 7));
        const QPointF p = point();
        const double r = uniform(0, 1);
        if (held_ == 0 ? r < 0.2 : r < 0.02) {
            const int b = held_ == 0 && chance(0.7) ? kRightButton : randomButton();
            held_ = chance(0.95) ? held_ | b : int(between(0, 7));
            return {.kind = Kind::FormPress,
                    .button = b,
                    .held = held_,
                    .shift = shift,
                    .count = chance(0.1) ? 1 : 0,
                    .x = p.x(),
                    .y = p.y()};
        }
        if (held_ != 0 ? r < 0.07 : r < 0.13) {
            std::vector<int> down;
            for (int candidate : {kLeftButton, kRightButton, kMiddleButton})
                if (held_ & candidate)
                    down.push_back(candidate);
            const int b = down.empty() ? randomButton() : pick(down);
            held_ = chance(0.95) ? held_ & ~b : int(between(0, 7));
            return {.kind = Kind::FormRelease,
                    .button = b,
                    .held = held_,
                    .shift = shift,
                    .x = p.x(),
                    .y = p.y()};
        }
        const int held = chance(0.95) ? held_ : int(between(0, 7));
        return {.kind = Kind::FormMove, .held = held, .shift = shift, .x = p.x(), .y = p.y()};
    }

    // Any button or scroll bar; the back buttons, which leave the screen, seldom.
    QString someWidget() {
        if (!backButtons_.empty() && (others_.empty() || chance(0.08)))
            return pick(backButtons_);
        return pick(others_);
    }

    Event widgetEvent() {
        const double r = uniform(0, 1);
        const QString w = someWidget();
        const int b = randomButton();
        // Mostly inside the widget, sometimes beyond its edges.
        const double fx = chance(0.85) ? uniform(0.05, 0.95) : uniform(-0.5, 1.5);
        const double fy = chance(0.85) ? uniform(0.05, 0.95) : uniform(-0.5, 1.5);
        const int shift = chance(0.8) ? 0 : int(between(0, 7));
        if (r < 0.5)
            return {.kind = Kind::WidgetClick,
                    .button = chance(0.7) ? 1 : b,
                    .shift = shift,
                    .x = fx,
                    .y = fy,
                    .name = w};
        if (r < 0.65)
            return {.kind = Kind::WidgetPress,
                    .button = b,
                    .held = b,
                    .shift = shift,
                    .x = fx,
                    .y = fy,
                    .name = w};
        if (r < 0.8)
            return {.kind = Kind::WidgetRelease,
                    .button = b,
                    .held = 0,
                    .shift = shift,
                    .x = fx,
                    .y = fy,
                    .name = w};
        if (r < 0.9)
            return {.kind = Kind::WidgetMove,
                    .held = int(between(0, 7)),
                    .shift = shift,
                    .x = fx,
                    .y = fy,
                    .name = w};
        if (r < 0.93)
            return {.kind = Kind::Wheel,
                    .shift = shift,
                    .count = chance(0.5) ? between(-720, 720) : 120 * between(-3, 3),
                    .name = w};
        static const std::vector<int> keys = {
            Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Left,     Qt::Key_Right,
            Qt::Key_Up,    Qt::Key_Down,   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
            Qt::Key_End,   Qt::Key_Tab,    Qt::Key_Escape, Qt::Key_Backtab};
        return {.kind = Kind::Key, .shift = shift, .count = pick(keys), .name = w};
    }

    // The analysis window opened and closed now and then; while it is open, its keys, scrubs,
    // steps and jumps, at ordinary angles and at wild ones.
    Event analysisEvent() {
        const double r = uniform(0, 1);
        if (r < 0.25)
            return {.kind = Kind::Analysis, .count = 0};
        if (r < 0.45) {
            static const std::vector<int> keys = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                                  Qt::Key_PageDown, Qt::Key_F1,    Qt::Key_Space};
            return {.kind = Kind::Analysis,
                    .button = pick(keys),
                    .shift = chance(0.3) ? 1 : 0,
                    .count = 1};
        }
        static const std::vector<double> wild = {
            0, -0.5, -0.01, 1e9, -1e9, 1e-300, 6.283185307179586};
        const double x = chance(0.2) ? pick(wild) : uniform(-7, 7);
        if (r < 0.7)
            return {.kind = Kind::Analysis, .count = 2, .x = x};
        if (r < 0.85)
            return {.kind = Kind::Analysis, .count = 3, .x = chance(0.5) ? x : uniform(-400, 400)};
        if (r < 0.95)
            return {.kind = Kind::Analysis, .count = 4, .x = uniform(-1, 1)};
        return {.kind = Kind::Analysis, .count = 5};
    }

    // The pace row beside a crank screen: a speed typed in, now and then one out of its range;
    // the direction switched by a key; a tick back or on. Thrown only while the window is open,
    // which the analysis events open as often as ever: an open window makes every tick cost
    // several times as much.
    Event paceEvent() {
        const double r = uniform(0, 1);
        if (r < 0.4) {
            static const std::vector<double> wild = {0, 0.5, 60, -3, 0.04, 1e9, NAN};
            return {.kind = Kind::Analysis,
                    .count = 6,
                    .x = chance(0.2) ? pick(wild) : uniform(0.5, 60)};
        }
        if (r < 0.6) {
            static const std::vector<int> keys = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
                                                  Qt::Key_End};
            return {.kind = Kind::Analysis, .button = pick(keys), .count = 7};
        }
        return {.kind = Kind::Analysis, .count = 8, .x = chance(0.5) ? -1.0 : 1.0};
    }

    Event tickEvent() {
        const double r = uniform(0, 1);
        qint64 n = 1;
        if (r < 0.1)
            n = between(2, 30);
        else if (r < 0.11)
            n = between(100, 1000);
        else if (r < 0.1103)
            n = between(5000, 20000);
        return {.kind = Kind::Tick, .count = n};
    }

    Event resizeEvent() {
        static const std::vector<QSize> sizes = {{0, 0},      {1, 1},       {1, 600},    {800, 1},
                                                 {2, 2},      {160, 120},   {640, 480},  {800, 600},
                                                 {1200, 800}, {1920, 1080}, {2560, 1600}};
        const QSize s =
            chance(0.7) ? pick(sizes) : QSize(int(between(0, 2600)), int(between(0, 1700)));
        return {.kind = Kind::Resize, .x = double(s.width()), .y = double(s.height())};
    }

    Event onForm() {
        // Now and then a long run of ticks, and once early in every run: the crank angle
        // grows by thousands of turns.
        if (hasTimer_ && (chance(3e-5) || (++onFormEvents_ == 1000)))
            return {.kind = Kind::LongRun, .count = changedDesign() ? 3000 : 300000};
        static const std::vector<qint64> values = {-5, 0, 1, 4, 59, 60, 61, 1000};
        // How often each kind of event comes, where the form has what it needs.
        const bool widgets = !others_.empty(), scroll = !scrollBars_.empty();
        const std::vector<std::pair<double, std::function<Event()>>> kinds = {
            {0.58, [&] { return mouseOnForm(); }},
            {widgets                ? 0.08
             : backButtons_.empty() ? 0
                                    : 0.005,
             [&] { return widgetEvent(); }},
            {scroll ? 0.02 : 0,
             [&] {
                 return Event{.kind = Kind::ScrollValue,
                              .count = chance(0.5) ? between(0, 60) : pick(values),
                              .name = pick(scrollBars_)};
             }},
            {scroll ? 0.015 : 0,
             [&] {
                 return Event{
                     .kind = Kind::ScrollAction, .count = between(0, 7), .name = pick(scrollBars_)};
             }},
            {hasTimer_ ? 0.12 : 0, [&] { return tickEvent(); }},
            {widgets_.empty() ? 0 : 0.008,
             [&] {
                 return Event{.kind = Kind::PostThenTick,
                              .button = chance(0.8) ? 1 : randomButton(),
                              .name = chance(0.05) ? QStringLiteral("close")
                                      : !backButtons_.empty() && (!widgets || chance(0.3))
                                          ? pick(backButtons_)
                                          : someWidget()};
             }},
            {menuItems_.empty() ? 0 : 0.03,
             [&] { return Event{.kind = Kind::Menu, .name = pick(menuItems_)}; }},
            {0.008, [&] { return resizeEvent(); }},
            {0.002, [] { return Event{.kind = Kind::Hide}; }},
            {0.002, [] { return Event{.kind = Kind::Show}; }},
            {0.002, [] { return Event{.kind = Kind::ShowMaximized}; }},
            {0.001, [] { return Event{.kind = Kind::ShowMinimized}; }},
            {0.0012, [&] { return Event{.kind = Kind::Close, .count = chance(0.5) ? 1 : 0}; }},
            {0.002, [] { return Event{.kind = Kind::Paint}; }},
            {0.01, [] { return Event{.kind = Kind::Flush}; }},
            {0.02, [&] { return analysisEvent(); }},
            // Last and weighing nothing when off, so that every other event comes as before.
            {paceEvents_ && window::openAnalysisWindow() ? 0.05 : 0, [&] { return paceEvent(); }},
        };
        double total = 0;
        for (const auto &[weight, make] : kinds)
            total += weight;
        double r = uniform(0, total);
        for (const auto &[weight, make] : kinds) {
            if (r < weight)
                return make();
            r -= weight;
        }
        return mouseOnForm();
    }

    // ------------------------------------------------------------------- the design tab

    // Whether the screen is laid out with a changed design: a tick costs several times as much
    // then, and a long run is a hundredth as long.
    bool changedDesign() const {
        if (!cached_)
            return false;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *analysis = qobject_cast<window::AnalysisWindow *>(w))
                return analysis->design()->kept(cached_->objectName()) != nullptr;
        return false;
    }

    // Of the events while the window is open beside a mechanism, this share changes its design:
    // the run's few design events come close enough together that the design tab, whose handles
    // follow every tick, is not open for most of the run.
    static constexpr double kDesignShare = 0.01;

    double designUniform(double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(designRng_);
    }
    bool designChance(double p) { return designUniform(0, 1) < p; }

    // A length as a hand or a file might give it: mostly within its range, now and then at
    // or past its ends, no number at all, huge or tiny.
    double someLength(const analysis::NamedLength &entry) {
        const double r = designUniform(0, 1);
        if (r < 0.45)
            return entry.described * designUniform(0.6, 1.6) + designUniform(-3, 3);
        if (r < 0.75)
            return designUniform(entry.least, entry.most);
        const std::vector<double> wild = {entry.least,
                                          entry.most,
                                          entry.least - 1e-9,
                                          entry.most + 1e-9,
                                          entry.most * 2,
                                          0,
                                          -entry.described,
                                          NAN,
                                          INFINITY,
                                          -INFINITY,
                                          1e300,
                                          1e-300,
                                          -0.0,
                                          0.5};
        return wild[std::size_t(designUniform(0, double(wild.size()) - 1e-9))];
    }

    // A design file's text: mostly a good design, else one of the ways a file goes wrong.
    QString designFile(const registry::Mechanism &m,
                       const std::vector<analysis::NamedLength> &entries) {
        analysis::Lengths lengths = analysis::describedLengths(m.design);
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (designChance(0.6))
                lengths.mm[i] = someLength(entries[i]);
        if (lengths.assembly && designChance(0.3))
            lengths.assembly = analysis::Assembly::Crossed;
        const QString good = QString::fromUtf8(analysis::designText(m.form, m.design, lengths));
        const QString first = QLatin1String(entries.front().name);
        const int r = int(designUniform(0, 12));
        switch (r) {
        case 0:
            return good.left(int(designUniform(0, double(good.size()))));
        case 1:
            return QString(good).replace(QLatin1String(m.form), QStringLiteral("toggle_form"));
        case 2:
            return QString(good).replace(QStringLiteral("\"version\": 1"),
                                         QStringLiteral("\"version\": 2"));
        case 3:
            return QStringLiteral("{\"format\": \"mechanisms-design\", \"version\": 1, "
                                  "\"form\": \"%1\", \"design\": {\"nothing\": 3}}")
                .arg(QLatin1String(m.form));
        case 4:
            return QStringLiteral("{\"format\": \"mechanisms-design\", \"version\": 1, "
                                  "\"form\": \"%1\", \"design\": {\"%2\": %3}, "
                                  "\"branch\": \"%4\"}")
                .arg(QLatin1String(m.form), first)
                .arg(designChance(0.5) ? QStringLiteral("\"12\"")
                                       : QString::number(someLength(entries.front()), 'g', 17))
                .arg(designChance(0.5) ? QStringLiteral("open") : QStringLiteral("sideways"));
        case 5:
            return {};
        default:
            return good;
        }
    }

    // The places a handle's drag goes through: near where it was taken (marked ~, from the
    // handle), anywhere on the screen, and far beyond the window; twips.
    QString dragPath(QSizeF client) {
        QStringList steps;
        const int count = 1 + int(designUniform(0, 5));
        for (int i = 0; i < count; ++i) {
            const double r = designUniform(0, 1);
            QPointF p;
            if (r < 0.45)
                p = {designUniform(-600, 600), designUniform(-600, 600)};
            else if (r < 0.85)
                p = {designUniform(0, client.width()), designUniform(0, client.height())};
            else
                p = {designUniform(-20, 20) * client.width(),
                     designUniform(-20, 20) * client.height()};
            steps << QStringLiteral("%1%2,%3")
                         .arg(r < 0.45 ? QStringLiteral("~") : QString())
                         .arg(p.x(), 0, 'g', 10)
                         .arg(p.y(), 0, 'g', 10);
        }
        return steps.join(QLatin1Char(';'));
    }

    Event designEvent(const registry::Mechanism &m, QSizeF client) {
        const std::vector<analysis::NamedLength> entries = analysis::namedLengths(m.design);
        const int index = int(designUniform(0, double(entries.size()) - 1e-9));
        double r = designUniform(0, 1);
        // On the screen: a handle dragged, alone or followed by 還原, or a click on the coupler.
        if (r < 0.25) {
            const int handle = int(designUniform(0, 100));
            return {.kind = Kind::Design,
                    .button = handle,
                    .count = r < 0.1 ? 10 : 12,
                    .name = dragPath(client)};
        }
        if (r < 0.3)
            return {.kind = Kind::Design,
                    .count = 11,
                    .x = designUniform(0.1, 0.9),
                    .y = designUniform(-6, 6)};
        // The tab's own fields and buttons, and files.
        r = (r - 0.3) / 0.7;
        if (r < 0.22)
            return {.kind = Kind::Design,
                    .button = index,
                    .count = 0,
                    .x = someLength(entries[std::size_t(index)])};
        if (r < 0.32)
            return {.kind = Kind::Design,
                    .button = index,
                    .count = 1,
                    .x = someLength(entries[std::size_t(index)])};
        if (r < 0.42)
            return {.kind = Kind::Design,
                    .button = index,
                    .count = 2,
                    .y = designChance(0.9) ? designUniform(0, 1) : designUniform(-0.5, 1.5)};
        if (r < 0.52) {
            QStringList values;
            for (const analysis::NamedLength &s : entries)
                values << QString::number(someLength(s), 'g', 17);
            const bool branch = analysis::describedLengths(m.design).assembly.has_value();
            return {.kind = Kind::Design,
                    .held = branch ? int(1 + designUniform(0, 2 - 1e-9)) : 0,
                    .count = 3,
                    .name = values.join(QLatin1Char(','))};
        }
        if (r < 0.6)
            return {.kind = Kind::Design, .count = 4};
        if (r < 0.72)
            return {.kind = Kind::Design, .shift = designChance(0.3) ? 1 : 0, .count = 5};
        if (r < 0.78)
            return {.kind = Kind::Design, .shift = designChance(0.3) ? 1 : 0, .count = 6};
        if (r < 0.84)
            return {.kind = Kind::Design, .count = 7};
        if (r < 0.94) {
            if (designChance(0.05))
                return {.kind = Kind::Design, .held = 1, .count = 8};
            return {.kind = Kind::Design, .count = 8, .name = designFile(m, entries)};
        }
        return {.kind = Kind::Design, .held = designChance(0.7) ? 1 : 0, .count = 9};
    }

    std::mt19937_64 rng_;
    std::mt19937_64 overlayRng_;
    bool overlayEvents_;
    bool paceEvents_;
    std::mt19937_64 designRng_;
    bool designEvents_;
    int designEventsLeft_ = kDesignEvents;
    int held_ = 0;
    QPointF last_;
    QPointer<Form> cached_;
    std::vector<QString> widgets_, others_, scrollBars_, backButtons_, menuItems_;
    std::vector<QPointF> special_, pivots_;
    bool hasTimer_ = false;
    qint64 onFormEvents_ = 0;
    QSizeF client_;
    const fuzz::Rules *rules_ = nullptr;
};

// -------------------------------------------------------------------- running, shrinking

void startOn(const QString &target) {
    if (window::AnalysisWindow *w = window::openAnalysisWindow())
        w->close();
    closeAll();
    // Every run, and every replay of one, starts from the described designs, with the analysis
    // window on its first tab.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *analysis = qobject_cast<window::AnalysisWindow *>(w)) {
            analysis->design()->forgetAll();
            showDesignTab(analysis, false);
        }
    if (Form *form = navigation::show(target))
        form->resize(kWindowSize);
}

struct Failure {
    qint64 at = -1; // index of the event after which an invariant failed
    QString message;
    bool failed() const { return at >= 0; }
    // Failures are the same when they break the same rule on the same form, whatever the
    // numbers.
    QString rule() const {
        static const QRegularExpression number(QStringLiteral("[-+]?[0-9][0-9.eE+-]*"));
        return QString(message).replace(number, QStringLiteral("#"));
    }
};

Failure replay(const QString &target, const std::vector<Event> &events) {
    Counters counters;
    Checker checker(counters);
    startOn(target);
    if (QString f = checker.afterOpening(); !f.isEmpty())
        return {0, f};
    for (std::size_t i = 0; i < events.size(); ++i) {
        checker.beforeEvent();
        apply(events[i], counters);
        settle();
        if (QString f = checker.afterEvent(events[i]); !f.isEmpty())
            return {qint64(i), f};
    }
    return {};
}

// Removes chunks of events, halving their size, as long as the same rule still breaks.
std::vector<Event> shrink(const QString &target, std::vector<Event> events, const Failure &first) {
    QElapsedTimer clock;
    clock.start();
    std::size_t chunk = std::max<std::size_t>(1, events.size() / 2);
    while (clock.elapsed() < kShrinkMilliseconds) {
        bool removed = false;
        for (std::size_t i = 0; i < events.size() && clock.elapsed() < kShrinkMilliseconds;) {
            std::vector<Event> candidate;
            candidate.reserve(events.size());
            candidate.insert(candidate.end(), events.begin(), events.begin() + qsizetype(i));
            candidate.insert(candidate.end(),
                             events.begin() + qsizetype(std::min(events.size(), i + chunk)),
                             events.end());
            const Failure f = replay(target, candidate);
            if (f.failed() && f.rule() == first.rule()) {
                candidate.resize(std::size_t(f.at) + 1);
                events = std::move(candidate);
                removed = true;
            } else {
                i += chunk;
            }
        }
        if (chunk == 1 && !removed)
            break;
        if (!removed)
            chunk = std::max<std::size_t>(1, chunk / 2);
    }
    return events;
}

// Counts the warnings Qt prints during a run, rather than printing each of thousands.
QHash<QString, int> *warningCounts = nullptr;
QtMessageHandler previousHandler = nullptr;
void countWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (warningCounts && (type == QtWarningMsg || type == QtDebugMsg)) {
        ++(*warningCounts)[message];
        return;
    }
    previousHandler(type, context, message);
}

// ----------------------------------------------------------------------- memory figures

// Resident memory of this process, in kilobytes.
qint64 residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    return -1;
}

// Every QObject that the application can reach: the top-level widgets with all their
// children, and the application's own children.
qint64 liveObjects() {
    qint64 n = qApp->findChildren<QObject *>().size();
    for (QWidget *w : QApplication::topLevelWidgets())
        n += 1 + w->findChildren<QObject *>().size();
    return n;
}

QString megabytes(qint64 kb) {
    return QString::number(kb / 1024.0, 'f', 1) + QStringLiteral(" MB");
}

bool sanitized() {
#ifdef MECHANISMS_FUZZ_SANITIZED
    return true;
#else
    return false;
#endif
}

// Shrinks a failing sequence and prints the shortest one found; returns the failure's text.
QString shrinkAndReport(const QString &form, const QString &seed, std::vector<Event> record,
                        const Failure &failure) {
    record.resize(std::size_t(failure.at) + 1);
    qInfo("%s: after event %lld: %s; shrinking...", qPrintable(form),
          static_cast<long long>(failure.at + 1), qPrintable(failure.message));
    const std::vector<Event> shortest = shrink(form, record, failure);
    const Failure confirmed = replay(form, shortest);
    const QString message = confirmed.failed() ? confirmed.message : failure.message;
    qInfo("%s, form %s: %s", qPrintable(seed), qPrintable(form), qPrintable(message));
    qInfo("The shortest sequence found (%zu events), starting from %s at 1200 x 800:",
          shortest.size(), qPrintable(form));
    for (std::size_t i = 0; i < shortest.size(); ++i)
        qInfo("  %zu. %s", i + 1, qPrintable(describe(shortest[i])));
    return message;
}

const fuzz::Rules *rulesFor(const QString &form) {
    for (const fuzz::Rules &r : fuzz::rules())
        if (form == QLatin1String(r.form))
            return &r;
    return nullptr;
}

} // namespace

// ==================================================================================== tests

class FuzzTest : public QObject {
    Q_OBJECT

    void rowsForEveryForm() {
        QTest::addColumn<QString>("form");
        for (const char *name : kFormNames)
            QTest::addRow("%s", name) << QString::fromLatin1(name);
    }

    // A real click on a widget: press and release of the left button inside it.
    static void click(QWidget *w, QPointF fraction = {0.5, 0.5}) {
        const QPointF middle(w->width() * fraction.x(), w->height() * fraction.y());
        QPointer<QWidget> alive = w;
        sendMouse(w, QEvent::MouseButtonPress, middle, 1, 1, 0);
        if (alive)
            sendMouse(w, QEvent::MouseButtonRelease, middle, 1, 0, 0);
    }

    static QWidget *backButton(Form *form) {
        for (auto *b : form->findChildren<CommandButton *>())
            if (b->text() == kBackCaption)
                return b;
        return nullptr;
    }

    // What the event loop does between two of the user's actions: window-system and posted
    // events delivered, repaints done, unloaded forms deleted.
    static void runEventLoopOnce() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        settle();
    }

    // One visit to a mechanism screen as the user makes it: its item on the main screen's
    // menu, then its back button. Ends on the main screen.
    static bool visit(const QString &name) {
        Form *main = navigation::loaded();
        if (!main || main->objectName() != QLatin1String("MainForm"))
            main = navigation::show(QStringLiteral("MainForm"));
        main->findChild<QAction *>(kMenuFor.at(name))->trigger();
        runEventLoopOnce();
        Form *screen = navigation::loaded();
        if (!screen || screen->objectName() != name)
            return false;
        click(backButton(screen));
        runEventLoopOnce();
        Form *now = navigation::loaded();
        return now && now->objectName() == QLatin1String("MainForm");
    }

    struct Memory {
        qint64 resident; // kilobytes
        qint64 heap;     // kilobytes in use, where the allocator can tell
        qint64 objects;
        qint64 widgets;
    };

    static Memory memory() {
        runEventLoopOnce();
        qint64 heap = -1;
#if defined(__GLIBC__) && __has_include(<malloc.h>) && !defined(MECHANISMS_FUZZ_SANITIZED)
        heap = qint64(mallinfo2().uordblks / 1024);
#endif
        return {residentKilobytes(), heap, liveObjects(),
                qint64(QApplication::allWidgets().size())};
    }

    // Prints the figures and checks that nothing stayed behind: the same objects and widgets
    // live as before and, where the allocator can tell (not under AddressSanitizer, which
    // holds freed memory in quarantine; there LeakSanitizer speaks), the heap and resident
    // memory where they were.
    static void compare(const QString &what, const Memory &before, const Memory &after,
                        double seconds) {
        const QString heap =
            before.heap < 0 ? QStringLiteral("not measured")
                            : QStringLiteral("%1 KB -> %2 KB").arg(before.heap).arg(after.heap);
        qInfo("%s in %.1f s: resident memory %s -> %s, heap in use %s, live objects %lld -> "
              "%lld, widgets %lld -> %lld",
              qPrintable(what), seconds, qPrintable(megabytes(before.resident)),
              qPrintable(megabytes(after.resident)), qPrintable(heap),
              static_cast<long long>(before.objects), static_cast<long long>(after.objects),
              static_cast<long long>(before.widgets), static_cast<long long>(after.widgets));
        QCOMPARE(after.objects, before.objects);
        QCOMPARE(after.widgets, before.widgets);
        if (sanitized())
            return;
        QVERIFY2(
            after.heap - before.heap < 256,
            qPrintable(QStringLiteral("the heap grew by %1 KB").arg(after.heap - before.heap)));
        QVERIFY2(after.resident - before.resident < 4 * 1024,
                 qPrintable(QStringLiteral("resident memory grew by %1")
                                .arg(megabytes(after.resident - before.resident))));
    }

    // Runs a step a few times, as Qt's own caches fill on the first ones, then `count` times
    // more, and checks that memory is where it was before those.
    static void keepsMemory(const QString &what, int warmUps, int count,
                            const std::function<bool()> &step) {
        for (int i = 0; i < warmUps; ++i)
            QVERIFY(step());
        const Memory before = memory();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < count; ++i)
            QVERIFY(step());
        compare(what, before, memory(), clock.elapsed() / 1000.0);
    }

private slots:
    // Each test starts without the analysis window, which a fuzz run may have left open; the
    // window's own memory test opens it.
    void init() {
        if (window::AnalysisWindow *w = window::openAnalysisWindow())
            w->close();
    }
    void cleanup() {
        closeAll();
        QCoreApplication::sendPostedEvents();
        settle();
    }

    void fuzz_data() {
        rowsForEveryForm();
    }
    void fuzz() {
        QFETCH(QString, form);
        const qint64 events = envNumber("MECHANISMS_FUZZ_EVENTS", kDefaultEvents);
        const quint64 baseSeed = quint64(envNumber("MECHANISMS_FUZZ_SEED", qint64(kDefaultSeed)));
        const quint64 seed = baseSeed * 1000003u + quint64(qHash(form));
        qInfo("%s: seed %llu (MECHANISMS_FUZZ_SEED=%llu), %lld events", qPrintable(form),
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(baseSeed),
              static_cast<long long>(events));

        QHash<QString, int> warnings;
        warningCounts = &warnings;
        previousHandler = qInstallMessageHandler(countWarnings);

        QElapsedTimer clock;
        clock.start();
        Counters counters;
        Checker checker(counters);
        const bool trace = envNumber("MECHANISMS_FUZZ_TRACE", 0) != 0;
        Recorder recorder(qEnvironmentVariable("MECHANISMS_FUZZ_RECORD"));
        Generator generator(seed);
        std::vector<Event> record;
        record.reserve(std::size_t(events));
        startOn(form);
        Failure failure;
        if (QString f = checker.afterOpening(); !f.isEmpty())
            failure = {0, f};
        for (qint64 i = 0; i < events && !failure.failed(); ++i) {
            record.push_back(generator.next(form));
            // A crash leaves no chance to shrink: this prints each event as it goes.
            if (trace)
                qInfo("%lld. %s", static_cast<long long>(i + 1),
                      qPrintable(describe(record.back())));
            checker.beforeEvent();
            apply(record.back(), counters);
            settle();
            ++counters.events;
            if (navigation::programEnded())
                ++counters.ended;
            if (QString f = checker.afterEvent(record.back()); !f.isEmpty())
                failure = {i, f};
            if (recorder.on())
                recorder.write(i);
        }
        const double seconds = clock.elapsed() / 1000.0;
        qInstallMessageHandler(previousHandler);
        warningCounts = nullptr;

        qInfo("%s: %lld events in %.1f s, %lld invariant checks, %lld ticks, %lld drives "
              "(%lld out of range), %lld forms opened, program ended %lld times",
              qPrintable(form), static_cast<long long>(counters.events), seconds,
              static_cast<long long>(counters.checks), static_cast<long long>(counters.ticks),
              static_cast<long long>(counters.drives), static_cast<long long>(counters.rejected),
              static_cast<long long>(counters.opened), static_cast<long long>(counters.ended));
        if (counters.restoresCompared + counters.restoresNotComparable > 0)
            qInfo("  after 還原: %lld pictures the same as described, %lld not comparable (the "
                  "screen showed something else by then)",
                  static_cast<long long>(counters.restoresCompared),
                  static_cast<long long>(counters.restoresNotComparable));
        for (const QString &line : checker.observed(form))
            qInfo("%s", qPrintable(line));
        for (auto it = warnings.cbegin(); it != warnings.cend(); ++it)
            qInfo("  Qt said %d times: %s", it.value(), qPrintable(it.key()));

        if (failure.failed())
            QFAIL(qPrintable(shrinkAndReport(
                form, QStringLiteral("Seed %1 (MECHANISMS_FUZZ_SEED=%2)").arg(seed).arg(baseSeed),
                std::move(record), failure)));
    }

    // The run button pressed over and over, with ticks and right-button drags between: each
    // start takes the crank's present direction, and through thousands of them no link may
    // change its length, nor any pin leave its joint.
    void runButtonOverAndOver_data() {
        QTest::addColumn<QString>("form");
        for (const fuzz::Rules &r : fuzz::rules())
            if (r.runButton)
                QTest::addRow("%s", r.form) << QString::fromLatin1(r.form);
    }
    void runButtonOverAndOver() {
        QFETCH(QString, form);
        const fuzz::Rules *rules = rulesFor(form);
        const int presses = kRunPresses;
        std::mt19937_64 rng(quint64(envNumber("MECHANISMS_FUZZ_SEED", qint64(kDefaultSeed))));
        auto coordinate = [&] { return std::uniform_real_distribution<double>(0, 8000)(rng); };
        std::vector<Event> events;
        for (int i = 0; i < presses; ++i) {
            events.push_back({.kind = Kind::WidgetClick,
                              .button = kLeftButton,
                              .x = 0.5,
                              .y = 0.5,
                              .name = QString::fromLatin1(rules->runButton)});
            events.push_back({.kind = Kind::Tick, .count = qint64(1 + rng() % 40)});
            if (rng() % 4 == 0) {
                const double x = coordinate(), y = coordinate();
                events.push_back({.kind = Kind::FormPress,
                                  .button = kRightButton,
                                  .held = kRightButton,
                                  .x = x,
                                  .y = y});
                events.push_back({.kind = Kind::FormMove, .held = kRightButton, .x = y, .y = x});
                events.push_back(
                    {.kind = Kind::FormRelease, .button = kRightButton, .x = y, .y = x});
            }
        }
        const Failure failure = replay(form, events);
        if (failure.failed())
            QFAIL(
                qPrintable(shrinkAndReport(form, QStringLiteral("Run button pressed over and over"),
                                           std::move(events), failure)));
        qInfo("%s: %d presses of the run button, %zu events: every invariant held",
              qPrintable(form), presses, events.size());
    }

    // Opening and closing every form many times leaves memory where it started: each cycle
    // builds the form from its layout, runs its Load, shows it, unloads it and lets the event
    // loop run.
    void openAndCloseKeepsMemory_data() {
        rowsForEveryForm();
    }
    void openAndCloseKeepsMemory() {
        QFETCH(QString, form);
        const int cycles = int(envNumber("MECHANISMS_LIFECYCLE_CYCLES", kDefaultCycles));
        auto cycle = [&] {
            QPointer<Form> opened = navigation::show(form);
            if (!opened || navigation::loaded() != opened)
                return false;
            navigation::unload(opened);
            runEventLoopOnce();
            return !opened && !navigation::loaded();
        };
        // Fonts, pictures and Qt's own caches fill on the first openings.
        keepsMemory(QStringLiteral("%1: %2 opens and closes").arg(form).arg(cycles), 50, cycles,
                    cycle);
    }

    // The user's way round: every mechanism screen from the main screen's menu and back with
    // its back button, which unloads the screen from inside its own handler.
    void visitingEveryScreenKeepsMemory() {
        const int rounds = kVisitRounds;
        auto round = [] {
            for (const auto &[screen, item] : kMenuFor)
                if (!visit(screen))
                    return false;
            return true;
        };
        navigation::show(QStringLiteral("MainForm"));
        keepsMemory(QStringLiteral("%1 rounds of visits to the seven screens").arg(rounds), 5,
                    rounds, round);
    }

    // The analysis window open through the same visits: it follows every screen, building its
    // curves afresh each time, and what it builds for one screen goes when the next is shown.
    void analysisWindowFollowingKeepsMemory() {
        const int rounds = kVisitRounds / 5;
        auto round = [] {
            for (const auto &[screen, item] : kMenuFor)
                if (!visit(screen))
                    return false;
            return window::openAnalysisWindow() &&
                   window::openAnalysisWindow()->followed() == navigation::loaded();
        };
        navigation::show(QStringLiteral("MainForm"));
        window::toggleAnalysisWindow();
        QVERIFY(window::openAnalysisWindow());
        keepsMemory(QStringLiteral("%1 rounds of visits with the analysis window open").arg(rounds),
                    3, rounds, round);
    }

    // A back press that the crank-slider's tick lets run unloads the screen inside the tick;
    // done over and over, the tick stops cleanly each time and nothing is left behind.
    void backPressInsideTickKeepsMemory() {
        const int cycles = kBackPressesInTick;
        auto cycle = [] {
            Form *main = navigation::loaded();
            if (!main || main->objectName() != QLatin1String("MainForm"))
                main = navigation::show(QStringLiteral("MainForm"));
            main->findChild<QAction *>(QStringLiteral("crank_slider"))->trigger();
            QPointer<Form> screen = navigation::loaded();
            click(screen->findChild<QWidget *>(QStringLiteral("Command1"))); // run
            auto *back = screen->findChild<QWidget *>(QStringLiteral("Command2"));
            postMouse(back, QEvent::MouseButtonPress, {5, 5}, 1, 1);
            postMouse(back, QEvent::MouseButtonRelease, {5, 5}, 1, 0);
            emit screen->findChild<TimerControl *>(QStringLiteral("Timer1"))->Timer();
            // Unloaded inside the tick, and still there until the tick has returned.
            const bool unloadedInTick = screen && screen->isUnloaded();
            runEventLoopOnce();
            Form *now = navigation::loaded();
            return unloadedInTick && !screen && now &&
                   now->objectName() == QLatin1String("MainForm");
        };
        keepsMemory(
            QStringLiteral("back press inside the crank-slider's tick, %1 times").arg(cycles), 20,
            cycles, cycle);
    }

    // The program ends from every screen: by closing its window, and by the end item of the
    // main screen's menu after a visit to it. An event loop runs, and it ends.
    void endingTheProgram_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("byMenu");
        for (const char *name : kFormNames) {
            QTest::addRow("%s, window closed", name) << QString::fromLatin1(name) << false;
            QTest::addRow("%s, end item", name) << QString::fromLatin1(name) << true;
        }
    }
    void endingTheProgram() {
        QFETCH(QString, form);
        QFETCH(bool, byMenu);
        QPointer<Form> screen = navigation::show(form);
        QVERIFY(screen);
        QTimer::singleShot(0, screen, [&] {
            if (!byMenu) {
                screen->close();
                return;
            }
            // Back to the main screen as the user goes, then its end item.
            if (form == QLatin1String("Caption_form"))
                click(screen->findChild<QWidget *>(QStringLiteral("Picture1")), {0.5, 0.95});
            else if (QWidget *back = backButton(screen))
                click(back);
            Form *main = navigation::loaded();
            QVERIFY(main && main->objectName() == QLatin1String("MainForm"));
            main->findChild<QAction *>(QStringLiteral("program_end"))->trigger();
        });
        // Should the program not end, this ends the loop with another code.
        QTimer failSafe;
        failSafe.setSingleShot(true);
        QObject::connect(&failSafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        failSafe.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(navigation::programEnded());
        QVERIFY(!navigation::loaded());
        QVERIFY(liveForms().empty());
        settle();
        QVERIFY(!screen);
    }
};

int main(int argc, char *argv[]) {
    // Run directly as well as under CTest: offscreen, and with no per-function time limit,
    // since the longer fuzz run takes as long as it takes.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
    QApplication app(argc, argv);
    // The program ends when its last form is unloaded, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    window::installAnalysisKey();
    FuzzTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_fuzz.moc"

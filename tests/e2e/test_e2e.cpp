// End to end: the real program in a real X server, driven as a person drives it. The test
// starts its own Xvfb, starts `mechanisms` on it, and with xdotool clicks the welcome box,
// opens every screen from the menu bar, runs, drags and stamps the linkages, and ends the
// program from its menu; after each step it reads the screen's pixels, at the places the
// layout tables put the controls.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
//   test_e2e --program PATH [--size WIDTHxHEIGHT] [--scale-factor F] [--window-manager WM]
//            [--gallery DIR] [Qt Test options]
//
// --scale-factor runs the program with QT_SCALE_FACTOR; --window-manager runs a window manager
// (openbox) on the display, as on a desktop, where focus, stacking and title bars are real;
// status 77 says it is not installed, and the run is skipped. --gallery saves one picture of
// each screen, in a state that shows what it does, for the README.
#include "layout.h"
#include "picture.h"
#include "x_session.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

using namespace e2e;
namespace pic = e2e::picture;

namespace {

struct Options {
    QString program;
    QSize size{1024, 768};
    QString scaleFactor;
    QString windowManager;
    QString gallery;
    QProcessEnvironment environment;
};
Options options;

// How long the program may take to show a screen (a sanitizer build starts slowly), and to
// react to one step.
constexpr int kScreenTimeoutMs = 20000;
constexpr int kStepTimeoutMs = 10000;
constexpr int kPollMs = 40;

// The status that tells CTest a run was skipped.
constexpr int kSkipped = 77;

// The palette colours that phase stamps are drawn in.
const QColor kPalette2(0, 128, 0);
const QColor kPalette4(128, 0, 0);
const QColor kPalette6(128, 128, 0);

const QString kRun = QStringLiteral("等速旋轉");
const QString kPhase = QStringLiteral("相位");
const QString kBack = QStringLiteral("結束");
const QString kAnalysis = QStringLiteral("說明與分析");

QColor paletteColour(int n) {
    switch (n) {
    case 2:
        return kPalette2;
    case 4:
        return kPalette4;
    default:
        return kPalette6;
    }
}

QPointF direction(double degrees) {
    const double a = degrees * M_PI / 180.0;
    return {std::cos(a), std::sin(a)};
}

// Inside a control's border or bevel, where only its caption is.
QRectF insideBorder(const QRectF &box) {
    constexpr double kBorderTwips = 60;
    return box.adjusted(kBorderTwips, kBorderTwips, -kBorderTwips, -kBorderTwips);
}

QString describe(QPointF p) {
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 0).arg(p.y(), 0, 'f', 0);
}

QString describe(const QRect &r) {
    return QStringLiteral("%1 x %2 at (%3, %4)")
        .arg(r.width())
        .arg(r.height())
        .arg(r.x())
        .arg(r.y());
}

// A maximised window fills the screen: all of it where no window manager runs, and under one
// its frame does, the client area the screen's whole width below the title bar.
QString fillProblem(const Window &window, const QString &name) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const bool fills = options.windowManager.isEmpty()
                           ? window.geometry == screen
                           : window.frame == screen && window.geometry.width() == screen.width() &&
                                 window.geometry.bottom() == screen.bottom();
    return fills ? QString()
                 : QStringLiteral("%1 does not fill the screen: %2")
                       .arg(name, describe(window.geometry));
}

} // namespace

// The bars a phase button stamps, each with its palette colour.
struct Stamps {
    QList<QPair<QString, int>> bars;
};
Q_DECLARE_METATYPE(Stamps)

class EndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void glyphCheckTellsGlyphsFromBoxes();
    void splashScreen();
    void mainScreen();
    void animatedScreen_data();
    void animatedScreen();
    void windowNotMaximised();
    void pantographScreen();
    void toggleScreen();
    void designTab();
    void analysisWindowAmongOthers();
    void endProgram();

private:
    // ------------------------------------------------------------------ looking and acting
    QImage grab();
    // Grabs the screen until the condition holds of it, or the time is up.
    bool waitUntil(const std::function<bool(const QImage &)> &condition,
                   int timeoutMs = kStepTimeoutMs);
    std::optional<Window> waitForWindow(const QString &caption, const QString &notId,
                                        int timeoutMs = kScreenTimeoutMs);
    std::optional<Window> waitForPopup(const Window &under);
    bool xdo(const QStringList &args);
    // F1 with the pointer over the screen, at a pixel: the analysis window must show, be kept
    // in the gallery under a name, and go with F1 again.
    // `whileOpen` runs between the window showing and its picture being taken.
    QString analysisWindowOpensAndCloses(QPointF overScreen, const QString &galleryName,
                                         const std::function<void()> &whileOpen = {});
    // The motion drawn over a running screen: V, A and I with the keyboard on the screen tick
    // the analysis window's boxes, the arrows show over the linkage (saved in the gallery under
    // a name), and go again with the boxes.
    QString overlayShowsAndGoes(const Layout &layout, const Placement &at,
                                const QString &galleryName);
    // F1 again, as the xdotool steps give it: the analysis window must go.
    QString closesWithF1(const QStringList &f1, const Window &analysis);
    bool click(QPointF pixel);
    // Presses the right button at the first point, moves through the others and lets go.
    bool rightDrag(const QList<QPointF> &pixels);
    // The same with the left button.
    bool leftDrag(const QList<QPointF> &pixels);
    bool drag(const QString &button, const QList<QPointF> &pixels);
    void saveGallery(const QString &name, const QImage &image);

    // ------------------------------------------------------------------------ the screens
    // Each returns what went wrong, or nothing.
    // The titles on the main screen's menu bar, left to right, as the ink on its strip.
    QString findMenuTitles(const QImage &shot, QList<QRect> *titles);
    // A click on the item's title and, for an item in a submenu, on its row.
    QString chooseMenuItem(const QString &item, const QString &galleryName = {});
    // Opens the screen from the menu and waits until its coloured bars stand where its
    // layout puts them and its buttons read their captions.
    QString openScreen(const QString &item, const Layout &layout, std::optional<Placement> *at,
                       const QString &galleryName = {});
    QString barsProblem(const QImage &shot, const Layout &layout, const Placement &at);
    QString captionsProblem(const QImage &shot, const Layout &layout, const Placement &at);
    // A right-button sweep onto the direction from the centre, at the reach (twips), all of
    // it on the form's bare area, as a hand pulls a link round to point somewhere.
    QString dragTowards(const Layout &layout, const Placement &at, QPointF centre, double reach,
                        double degrees);
    // Whether the bar, turned about its first end to the direction, shows its colour.
    bool barShows(const QImage &shot, const Layout &layout, const Placement &at, const Control &bar,
                  double degrees);
    QString backToMain(const Layout &screen, const Placement &at);

    // ------------------------------------------------------- the analysis window on a desktop
    // Whether the analysis window lies whole on the screen, clear of the screen's controls,
    // and is drawn above the screen (the screen's own background nowhere inside it).
    QString analysisPlaceProblem(const Window &analysis, const Layout &layout, const Placement &at);
    // The first half of that: whether its frame lies whole on the screen, clear of the controls.
    QString analysisFrameProblem(const Window &analysis, const Layout &layout, const Placement &at);
    // Whether each stepping key, pressed now, changes what the window shows.
    QString keysStepProblem(const Window &analysis);
    // A point of the screen's bare area outside the analysis window.
    std::optional<QPointF> bareOutside(const Layout &layout, const Placement &at,
                                       const QRect &away);
    std::optional<Window> analysisWindow();

    Program program_;
    Layout mainLayout_;
    Window main_;
    // The mechanism screen last opened.
    Window screen_;
    QImage lastShot_;
    bool broken_ = false;
};

// -------------------------------------------------------------------------- looking, acting

QImage EndToEnd::grab() {
    lastShot_ = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
    return lastShot_;
}

bool EndToEnd::waitUntil(const std::function<bool(const QImage &)> &condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (condition(grab()))
            return true;
        if (!program_.running()) {
            qWarning("the program has ended, with status %d", program_.exitCode());
            return false;
        }
        if (deadline.hasExpired())
            return false;
        QTest::qWait(kPollMs);
    }
}

std::optional<Window> EndToEnd::waitForWindow(const QString &caption, const QString &notId,
                                              int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The window manager's title is the form's caption, with the program's name after it.
        for (const Window &w : xdo::windowsOf(program_.pid()))
            if (w.id != notId &&
                (w.title == caption || w.title.startsWith(caption + QLatin1Char(' '))))
                return w;
        if (deadline.hasExpired() || !program_.running())
            return std::nullopt;
        QTest::qWait(kPollMs);
    }
}

std::optional<Window> EndToEnd::waitForPopup(const Window &under) {
    QDeadlineTimer deadline(kStepTimeoutMs);
    for (;;) {
        for (const Window &w : xdo::windowsOf(program_.pid()))
            if (w.id != under.id && w.geometry.top() > under.geometry.top() &&
                !w.title.startsWith(kAnalysis))
                return w;
        if (deadline.hasExpired() || !program_.running())
            return std::nullopt;
        QTest::qWait(kPollMs);
    }
}

bool EndToEnd::xdo(const QStringList &args) {
    QString error;
    if (xdo::run(args, nullptr, &error))
        return true;
    qWarning("%s", qPrintable(error));
    return false;
}

QString EndToEnd::analysisWindowOpensAndCloses(QPointF over, const QString &galleryName,
                                               const std::function<void()> &whileOpen) {
    const QString caption = kAnalysis;
    const QStringList f1 = {QStringLiteral("mousemove"), QString::number(std::lround(over.x())),
                            QString::number(std::lround(over.y())), QStringLiteral("key"),
                            QStringLiteral("F1")};
    if (!xdo(f1))
        return QStringLiteral("xdotool failed");
    const std::optional<Window> analysis = waitForWindow(caption, screen_.id);
    if (!analysis)
        return QStringLiteral("F1 opened no analysis window");
    if (analysis->geometry.isEmpty())
        return QStringLiteral("the analysis window has no size");
    if (whileOpen)
        whileOpen();
    // Its curves are drawn once the window shows something besides its background.
    if (!waitUntil(
            [&](const QImage &shot) { return pic::Ink(shot, analysis->geometry).count() > 2000; }))
        return QStringLiteral("the analysis window shows nothing");
    saveGallery(galleryName, lastShot_);
    return closesWithF1(f1, *analysis);
}

QString EndToEnd::closesWithF1(const QStringList &f1, const Window &analysis) {
    if (!xdo(f1))
        return QStringLiteral("xdotool failed");
    QDeadlineTimer deadline(kStepTimeoutMs);
    for (;;) {
        bool open = false;
        for (const Window &w : xdo::windowsOf(program_.pid()))
            open = open || w.id == analysis.id;
        if (!open)
            return {};
        if (deadline.hasExpired() || !program_.running())
            return QStringLiteral("F1 again did not close the analysis window");
        QTest::qWait(kPollMs);
    }
}

QString EndToEnd::overlayShowsAndGoes(const Layout &layout, const Placement &at,
                                      const QString &galleryName) {
    const QPointF over =
        at.pixel(QPointF(layout.client.width() * 0.02, layout.client.height() / 2));
    const QStringList f1 = {QStringLiteral("mousemove"), QString::number(std::lround(over.x())),
                            QString::number(std::lround(over.y())), QStringLiteral("key"),
                            QStringLiteral("F1")};
    if (!xdo(f1))
        return QStringLiteral("xdotool failed");
    const std::optional<Window> analysis = waitForWindow(kAnalysis, screen_.id);
    if (!analysis)
        return QStringLiteral("F1 opened no analysis window");
    // The arrows' colours on the screen, outside the analysis window: the velocities dark blue,
    // the accelerations dark red.
    const QRect client = at.pixel(QRectF(QPointF(), layout.client)).toAlignedRect();
    const auto onScreen = [&](const QImage &shot, const QColor &colour) {
        return pic::countColour(shot, client, colour) -
               pic::countColour(shot, client.intersected(analysis->geometry), colour);
    };
    const QColor velocity(0, 0, 170), acceleration(215, 0, 0);
    // What has those colours already (a phase stamp may be near one): the arrows come on top.
    int velocityBefore = 0, accelerationBefore = 0;
    if (!waitUntil([&](const QImage &shot) {
            velocityBefore = onScreen(shot, velocity);
            accelerationBefore = onScreen(shot, acceleration);
            return true;
        }))
        return QStringLiteral("no picture of the screen");
    const QStringList boxes = {QStringLiteral("key"), QStringLiteral("v"), QStringLiteral("a"),
                               QStringLiteral("i")};
    if (!xdo(boxes))
        return QStringLiteral("xdotool failed");
    if (!waitUntil([&](const QImage &shot) {
            return onScreen(shot, velocity) > velocityBefore + 40 &&
                   onScreen(shot, acceleration) > accelerationBefore + 40;
        }))
        return QStringLiteral("V and A drew no arrows over the screen");
    saveGallery(galleryName, lastShot_);
    if (!xdo(boxes))
        return QStringLiteral("xdotool failed");
    if (!waitUntil([&](const QImage &shot) {
            return onScreen(shot, velocity) < velocityBefore + 5 &&
                   onScreen(shot, acceleration) < accelerationBefore + 5;
        }))
        return QStringLiteral("the arrows stayed after their boxes were turned off");
    return closesWithF1(f1, *analysis);
}

bool EndToEnd::click(QPointF p) {
    return xdo({QStringLiteral("mousemove"), QString::number(std::lround(p.x())),
                QString::number(std::lround(p.y())), QStringLiteral("click"), QStringLiteral("1")});
}

bool EndToEnd::rightDrag(const QList<QPointF> &pixels) {
    return drag(QStringLiteral("3"), pixels);
}

bool EndToEnd::leftDrag(const QList<QPointF> &pixels) {
    return drag(QStringLiteral("1"), pixels);
}

bool EndToEnd::drag(const QString &button, const QList<QPointF> &pixels) {
    QStringList args;
    for (int i = 0; i < pixels.size(); ++i) {
        args << QStringLiteral("mousemove") << QString::number(std::lround(pixels[i].x()))
             << QString::number(std::lround(pixels[i].y()));
        if (i == 0)
            args << QStringLiteral("mousedown") << button;
        // A person's hand takes its time; the pause also keeps each move its own event.
        args << QStringLiteral("sleep") << QStringLiteral("0.01");
    }
    args << QStringLiteral("mouseup") << button;
    return xdo(args);
}

void EndToEnd::saveGallery(const QString &name, const QImage &image) {
    if (options.gallery.isEmpty())
        return;
    QDir().mkpath(options.gallery);
    const QString path = QDir(options.gallery).filePath(name + QStringLiteral(".png"));
    // Quality 0 is the strongest compression; the picture itself stays exact.
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "PNG", 0))
        qWarning("could not save %s", qPrintable(path));
}

// -------------------------------------------------------------------------------- screens

QString EndToEnd::findMenuTitles(const QImage &shot, QList<QRect> *titles) {
    const int strip = pic::uniformStripHeight(shot, main_.geometry);
    if (strip < 8)
        return QStringLiteral("no menu bar at the top of the main screen");
    // Within a title the characters stand close; between titles lies the items' padding.
    const QRect bar(main_.geometry.topLeft(), QSize(main_.geometry.width(), strip));
    *titles = pic::Ink(shot, bar).runs(Qt::Horizontal, std::max(5, static_cast<int>(strip * 0.4)));
    const QStringList captions = mainLayout_.menuTitles();
    if (titles->size() != captions.size())
        return QStringLiteral("the menu bar shows %1 titles, the layout has %2")
            .arg(titles->size())
            .arg(captions.size());
    for (int i = 0; i < titles->size(); ++i) {
        const QString p = pic::glyphProblem(shot, (*titles)[i].adjusted(-1, -1, 1, 1), captions[i]);
        if (!p.isEmpty())
            return QStringLiteral("menu title %1: %2").arg(i + 1).arg(p);
    }
    return {};
}

QString EndToEnd::chooseMenuItem(const QString &item, const QString &galleryName) {
    const MenuPath path = mainLayout_.menuPath(item);
    if (path.title < 0)
        return QStringLiteral("the main screen has no menu item %1").arg(item);
    // The menu bar is painted with the window: wait for its titles.
    QString problem;
    QList<QRect> titles;
    if (!waitUntil([&](const QImage &shot) {
            problem = findMenuTitles(shot, &titles);
            return problem.isEmpty();
        }))
        return problem;
    if (!click(QRectF(titles[path.title]).center()))
        return QStringLiteral("xdotool failed");
    if (path.row < 0)
        return {};

    const std::optional<Window> popup = waitForPopup(main_);
    if (!popup)
        return QStringLiteral("no submenu opened under \"%1\"")
            .arg(mainLayout_.menuTitles()[path.title]);
    // The submenu's rows, as the ink inside its frame.
    const QRect inside = popup->geometry.adjusted(3, 3, -3, -3);
    const int gap = std::max(3, inside.height() / (4 * path.rows));
    QList<QRect> rows;
    if (!waitUntil([&](const QImage &shot) {
            rows = pic::Ink(shot, inside).runs(Qt::Vertical, gap);
            return rows.size() == path.rows;
        }))
        return QStringLiteral("the submenu shows %1 rows, the layout has %2")
            .arg(rows.size())
            .arg(path.rows);
    problem = pic::glyphProblem(lastShot_, rows[path.row].adjusted(-1, -1, 1, 1), path.caption);
    if (!problem.isEmpty())
        return QStringLiteral("menu row \"%1\": %2").arg(path.caption, problem);
    if (!galleryName.isEmpty())
        saveGallery(galleryName, lastShot_);
    return click(QRectF(rows[path.row]).center()) ? QString() : QStringLiteral("xdotool failed");
}

QString EndToEnd::openScreen(const QString &item, const Layout &layout,
                             std::optional<Placement> *at, const QString &galleryName) {
    QString problem = chooseMenuItem(item, galleryName);
    if (!problem.isEmpty())
        return problem;
    const std::optional<Window> window = waitForWindow(layout.caption, main_.id);
    if (!window)
        return QStringLiteral("choosing %1 did not open %2").arg(item, layout.name);
    screen_ = *window;
    problem = fillProblem(*window, layout.name);
    if (!problem.isEmpty())
        return problem;
    at->emplace(*window, layout);
    if (!waitUntil([&](const QImage &shot) {
            problem = barsProblem(shot, layout, **at);
            return problem.isEmpty();
        }))
        return problem;
    return captionsProblem(lastShot_, layout, **at);
}

QString EndToEnd::barsProblem(const QImage &shot, const Layout &layout, const Placement &at) {
    int checked = 0;
    for (int i = 0; i < layout.controls.size(); ++i) {
        const Control &c = layout.controls[i];
        if (!c.isColouredBar())
            continue;
        const std::optional<QPointF> point = layout.uncoveredPointOn(i);
        if (!point)
            continue;
        ++checked;
        if (!pic::colourNear(shot, at.pixel(*point), c.colour))
            return QStringLiteral("%1 of %2 is not %3 at %4 twips, pixel %5")
                .arg(c.name, layout.name, c.colour.name(), describe(*point),
                     describe(at.pixel(*point)));
    }
    return checked > 0 ? QString() : QStringLiteral("%1 has no bar to check").arg(layout.name);
}

QString EndToEnd::captionsProblem(const QImage &shot, const Layout &layout, const Placement &at) {
    for (const Control &c : layout.controls) {
        if (!c.button || c.caption.isEmpty())
            continue;
        const QRect inside = at.pixel(insideBorder(c.box)).toAlignedRect();
        const QString problem = pic::glyphProblem(shot, inside, c.caption);
        if (!problem.isEmpty())
            return c.name + QStringLiteral(": ") + problem;
    }
    return {};
}

QString EndToEnd::dragTowards(const Layout &layout, const Placement &at, QPointF centre,
                              double reach, double degrees) {
    QList<QPointF> points;
    for (int i = 4; i >= 0; --i) {
        const QPointF p = centre + reach * direction(degrees - 5.0 * i);
        if (!layout.bareAt(p))
            return QStringLiteral("the drag point %1 lies on a control").arg(describe(p));
        points.append(at.pixel(p));
    }
    return rightDrag(points) ? QString() : QStringLiteral("xdotool failed");
}

bool EndToEnd::barShows(const QImage &shot, const Layout &layout, const Placement &at,
                        const Control &bar, double degrees) {
    const QPointF from = bar.ends.p1();
    const std::optional<QPointF> p = layout.uncoveredPointAlong(
        layout.indexOf(bar.name), from, from + bar.ends.length() * direction(degrees));
    return p && pic::colourNear(shot, at.pixel(*p), bar.colour);
}

QString EndToEnd::backToMain(const Layout &screen, const Placement &at) {
    const Control *back = screen.buttonCaptioned(kBack);
    if (!back)
        return QStringLiteral("%1 has no button %2").arg(screen.name, kBack);
    if (!click(at.pixel(back->box.center())))
        return QStringLiteral("xdotool failed");
    const std::optional<Window> main = waitForWindow(mainLayout_.caption, main_.id);
    if (!main)
        return QStringLiteral("%1 did not return to the main screen").arg(kBack);
    main_ = *main;
    return {};
}

// ------------------------------------------------------------ the analysis window on a desktop

std::optional<Window> EndToEnd::analysisWindow() {
    for (const Window &w : xdo::windowsOf(program_.pid()))
        if (w.title.startsWith(kAnalysis))
            return w;
    return std::nullopt;
}

QString EndToEnd::analysisFrameProblem(const Window &analysis, const Layout &layout,
                                       const Placement &at) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (!screen.contains(analysis.frame))
        return QStringLiteral("the analysis window is cut off by the screen's edge: %1")
            .arg(describe(analysis.frame));
    for (const Control &c : layout.controls) {
        // The screen's buttons, scroll bars and text boxes.
        const bool control = c.shown && !c.bar && (c.widget || !c.caption.trimmed().isEmpty());
        const QRect box = at.pixel(c.box).toAlignedRect();
        if (control && box.intersects(analysis.frame))
            return QStringLiteral("the analysis window (%1) covers %2 of %3 (%4)")
                .arg(describe(analysis.frame), c.name, layout.name, describe(box));
    }
    return {};
}

QString EndToEnd::analysisPlaceProblem(const Window &analysis, const Layout &layout,
                                       const Placement &at) {
    if (QString problem = analysisFrameProblem(analysis, layout, at); !problem.isEmpty())
        return problem;
    // Above the screen: no pixel of the screen's own background shows inside the window.
    int showing = 0;
    if (!waitUntil([&](const QImage &shot) {
            showing = pic::countColour(shot, analysis.geometry, layout.back, 4);
            return showing < analysis.geometry.width() * analysis.geometry.height() / 200;
        }))
        return QStringLiteral("the screen shows through the analysis window at %1 pixels")
            .arg(showing);
    return {};
}

QString EndToEnd::keysStepProblem(const Window &analysis) {
    // The curves and the values above them, the left part of the window, show the input.
    const QRect g = analysis.geometry;
    const QRect curves(g.left(), g.top(), g.width() / 2, g.height() * 3 / 4);
    for (const char *key : {"Right", "shift+Right", "Left", "Next", "Prior"}) {
        // Still once the window is drawn after the last key.
        QImage before;
        waitUntil([&](const QImage &shot) {
            const QImage now = shot.copy(curves);
            const bool still = now == before;
            before = now;
            return still;
        });
        if (!xdo({QStringLiteral("key"), QString::fromLatin1(key)}))
            return QStringLiteral("xdotool failed");
        if (!waitUntil([&](const QImage &shot) { return shot.copy(curves) != before; }))
            return QStringLiteral("%1 did not move the cursor").arg(QString::fromLatin1(key));
    }
    return {};
}

std::optional<QPointF> EndToEnd::bareOutside(const Layout &layout, const Placement &at,
                                             const QRect &away) {
    const QRect clear = away.adjusted(-10, -10, 10, 10);
    for (int j = 1; j < 20; ++j)
        for (int i = 1; i < 20; ++i) {
            const QPointF twips(layout.client.width() * i / 20, layout.client.height() * j / 20);
            if (layout.bareAt(twips) && !clear.contains(at.pixel(twips).toPoint()))
                return twips;
        }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------- tests

void EndToEnd::initTestCase() {
    QVERIFY2(!options.program.isEmpty(), "--program PATH is required");
    QString error;
    QVERIFY2(xdo::run({QStringLiteral("version")}, nullptr, &error), qPrintable(error));
    mainLayout_ = Layout::of(QStringLiteral("MainForm"));
    QProcessEnvironment env = options.environment;
    env.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (!options.scaleFactor.isEmpty())
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), options.scaleFactor);
    QVERIFY2(program_.start(options.program, env, &error), qPrintable(error));
}

void EndToEnd::init() {
    if (broken_)
        QSKIP("an earlier step failed, so the program is not where this step begins");
}

void EndToEnd::cleanup() {
    if (!QTest::currentTestFailed())
        return;
    broken_ = true;
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        name += QLatin1Char('-') + QString::fromLatin1(QTest::currentDataTag());
    const QString path = QDir::current().filePath(QStringLiteral("e2e-failed-%1.png").arg(name));
    if (!lastShot_.isNull() && lastShot_.save(path))
        qInfo("the screen when it failed: %s", qPrintable(path));
    qInfo("the program's output so far:\n%s", qPrintable(program_.output()));
}

void EndToEnd::cleanupTestCase() {
    program_.kill();
}

// The glyph check itself must tell a caption from the boxes a font without Chinese leaves:
// drawn here with the program's font, and as boxes.
void EndToEnd::glyphCheckTellsGlyphsFromBoxes() {
    const QString text = QStringLiteral("四連桿組");
    QImage image(200, 40, QImage::Format_RGB32);
    auto render = [&](const std::function<void(QPainter &)> &draw) {
        image.fill(QColor(240, 240, 240));
        QPainter p(&image);
        p.setPen(Qt::black);
        draw(p);
    };
    QFont chinese(QStringLiteral("AR PL UMing TW"));
    chinese.setPixelSize(24);
    render([&](QPainter &p) {
        p.setFont(chinese);
        p.drawText(image.rect(), Qt::AlignCenter, text);
    });
    QCOMPARE(pic::glyphProblem(image, image.rect(), text), QString());

    // Boxes as a font draws for characters it lacks.
    render([&](QPainter &p) {
        for (int i = 0; i < 4; ++i)
            p.drawRect(40 + 30 * i, 8, 20, 24);
    });
    QVERIFY(!pic::glyphProblem(image, image.rect(), text).isEmpty());

    // And the real thing, where a font without Chinese is installed.
    const QStringList families = QFontDatabase::families();
    const auto latin = std::find_if(families.begin(), families.end(), [](const QString &f) {
        return !QFontDatabase::writingSystems(f).contains(QFontDatabase::TraditionalChinese) &&
               QFontDatabase::writingSystems(f).contains(QFontDatabase::Latin);
    });
    if (latin != families.end()) {
        QFont boxes(*latin);
        boxes.setPixelSize(24);
        boxes.setStyleStrategy(QFont::NoFontMerging);
        render([&](QPainter &p) {
            p.setFont(boxes);
            p.drawText(image.rect(), Qt::AlignCenter, text);
        });
        QVERIFY2(!pic::glyphProblem(image, image.rect(), text).isEmpty(), qPrintable(*latin));
    }
}

void EndToEnd::splashScreen() {
    const Layout splash = Layout::of(QStringLiteral("Caption_form"));
    const std::optional<Window> window = waitForWindow(splash.caption, {});
    QVERIFY2(window, "the splash screen did not open");
    QString problem = fillProblem(*window, splash.name);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const Placement at(*window, splash);

    const Control *title = splash.find(QStringLiteral("Label2"));
    const Control *box = splash.find(QStringLiteral("Picture1"));
    QVERIFY(title && box);
    // A point of the welcome box below the greeting: the box's own background.
    const QPointF boxPoint(box->box.center().x(),
                           (splash.lowestInside(*box) + box->box.bottom()) / 2);
    // The form's top-left corner, where no control lies.
    const QPointF corner(60, 60);
    QVERIFY2(waitUntil([&](const QImage &shot) {
                 problem =
                     pic::glyphProblem(shot, at.pixel(title->box).toAlignedRect(), title->caption);
                 if (problem.isEmpty() && !pic::colourNear(shot, at.pixel(boxPoint), box->colour))
                     problem = QStringLiteral("the welcome box is not %1").arg(box->colour.name());
                 if (problem.isEmpty() && !pic::colourNear(shot, at.pixel(corner), splash.back))
                     problem = QStringLiteral("the background is not %1").arg(splash.back.name());
                 return problem.isEmpty();
             }),
             qPrintable(problem));
    saveGallery(QStringLiteral("splash"), lastShot_);

    QVERIFY(click(at.pixel(boxPoint)));
    const std::optional<Window> main = waitForWindow(mainLayout_.caption, window->id);
    QVERIFY2(main, "a click on the welcome box did not open the main screen");
    main_ = *main;
}

void EndToEnd::mainScreen() {
    QString problem = fillProblem(main_, mainLayout_.name);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QList<QRect> titles;
    QVERIFY2(waitUntil([&](const QImage &shot) {
                 problem = findMenuTitles(shot, &titles);
                 return problem.isEmpty();
             }),
             qPrintable(problem));
    // Below the menu bar the sky picture fills the window: many colours, hardly the form's own.
    const QRect sky = main_.geometry.adjusted(0, titles.first().bottom() + 10, 0, 0);
    QVERIFY(pic::countColour(lastShot_, sky, mainLayout_.back, 0) <
            sky.width() * sky.height() / 10);
}

void EndToEnd::animatedScreen_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("crank");
    QTest::addColumn<Stamps>("stamps");
    // Where the right-drag points the crank for each of three stamps, and at last, in degrees
    // from +x, y downward (so -90 points up): directions in which the crank lies clear of
    // the other bars, and the drag clear of the buttons.
    QTest::addColumn<QList<double>>("angles");

    auto row = [](const char *tag, const char *item, const char *form, const char *crank,
                  QList<QPair<QString, int>> stamps, QList<double> angles) {
        QTest::addRow("%s", tag) << QString::fromLatin1(item) << QString::fromLatin1(form)
                                 << QString::fromLatin1(crank) << Stamps{stamps} << angles;
    };
    row("crank-slider", "crank_slider", "crank_slider_form", "Line1", {{"Line1", 4}, {"Line2", 2}},
        {-80, -50, -20, 20});
    row("crank-rocker", "crank_roller", "crank_roller_form", "Line2",
        {{"Line2", 2}, {"Line3", 4}, {"Line4", 6}}, {-120, -90, -60, 160});
    row("drag-link", "drag_link", "drag_link_form", "Line2",
        {{"Line2", 2}, {"Line3", 4}, {"Line4", 6}}, {-80, -50, -20, 160});
    row("crank-shaper", "Crank_shaper", "crank_shaper_form", "Line2",
        {{"Line2", 2}, {"Line4", 6}, {"Line5", 4}}, {-60, -20, 20, 110});
    row("whitworth", "whitworth", "whitworth_form", "Line2",
        {{"Line2", 2}, {"Line4", 6}, {"Line5", 4}}, {160, 180, -160, 20});
}

void EndToEnd::animatedScreen() {
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(QString, crank);
    QFETCH(Stamps, stamps);
    QFETCH(QList<double>, angles);
    QCOMPARE(angles.size(), 4);

    const Layout layout = Layout::of(form);
    std::optional<Placement> at;
    // The main screen's picture shows the first submenu open.
    const bool first = QTest::currentDataTag() == QByteArray("crank-slider");
    QString problem = openScreen(item, layout, &at, first ? QStringLiteral("main") : QString());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    const Control *run = layout.buttonCaptioned(kRun);
    const Control *phase = layout.buttonCaptioned(kPhase);
    const Control *bar = layout.find(crank);
    QVERIFY(run && phase && bar);
    // The crank turns about its first end; the drag takes hold beyond its other end.
    const QPointF pivot = bar->ends.p1();
    const double reach = 1.35 * bar->ends.length();
    const QPointF along = bar->ends.p2() - pivot;
    const double laidOut = std::atan2(along.y(), along.x()) * 180.0 / M_PI;

    // Run: the crank leaves its laid-out place.
    QVERIFY(click(at->pixel(run->box.center())));
    QVERIFY2(
        waitUntil([&](const QImage &shot) { return !barShows(shot, layout, *at, *bar, laidOut); }),
        "the crank did not turn after the run button");
    // Pause, then point the crank three ways with the right button, stamping each.
    QVERIFY(click(at->pixel(run->box.center())));
    QImage beforeLast;
    for (int k = 0; k < 3; ++k) {
        problem = dragTowards(layout, *at, pivot, reach, angles[k]);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(waitUntil([&](const QImage &shot) {
                     return barShows(shot, layout, *at, *bar, angles[k]);
                 }),
                 qPrintable(QStringLiteral("the crank does not point at %1 degrees after the drag")
                                .arg(angles[k])));
        beforeLast = lastShot_;
        QVERIFY(click(at->pixel(phase->box.center())));
    }
    // Away from the last stamp, which now shows on the trace layer in the palette colours:
    // the crank's where the crank was, and each bar's where the bar stood.
    problem = dragTowards(layout, *at, pivot, reach, angles[3]);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    Control crankStamp = *bar;
    crankStamp.colour = paletteColour(stamps.bars.first().second);
    QVERIFY2(waitUntil([&](const QImage &shot) {
                 return barShows(shot, layout, *at, *bar, angles[3]) &&
                        barShows(shot, layout, *at, crankStamp, angles[2]);
             }),
             "the last phase stamp of the crank does not show where the crank was");
    for (const auto &[name, colourIndex] : stamps.bars) {
        const Control *stamped = layout.find(name);
        QVERIFY(stamped);
        const QColor colour = paletteColour(colourIndex);
        // A bar stamped in its own colour cannot be told from its stamp.
        if (pic::sameColour(stamped->colour.rgb(), colour, 24))
            continue;
        QVERIFY2(
            pic::countTurned(beforeLast, stamped->colour, lastShot_, colour) >= 10,
            qPrintable(
                QStringLiteral("no stamp of %1 in %2 where it stood").arg(name, colour.name())));
    }

    // Running again, over the stamps.
    QVERIFY(click(at->pixel(run->box.center())));
    QVERIFY2(waitUntil(
                 [&](const QImage &shot) { return !barShows(shot, layout, *at, *bar, angles[3]); }),
             "the crank did not turn again");
    saveGallery(form.chopped(5), lastShot_);

    // F1 over the running screen opens the analysis window beside it; F1 again closes it.
    problem = analysisWindowOpensAndCloses(
        at->pixel(QPointF(layout.client.width() * 0.02, layout.client.height() / 2)),
        form.chopped(5) + QStringLiteral("_analysis"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    if (form == u"crank_roller_form") {
        problem = overlayShowsAndGoes(layout, *at, QStringLiteral("crank_roller_overlay"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    problem = backToMain(layout, *at);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// A window a person has made smaller and moved: the picture fills it with its proportions
// kept, from its top-left corner, and the mouse drives the linkage where the pointer is.
void EndToEnd::windowNotMaximised() {
    const Layout layout = Layout::of(QStringLiteral("crank_roller_form"));
    std::optional<Placement> maximised;
    QString problem = openScreen(QStringLiteral("crank_roller"), layout, &maximised);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QRect smaller(QPoint(70, 40),
                        QSize(options.size.width() * 3 / 5, options.size.height() * 2 / 3));
    if (!options.windowManager.isEmpty()) {
        // A window manager keeps a maximised window's size: a double click on its title bar
        // gives the window back its own first.
        const QPointF title(screen_.frame.center().x(),
                            (screen_.frame.top() + screen_.geometry.top()) / 2.0);
        QVERIFY(xdo({QStringLiteral("mousemove"), QString::number(std::lround(title.x())),
                     QString::number(std::lround(title.y())), QStringLiteral("click"),
                     QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                     QStringLiteral("80"), QStringLiteral("1")}));
    }
    // Where the window then lies, as the window manager (if any) let it.
    std::optional<Window> now;
    QDeadlineTimer deadline(kStepTimeoutMs);
    while (!(now && now->geometry.size() == smaller.size()) && !deadline.hasExpired()) {
        QVERIFY(xdo({QStringLiteral("windowsize"), screen_.id, QString::number(smaller.width()),
                     QString::number(smaller.height())}));
        QVERIFY(xdo({QStringLiteral("windowmove"), screen_.id, QString::number(smaller.x()),
                     QString::number(smaller.y())}));
        QTest::qWait(kPollMs);
        now.reset();
        for (const Window &w : xdo::windowsOf(program_.pid()))
            if (w.id == screen_.id)
                now = w;
    }
    QVERIFY2(now && now->geometry.size() == smaller.size(),
             "the screen's window could not be made smaller");
    const Placement at(*now, layout);
    QVERIFY2(waitUntil([&](const QImage &shot) {
                 problem = barsProblem(shot, layout, at);
                 return problem.isEmpty();
             }),
             qPrintable(problem));

    const Control *crank = layout.find(QStringLiteral("Line2"));
    QVERIFY(crank);
    problem = dragTowards(layout, at, crank->ends.p1(), 1.35 * crank->ends.length(), -90);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(waitUntil([&](const QImage &shot) { return barShows(shot, layout, at, *crank, -90); }),
             "in a smaller window the crank does not point at the pointer");
    problem = backToMain(layout, at);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void EndToEnd::pantographScreen() {
    const Layout layout = Layout::of(QStringLiteral("pantograph_form"));
    std::optional<Placement> at;
    QString problem = openScreen(QStringLiteral("pantograph"), layout, &at);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // The pen draws the tracer's path reduced about the fixed pivot O by OB / AP, the ratio
    // of the pantograph's arms.
    const Control *oa = layout.find(QStringLiteral("Line2"));
    const Control *ap = layout.find(QStringLiteral("Line3"));
    const Control *ob = layout.find(QStringLiteral("Line5"));
    QVERIFY(oa && ap && ob);
    const QPointF o = oa->ends.p1();
    const double ratio = ob->ends.length() / ap->ends.length();

    // A five-pointed star, drawn in one stroke with the right button held, within reach.
    const QPointF centre(6300, 2700);
    const double radius = 800;
    QList<QPointF> path;
    for (int corner = 0; corner < 5; ++corner) {
        const QPointF from = centre + radius * direction(-90.0 + 144.0 * corner);
        const QPointF to = centre + radius * direction(-90.0 + 144.0 * (corner + 1));
        const int steps = 50;
        for (int s = 0; s < steps; ++s)
            path.append(from + (to - from) * (double(s) / steps));
    }
    QVERIFY(layout.bareAt(path.first()));
    QList<QPointF> pixels;
    for (const QPointF &p : path)
        pixels.append(at->pixel(p));
    QVERIFY(rightDrag(pixels));

    auto shareDrawn = [&](const QImage &shot, double scaleAboutO) {
        int drawn = 0;
        for (const QPointF &p : path)
            drawn += pic::colourNear(shot, at->pixel(o + scaleAboutO * (p - o)), layout.fore, 2);
        return double(drawn) / path.size();
    };
    // The linkage and the two pictures lie over part of the drawings; most of each shows.
    double tracer = 0, pen = 0;
    QVERIFY2(waitUntil([&](const QImage &shot) {
                 tracer = shareDrawn(shot, 1.0);
                 pen = shareDrawn(shot, ratio);
                 return tracer > 0.85 && pen > 0.6;
             }),
             qPrintable(QStringLiteral("the path shows at %1 of its points, its reduced copy at %2")
                            .arg(tracer)
                            .arg(pen)));
    saveGallery(QStringLiteral("pantograph"), lastShot_);

    // With the analysis window open, a loop traced on the screen's free left part shows in
    // the window's plot beside its reduced copy.
    problem = analysisWindowOpensAndCloses(
        at->pixel(QPointF(layout.client.width() * 0.02, layout.client.height() / 2)),
        QStringLiteral("pantograph_analysis"), [&] {
            QList<QPointF> loop;
            for (int k = 0; k <= 24; ++k) {
                const double a = (-80 + 35 * k / 24.0) * M_PI / 180;
                const double r = k % 2 ? 2700 : 3100;
                loop << at->pixel(QPointF(1920, 3240) + r * QPointF(std::cos(a), std::sin(a)));
            }
            rightDrag(loop);
        });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    const Control *clear = layout.buttonCaptioned(QStringLiteral("清除"));
    QVERIFY(clear);
    QVERIFY(click(at->pixel(clear->box.center())));
    QVERIFY2(waitUntil([&](const QImage &shot) {
                 // What is left is the pictures of the pen and the stylus, over a few points.
                 return shareDrawn(shot, 1.0) < 0.3 && shareDrawn(shot, ratio) < 0.3;
             }),
             "清除 did not clear the drawing");
    problem = backToMain(layout, *at);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void EndToEnd::toggleScreen() {
    const Layout layout = Layout::of(QStringLiteral("toggle_form"));
    std::optional<Placement> at;
    QString problem = openScreen(QStringLiteral("toggle"), layout, &at);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    const Control *factor = layout.find(QStringLiteral("Label2"));
    const Control *lever = layout.find(QStringLiteral("Line2"));
    const Control *workpiece = layout.find(QStringLiteral("Shape14"));
    QVERIFY(factor && lever && workpiece);
    const QRect factorInside = at->pixel(insideBorder(factor->box)).toAlignedRect();
    QCOMPARE(pic::Ink(lastShot_, factorInside).count(), 0);
    // The workpiece's height, as the run of its colour down its middle.
    auto workpieceHeight = [&](const QImage &shot) {
        const QRect column(static_cast<int>(at->pixel(workpiece->box).center().x()), 0, 1,
                           shot.height());
        return pic::countColour(shot, column, workpiece->colour, 8);
    };
    const int heightBefore = workpieceHeight(lastShot_);

    // Draw the lever down to nearly level: the toggle straightens and squeezes hardest.
    const double nearlyLevel = -2.0;
    problem = dragTowards(layout, *at, lever->ends.p1(), 1.2 * lever->ends.length(), nearlyLevel);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(waitUntil([&](const QImage &shot) {
                 return barShows(shot, layout, *at, *lever, nearlyLevel) &&
                        pic::Ink(shot, factorInside).count() > 10;
             }),
             "the lever does not follow the pointer, or no force factor is shown");
    QVERIFY2(workpieceHeight(lastShot_) > heightBefore,
             qPrintable(QStringLiteral("the workpiece stands %1 pixels high, as before (%2)")
                            .arg(workpieceHeight(lastShot_))
                            .arg(heightBefore)));
    saveGallery(QStringLiteral("toggle"), lastShot_);
    problem = analysisWindowOpensAndCloses(
        at->pixel(QPointF(layout.client.width() * 0.02, layout.client.height() / 2)),
        QStringLiteral("toggle_analysis"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    problem = backToMain(layout, *at);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// The design tab on the crank-rocker, as a person uses it: F1, then a click on the 設計 tab puts
// square handles on the joints that set the lengths; a left drag of the crank pin's handle
// lengthens the crank, and the screen's title says that the design is changed; 還原 puts the
// described design back, and the title with it. The crank pin is the joint the analysis window
// leaves in view on the smallest screen.
void EndToEnd::designTab() {
    const Layout layout = Layout::of(QStringLiteral("crank_roller_form"));
    std::optional<Placement> at;
    QString problem = openScreen(QStringLiteral("crank_roller"), layout, &at);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const Control *crank = layout.find(QStringLiteral("Line2"));
    QVERIFY(crank);
    const QString described = screen_.title;
    const QString changedTitle = layout.caption + QStringLiteral("（已修改）");
    const auto title = [&] {
        for (const Window &w : xdo::windowsOf(program_.pid()))
            if (w.id == screen_.id)
                return w.title;
        return QString();
    };

    const QPointF over =
        at->pixel(QPointF(layout.client.width() * 0.02, layout.client.height() / 2));
    const QStringList f1 = {QStringLiteral("mousemove"), QString::number(std::lround(over.x())),
                            QString::number(std::lround(over.y())), QStringLiteral("key"),
                            QStringLiteral("F1")};
    QVERIFY(xdo(f1));
    const std::optional<Window> analysis = waitForWindow(kAnalysis, screen_.id);
    QVERIFY2(analysis, "F1 opened no analysis window");
    const QRect g = analysis->geometry;
    QVERIFY2(waitUntil([&](const QImage &shot) { return pic::Ink(shot, g).count() > 2000; }),
             "the analysis window shows nothing");

    // The tabs head the window's right-hand column, which the curves leave two fifths of the
    // width; 設計 is the last of them.
    const QRect column(g.left() + g.width() * 62 / 100, g.top(), g.width() * 38 / 100, g.height());
    QRect tab;
    QVERIFY2(
        waitUntil([&](const QImage &shot) {
            const QList<QRect> rows =
                pic::Ink(shot, column.adjusted(0, 0, 0, -g.height() * 4 / 5)).runs(Qt::Vertical, 3);
            if (rows.isEmpty())
                return false;
            const QRect row(column.left(), rows.first().top(), column.width(),
                            rows.first().height());
            const QList<QRect> labels =
                pic::Ink(shot, row).runs(Qt::Horizontal, row.height() / 2 + 1);
            if (labels.isEmpty())
                return false;
            tab = labels.last();
            return pic::glyphProblem(shot, tab.adjusted(-1, -1, 1, 1), QStringLiteral("設計"))
                .isEmpty();
        }),
        "no 設計 tab heads the analysis window's right-hand column");

    // A handle is a white square drawn over the joint, half its side 60 twips.
    const double pixelsPerTwip = (at->pixel(QPointF(1000, 0)) - at->pixel(QPointF())).x() / 1000;
    const auto handleAt = [&](const QImage &shot, QPointF joint) {
        const double r = 40 * pixelsPerTwip;
        const QRect inside = QRectF(joint - QPointF(r, r), joint + QPointF(r, r)).toAlignedRect();
        return pic::countColour(shot, inside, Qt::white, 24) > inside.width() * inside.height() / 2;
    };
    const QPointF pin = at->pixel(crank->ends.p2());
    QVERIFY2(!analysis->frame.contains(pin.toPoint()) && !g.contains(pin.toPoint()),
             "the analysis window covers the crank pin");
    QVERIFY2(!handleAt(lastShot_, pin), "a handle shows before the 設計 tab is opened");
    QVERIFY(click(QRectF(tab).center()));
    QVERIFY2(waitUntil([&](const QImage &shot) { return handleAt(shot, pin); }),
             "no handle on the crank pin once the 設計 tab is open");
    // On a small screen the tab's page scrolls: the wheel, turned over the page's margin left
    // of the lengths' names, where no field or slider takes it, brings the buttons under the
    // lengths into view. The names begin under the first tab's.
    const QRect tabRow(tab.left() - g.width() * 3 / 10, tab.top(), g.width() * 3 / 10 + tab.width(),
                       tab.height());
    const QList<QRect> tabLabels =
        pic::Ink(lastShot_, tabRow).runs(Qt::Horizontal, tab.height() / 2 + 1);
    QVERIFY(!tabLabels.isEmpty());
    const QPointF margin(tabLabels.first().left() - 0.4 * tab.height(),
                         tab.bottom() + 6 * tab.height());
    QVERIFY(xdo({QStringLiteral("mousemove"), QString::number(std::lround(margin.x())),
                 QString::number(std::lround(margin.y())), QStringLiteral("click"),
                 QStringLiteral("--repeat"), QStringLiteral("8"), QStringLiteral("5")}));
    QImage previous;
    QVERIFY2(waitUntil([&](const QImage &shot) {
                 const bool still = shot.copy(g) == previous;
                 previous = shot.copy(g);
                 return still;
             }),
             "the analysis window does not come to rest");
    QVERIFY2(title() == described, "the design changed on its own");
    const QImage asDescribed = lastShot_;

    // The crank pin drawn out along the crank by a fifth of its length: the crank follows it.
    const QPointF to = pin + 0.2 * (pin - at->pixel(crank->ends.p1()));
    QList<QPointF> path;
    for (int i = 0; i <= 6; ++i)
        path << pin + (to - pin) * (i / 6.0);
    QVERIFY(leftDrag(path));
    QVERIFY2(waitUntil([&](const QImage &shot) {
                 return title().startsWith(changedTitle) && handleAt(shot, to) &&
                        !handleAt(shot, pin);
             }),
             qPrintable(QStringLiteral("after a drag of the crank pin's handle the screen is "
                                       "titled \"%1\", its handle not where it was let go")
                            .arg(title())));
    // Under the lengths, ↶ 復原 was grey with nothing to undo and turns black once the drag has
    // ended as a step to undo: the first row of the page to turn black. 還原 is the row under it.
    const QRect page(column.left(), tab.bottom() + 1, column.width(), g.bottom() - tab.bottom());
    const auto dark = [](const QImage &shot, const QRect &band) {
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                if (qGray(shot.pixel(x, y)) < 80)
                    return true;
        return false;
    };
    std::optional<QRect> restore;
    QVERIFY2(waitUntil([&](const QImage &shot) {
                 const QList<QRect> rows = pic::Ink(shot, page).runs(Qt::Vertical, 3);
                 for (int i = 0; i + 1 < rows.size() && !restore; ++i) {
                     const QRect band(page.left(), rows[i].top(), page.width(), rows[i].height());
                     if (!dark(asDescribed, band) && dark(shot, band))
                         restore = rows[i + 1];
                 }
                 return restore.has_value();
             }),
             "no row of the 設計 tab turned black after the change");
    // No picture for the README's gallery: at its 1024 x 768 the analysis window hides most of
    // the changed mechanism, and the README shows a larger screen instead.
    QVERIFY(click(QRectF(*restore).center()));
    QVERIFY2(waitUntil([&](const QImage &shot) {
                 return title() == described && handleAt(shot, pin) && !handleAt(shot, to);
             }),
             qPrintable(QStringLiteral("after 還原 the screen is titled \"%1\", not \"%2\", or "
                                       "the crank pin's handle is not back")
                            .arg(title(), described)));

    problem = closesWithF1(f1, *analysis);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    problem = backToMain(layout, *at);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// Under a window manager, as a person meets it: the analysis window opens clear of the screen's
// controls and whole on the screen, takes the stepping keys after a click on its title bar or
// on a chart, stays above the screen when the mechanism is clicked and when another screen is
// opened, comes back with F1 when it has gone from view, and opens again where it was put.
void EndToEnd::analysisWindowAmongOthers() {
    if (options.windowManager.isEmpty())
        QSKIP("focus and stacking need a window manager: the runs under openbox check them");
    const Layout slider = Layout::of(QStringLiteral("crank_slider_form"));
    std::optional<Placement> at;
    QString problem = openScreen(QStringLiteral("crank_slider"), slider, &at);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QPointF left =
        at->pixel(QPointF(slider.client.width() * 0.02, slider.client.height() / 2));
    QVERIFY(
        xdo({QStringLiteral("mousemove"), QString::number(std::lround(left.x())),
             QString::number(std::lround(left.y())), QStringLiteral("key"), QStringLiteral("F1")}));
    std::optional<Window> analysis = waitForWindow(kAnalysis, screen_.id);
    QVERIFY2(analysis, "F1 opened no analysis window");
    problem = analysisPlaceProblem(*analysis, slider, *at);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(waitUntil([&](const QImage &shot) {
                 problem = captionsProblem(shot, slider, *at);
                 return problem.isEmpty();
             }),
             qPrintable(problem));
    saveGallery(QStringLiteral("crank_slider_analysis_desktop"), lastShot_);

    // The keys, once the window has the keyboard: from its title bar, then from a chart.
    const QRect frame = analysis->frame, client = analysis->geometry;
    QVERIFY(click(QPointF(frame.center().x(), (frame.top() + client.top()) / 2.0)));
    problem = keysStepProblem(*analysis);
    QVERIFY2(problem.isEmpty(),
             qPrintable(QStringLiteral("after a click on the title bar: ") + problem));
    QVERIFY(
        click(QPointF(client.left() + client.width() * 0.3, client.top() + client.height() * 0.4)));
    problem = keysStepProblem(*analysis);
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("after a click on a chart: ") + problem));

    // A click on the mechanism leaves the window above the screen.
    const std::optional<QPointF> bare = bareOutside(slider, *at, frame);
    QVERIFY(bare);
    QVERIFY(click(at->pixel(*bare)));
    QTest::qWait(500); // the window manager restacks on the click, if it is to
    problem = analysisPlaceProblem(*analysis, slider, *at);
    QVERIFY2(problem.isEmpty(),
             qPrintable(QStringLiteral("after a click on the mechanism: ") + problem));

    // Another screen: the window turns to it, above it and clear of its controls.
    problem = backToMain(slider, *at);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const Layout shaper = Layout::of(QStringLiteral("crank_shaper_form"));
    problem = chooseMenuItem(QStringLiteral("Crank_shaper"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const std::optional<Window> screen = waitForWindow(shaper.caption, main_.id);
    QVERIFY2(screen, "the crank shaper did not open");
    screen_ = *screen;
    problem = fillProblem(*screen, shaper.name);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const Placement shaperAt(*screen, shaper);
    QVERIFY2(waitUntil([&](const QImage &) {
                 analysis = analysisWindow();
                 return analysis && analysis->title.contains(shaper.caption);
             }),
             "the analysis window did not turn to the crank shaper");
    // The window is placed anew once it has turned to the screen, and the window manager moves
    // its frame a moment after the title has changed: a slow build shows the old place first.
    waitUntil([&](const QImage &) {
        analysis = analysisWindow();
        return analysis && analysisFrameProblem(*analysis, shaper, shaperAt).isEmpty();
    });
    QVERIFY2(analysis, "the analysis window went");
    problem = analysisPlaceProblem(*analysis, shaper, shaperAt);
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("on the next screen: ") + problem));
    QVERIFY2(waitUntil([&](const QImage &shot) {
                 problem = captionsProblem(shot, shaper, shaperAt);
                 return problem.isEmpty();
             }),
             qPrintable(problem));
    saveGallery(QStringLiteral("crank_shaper_analysis_desktop"), lastShot_);

    // Taken off the screen behind the program's back (unmapped, as a window manager does to
    // a window it hides), F1 on the screen brings it back; in view, F1 closes it. Minimising
    // it would minimise the screen as well, its window manager keeping the two together.
    QVERIFY(xdo({QStringLiteral("windowunmap"), analysis->id}));
    QVERIFY2(waitUntil([&](const QImage &) { return !analysisWindow(); }),
             "the analysis window did not go off the screen");
    const std::optional<QPointF> free = bareOutside(shaper, shaperAt, analysis->frame);
    QVERIFY(free);
    const QPointF pointer = shaperAt.pixel(*free);
    QVERIFY(xdo({QStringLiteral("mousemove"), QString::number(std::lround(pointer.x())),
                 QString::number(std::lround(pointer.y())), QStringLiteral("key"),
                 QStringLiteral("F1")}));
    analysis = waitForWindow(kAnalysis, screen_.id);
    QVERIFY2(analysis, "F1 did not bring the hidden analysis window back");
    problem = analysisPlaceProblem(*analysis, shaper, shaperAt);
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("brought back: ") + problem));
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("F1")}));
    QVERIFY2(waitUntil([&](const QImage &) { return !analysisWindow(); }),
             "F1 did not close the analysis window in view");

    // Where a person puts the window, at the size they give it, it opens again.
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("F1")}));
    analysis = waitForWindow(kAnalysis, screen_.id);
    QVERIFY2(analysis, "F1 did not open the analysis window again");
    const QRect put(analysis->geometry.topLeft() + QPoint(17, 23),
                    analysis->geometry.size() - QSize(41, 37));
    QVERIFY(xdo({QStringLiteral("windowsize"), analysis->id, QString::number(put.width()),
                 QString::number(put.height()), QStringLiteral("windowmove"), analysis->id,
                 QString::number(put.x()), QString::number(put.y())}));
    QVERIFY2(waitUntil([&](const QImage &) {
                 analysis = analysisWindow();
                 return analysis && analysis->geometry == put;
             }),
             qPrintable(QStringLiteral("the window could not be put at %1").arg(describe(put))));
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("F1")}));
    QVERIFY2(waitUntil([&](const QImage &) { return !analysisWindow(); }),
             "F1 did not close the analysis window");
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("F1")}));
    QVERIFY2(waitForWindow(kAnalysis, screen_.id), "F1 did not open the analysis window again");
    QVERIFY2(
        waitUntil([&](const QImage &) {
            analysis = analysisWindow();
            return analysis && analysis->geometry == put;
        }),
        qPrintable(QStringLiteral("put at %1, the window opened again at %2")
                       .arg(describe(put), analysis ? describe(analysis->geometry) : QString())));
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("F1")}));
    QVERIFY2(waitUntil([&](const QImage &) { return !analysisWindow(); }),
             "F1 did not close the analysis window");
    problem = backToMain(shaper, shaperAt);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void EndToEnd::endProgram() {
    const QString problem = chooseMenuItem(QStringLiteral("program_end"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(program_.waitEnded(kScreenTimeoutMs), "結束程式執行 did not end the program");
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 0);
}

// ----------------------------------------------------------------------------------- main

int main(int argc, char *argv[]) {
    options.environment = QProcessEnvironment::systemEnvironment();
    QStringList testArgs{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        if (arg == u"--program" && hasValue) {
            options.program = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == u"--size" && hasValue) {
            const QStringList wh = QString::fromLocal8Bit(argv[++i]).split(u'x');
            options.size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
        } else if (arg == u"--scale-factor" && hasValue) {
            options.scaleFactor = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == u"--window-manager" && hasValue) {
            options.windowManager = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == u"--gallery" && hasValue) {
            options.gallery = QString::fromLocal8Bit(argv[++i]);
        } else {
            testArgs << arg;
        }
    }
    if (options.size.isEmpty()) {
        std::fprintf(stderr, "test_e2e: --size takes WIDTHxHEIGHT\n");
        return 2;
    }

    // Both processes keep their runtime files in a directory of this run's own.
    QTemporaryDir runtime;
    if (runtime.isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        options.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    }

    // Without the window manager asked for, the run cannot check what it is for: skipped, and
    // said so (CTest reads the status as a skip).
    if (!options.windowManager.isEmpty() && !WindowManager::installed(options.windowManager)) {
        std::fprintf(stderr,
                     "test_e2e: %s is not installed (scripts/deps.sh test installs it); the run "
                     "under a window manager is skipped\n",
                     qPrintable(options.windowManager));
        return kSkipped;
    }

    VirtualDisplay display;
    QString error;
    if (!display.start(options.size, &error)) {
        std::fprintf(stderr, "test_e2e: %s\n", qPrintable(error));
        return 1;
    }
    WindowManager manager;
    if (!options.windowManager.isEmpty() &&
        !manager.start(options.windowManager, display.name(), &error)) {
        std::fprintf(stderr, "test_e2e: %s\n", qPrintable(error));
        return 1;
    }
    // This process looks at the display in its real pixels.
    qputenv("DISPLAY", display.name().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");

    int status;
    {
        QApplication app(argc, argv);
        EndToEnd test;
        status = QTest::qExec(&test, testArgs);
    }
    manager.stop();
    display.stop();
    return status;
}

#include "test_e2e.moc"

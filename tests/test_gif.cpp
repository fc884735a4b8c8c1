// A mechanism screen's cycle as a looping GIF: one frame a tick over a whole crank turn at the
// screen's own pace, the toggle press's lever down and back, a figure traced on the pantograph
// with its reduced copy; the loop block, the sizes and the delays as a GIF reader finds them;
// and the running program's loaded form left alone while a film is made beside it.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/lengths.h"
#include "animation/cycle_gif.h"
#include "kinematics/toggle.h"
#include "registry/registry.h"
#include "screen_support.h"
#include "screens/kit/screen_buttons.h"
#include "screens/pantograph_form.h"
#include "screens/toggle_form.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <numbers>

using framework::kTwipsPerDesignPixel;
using namespace support;

namespace {

// What giflib reads back from a GIF: the screen, every frame's rectangle and delay, and
// whether the loop block asks for looping for ever.
struct Decoded {
    bool read = false;
    QSize screen;
    QList<QRect> frames;
    QList<int> delays;  // hundredths of a second
    int loopCount = -1; // -1: no loop block
};

struct Source {
    const QByteArray *bytes;
    qsizetype at = 0;
};

int readFrom(GifFileType *gif, GifByteType *into, int wanted) {
    auto *source = static_cast<Source *>(gif->UserData);
    const int n = int(std::min<qsizetype>(wanted, source->bytes->size() - source->at));
    std::memcpy(into, source->bytes->constData() + source->at, std::size_t(n));
    source->at += n;
    return n;
}

// The loop block: "NETSCAPE2.0", then a sub-block 1 holding the count, little-endian.
int loopCountIn(const ExtensionBlock *blocks, int count) {
    for (int i = 0; i + 1 < count; ++i) {
        const ExtensionBlock &name = blocks[i], &data = blocks[i + 1];
        if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
            std::memcmp(name.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 &&
            data.Bytes[0] == 1)
            return data.Bytes[1] | data.Bytes[2] << 8;
    }
    return -1;
}

Decoded decode(const QByteArray &bytes) {
    Decoded d;
    Source source{&bytes};
    int error = 0;
    GifFileType *gif = DGifOpen(&source, readFrom, &error);
    if (!gif)
        return d;
    if (DGifSlurp(gif) == GIF_OK) {
        d.read = true;
        d.screen = QSize(gif->SWidth, gif->SHeight);
        for (int i = 0; i < gif->ImageCount; ++i) {
            const GifImageDesc &desc = gif->SavedImages[i].ImageDesc;
            d.frames << QRect(desc.Left, desc.Top, desc.Width, desc.Height);
            GraphicsControlBlock control{};
            d.delays << (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK ? control.DelayTime
                                                                             : -1);
        }
        d.loopCount = loopCountIn(gif->ExtensionBlocks, gif->ExtensionBlockCount);
        if (d.loopCount < 0 && gif->ImageCount > 0)
            d.loopCount = loopCountIn(gif->SavedImages[0].ExtensionBlocks,
                                      gif->SavedImages[0].ExtensionBlockCount);
    }
    DGifCloseFile(gif, &error);
    return d;
}

// Every frame as a viewer shows it, each laid over the one before.
QList<QImage> pictures(const QByteArray &bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QList<QImage> frames;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read())
        frames << frame.convertToFormat(QImage::Format_RGB32);
    return frames;
}

// The pixels of `a` that differ clearly from `b` outside `masked`: antialiased edges brought to
// the nearest of the film's colours move by less than this.
int clearlyDifferent(const QImage &a, const QImage &b, const QRect &masked) {
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            if (masked.contains(x, y))
                continue;
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            n += d > 96;
        }
    }
    return n;
}

QSize designPixels(const Form *form) {
    return (form->designClientSize() / kTwipsPerDesignPixel).toSize();
}

QPoint pixelAt(QPointF twips) {
    return (twips / kTwipsPerDesignPixel).toPoint();
}

bool dark(QRgb c) {
    return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
}

} // namespace

class GifTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAll(); }

    void cycle_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("frameHundredths");
        QTest::addColumn<int>("totalHundredths");
        // 4 rpm at a tick every 100 ms: a turn in 150 ticks, 15 s.
        QTest::addRow("crank-slider") << "crank_slider_form" << 150 << 10 << 1500;
        // A tenth of a radian every 200 ms: 62.83 ticks a turn, so 63 frames, the last one
        // shown for the 0.83 of a tick that completes the turn; 2 pi seconds in all.
        const int turn = int(std::lround(2 * std::numbers::pi / 0.1 * 20));
        for (const char *form :
             {"crank_roller_form", "drag_link_form", "crank_shaper_form", "whitworth_form"})
            QTest::addRow("%s", form) << form << 63 << 20 << turn;
        // The lever a hundredth of a radian a frame, 40 ms each: 49 frames from just below the
        // steepest to the flattest, 47 back up between them.
        QTest::addRow("toggle press") << "toggle_form" << 96 << 4 << 96 * 4;
        // The star traced in 30-twip steps, three a frame, 40 ms each, and the finished
        // figure held for two seconds.
        QTest::addRow("pantograph") << "pantograph_form" << 98 << 4 << 98 * 4 + 200;
    }
    // A frame a tick, every delay the screen's pace but the last, the delays adding up to the
    // cycle's duration, looping for ever, at the screen's design size, every frame within it.
    void cycle() {
        QFETCH(QString, form);
        QFETCH(int, frames);
        QFETCH(int, frameHundredths);
        QFETCH(int, totalHundredths);
        QString why;
        const std::optional<QByteArray> gif = animation::cycleGif(form, {}, &why);
        QVERIFY2(gif, qPrintable(why));
        QVERIFY(gif->startsWith("GIF89a"));
        const Decoded d = decode(*gif);
        QVERIFY(d.read);
        QCOMPARE(d.frames.size(), frames);
        QCOMPARE(d.loopCount, 0);
        Form *shown = open(form.toLatin1().constData());
        QCOMPARE(d.screen, designPixels(shown));
        int total = 0;
        for (int k = 0; k < frames; ++k) {
            QVERIFY2(QRect(QPoint(), d.screen).contains(d.frames[k]),
                     qPrintable(QString::number(k)));
            QVERIFY2(d.delays[k] > 0, qPrintable(QString::number(k)));
            if (k + 1 < frames)
                QCOMPARE(d.delays[k], frameHundredths);
            total += d.delays[k];
        }
        QCOMPARE(total, totalHundredths);
    }

    void followsTheTimer_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("runButton");
        QTest::addRow("crank-slider") << "crank_slider_form"
                                      << "Command1";
        QTest::addRow("crank-rocker") << "crank_roller_form"
                                      << "Command1";
        QTest::addRow("drag-link") << "drag_link_form"
                                   << "Command1";
        QTest::addRow("crank shaper") << "crank_shaper_form"
                                      << "Command2";
        QTest::addRow("Whitworth") << "whitworth_form"
                                   << "Command2";
    }
    // Frame k is the screen as its own timer leaves it k ticks after the run button: the
    // screen opened at its design size, started with a click and ticked, looks like the frame
    // everywhere but on the run button, which reads 暫停 while it runs; a tick later it
    // clearly does not. (Frame 0 is the crank solved in its start direction, which a turn
    // comes back to; the screen shows its layout as drawn until the first tick.)
    void followsTheTimer() {
        QFETCH(QString, form);
        QFETCH(QString, runButton);
        const std::optional<QByteArray> gif = animation::cycleGif(form, {}, nullptr);
        QVERIFY(gif);
        const QList<QImage> frames = pictures(*gif);
        QVERIFY(frames.size() > 60);
        // The window is shown maximised; once that has settled it is brought to its design
        // size, where a tick that lets pending events run leaves it.
        Form *shown = open(form.toLatin1().constData());
        QCoreApplication::processEvents();
        shown->showNormal();
        shown->resize(designPixels(shown));
        QCoreApplication::processEvents();
        click(shown, runButton.toLatin1().constData());
        const auto *button = control<QWidget>(shown, runButton.toLatin1().constData());
        QCOMPARE(button->property("Caption").toString(), kit::kPauseCaption);
        // The ticks are the test's own: the running timer's clock would add more of them
        // whenever a tick lets pending events run.
        control(shown, "Timer1")->setProperty("Enabled", false);
        const QRect masked = button->geometry();
        const int last = int(frames.size()) - 1;
        int ticked = 0;
        for (int k : {1, last / 3, 2 * last / 3, last}) {
            tick(shown, k - ticked);
            ticked = k;
            const QImage screen = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(screen.size(), frames[k].size());
            const int same = clearlyDifferent(frames[k], screen, masked);
            QVERIFY2(same < 300, qPrintable(QStringLiteral("frame %1: %2").arg(k).arg(same)));
            if (k < last) {
                const int next = clearlyDifferent(frames[k + 1], screen, masked);
                QVERIFY2(next > 1000, qPrintable(QStringLiteral("frame %1: %2").arg(k).arg(next)));
            }
        }
    }

    // The lever drawn from just below its steepest down to its flattest and back: the slider
    // pin's blue is where the press puts it with the lever at each end of its stroke, and the
    // block has left the place it started from by the time the lever is flattest.
    void toggleStroke() {
        const std::optional<QByteArray> gif = animation::cycleGif("toggle_form", {}, nullptr);
        QVERIFY(gif);
        const QList<QImage> frames = pictures(*gif);
        QCOMPARE(frames.size(), 96);
        auto *shown = qobject_cast<toggle_form *>(open("toggle_form"));
        QVERIFY(shown);
        const kinematics::toggle::Layout &layout = shown->mechanismLayout();
        const auto pinCentre = [&](double angle) {
            const kinematics::toggle::Pose pose = kinematics::toggle::solve(layout, angle);
            // The pin's figure is centred on the slider pin S, the slider link's far end.
            return pixelAt(QPointF(pose.slider_link.p2.x, pose.slider_link.p2.y));
        };
        const QRgb blue = qRgb(0, 0, 255);
        const struct {
            int frame;
            double angle;
        } ends[] = {{0, kinematics::toggle::kSteepestLever + 0.01},
                    {48, kinematics::toggle::kFlattestLever},
                    {95, kinematics::toggle::kSteepestLever + 0.02}};
        for (const auto &end : ends)
            QCOMPARE(frames[end.frame].pixel(pinCentre(end.angle)), blue);
        QVERIFY(frames[48].pixel(pinCentre(ends[0].angle)) != blue);
    }

    // The pen draws the pointer's figure reduced about the pivot: nearly every pixel the
    // drawing has darkened since the first frame, out where only the tracer reaches, has a
    // dark pixel at its reduced place, by the pantograph's own scale.
    void pantographCopy() {
        const std::optional<QByteArray> gif = animation::cycleGif("pantograph_form", {}, nullptr);
        QVERIFY(gif);
        const QList<QImage> frames = pictures(*gif);
        QVERIFY(!frames.isEmpty());
        const QImage &finished = frames.last();
        auto *shown = qobject_cast<pantograph_form *>(open("pantograph_form"));
        QVERIFY(shown);
        const auto &layout = shown->mechanismLayout();
        const QPointF pivot = QPointF(layout.pivot.x, layout.pivot.y) / kTwipsPerDesignPixel;
        const double reach = std::abs(layout.ap_len - layout.oa_len) / kTwipsPerDesignPixel;
        const auto darkNear = [&](QPointF p) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (finished.valid(p.toPoint() + QPoint(dx, dy)) &&
                        dark(finished.pixel(p.toPoint() + QPoint(dx, dy))))
                        return true;
            return false;
        };
        int figure = 0, copied = 0;
        for (int y = 0; y < finished.height(); ++y) {
            for (int x = 0; x < finished.width(); ++x) {
                const QPointF p(x, y);
                if (!dark(finished.pixel(x, y)) || dark(frames.first().pixel(x, y)) ||
                    std::hypot(x - pivot.x(), y - pivot.y()) < reach)
                    continue;
                ++figure;
                copied += darkNear(pivot + (p - pivot) * layout.scale());
            }
        }
        QVERIFY2(figure > 800, qPrintable(QString::number(figure)));
        QVERIFY2(copied > figure * 9 / 10,
                 qPrintable(QStringLiteral("%1 of %2").arg(copied).arg(figure)));
    }

    void mechanismAlone_data() {
        QTest::addColumn<QString>("form");
        QTest::addRow("crank-slider") << "crank_slider_form";
        QTest::addRow("toggle press") << "toggle_form";
    }
    // Asked for the mechanism alone, every frame is white where the screen is pink and where
    // its buttons and scroll bars stand, while the bars still move across it.
    void mechanismAlone() {
        QFETCH(QString, form);
        const std::optional<QByteArray> gif =
            animation::cycleGif(form, {}, nullptr, animation::Picture::Mechanism);
        QVERIFY(gif);
        const QList<QImage> frames = pictures(*gif);
        QVERIFY(frames.size() > 60);
        Form *shown = open(form.toLatin1().constData());
        const QRgb white = qRgb(255, 255, 255);
        QList<QRect> widgets;
        for (QWidget *w : shown->findChildren<QWidget *>())
            if (w->inherits("QAbstractButton") || w->inherits("QScrollBar"))
                widgets << (QRectF(shown->toTwips(w->geometry().topLeft()) / kTwipsPerDesignPixel,
                                   shown->toTwips(w->geometry().bottomRight()) /
                                       kTwipsPerDesignPixel)
                                .toAlignedRect() &
                            QRect(QPoint(), designPixels(shown)));
        QVERIFY(!widgets.isEmpty());
        for (const QImage &frame : {frames.first(), frames[frames.size() / 2], frames.last()}) {
            QCOMPARE(frame.size(), designPixels(shown));
            QCOMPARE(frame.pixel(2, 2), white);
            for (const QRect &box : widgets)
                for (int y = box.top() + 1; y < box.bottom(); ++y)
                    for (int x = box.left() + 1; x < box.right(); ++x)
                        QCOMPARE(frame.pixel(x, y), white);
        }
        QVERIFY(clearlyDifferent(frames.first(), frames[frames.size() / 2], QRect()) > 100);
    }

    void sizes_data() {
        QTest::addColumn<QSize>("size");
        QTest::addRow("smallest") << QSize(16, 16);
        QTest::addRow("for a slide") << QSize(1280, 720);
        QTest::addRow("tall and narrow") << QSize(200, 900);
    }
    // The frames are the size asked for, the screen drawn at its one scale within them.
    void sizes() {
        QFETCH(QSize, size);
        const std::optional<QByteArray> gif = animation::cycleGif("drag_link_form", size, nullptr);
        QVERIFY(gif);
        const Decoded d = decode(*gif);
        QCOMPARE(d.screen, size);
        QCOMPARE(d.frames.size(), 63);
        for (const QRect &frame : d.frames)
            QVERIFY(QRect(QPoint(), size).contains(frame));
    }

    void refused_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QSize>("size");
        QTest::addRow("main screen") << "MainForm" << QSize();
        QTest::addRow("no such form") << "foo_form" << QSize();
        QTest::addRow("too narrow") << "drag_link_form" << QSize(15, 100);
        QTest::addRow("too tall") << "drag_link_form" << QSize(100, 4097);
        QTest::addRow("no height") << "drag_link_form" << QSize(100, 0);
    }
    // Nothing, and a reason that names what was wrong.
    void refused() {
        QFETCH(QString, form);
        QFETCH(QSize, size);
        QString why;
        QVERIFY(!animation::cycleGif(form, size, &why));
        QVERIFY(!why.isEmpty());
    }

    // A changed design is filmed on the screen laid out to it: a crank-rocker with a longer
    // coupler still turns once, in as many frames as described, but its pictures differ; with a
    // crank too long to turn right round the crank rocks out to one limit and back from the
    // other, a loop twice its arc long that ends where it began. A layout of another mechanism
    // is refused.
    void changedDesign() {
        const registry::Mechanism *rocker = registry::find(std::string_view("crank_roller_form"));
        QVERIFY(rocker);
        analysis::Lengths longer = analysis::describedLengths(rocker->design);
        longer.mm[2] += 5;
        QString why;
        const std::optional<QByteArray> described = animation::cycleGif(rocker->form, {}, &why);
        const std::optional<QByteArray> turning =
            animation::cycleGif(rocker->form, {}, &why, animation::Picture::Screen,
                                analysis::layoutWith(rocker->design, longer));
        QVERIFY2(described && turning, qPrintable(why));
        QCOMPARE(decode(*turning).frames.size(), decode(*described).frames.size());
        QVERIFY(clearlyDifferent(pictures(*turning)[10], pictures(*described)[10], {}) > 100);

        analysis::Lengths rocking = analysis::describedLengths(rocker->design);
        rocking.mm[1] = 40;
        const kinematics::AnyLayout layout = analysis::layoutWith(rocker->design, rocking);
        const std::optional<analysis::Reach> reach = analysis::reach(layout);
        QVERIFY(reach && !reach->wholeTurn());
        const std::optional<QByteArray> rocked =
            animation::cycleGif(rocker->form, {}, &why, animation::Picture::Screen, layout);
        QVERIFY2(rocked, qPrintable(why));
        const Decoded d = decode(*rocked);
        const double ticks = 2 * (reach->to - reach->from) / 0.1;
        QVERIFY2(std::abs(d.frames.size() - ticks) <= 1.5, qPrintable(QString::number(ticks)));
        int total = 0;
        for (int delay : d.delays)
            total += delay;
        QVERIFY2(std::abs(total - ticks * 20) <= 20, qPrintable(QString::number(total)));
        const QList<QImage> frames = pictures(*rocked);
        // The last frame stands within a tick of the first, as the loop comes back to it.
        QVERIFY(clearlyDifferent(frames.first(), frames.last(), {}) <
                clearlyDifferent(frames[0], frames[1], {}));
        QVERIFY(clearlyDifferent(frames.first(), frames[frames.size() / 2], {}) > 1000);

        QVERIFY(!animation::cycleGif("crank_slider_form", {}, &why, animation::Picture::Screen,
                                     layout));
        QVERIFY2(why.contains("crank_slider_form"), qPrintable(why));
    }

    // Made beside a running screen, the film neither changes nor replaces the loaded form,
    // nor moves anything on it; and what it writes replaces a file only when written whole.
    void besideTheRunningProgram() {
        Form *running = open("crank_slider_form");
        const Snapshot before = snapshot(running);
        QTemporaryDir dir;
        const QString path = dir.filePath("slider.gif");
        QString why;
        QVERIFY2(animation::writeCycleGif("crank_slider_form", {320, 200}, path, &why),
                 qPrintable(why));
        QCOMPARE(navigation::loaded(), running);
        QCOMPARE(changes(before, snapshot(running)), QStringList());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(decode(written.readAll()).screen, QSize(320, 200));

        QVERIFY(
            !animation::writeCycleGif("crank_slider_form", {}, dir.filePath("no/such.gif"), &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"slider.gif"});
    }
};

QTEST_MAIN(GifTest)
#include "test_gif.moc"

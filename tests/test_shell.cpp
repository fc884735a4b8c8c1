// The splash screen, the main screen and moving between forms.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/cached_picture.h"
#include "framework/navigation.h"
#include "framework/picture_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace framework;

namespace {

// Looks the control up by name anywhere below the form and reads the property as a float; a
// missing control gives NaN, which compares unequal to every expected value, so a wrong name fails
// the check instead of passing as zero.
float prop(QObject *form, const char *control, const char *property) {
    QObject *c = form->findChild<QObject *>(QString::fromLatin1(control));
    return c ? c->property(property).toFloat() : std::numeric_limits<float>::quiet_NaN();
}

// A picture of 300 x 400 pixels in many colours and every alpha.
QImage patterned() {
    // The format is premultiplied, so each colour goes through qPremultiply before setPixel; alpha
    // runs (x + y) % 256 over sums 0 to 698, so every alpha from 0 to 255 appears, with red and
    // green taken from x and y modulo 256.
    QImage drawn(300, 400, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            drawn.setPixel(x, y, qPremultiply(qRgba(x % 256, y % 256, 90, (x + y) % 256)));
    }
    return drawn;
}

// Emits Timer1's Timer signal directly, `times` times, so the handler runs synchronously without
// waiting for the timer's interval; zero times fires nothing.
void tick(QObject *form, int times = 1) {
    auto *timer = form->findChild<TimerControl *>(QStringLiteral("Timer1"));
    for (int i = 0; i < times; ++i)
        emit timer->Timer();
}

// Deletes the forms that earlier steps unloaded.
void settle() {
    // Runs the deleteLater requests still queued, so an unloaded form is actually destroyed before
    // the next step counts windows or shows a form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The splash screen built afresh and drawn at a size where its titles' glyphs stand taller
// than Qt's glyph cache.
QImage freshSplash() {
    // Any loaded form is unloaded and deleted first, so the splash is shown from its layout state
    // rather than partway through a marquee.
    if (Form *form = navigation::loaded())
        navigation::unload(form);
    settle();
    Form *splash = navigation::show(QStringLiteral("Caption_form"));
    // A fixed size makes successive grabs the same size, so they can be compared pixel for pixel.
    splash->resize(1280, 945);
    return splash->grab().toImage();
}

// Lists only regular files ending in .picture, sorted by name, so two listings of the same
// directory compare equal as lists.
QStringList keptPictures(const QString &dir) {
    return QDir(dir).entryList({QStringLiteral("*.picture")}, QDir::Files, QDir::Name);
}

// Rewrites every pixel of a kept picture, keeping its header.
void paintOver(const QString &path, QRgb colour) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Treats everything after the first 24 bytes as four-byte pixels; a 1000-byte file gives (1000
    // - 24) / 4 = 244 pixels, and any leftover bytes short of four are left as they were.
    const qint64 header = 24, pixels = (file.size() - header) / 4;
    QByteArray bytes(pixels * 4, Qt::Uninitialized);
    // The colour is written as whole QRgb words in host byte order over the buffer.
    std::fill_n(reinterpret_cast<QRgb *>(bytes.data()), pixels, colour);
    QVERIFY(file.seek(header));
    // A short write fails the comparison, so a partly painted file is never taken for a painted
    // one.
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Drives the forms through navigation::show and navigation::unload; test slots depend on cleanup
// leaving no form loaded between them.
class ShellTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and after every data row, so each row starts
    // with no form loaded and no deleted form lingering.
    void cleanup() {
        if (Form *form = navigation::loaded())
            navigation::unload(form);
        settle();
    }

    // Each row gives a number of timer ticks and the Left values Label3 and Label4 must then have.
    void marquee_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<float>("welcomeLeft");
        QTest::addColumn<float>("systemLeft");
        QTest::addRow("first tick") << 1 << 230.f << 1682.f;
        // "歡迎使用" has left on the left and wraps to the box's right edge.
        QTest::addRow("first wrap") << 170 << 3132.f << -8.f;
        // Its right edge is back inside the box: "本系統！" jumps to it.
        QTest::addRow("rejoined") << 316 << 1672.f << 3124.f;
        QTest::addRow("second wrap") << 629 << 3132.f << -6.f;
    }
    // Each row opens a new splash, because cleanup unloaded the last one, so the tick count is
    // counted from the layout.
    void marquee() {
        QFETCH(int, ticks);
        QFETCH(float, welcomeLeft);
        QFETCH(float, systemLeft);
        Form *splash = navigation::show(QStringLiteral("Caption_form"));
        QVERIFY(splash);
        tick(splash, ticks);
        QCOMPARE(prop(splash, "Label3", "Left"), welcomeLeft);
        QCOMPARE(prop(splash, "Label4", "Left"), systemLeft);
    }

    void splashLayout() {
        Form *splash = navigation::show(QStringLiteral("Caption_form"));
        QCOMPARE(splash->objectName(), QStringLiteral("Caption_form"));
        QCOMPARE(splash->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(splash->findChild<TimerControl *>("Timer1")->interval(), 10);
        auto *box = splash->findChild<PictureBox *>("Picture1");
        QCOMPARE(box->toolTip(), QStringLiteral("請按此紐進入主畫面"));
        // A bitmap cursor is a custom cursor made from a picture, not one of Qt's standard shapes.
        QCOMPARE(box->cursor().shape(), Qt::BitmapCursor);
        // The labels are inside the box and clipped by it.
        QCOMPARE(splash->findChild<QObject *>("Label3")->parent(), box);
    }

    // The titles and the car, drawn once, are read back by a later splash bit for bit; a kept
    // picture that is damaged is drawn again; the kept pictures are what is shown.
    void splashPicturesKeptBetweenRuns() {
        // Keeping is still off here, so this grab is drawn directly and serves as the reference
        // for every later splash.
        const QImage drawn = freshSplash();
        QTemporaryDir dir;
        framework::keepDrawnPicturesIn(dir.path());
        // Turns keeping off again with an empty path on every exit from the test, including an
        // early return from a failed check, so later tests do not write into the removed temporary
        // directory.
        const auto stopKeeping = qScopeGuard([] { framework::keepDrawnPicturesIn({}); });

        // The first splash with keeping on draws the pictures and writes them; it must match the
        // directly drawn reference.
        QCOMPARE(freshSplash(), drawn);
        const QStringList kept = keptPictures(dir.path());
        QCOMPARE(kept.size(), 3); // two titles and the car
        // A second splash must read the kept files: the image matches and the listing is
        // unchanged, so no file was written under a new name.
        QCOMPARE(freshSplash(), drawn);
        QCOMPARE(keptPictures(dir.path()), kept);

        const QString damaged = dir.filePath(kept.first());
        const qint64 whole = QFileInfo(damaged).size();
        // Cutting the file to half its size makes it unusable; the splash must still match, and
        // the file must be back at its full size afterwards.
        QVERIFY(QFile::resize(damaged, whole / 2));
        QCOMPARE(freshSplash(), drawn);
        QCOMPARE(QFileInfo(damaged).size(), whole); // drawn again, and kept whole again

        // Every kept picture is painted red with its header left intact, so the files still load;
        // red on screen shows the splash takes its pixels from the files rather than drawing them
        // again.
        for (const QString &name : kept)
            paintOver(dir.filePath(name), qRgba(255, 0, 0, 255));
        // Both images are converted to RGB32 so the comparison ignores alpha and format.
        const QImage red = freshSplash().convertToFormat(QImage::Format_RGB32);
        QVERIFY(red != drawn.convertToFormat(QImage::Format_RGB32));
        // The middle of the upper title.
        QCOMPARE(red.pixel(red.width() / 2, int(red.height() * 0.18)), qRgb(255, 0, 0));
    }

    // A kept picture lets its painted rows go and reads them again from its file; letting go
    // of any other picture's rows leaves its pixels as they are.
    void lettingGoOfRowsKeepsThePixels() {
        QTemporaryDir dir;
        framework::keepDrawnPicturesIn(dir.path());
        const auto stopKeeping = qScopeGuard([] { framework::keepDrawnPicturesIn({}); });
        const QImage drawn = patterned();
        const QByteArray key("rows");
        framework::storePicture(key, drawn);
        // A request with a size one row off the stored 300 x 400 must give a null image, so a
        // picture is only handed back at the size it was stored.
        QVERIFY(framework::storedPicture(key, QSize(300, 401), 1.0).isNull());
        const QImage kept = framework::storedPicture(key, drawn.size(), 1.0);
        QCOMPARE(kept, drawn);
        // The two calls release rows 0 to 149 and rows 150 to 399, together the whole picture; the
        // pixels must still equal the drawn ones afterwards.
        framework::letGoOfRows(kept, 0, 150);
        framework::letGoOfRows(kept, 150, kept.height() - 150);
        QCOMPARE(kept, drawn);

        // A plain copy has no kept file behind it, so letting go of all its rows must leave it
        // unchanged.
        const QImage copy = drawn.copy();
        framework::letGoOfRows(copy, 0, copy.height());
        QCOMPARE(copy, drawn);
    }

    // A kept picture painted through a clip paints every row the clip reaches, whether the
    // clip falls within one of the bands it is painted in or across two, and nothing outside.
    void keptPicturePaintsWhatItsClipReaches() {
        QTemporaryDir dir;
        framework::keepDrawnPicturesIn(dir.path());
        const auto stopKeeping = qScopeGuard([] { framework::keepDrawnPicturesIn({}); });
        const QImage drawn = patterned();
        const CachedPicture::Key key{.pixels = drawn.size()};
        const auto name = [] { return QByteArray("clipped"); };
        const auto format = QImage::Format_ARGB32_Premultiplied;
        // The first CachedPicture draws with Source composition, so the premultiplied pixels,
        // translucent ones included, are stored as they are instead of being blended over
        // transparency.
        CachedPicture().get(
            key, format,
            [&](QPainter &p, const QRectF &) {
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.drawImage(0, 0, drawn);
            },
            name);
        bool drawnAgain = false;
        CachedPicture kept;
        // A second CachedPicture with the same key and name must find the kept file, so its
        // drawing callback must never run.
        kept.get(
            key, format, [&](QPainter &, const QRectF &) { drawnAgain = true; }, name);
        QVERIFY(!drawnAgain);

        // 300 pixels a row: bands of 109 rows.
        const struct {
            const char *what;
            QRect clip;
        } cases[] = {{"across two bands", QRect(20, 100, 200, 20)},
                     {"within the third band", QRect(0, 250, 300, 10)},
                     {"the last rows", QRect(150, 390, 10, 10)},
                     {"the whole picture", QRect(0, 0, 300, 400)}};
        // The ground colour occurs nowhere in the patterned picture, so any pixel the paint left
        // alone, or painted outside the clip, is caught.
        const QRgb ground = qRgb(1, 2, 3);
        for (const auto &[what, clip] : cases) {
            QImage canvas(drawn.size(), format);
            canvas.fill(ground);
            {
                QPainter painter(&canvas);
                // Source composition makes painted pixels replace the ground exactly, so they can
                // be compared with drawn.pixel even where alpha is below 255.
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.setClipRect(clip);
                kept.paint(painter, QPoint(0, 0));
            }
            for (int y = 0; y < canvas.height(); ++y) {
                for (int x = 0; x < canvas.width(); ++x) {
                    // QRect::contains includes the edge rows and columns inside the rectangle:
                    // QRect(20, 100, 200, 20) covers x 20 to 219 and y 100 to 119.
                    const QRgb want = clip.contains(x, y) ? drawn.pixel(x, y) : ground;
                    if (canvas.pixel(x, y) != want)
                        QFAIL(
                            qPrintable(QStringLiteral("%1: pixel %2, %3").arg(what).arg(x).arg(y)));
                }
            }
        }
    }

    void clickOnWelcomeBoxOpensMainScreen() {
        Form *splash = navigation::show(QStringLiteral("Caption_form"));
        auto *box = splash->findChild<PictureBox *>("Picture1");
        // A click on a scrolling label is the label's: nothing happens.
        const QPoint onLabel = (QPointF(400, 300) * splash->scale()).toPoint();
        QTest::mouseClick(box, Qt::LeftButton, {}, onLabel);
        QCOMPARE(navigation::loaded(), splash);
        // A click on the box's own background opens the main screen.
        const QPoint onBox = (QPointF(100, 650) * splash->scale()).toPoint();
        QTest::mouseClick(box, Qt::LeftButton, {}, onBox);
        QVERIFY(splash->isUnloaded());
        Form *main = navigation::loaded();
        QVERIFY(main);
        QCOMPARE(main->objectName(), QStringLiteral("MainForm"));
        // The unloaded splash is deleted before the windows are counted; otherwise it would still
        // count as a second Form.
        settle();
        const QWidgetList windows = qApp->topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget *w) { return qobject_cast<Form *>(w) != nullptr; }),
                 1);
    }

    // Each row gives a number of timer ticks and the Left and Top of Image1 after them.
    void flyingPicture_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addRow("first step") << 1 << 4480.f << 995.f;
        QTest::addRow("right edge still inside") << 58 << -6920.f << 2990.f;
    }
    void flyingPicture() {
        QFETCH(int, steps);
        QFETCH(float, left);
        QFETCH(float, top);
        Form *main = navigation::show(QStringLiteral("MainForm"));
        tick(main, steps);
        QCOMPARE(prop(main, "Image1", "Left"), left);
        QCOMPARE(prop(main, "Image1", "Top"), top);
    }

    void flyingPictureReentersFromTheRight() {
        Form *main = navigation::show(QStringLiteral("MainForm"));
        tick(main, 59);
        QCOMPARE(prop(main, "Image1", "Left"), main->property("Width").toFloat());
        // Guards the comparison above: it must not pass merely because Left and Width are both
        // zero.
        QVERIFY(main->property("Width").toFloat() > 0);
        QCOMPARE(prop(main, "Image1", "Top"), 0.f);
    }

    void menuBarAsLaidOut() {
        Form *main = navigation::show(QStringLiteral("MainForm"));
        // The top-level entries of the menu bar must keep their layout order, so the comparison is
        // against an ordered list.
        const QList<QAction *> bar = main->findChild<QMenuBar *>()->actions();
        QStringList captions;
        for (QAction *a : bar)
            captions << a->text();
        QCOMPARE(captions, QStringList({"成員", "四連桿組", "急回機構", "平行機構", "肘節機構",
                                        "說明", "結束"}));
        QStringList fourBar;
        for (QAction *a : main->findChild<QAction *>("four_bar")->menu()->actions())
            fourBar << a->objectName();
        QCOMPARE(fourBar, QStringList({"crank_slider", "crank_roller", "drag_link"}));
        QCOMPARE(main->findChild<QObject *>("program_end")->property("Caption").toString(),
                 QStringLiteral("結束程式執行"));
    }

    // Each mechanism's menu item opens its screen in place of the main screen.
    void menuItemOpensScreen_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        QTest::addRow("crank-slider") << "crank_slider"
                                      << "crank_slider_form";
        QTest::addRow("crank-rocker") << "crank_roller"
                                      << "crank_roller_form";
        QTest::addRow("drag-link") << "drag_link"
                                   << "drag_link_form";
        QTest::addRow("crank shaper") << "Crank_shaper"
                                      << "crank_shaper_form";
        QTest::addRow("Whitworth") << "whitworth"
                                   << "whitworth_form";
        QTest::addRow("pantograph") << "pantograph"
                                    << "pantograph_form";
        QTest::addRow("toggle") << "toggle"
                                << "toggle_form";
    }
    void menuItemOpensScreen() {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        Form *main = navigation::show(QStringLiteral("MainForm"));
        // Each row starts from a new main screen; triggering the item must unload it and leave
        // only the named screen loaded.
        main->findChild<QAction *>(item)->trigger();
        QVERIFY(main->isUnloaded());
        Form *opened = navigation::loaded();
        QVERIFY(opened);
        QCOMPARE(opened->objectName(), screen);
    }

    void itemsWithoutActionChangeNothing() {
        Form *main = navigation::show(QStringLiteral("MainForm"));
        for (const char *name : {"instructer", "student", "description"}) {
            main->findChild<QAction *>(name)->trigger();
            QCOMPARE(navigation::loaded(), main);
        }
        // After the items that do nothing, one tick must still move the picture to its first-step
        // Left of 4480, so the timer keeps running.
        tick(main);
        QCOMPARE(prop(main, "Image1", "Left"), 4480.f);
    }

    void endItemEndsProgram() {
        Form *main = navigation::show(QStringLiteral("MainForm"));
        main->findChild<QAction *>("program_end")->trigger();
        QVERIFY(navigation::programEnded());
        QCOMPARE(navigation::loaded(), nullptr);
        QVERIFY(main->isUnloaded());
    }

    void closingTheWindowEndsProgram() {
        Form *main = navigation::show(QStringLiteral("MainForm"));
        // close returns true only if the close was accepted; ending the program must then leave no
        // form loaded.
        QVERIFY(main->close());
        QVERIFY(navigation::programEnded());
        QCOMPARE(navigation::loaded(), nullptr);
    }

    void unloadStopsTimersAndShowBuildsAfresh() {
        Form *first = navigation::show(QStringLiteral("MainForm"));
        tick(first, 3);
        auto *timer = first->findChild<TimerControl *>("Timer1");
        QVERIFY(timer->isRunning());
        navigation::unload(first);
        // Unloading must stop the timer even though the form may not have been deleted yet.
        QVERIFY(!timer->isRunning());
        QCOMPARE(navigation::loaded(), nullptr);
        Form *second = navigation::show(QStringLiteral("MainForm"));
        // The second main screen starts from the layout position (4680, 960), not from where three
        // ticks left the first, so show builds a new form.
        QCOMPARE(prop(second, "Image1", "Left"), 4680.f);
        QCOMPARE(prop(second, "Image1", "Top"), 960.f);
        // An unknown form name gives nullptr rather than a form.
        QCOMPARE(navigation::show(QStringLiteral("no_such_form")), nullptr);
    }
};

QTEST_MAIN(ShellTest)
#include "test_shell.moc"

// The analysis of each mechanism over its cycle: its figures against values worked out another
// way, its derivatives against fine differences of the motion, and its curves against the
// poses the screens show.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/export.h"
#include "analysis/screens.h"
#include "compare.h"
#include "fifo.h"
#include "framework/navigation.h"
#include "screens/crank_roller_form.h"
#include "screens/crank_shaper_form.h"
#include "screens/crank_slider_form.h"
#include "screens/toggle_form.h"
#include "screens/whitworth_form.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

using analysis::Cycle;

Cycle analysed(const char *form, double step = 1) {
    const std::optional<Cycle> cycle = analysis::analyseForm(QString::fromLatin1(form), step);
    if (!cycle)
        qFatal("no analysis of %s", form);
    return *cycle;
}

std::string text(const Cycle &c, const std::string &key) {
    for (const analysis::Figure &f : c.summary)
        if (f.key == key)
            if (const auto *v = std::get_if<std::string>(&f.value))
                return *v;
    return {};
}

} // namespace

class AnalysisTest : public QObject {
    Q_OBJECT

private slots:
    void figures_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        // The crank-slider's guide runs through the crank pivot's height in its solve, so its
        // strokes take half a turn each; the stroke runs between the slider's ends with the
        // crank pointing left and right.
        QTest::addRow("crank-slider stroke") << "crank_slider_form"
                                             << "stroke" << 7549.4951 - 4285.1422 << 0.001;
        QTest::addRow("crank-slider time ratio") << "crank_slider_form"
                                                 << "time_ratio" << 1.0 << 1e-9;
        // The rocker swings through 60.08 degrees; its limit positions lie where crank and
        // coupler are in line, stretched (34.81 degrees at the crank) and folded (64.45), which
        // splits the turn 209.65 / 150.35.
        QTest::addRow("crank-rocker swing") << "crank_roller_form"
                                            << "swing" << 60.08 << 0.005;
        QTest::addRow("crank-rocker slow arc") << "crank_roller_form"
                                               << "slow_arc" << 209.65 << 0.01;
        QTest::addRow("crank-rocker quick arc") << "crank_roller_form"
                                                << "quick_arc" << 150.35 << 0.01;
        QTest::addRow("crank-rocker worst transmission") << "crank_roller_form"
                                                         << "transmission_min" << 28.944 << 0.001;
        QTest::addRow("crank-rocker best transmission") << "crank_roller_form"
                                                        << "transmission_max" << 76.751 << 0.001;
        // The drag-link's coupler and follower close to under 9 degrees with the crank along
        // the ground.
        QTest::addRow("drag-link worst transmission") << "drag_link_form"
                                                      << "transmission_min" << 8.768 << 0.001;
        // The quick-return shares the screens show over many ticks: 66.1 % and 59.5 % of a
        // turn for the slow stroke.
        QTest::addRow("shaper slow share") << "crank_shaper_form"
                                           << "slow_arc" << 0.661 * 360 << 0.05 * 3.6;
        QTest::addRow("Whitworth slow share") << "whitworth_form"
                                              << "slow_arc" << 0.595 * 360 << 0.05 * 3.6;
        // 1 / tan 0.5 at the steepest lever the guard admits, 1 / tan 0.01 at the flattest.
        QTest::addRow("toggle least factor") << "toggle_form"
                                             << "factor_min" << 1.8304877 << 1e-6;
        QTest::addRow("toggle greatest factor") << "toggle_form"
                                                << "factor_max" << 99.9966666 << 1e-6;
        // OB / AP of the layout's bars: 2040 / sqrt(4560^2 + 1920^2).
        QTest::addRow("pantograph scale") << "pantograph_form"
                                          << "scale" << 2040 / std::hypot(4560.0, 1920.0) << 1e-6;
    }
    void figures() {
        QFETCH(QString, form);
        QFETCH(QString, key);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        COMPARE_NEAR(figure(analysed(qPrintable(form)), key.toStdString()), expected, tolerance);
    }

    void grashofClasses_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("expected");
        QTest::addRow("crank-rocker") << "crank_roller_form"
                                      << "crank-rocker";
        QTest::addRow("drag-link") << "drag_link_form"
                                   << "double-crank";
    }
    void grashofClasses() {
        QFETCH(QString, form);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(text(analysed(qPrintable(form)), "grashof")), expected);
    }

    // The classes from lengths alone: which link is shortest decides, and s + l against p + q.
    void grashofRule_data() {
        QTest::addColumn<double>("ground");
        QTest::addColumn<double>("crank");
        QTest::addColumn<double>("coupler");
        QTest::addColumn<double>("follower");
        QTest::addColumn<QString>("expected");
        QTest::addRow("shortest crank") << 4.0 << 1.0 << 3.0 << 3.5 << "crank-rocker";
        QTest::addRow("shortest ground") << 1.0 << 4.0 << 3.0 << 3.5 << "double-crank";
        QTest::addRow("shortest coupler") << 4.0 << 3.0 << 1.0 << 3.5 << "double-rocker";
        QTest::addRow("s + l = p + q") << 4.0 << 2.0 << 3.0 << 3.0 << "change-point";
        QTest::addRow("s + l > p + q") << 5.0 << 1.0 << 2.0 << 3.0 << "triple-rocker";
    }
    void grashofRule() {
        QFETCH(double, ground);
        QFETCH(double, crank);
        QFETCH(double, coupler);
        QFETCH(double, follower);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(analysis::grashofClass(ground, crank, coupler, follower)),
                 expected);
    }

    // Each sample's derivatives against central differences of the same motion evaluated in
    // plain double precision a ten-thousandth of a radian either side, to a millionth of the
    // curve's own scale; the drag-link through its worst transmission too, where a coarse
    // difference would go furthest wrong.
    void derivativesAgreeWithFineDifferences_data() {
        QTest::addColumn<QString>("form");
        for (const char *form : {"crank_slider_form", "crank_roller_form", "drag_link_form",
                                 "crank_shaper_form", "whitworth_form", "toggle_form"})
            QTest::addRow("%s", form) << form;
    }
    void derivativesAgreeWithFineDifferences() {
        QFETCH(QString, form);
        const std::function<double(double)> motion = smoothMotion(form);
        QVERIFY(motion);
        const Cycle cycle = analysed(qPrintable(form));
        double scaleD = 0, scaleDD = 0;
        for (const analysis::Sample &s : cycle.samples) {
            scaleD = std::max(scaleD, std::fabs(s.d_output));
            scaleDD = std::max(scaleDD, std::fabs(s.dd_output));
        }
        const double h = 1e-4;
        for (const analysis::Sample &s : cycle.samples) {
            // An angle's steps are taken the short way round, across atan2's cut too.
            const double turn = cycle.angularOutput ? 2 * std::numbers::pi : INFINITY;
            const double here = motion(s.input);
            const double rise = std::remainder(motion(s.input + h) - here, turn);
            const double fall = std::remainder(here - motion(s.input - h), turn);
            COMPARE_NEAR(s.d_output, (rise + fall) / (2 * h), 1e-6 * scaleD);
            COMPARE_NEAR(s.dd_output, (rise - fall) / (h * h), 1e-6 * scaleDD);
        }
    }

    // At every sample the curve stands where the screen's own solve puts the part, to within
    // a twip (an angle to within a twip at the follower pin).
    void curvesAreWhatTheScreensShow_data() {
        QTest::addColumn<QString>("form");
        for (const char *form : {"crank_slider_form", "crank_roller_form", "drag_link_form",
                                 "crank_shaper_form", "whitworth_form", "toggle_form"})
            QTest::addRow("%s", form) << form;
    }
    void curvesAreWhatTheScreensShow() {
        QFETCH(QString, form);
        const std::function<double(double)> shown = shownOutput(form);
        QVERIFY(shown);
        const Cycle cycle = analysed(qPrintable(form));
        const double reach = cycle.angularOutput ? followerLength(form) : 1;
        for (const analysis::Sample &s : cycle.samples) {
            double difference = s.output - shown(s.input);
            if (cycle.angularOutput)
                difference = std::remainder(difference, 2 * std::numbers::pi);
            COMPARE_NEAR(difference * reach, 0, 1.0);
        }
    }

    // An angular output runs on continuously over the turn: the drag-link's follower turns
    // once, the rocker comes back to where it began.
    void angularOutputsAreContinuous_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<double>("turns");
        QTest::addRow("crank-rocker") << "crank_roller_form" << 0.0;
        QTest::addRow("drag-link") << "drag_link_form" << 1.0;
    }
    void angularOutputsAreContinuous() {
        QFETCH(QString, form);
        QFETCH(double, turns);
        const Cycle cycle = analysed(qPrintable(form));
        for (std::size_t i = 1; i < cycle.samples.size(); ++i)
            QVERIFY(std::fabs(cycle.samples[i].output - cycle.samples[i - 1].output) < 0.2);
        const double travelled = cycle.samples.back().output - cycle.samples.front().output +
                                 cycle.samples.back().d_output * (std::numbers::pi / 180);
        COMPARE_NEAR(travelled / (2 * std::numbers::pi), turns, 0.01);
    }

    // The sample the analysis window reads at any input: the sampled curve's own point at a
    // sample, whole turns on or back for a crank, held to the range for the lever.
    void sampleAtIsOnTheCurve_data() {
        QTest::addColumn<QString>("form");
        for (const char *form : {"crank_slider_form", "crank_roller_form", "drag_link_form",
                                 "crank_shaper_form", "whitworth_form", "toggle_form"})
            QTest::newRow(form) << QString::fromLatin1(form);
    }
    void sampleAtIsOnTheCurve() {
        QFETCH(QString, form);
        const Cycle cycle = analysed(qPrintable(form));
        const bool crank = cycle.input == "crank_angle";
        const double turn = 2 * std::numbers::pi;
        for (std::size_t i = 0; i < cycle.samples.size(); i += 11) {
            const analysis::Sample &s = cycle.samples[i];
            for (int turns : {0, 1, -3}) {
                if (!crank && turns != 0)
                    continue;
                const std::optional<analysis::Sample> at =
                    analysis::sampleAt(cycle, s.input + turns * turn);
                QVERIFY(at);
                COMPARE_NEAR(at->input, s.input, 1e-9);
                COMPARE_NEAR(at->output, s.output, 1e-6);
                COMPARE_NEAR(at->d_output, s.d_output, 1e-6 * (1 + std::fabs(s.d_output)));
                QCOMPARE(at->extra.size(), s.extra.size());
            }
        }
        if (!crank) {
            COMPARE_NEAR(analysis::sampleAt(cycle, -2.0)->input, cycle.samples.front().input, 0);
            COMPARE_NEAR(analysis::sampleAt(cycle, 0.5)->input, cycle.samples.back().input, 0);
        }
        QVERIFY(!analysis::sampleAt(analysed("pantograph_form"), 0.3));
    }

    // Any step the command line admits gives finite samples, in order, over the whole input
    // range and no further: a turn for a crank, the admitted lever range for the toggle.
    void everyStepGivesAWholeFiniteCycle_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<double>("step");
        for (const char *form : {"crank_slider_form", "crank_roller_form", "drag_link_form",
                                 "crank_shaper_form", "whitworth_form", "toggle_form"})
            for (double step : {0.01, 0.37, 7.3, 90.0}) {
                const QString name = QString::fromLatin1(form);
                QTest::addRow("%s, %g degrees", qPrintable(name), step) << name << step;
            }
    }
    void everyStepGivesAWholeFiniteCycle() {
        QFETCH(QString, form);
        QFETCH(double, step);
        const Cycle cycle = analysed(qPrintable(form), step);
        QVERIFY(!cycle.samples.empty());
        const double radians = step * std::numbers::pi / 180;
        const double span = cycle.inputTo - cycle.inputFrom;
        const auto expected = static_cast<std::size_t>(std::ceil(span / radians - 1e-9));
        // A turn is sampled from 0 up to, not at, a whole turn; the lever from just above its
        // steepest to its flattest, both ends kept.
        QCOMPARE(cycle.samples.size(), expected);
        double last = -INFINITY;
        for (const analysis::Sample &s : cycle.samples) {
            QVERIFY(s.input > last);
            QVERIFY(s.input >= cycle.inputFrom && s.input <= cycle.inputTo);
            last = s.input;
            for (double v : {s.output, s.d_output, s.dd_output})
                QVERIFY(std::isfinite(v));
            for (double v : s.extra)
                QVERIFY(std::isfinite(v));
        }
    }

    // What is not a regular file is written straight into and stays what it is: a FIFO's
    // reader gets every byte; a reader that goes away makes a failed write with its reason,
    // not the end of the program, whose analysis window writes through the same function.
    void writesIntoAFifo_data() {
        QTest::addColumn<bool>("readsAll");
        QTest::addRow("read whole") << true;
        QTest::addRow("reader leaves") << false;
    }
    void writesIntoAFifo() {
        QFETCH(bool, readsAll);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pipe"));
        support::Fifo fifo(path, readsAll);
        QVERIFY(fifo.made());
        // More than a pipe holds, so that a writer meets a reader's leaving whenever it comes.
        const QByteArray data(1 << 20, 'x');
        QString why;
        const bool written = analysis::writeOutput(path, data, &why);
        const QByteArray read = fifo.finish();
        QCOMPARE(written, readsAll);
        if (readsAll)
            QCOMPARE(read, data);
        else
            QVERIFY(!why.isEmpty());
        QVERIFY(fifo.stillAFifo());
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"pipe"});
    }

    // A symbolic link to a file stays a link: the file it names is the one replaced, whole.
    void followsALinkToAFile() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("target.csv"));
        const QString link = dir.filePath(QStringLiteral("link.csv"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY(QFile::link(target, link));
        QString why;
        QVERIFY2(analysis::writeOutput(link, "new", &why), qPrintable(why));
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("new"));
    }

private:
    // A loaded screen, for its measured layout.
    template <typename Screen> const Screen *screen(const char *name) {
        const auto *form =
            qobject_cast<const Screen *>(navigation::show(QString::fromLatin1(name)));
        if (!form)
            qFatal("%s did not open", name);
        return form;
    }

    std::function<double(double)> smoothMotion(const QString &form) {
        using namespace kinematics;
        if (form == "crank_slider_form") {
            const auto l = screen<crank_slider_form>("crank_slider_form")->mechanismLayout();
            return [l](double a) { return crank_slider::sliderX(l, a); };
        }
        if (form == "crank_roller_form" || form == "drag_link_form") {
            const auto l = screen<FourBarForm>(qPrintable(form))->mechanismLayout();
            return [l](double a) { return four_bar::followerAngle(l, a); };
        }
        if (form == "crank_shaper_form") {
            const auto l = screen<crank_shaper_form>("crank_shaper_form")->mechanismLayout();
            return [l](double a) { return crank_shaper::ramX(l, a); };
        }
        if (form == "whitworth_form") {
            const auto l = screen<whitworth_form>("whitworth_form")->mechanismLayout();
            return [l](double a) { return whitworth::ramX(l, a); };
        }
        if (form == "toggle_form") {
            const auto l = screen<toggle_form>("toggle_form")->mechanismLayout();
            return [l](double a) { return toggle::sliderX(l, a); };
        }
        return {};
    }

    // The output as the screen's own solve stores it in its bars.
    std::function<double(double)> shownOutput(const QString &form) {
        using namespace kinematics;
        if (form == "crank_slider_form") {
            const auto l = screen<crank_slider_form>("crank_slider_form")->mechanismLayout();
            return [l](double a) { return double(crank_slider::solve(l, a).rod.p2.x); };
        }
        if (form == "crank_roller_form" || form == "drag_link_form") {
            const auto l = screen<FourBarForm>(qPrintable(form))->mechanismLayout();
            return [l](double a) {
                const Bar follower = four_bar::solve(l, a).follower;
                return std::atan2(double(follower.p1.y) - follower.p2.y,
                                  double(follower.p1.x) - follower.p2.x);
            };
        }
        if (form == "crank_shaper_form") {
            const auto l = screen<crank_shaper_form>("crank_shaper_form")->mechanismLayout();
            return [l](double a) { return double(crank_shaper::solve(l, a).link.p2.x); };
        }
        if (form == "whitworth_form") {
            const auto l = screen<whitworth_form>("whitworth_form")->mechanismLayout();
            return [l](double a) { return double(whitworth::solve(l, a).link.p2.x); };
        }
        if (form == "toggle_form") {
            const auto l = screen<toggle_form>("toggle_form")->mechanismLayout();
            return [l](double a) { return double(toggle::solve(l, a).slider_link.p2.x); };
        }
        return {};
    }

    double followerLength(const QString &form) {
        return screen<FourBarForm>(qPrintable(form))->mechanismLayout().follower_len;
    }

private slots:
    void cleanup() {
        if (Form *form = navigation::loaded())
            navigation::unload(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(AnalysisTest)
#include "test_analysis.moc"

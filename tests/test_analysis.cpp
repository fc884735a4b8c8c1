// The analysis of each mechanism over its cycle: its figures against values worked out another
// way, its derivatives against fine differences of the motion, and its curves against the
// poses the screens show.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/export.h"
#include "analysis/lengths.h"
#include "compare.h"
#include "fifo.h"
#include "framework/navigation.h"
#include "registry/registry.h"
#include "screens/crank_roller_form.h"
#include "screens/crank_shaper_form.h"
#include "screens/crank_slider_form.h"
#include "screens/toggle_form.h"
#include "screens/whitworth_form.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineF>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

using analysis::Cycle;

Cycle analysed(const char *form, double step = 1) {
    const std::optional<Cycle> cycle = registry::analyse(QString::fromLatin1(form), step);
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

// A CSV export as its header's names and, for each, the column's texts.
struct Table {
    QStringList headers;
    std::vector<QStringList> rows;
    QStringList column(const QString &header) const {
        QStringList texts;
        const qsizetype at = headers.indexOf(header);
        for (const QStringList &row : rows)
            texts << (at >= 0 ? row.value(at) : QString());
        return texts;
    }
};
Table table(const QByteArray &csv) {
    Table t;
    const QStringList lines = QString::fromUtf8(csv).split(u'\n', Qt::SkipEmptyParts);
    t.headers = lines.value(0).split(u',');
    for (qsizetype i = 1; i < lines.size(); ++i)
        t.rows.push_back(lines[i].split(u','));
    return t;
}

// The CSV's joint and instant-centre columns a cycle's samples give, after the others: six a
// joint, with the rates per second at a pace and per radian of a lever moved by hand, and x
// and y a centre.
QStringList namedJoints(const QString &form) {
    if (form == "crank_slider_form")
        return {"crank_pivot", "crank_pin", "slider_pin"};
    if (form == "crank_roller_form" || form == "drag_link_form")
        return {"crank_pivot", "crank_pin", "follower_pin", "follower_pivot"};
    if (form == "crank_shaper_form")
        return {"crank_centre", "crank_pin", "lever_pivot", "lever_tip", "ram_pin"};
    if (form == "whitworth_form")
        return {"crank_centre", "crank_pin", "lever_pivot", "link_pin", "ram_pin"};
    if (form == "toggle_form")
        return {"wall_pivot", "lever_end", "lever_middle", "knee", "lower_pivot", "slider_pin"};
    return {};
}
bool hasInstantCentres(const QString &form) {
    return form == "crank_slider_form" || form == "crank_roller_form" || form == "drag_link_form";
}
QStringList jointHeaders(const QString &form) {
    QStringList headers;
    const QString rate = form == "toggle_form" ? "mm_per_rad" : "mm_s";
    for (const QString &name : namedJoints(form))
        headers << name + "_x_mm" << name + "_y_mm" << name + "_vx_" + rate << name + "_vy_" + rate
                << name + "_ax_" + rate + '2' << name + "_ay_" + rate + '2';
    if (hasInstantCentres(form))
        for (const char *centre : {"I12", "I13", "I14", "I23", "I24", "I34"})
            headers << QString::fromLatin1(centre) + "_x_mm"
                    << QString::fromLatin1(centre) + "_y_mm";
    return headers;
}

// The cycle of a screen's design with lengths set as `--set NAME=MM` sets them, and "crossed"
// for a four-bar's other assembly; sampled every degree.
Cycle changed(const QString &form, const QStringList &sets) {
    const registry::Mechanism *m = registry::find(form);
    if (!m)
        qFatal("no mechanism %s", qPrintable(form));
    analysis::Lengths lengths = analysis::describedLengths(m->design);
    for (const QString &set : sets) {
        if (set == QLatin1String("crossed")) {
            lengths.assembly = analysis::Assembly::Crossed;
            continue;
        }
        const QStringList nameValue = set.split(u'=');
        const auto at = analysis::lengthIndex(m->design, nameValue.value(0).toStdString());
        if (!at)
            qFatal("no length %s", qPrintable(set));
        lengths.mm[*at] = nameValue.value(1).toDouble();
    }
    if (!analysis::check(m->design, lengths))
        qFatal("%s refused", qPrintable(sets.join(u' ')));
    Cycle c = analysis::analyse(analysis::layoutWith(m->design, lengths), 1);
    c.form = m->form;
    return c;
}

// The times an output turns back over its samples: where its rate changes sign, from the last
// sample round to the first too over a whole turn.
int turnsBack(const Cycle &c) {
    const bool whole = c.inputTo - c.inputFrom >= 2 * std::numbers::pi - 1e-9;
    int turns = 0;
    const std::size_t n = c.samples.size();
    for (std::size_t i = 0; i + (whole ? 0 : 1) < n; ++i) {
        const double here = c.samples[i].d_output, next = c.samples[(i + 1) % n].d_output;
        if ((here < 0) != (next < 0))
            ++turns;
    }
    return turns;
}

// Degrees as a textbook measures them off a bar: from +x, counter-clockwise with y upward,
// where the screen's y runs downward.
double textbookDirection(QPointF from, QPointF to) {
    return std::atan2(from.y() - to.y(), to.x() - from.x()) * 180 / std::numbers::pi;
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

    // The class, and the figures that follow from how the follower moves: only a follower that
    // rocks has a swing and limit positions.
    void grashofClasses_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("rocks");
        QTest::addRow("crank-rocker") << "crank_roller_form"
                                      << "crank-rocker" << true;
        QTest::addRow("drag-link") << "drag_link_form"
                                   << "double-crank" << false;
    }
    void grashofClasses() {
        QFETCH(QString, form);
        QFETCH(QString, expected);
        QFETCH(bool, rocks);
        const analysis::Cycle c = analysed(qPrintable(form));
        QCOMPARE(QString::fromStdString(text(c, "grashof")), expected);
        for (const char *key : {"swing", "time_ratio", "slow_arc", "quick_arc"})
            QVERIFY2(analysis::hasFigure(c, key) == rocks, key);
        const bool marked =
            std::any_of(c.marks.begin(), c.marks.end(),
                        [](const analysis::Mark &m) { return m.key == "output_min"; });
        QCOMPARE(marked, rocks);
    }

    // Any four-bar, not only the two screens' designs: its figures follow from its lengths.
    void fourBarFromLengths_data() {
        QTest::addColumn<double>("ground");
        QTest::addColumn<double>("crank");
        QTest::addColumn<double>("coupler");
        QTest::addColumn<double>("follower");
        QTest::addColumn<bool>("beyondPivot");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("rocks");
        QTest::addRow("crank-rocker")
            << 4000.0 << 1000.0 << 3000.0 << 3500.0 << false << "crank-rocker" << true;
        QTest::addRow("double-crank")
            << 1000.0 << 4000.0 << 3000.0 << 3500.0 << true << "double-crank" << false;
    }
    void fourBarFromLengths() {
        QFETCH(double, ground);
        QFETCH(double, crank);
        QFETCH(double, coupler);
        QFETCH(double, follower);
        QFETCH(bool, beyondPivot);
        QFETCH(QString, expected);
        QFETCH(bool, rocks);
        namespace fb = kinematics::four_bar;
        const fb::Layout l{.crank_pivot = {2000, 4000},
                           .follower_pivot = {float(2000 + ground), 4000},
                           .ground_len = ground,
                           .crank_len = crank,
                           .coupler_len = coupler,
                           .follower_len = follower,
                           .branch =
                               beyondPivot ? fb::Branch::ObtuseBeyondPivot : fb::Branch::Acute};
        const analysis::Cycle c = analysis::fourBar(l, 1);
        QCOMPARE(QString::fromStdString(text(c, "grashof")), expected);
        QCOMPARE(analysis::hasFigure(c, "swing"), rocks);
        for (const analysis::Sample &s : c.samples)
            QVERIFY(std::isfinite(s.output) && std::isfinite(s.d_output));
    }

    // The figures of described and changed designs say what the samples show: a swing is the
    // range the follower sweeps (more than half a turn behind a crank that rocks), the
    // transmission angle's extremes are those of its curve and are numbers even where coupler
    // and follower fall in line at a limit, the worst transmission is the least of
    // min(mu, 180 - mu), and an output that turns back more than twice a turn has no time
    // ratio but the times it turns back.
    void figuresAgreeWithTheSamples_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("sets");
        const QString rocker = QStringLiteral("crank_roller_form");
        QTest::addRow("crank-rocker") << rocker << QStringList{};
        QTest::addRow("drag link") << "drag_link_form" << QStringList{};
        QTest::addRow("triple-rocker") << rocker << QStringList{"crank=40"};
        QTest::addRow("triple-rocker, crossed") << rocker << QStringList{"crank=40", "crossed"};
        QTest::addRow("double-rocker") << rocker << QStringList{"crank=40", "coupler=10"};
        QTest::addRow("rocker-crank") << rocker << QStringList{"follower=5"};
        QTest::addRow("crank-rocker, poor on the far side")
            << rocker << QStringList{"crank=24", "coupler=35", "follower=35"};
        QTest::addRow("change point")
            << rocker << QStringList{"ground=40", "crank=20", "coupler=30", "follower=30"};
        QTest::addRow("parallelogram")
            << rocker << QStringList{"ground=50", "crank=20", "coupler=50", "follower=20"};
        QTest::addRow("crossed parallelogram")
            << rocker
            << QStringList{"ground=50", "crank=20", "coupler=50", "follower=20", "crossed"};
        QTest::addRow("rhombus") << rocker
                                 << QStringList{"ground=30", "crank=30", "coupler=30",
                                                "follower=30"};
        QTest::addRow("shaper") << "crank_shaper_form" << QStringList{};
        QTest::addRow("shaper whose ram steps back")
            << "crank_shaper_form" << QStringList{"crank=25"};
        QTest::addRow("Whitworth") << "whitworth_form" << QStringList{};
        QTest::addRow("crank-slider, offset") << "crank_slider_form" << QStringList{"offset=20"};
    }
    void figuresAgreeWithTheSamples() {
        QFETCH(QString, form);
        QFETCH(QStringList, sets);
        const Cycle c = changed(form, sets);
        const bool whole = c.inputTo - c.inputFrom >= 2 * std::numbers::pi - 1e-9;
        double least = INFINITY, most = -INFINITY;
        for (const analysis::Sample &s : c.samples) {
            least = std::min(least, s.output);
            most = std::max(most, s.output);
        }
        const int turns = turnsBack(c);
        if (analysis::hasFigure(c, "swing")) {
            const double range = (most - least) * 180 / std::numbers::pi;
            const double swing = figure(c, "swing");
            QVERIFY2(swing >= range - 1e-9 && swing - range < 0.05,
                     qPrintable(QStringLiteral("swing %1, samples %2").arg(swing).arg(range)));
        } else if (analysis::hasFigure(c, "grashof")) {
            // A follower without a swing turns right round, never turning back.
            QCOMPARE(turns, 0);
            QVERIFY(std::none_of(c.marks.begin(), c.marks.end(),
                                 [](const analysis::Mark &m) { return m.key == "output_min"; }));
        }
        if (analysis::hasFigure(c, "grashof")) {
            double muLeast = INFINITY, muMost = -INFINITY, worst = INFINITY;
            for (const analysis::Sample &s : c.samples) {
                const double mu = s.extra.at(0);
                QVERIFY(std::isfinite(mu));
                muLeast = std::min(muLeast, mu);
                muMost = std::max(muMost, mu);
                worst = std::min(worst, std::min(mu, 180 - mu));
            }
            COMPARE_NEAR(figure(c, "transmission_min"), muLeast, 0.1);
            COMPARE_NEAR(figure(c, "transmission_max"), muMost, 0.1);
            COMPARE_NEAR(figure(c, "transmission_worst"), worst, 0.1);
            QVERIFY(figure(c, "transmission_min") <= figure(c, "transmission_max"));
            if (!whole) {
                // At a limit the coupler and follower are in line.
                const double atLimits =
                    std::min(figure(c, "transmission_min"), 180 - figure(c, "transmission_max"));
                COMPARE_NEAR(atLimits, 0, 1e-4);
            }
        }
        if (analysis::hasFigure(c, "stroke")) {
            COMPARE_NEAR(figure(c, "stroke"), most - least, 1e-3 * (most - least));
            QCOMPARE(analysis::hasFigure(c, "time_ratio"), whole && turns <= 2);
            QCOMPARE(analysis::hasFigure(c, "reversals"), whole && turns > 2);
            if (turns > 2)
                QCOMPARE(figure(c, "reversals"), double(turns));
        }
    }

    // Figures of changed designs worked out by hand: the triple-rocker's follower sweeps from
    // -58.41 to 160.39 degrees; the crank-rocker's worst transmission is its least, 28.94; a
    // crank-rocker of coupler and follower 35 mm each, whose crank against the ground opens the
    // diagonal to 44.627 + 24 mm, pushes its follower at 2 asin(68.627 / 70) = 157.26 degrees
    // there, as poorly as at 22.74; the shaper with a 25 mm crank turns its ram back four times
    // a turn.
    void changedDesignFigures_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        const QString rocker = QStringLiteral("crank_roller_form");
        QTest::addRow("triple-rocker swing")
            << rocker << QStringList{"crank=40"} << "swing" << 160.39 + 58.41 << 0.01;
        QTest::addRow("crank-rocker worst transmission")
            << rocker << QStringList{} << "transmission_worst" << 28.944 << 0.001;
        QTest::addRow("worst transmission beyond a right angle")
            << rocker << QStringList{"crank=24", "coupler=35", "follower=35"}
            << "transmission_worst" << 22.7357 << 0.001;
        QTest::addRow("shaper turning back four times")
            << "crank_shaper_form" << QStringList{"crank=25"} << "reversals" << 4.0 << 0.0;
    }
    void changedDesignFigures() {
        QFETCH(QString, form);
        QFETCH(QStringList, sets);
        QFETCH(QString, key);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        COMPARE_NEAR(figure(changed(form, sets), key.toStdString()), expected, tolerance);
    }

    // A parallelogram and a rhombus pass their change points on the parallelogram: the
    // follower at the crank's own angle all the way round, so it has no swing, no time ratio and
    // no limit positions; its crossed assembly stays crossed, the follower never parallel to the
    // crank away from the change points.
    void parallelogramKeepsItsAssembly_data() {
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<bool>("parallel");
        QTest::addRow("50/20/50/20")
            << QStringList{"ground=50", "crank=20", "coupler=50", "follower=20"} << true;
        QTest::addRow("30/30/30/30")
            << QStringList{"ground=30", "crank=30", "coupler=30", "follower=30"} << true;
        QTest::addRow("50/20/50/20 crossed")
            << QStringList{"ground=50", "crank=20", "coupler=50", "follower=20", "crossed"}
            << false;
    }
    void parallelogramKeepsItsAssembly() {
        QFETCH(QStringList, sets);
        QFETCH(bool, parallel);
        const Cycle c = changed(QStringLiteral("crank_roller_form"), sets);
        QCOMPARE(text(c, "grashof"), std::string("change-point"));
        QVERIFY(c.inputTo - c.inputFrom >= 2 * std::numbers::pi - 1e-9);
        for (const char *key : {"swing", "time_ratio", "slow_arc", "quick_arc", "input_min"})
            QVERIFY2(!analysis::hasFigure(c, key), key);
        QVERIFY(std::none_of(c.marks.begin(), c.marks.end(),
                             [](const analysis::Mark &m) { return m.key == "output_min"; }));
        for (const analysis::Sample &s : c.samples) {
            const double apart = std::remainder(s.output - s.input, 2 * std::numbers::pi);
            if (parallel) {
                COMPARE_NEAR(apart, 0, 1e-9);
                COMPARE_NEAR(s.d_output, 1, 1e-9);
            } else if (std::abs(std::sin(s.input)) > 1e-6) {
                QVERIFY2(std::abs(apart) > 1e-3, qPrintable(QString::number(s.input)));
            }
        }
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

    // Every mechanism the registry lists is a screen that navigation builds, named as listed,
    // with its analysis named for it; the splash and main screens are no mechanisms.
    void registryListsBuildableScreens() {
        for (const registry::Mechanism &m : registry::all()) {
            const QString name = QString::fromLatin1(m.form);
            const std::unique_ptr<Form> form = navigation::buildUnshown(name);
            QVERIFY2(form, m.form);
            QCOMPARE(form->objectName(), name);
            QCOMPARE(registry::find(name), &m);
            QCOMPARE(m.analyse(5).form, std::string(m.form));
        }
        QCOMPARE(registry::formNames().size(), qsizetype(registry::all().size()));
        for (const char *other : {"MainForm", "Caption_form", "no_such_form"})
            QVERIFY(!registry::find(QString::fromLatin1(other)));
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
        // A turn is sampled from 0 up to, not at, a whole turn (where it would repeat 0); the
        // lever from its steepest to its flattest, both ends kept.
        const bool crank = cycle.input == "crank_angle";
        const auto expected =
            static_cast<std::size_t>(std::ceil(span / radians - 1e-9)) + (crank ? 0 : 1);
        QCOMPARE(cycle.samples.size(), expected);
        QCOMPARE(cycle.samples.front().input, cycle.inputFrom);
        if (!crank)
            QCOMPARE(cycle.samples.back().input, cycle.inputTo);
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

    // Every column's header carries its unit; the columns a sample has always had keep their
    // order and values, and the millimetre and textbook columns follow them.
    void csvHeaders_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("header");
        const QString slider = "input_deg,input_rad,output_twip,d_output_twip_per_rad,"
                               "dd_output_twip_per_rad2,velocity_mm_s,acceleration_mm_s2,"
                               "crank_angle_deg,%1_mm";
        QTest::addRow("crank-slider") << "crank_slider_form" << slider.arg("slider_x");
        QTest::addRow("Whitworth") << "whitworth_form" << slider.arg("ram_x");
        QTest::addRow("crank-rocker")
            << "crank_roller_form"
            << "input_deg,input_rad,output_rad,d_output_rad_per_rad,dd_output_rad_per_rad2,"
               "velocity_rad_s,acceleration_rad_s2,transmission_angle_deg,crank_angle_deg,"
               "follower_angle_deg";
        QTest::addRow("toggle press")
            << "toggle_form"
            << "input_deg,input_rad,output_twip,d_output_twip_per_rad,dd_output_twip_per_rad2,"
               "factor,lever_angle_deg,slider_x_mm";
        QTest::addRow("pantograph") << "pantograph_form"
                                    << "pointer_x_mm,pointer_y_mm,pen_x_mm,pen_y_mm";
    }
    void csvHeaders() {
        QFETCH(QString, form);
        QFETCH(QString, header);
        const Cycle cycle = analysed(qPrintable(form), 7.3);
        const Table csv = table(analysis::toCsv(cycle));
        // The columns a sample has always had, then each joint's and each instant centre's.
        const qsizetype own = header.count(u',') + 1;
        QCOMPARE(csv.headers.mid(0, own).join(u','), header);
        QCOMPARE(csv.headers.mid(own), jointHeaders(form));
        QCOMPARE(csv.rows.size(), cycle.samples.size());
        for (std::size_t i = 0; i < cycle.samples.size(); ++i) {
            const analysis::Sample &s = cycle.samples[i];
            const QStringList &row = csv.rows[i];
            QCOMPARE(row.size(), csv.headers.size());
            QCOMPARE(row[1].toDouble(), s.input);
            QCOMPARE(row[2].toDouble(), s.output);
            QCOMPARE(row[3].toDouble(), s.d_output);
            QCOMPARE(row[4].toDouble(), s.dd_output);
            if (!cycle.angularOutput)
                QCOMPARE(row[own - 1].toDouble(), s.output * 25.4 / 1440);
        }
    }

    // The textbook's angles against the screen's bars: the crank's direction from its pivot,
    // counter-clockwise with y upward, within [0, 360); the lever's as it stands; the
    // follower's continuous from a first sample within [0, 360). Degrees are written as they
    // were stepped, with no noise from the radians (350, not 350.00000000000006).
    void textbookAngles_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<double>("step");
        for (const char *form :
             {"crank_slider_form", "crank_roller_form", "drag_link_form", "toggle_form"})
            for (double step : {10.0, 0.37}) {
                const QString name = QString::fromLatin1(form);
                QTest::addRow("%s, %g degrees", qPrintable(name), step) << name << step;
            }
    }
    void textbookAngles() {
        QFETCH(QString, form);
        QFETCH(double, step);
        const Cycle cycle = analysed(qPrintable(form), step);
        const Table csv = table(analysis::toCsv(cycle));
        const bool crank = cycle.input == "crank_angle";
        const QStringList screenDegrees = csv.column(QStringLiteral("input_deg"));
        const QStringList textbook =
            csv.column(QString::fromStdString(cycle.input) + QStringLiteral("_deg"));
        const QStringList follower = csv.column(QStringLiteral("follower_angle_deg"));
        const std::function<QLineF(double)> bar = inputBar(form);
        const std::function<QLineF(double)> output = followerBar(form);
        QVERIFY(bar);
        const double reach = output ? 180 / std::numbers::pi / followerLength(form) : 0;
        double firstTurns = 0;
        for (std::size_t i = 0; i < cycle.samples.size(); ++i) {
            const double input = cycle.samples[i].input;
            const QString degrees = textbook[qsizetype(i)];
            // At most six decimals, never a -0.
            QVERIFY2(degrees.section(u'.', 1).size() <= 6 && degrees != "-0", qPrintable(degrees));
            const QString screen = screenDegrees[qsizetype(i)];
            QVERIFY2(screen.section(u'.', 1).size() <= 6, qPrintable(screen));
            const QLineF b = bar(input);
            double expected = textbookDirection(b.p1(), b.p2());
            if (crank) {
                expected = std::fmod(expected + 360, 360);
                QVERIFY(degrees.toDouble() >= 0 && degrees.toDouble() < 360);
                // Stepped from 0 by whole or decimal degrees: the turn less the step's multiple.
                const double stepped = std::round(i * step * 1e6) / 1e6;
                QCOMPARE(degrees.toDouble(), stepped == 0 ? 0.0 : 360 - stepped);
            }
            COMPARE_NEAR(std::remainder(degrees.toDouble() - expected, 360), 0, 1e-3);
            if (output) {
                const QLineF f = output(input);
                const double shown = textbookDirection(f.p2(), f.p1());
                const double written = follower[qsizetype(i)].toDouble();
                // Continuous as the output is: the same whole turns from the output's own angle
                // at every sample, none at the first.
                const double turns =
                    (written + cycle.samples[i].output * 180 / std::numbers::pi) / 360;
                COMPARE_NEAR(turns, std::round(turns), 1e-8);
                if (i == 0)
                    QVERIFY(written >= 0 && written < 360);
                else
                    COMPARE_NEAR(turns, firstTurns, 1e-8);
                firstTurns = i == 0 ? turns : firstTurns;
                // Where the screen's bar points, to within a twip at the follower pin.
                COMPARE_NEAR(std::remainder(written - shown, 360), 0, reach);
            }
        }
    }

    // Both ends of the lever's range are sampled whatever the step: the steepest, where the
    // least force factor stands, and the flattest, where the greatest does.
    // Every sample's joints in the JSON, in millimetres in the window's frame: the same numbers
    // as the CSV's columns; where the screen's own solve stands its bars (within a twip, but
    // for the two places the motion's model and the drawing part by a fixed offset); the crank
    // pin or the lever's end turning about its pivot at the screen's pace (omega x r, and
    // omega^2 r inward) or per radian of a lever moved by hand; the output's joint moving as the
    // output's own velocity and acceleration say. The instant centres a point each, or null at
    // infinity, never a huge number: the crank-slider's I14 always.
    void jointsInTheExport_data() {
        QTest::addColumn<QString>("form");
        for (const char *form : {"crank_slider_form", "crank_roller_form", "drag_link_form",
                                 "crank_shaper_form", "whitworth_form", "toggle_form"})
            QTest::addRow("%s", form) << form;
    }
    void jointsInTheExport() {
        QFETCH(QString, form);
        const Cycle cycle = analysed(qPrintable(form), 7.3);
        const QJsonObject json = QJsonDocument::fromJson(analysis::toJson(cycle)).object();
        const Table csv = table(analysis::toCsv(cycle));
        const bool byHand = form == "toggle_form";
        QCOMPARE(json["joint_rates"].toString(), byHand ? "per_radian" : "per_second");
        const double w = byHand ? 1 : cycle.inputSpeed;
        const double mm = 25.4 / 1440;
        const QStringList names = namedJoints(form);
        const std::function<QList<QPointF>(double)> shown = shownJoints(form);
        const QJsonArray samples = json["samples"].toArray();
        QCOMPARE(samples.size(), qsizetype(cycle.samples.size()));
        for (qsizetype i = 0; i < samples.size(); ++i) {
            const QJsonObject sample = samples[i].toObject();
            const QJsonObject joints = sample["joints"].toObject();
            QCOMPARE(QStringList(joints.keys()).size(), names.size());
            const auto at = [&](const QString &name) {
                const QJsonObject j = joints[name].toObject();
                return std::array<double, 6>{j["x"].toDouble(NAN),  j["y"].toDouble(NAN),
                                             j["vx"].toDouble(NAN), j["vy"].toDouble(NAN),
                                             j["ax"].toDouble(NAN), j["ay"].toDouble(NAN)};
            };
            const QList<QPointF> drawn = shown(cycle.samples[std::size_t(i)].input);
            for (qsizetype k = 0; k < names.size(); ++k) {
                const std::array<double, 6> j = at(names[k]);
                const QStringList keys{"x", "y", "vx", "vy", "ax", "ay"};
                for (int c = 0; c < 6; ++c) {
                    QVERIFY(std::isfinite(j[c]));
                    const QString header = jointHeaders(form)[k * 6 + c];
                    QCOMPARE(csv.column(header)[i].toDouble(), j[c]);
                }
                COMPARE_POINT(QPointF(j[0], j[1]) / mm, drawn[k], 1.0);
            }
            // The driving pin about its pivot.
            const QString pivot = names[0], pin = names[1];
            const std::array<double, 6> o = at(pivot), a = at(pin);
            const double rx = a[0] - o[0], ry = a[1] - o[1], tight = 1e-9 * std::hypot(rx, ry);
            COMPARE_NEAR(a[2], -w * ry, tight * w);
            COMPARE_NEAR(a[3], w * rx, tight * w);
            COMPARE_NEAR(a[4], -w * w * rx, tight * w * w);
            COMPARE_NEAR(a[5], -w * w * ry, tight * w * w);
            // The output's joint.
            if (cycle.angularOutput) {
                const std::array<double, 6> b = at("follower_pin"), p = at("follower_pivot");
                const double arm = std::hypot(b[0] - p[0], b[1] - p[1]);
                const double speed = sample["velocity_rad_s"].toDouble();
                COMPARE_NEAR(std::hypot(b[2], b[3]), std::fabs(speed) * arm, 1e-9 * arm);
            } else {
                const std::array<double, 6> b = at(names.last());
                QCOMPARE(b[0], sample[QString::fromStdString(cycle.output) + "_mm"].toDouble());
                const double v = byHand ? sample["d_output"].toDouble() * mm
                                        : sample["velocity_mm_s"].toDouble();
                const double acc = byHand ? sample["dd_output"].toDouble() * mm
                                          : sample["acceleration_mm_s2"].toDouble();
                COMPARE_NEAR(b[2], v, 1e-12 * (1 + std::fabs(v)));
                COMPARE_NEAR(b[4], acc, 1e-12 * (1 + std::fabs(acc)));
                QCOMPARE(b[3], 0.0);
            }
            const QJsonObject centres = sample["instant_centres"].toObject();
            QCOMPARE(centres.size(), hasInstantCentres(form) ? 6 : 0);
            for (const QString &name : centres.keys()) {
                const QJsonValue centre = centres[name];
                QVERIFY2(centre.isNull() || centre.toArray().size() == 2, qPrintable(name));
                for (const QJsonValue &v : centre.toArray())
                    QVERIFY2(std::fabs(v.toDouble(INFINITY)) < 1e7, qPrintable(name));
                if (name == "I14" && form == "crank_slider_form") {
                    QVERIFY(centre.isNull());
                    QCOMPARE(csv.column("I14_x_mm")[i], QString());
                }
            }
        }
    }

    void leverRangeHasBothEnds_data() {
        QTest::addColumn<double>("step");
        for (double step : {1.0, 0.37, 7.3, 90.0})
            QTest::addRow("%g degrees", step) << step;
    }
    void leverRangeHasBothEnds() {
        QFETCH(double, step);
        const Cycle cycle = analysed("toggle_form", step);
        QCOMPARE(cycle.samples.front().input, kinematics::toggle::kSteepestLever);
        QCOMPARE(cycle.samples.back().input, kinematics::toggle::kFlattestLever);
        QCOMPARE(cycle.samples.front().extra.at(0), figure(cycle, "factor_min"));
        QCOMPARE(cycle.samples.back().extra.at(0), figure(cycle, "factor_max"));
        const Table csv = table(analysis::toCsv(cycle));
        QCOMPARE(csv.column(QStringLiteral("lever_angle_deg")).first(), QStringLiteral("28.64789"));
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

    // The input's bar as the screen's own solve stores it, pivot first: the crank, or the
    // toggle press's lever.
    std::function<QLineF(double)> inputBar(const QString &form) {
        using namespace kinematics;
        const auto line = [](const Bar &b) { return QLineF(b.p1.x, b.p1.y, b.p2.x, b.p2.y); };
        if (form == "crank_slider_form") {
            const auto l = screen<crank_slider_form>("crank_slider_form")->mechanismLayout();
            return [l, line](double a) { return line(crank_slider::solve(l, a).crank); };
        }
        if (form == "crank_roller_form" || form == "drag_link_form") {
            const auto l = screen<FourBarForm>(qPrintable(form))->mechanismLayout();
            return [l, line](double a) { return line(four_bar::solve(l, a).crank); };
        }
        if (form == "toggle_form") {
            const auto l = screen<toggle_form>("toggle_form")->mechanismLayout();
            return [l, line](double a) { return line(toggle::solve(l, a).lever); };
        }
        return {};
    }

    // Each named joint as the screen's own solve stores it in its bars, in the order the
    // analysis names them. The crank-slider's slider pin is drawn on the guide, the rod's end
    // height below the pivot where the motion runs it, and the crank-rocker's follower pivot
    // and pin 10 twips below where the motion's level ground puts them: taken back by those
    // fixed offsets.
    std::function<QList<QPointF>(double)> shownJoints(const QString &form) {
        using namespace kinematics;
        const auto at = [](Point p) { return QPointF(p.x, p.y); };
        if (form == "crank_slider_form") {
            const auto l = screen<crank_slider_form>("crank_slider_form")->mechanismLayout();
            return [l, at](double a) {
                const crank_slider::Pose p = crank_slider::solve(l, a);
                const QPointF guide(0, double(l.rod_end_y) - l.pivot.y);
                return QList<QPointF>{at(p.crank.p1), at(p.crank.p2), at(p.rod.p2) - guide};
            };
        }
        if (form == "crank_roller_form" || form == "drag_link_form") {
            const auto l = screen<FourBarForm>(qPrintable(form))->mechanismLayout();
            return [l, at](double a) {
                const four_bar::Pose p = four_bar::solve(l, a);
                const QPointF level(l.crank_pivot.x + l.ground_len - l.follower_pivot.x,
                                    l.crank_pivot.y - l.follower_pivot.y);
                return QList<QPointF>{at(p.crank.p1), at(p.crank.p2), at(p.follower.p1) + level,
                                      at(p.follower.p2) + level};
            };
        }
        if (form == "crank_shaper_form") {
            const auto l = screen<crank_shaper_form>("crank_shaper_form")->mechanismLayout();
            return [l, at](double a) {
                const crank_shaper::Pose p = crank_shaper::solve(l, a);
                return QList<QPointF>{at(p.crank.p1), at(p.crank.p2), at(p.lever.p1),
                                      at(p.lever.p2), at(p.link.p2)};
            };
        }
        if (form == "whitworth_form") {
            const auto l = screen<whitworth_form>("whitworth_form")->mechanismLayout();
            return [l, at](double a) {
                const whitworth::Pose p = whitworth::solve(l, a);
                return QList<QPointF>{at(p.crank.p1), at(p.crank.p2), at(l.lever_pivot),
                                      at(p.link.p1), at(p.link.p2)};
            };
        }
        if (form == "toggle_form") {
            const auto l = screen<toggle_form>("toggle_form")->mechanismLayout();
            return [l, at](double a) {
                const toggle::Pose p = toggle::solve(l, a);
                return QList<QPointF>{at(p.lever.p1),      at(p.lever.p2),
                                      at(p.rod.p1),        at(p.lower_link.p2),
                                      at(p.lower_link.p1), at(p.slider_link.p2)};
            };
        }
        return {};
    }

    // The follower's bar as the screen stores it, pin first; none for a mechanism without one.
    std::function<QLineF(double)> followerBar(const QString &form) {
        using namespace kinematics;
        if (form != "crank_roller_form" && form != "drag_link_form")
            return {};
        const auto l = screen<FourBarForm>(qPrintable(form))->mechanismLayout();
        return [l](double a) {
            const Bar f = four_bar::solve(l, a).follower;
            return QLineF(f.p1.x, f.p1.y, f.p2.x, f.p2.y);
        };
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

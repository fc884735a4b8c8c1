// Designs whose motion passes a limit or a change point, where its rates grow without bound:
// the exports write null there and no number beyond what the design's size and speed can give,
// the charts' axes are round values chosen from the motion away from the limits, the values
// above them are readable numbers or ∞, and the arrows over the screen keep a readable scale and
// a visible length.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/export.h"
#include "analysis/lengths.h"
#include "registry/registry.h"
#include "screen_support.h"
#include "window/analysis_key.h"
#include "window/analysis_window.h"
#include "window/curves_view.h"
#include "window/design_panel.h"
#include "window/motion_overlay.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineF>
#include <QRegularExpression>
#include <QTest>
#include <QUndoStack>
#include <algorithm>
#include <cmath>
#include <numbers>

using namespace support;
using window::AnalysisWindow;
using window::MotionOverlay;

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// Lengths set by name, in mm.
using Lengths = QMap<QString, double>;

const kinematics::AnyDesign &designOf(const QString &form) {
    return registry::find(form.toStdString())->design;
}

// The described lengths with some set by name, in mm.
analysis::Lengths lengthsWith(const QString &form, const Lengths &set) {
    const kinematics::AnyDesign &design = designOf(form);
    analysis::Lengths lengths = analysis::describedLengths(design);
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        lengths.mm[*analysis::lengthIndex(design, it.key().toStdString())] = it.value();
    return lengths;
}

analysis::Cycle cycleOf(const QString &form, const analysis::Lengths &lengths) {
    return analysis::analyse(analysis::layoutWith(designOf(form), lengths), 1);
}

// The inputs where a rate is unbounded: a rocking crank's limits, and the folds given.
std::vector<double> singular(const analysis::Cycle &c, const QList<double> &folds) {
    std::vector<double> at(folds.begin(), folds.end());
    for (const analysis::Mark &m : c.marks)
        if (m.key == "input_min" || m.key == "input_max")
            at.push_back(m.input);
    return at;
}

double awayFrom(double input, const std::vector<double> &singular) {
    double least = INFINITY;
    for (const double s : singular)
        least = std::min(least, std::fabs(input - s));
    return least;
}

// The sample farthest from every input where a rate is unbounded (the same distance a whole
// turn on counts too): the middle of the motion away from the limits.
const analysis::Sample &farthest(const analysis::Cycle &c, const std::vector<double> &singular) {
    std::vector<double> all;
    for (const double s : singular)
        all.insert(all.end(), {s - 2 * std::numbers::pi, s, s + 2 * std::numbers::pi});
    return *std::max_element(c.samples.begin(), c.samples.end(),
                             [&](const analysis::Sample &a, const analysis::Sample &b) {
                                 return awayFrom(a.input, all) < awayFrom(b.input, all);
                             });
}

AnalysisWindow *openWindow() {
    if (!window::openAnalysisWindow())
        window::toggleAnalysisWindow();
    return window::openAnalysisWindow();
}

// The significant digits of each number in a text.
QList<int> significantDigits(const QString &text) {
    QList<int> counts;
    static const QRegularExpression number(QStringLiteral("\\d+(?:\\.\\d+)?"));
    for (const QRegularExpressionMatch &m : number.globalMatch(text)) {
        QString digits = m.captured().remove(u'.');
        while (digits.size() > 1 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        counts.append(int(digits.size()));
    }
    return counts;
}

// A scale's number in a row of the legend ("速度 v：5 mm/s").
double legendScale(const QStringList &rows, const QString &symbol) {
    for (const QString &row : rows) {
        const qsizetype at = row.indexOf(symbol + QStringLiteral("："));
        if (at >= 0)
            return row.mid(at + symbol.size() + 1).section(u' ', 0, 0).toDouble();
    }
    return NAN;
}

} // namespace

class LimitRatesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { window::installAnalysisKey(); }
    void cleanup() {
        if (AnalysisWindow *w = window::openAnalysisWindow()) {
            for (QCheckBox *b : w->findChildren<QCheckBox *>())
                if (b->objectName() != u"textbookAngles")
                    b->setChecked(false);
            w->design()->restore();
            w->design()->undoStack()->clear();
            w->close();
        }
        closeAll();
    }

    // The designs: a crank-slider whose rod is too short for the crank to turn, a four-bar
    // with no link turning right round, and one whose links fold into a line twice a turn.
    // `folds` are the crank angles (radians, as the screen holds them) where the links fold.
    void designs_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<Lengths>("lengths");
        QTest::addColumn<QList<double>>("folds");
        QTest::addRow("crank-slider, rod shorter than the crank")
            << QStringLiteral("crank_slider_form")
            << Lengths{{QStringLiteral("crank"), 70}, {QStringLiteral("rod"), 40}}
            << QList<double>{};
        QTest::addRow("triple-rocker") << QStringLiteral("crank_roller_form")
                                       << Lengths{{QStringLiteral("ground"), 44.63},
                                                  {QStringLiteral("crank"), 40},
                                                  {QStringLiteral("coupler"), 55.14},
                                                  {QStringLiteral("follower"), 44.21}}
                                       << QList<double>{};
        // Coupler and follower fall in line with the ground only with the crank pointing away
        // from the follower's pivot, 20 + 40 = 30 + 30; a parallelogram, whose change points
        // keep their assembly, passes them at a finite rate.
        QTest::addRow("change point on one side") << QStringLiteral("crank_roller_form")
                                                  << Lengths{{QStringLiteral("ground"), 40},
                                                             {QStringLiteral("crank"), 20},
                                                             {QStringLiteral("coupler"), 30},
                                                             {QStringLiteral("follower"), 30}}
                                                  << QList<double>{std::numbers::pi};
    }

    // Every velocity and acceleration in the JSON stays within a thousand times what the
    // longest link turning at the input's speed gives (ten thousand for an acceleration), and
    // is null where the links fold or the crank turns back; away from those, every one is a
    // number.
    void jsonNullWhereUnbounded_data() { designs_data(); }
    void jsonNullWhereUnbounded() {
        QFETCH(QString, form);
        QFETCH(Lengths, lengths);
        QFETCH(QList<double>, folds);
        const analysis::Lengths set = lengthsWith(form, lengths);
        const analysis::Cycle cycle = cycleOf(form, set);
        const std::vector<double> limits = singular(cycle, folds);
        QVERIFY(!limits.empty());
        const QJsonObject root =
            QJsonDocument::fromJson(analysis::toJson(cycle, designOf(form), set)).object();
        const double w = root.value("input_speed").toDouble();
        QVERIFY(w > 0);
        double longest = 0;
        for (const double mm : set.mm)
            longest = std::max(longest, mm);
        // An angular output's rates are of a radian, a joint's of the longest link.
        const auto bound = [&](const QString &key) {
            const double size = key.contains(QStringLiteral("rad")) ? 1 : longest;
            return key.startsWith(u'a') ? 1e4 * size * w * w : 1e3 * size * w;
        };
        int nulls = 0;
        for (const QJsonValue &value : root.value("samples").toArray()) {
            const QJsonObject s = value.toObject();
            // The rates and their keys: the output's, then each joint's parts.
            QList<std::pair<QString, QJsonValue>> rates;
            for (const QString &key : s.keys())
                if (key.startsWith(QStringLiteral("velocity")) ||
                    key.startsWith(QStringLiteral("acceleration")))
                    rates.append({key, s.value(key)});
            const QJsonObject joints = s.value("joints").toObject();
            for (const QString &joint : joints.keys())
                for (const char *part : {"vx", "vy", "ax", "ay"})
                    rates.append({QLatin1String(part), joints.value(joint)[part]});
            QCOMPARE(rates.size() >= 6, true);
            const double input = s.value("input").toDouble();
            const double away = awayFrom(input, limits);
            for (const auto &[key, rate] : rates) {
                const QString where = QStringLiteral("%1 at %2°").arg(key).arg(input / kDegree);
                if (rate.isNull()) {
                    ++nulls;
                    QVERIFY2(away < 3 * kDegree, qPrintable(where + QStringLiteral(" is null")));
                    continue;
                }
                QVERIFY2(rate.isDouble(), qPrintable(where));
                QVERIFY2(
                    std::fabs(rate.toDouble()) <= bound(key),
                    qPrintable(where + QStringLiteral(" = ") + QString::number(rate.toDouble())));
            }
            // Where the rate is unbounded the output's velocity or acceleration is null.
            if (away < 1e-9)
                QVERIFY2(s.value(cycle.angularOutput ? "acceleration_rad_s2" : "acceleration_mm_s2")
                             .isNull(),
                         qPrintable(QString::number(input / kDegree)));
        }
        QVERIFY(nulls > 0);
    }

    // Each chart's value axis runs in round steps over values a chart can write and a person
    // can read, and holds the curve away from the limits: the middle of the reach is on it.
    void axesFromTheMotionAwayFromTheLimits_data() { designs_data(); }
    void axesFromTheMotionAwayFromTheLimits() {
        QFETCH(QString, form);
        QFETCH(Lengths, lengths);
        QFETCH(QList<double>, folds);
        open(qPrintable(form));
        AnalysisWindow *w = openWindow();
        QVERIFY(w->design()->setLengths(lengthsWith(form, lengths)));
        QVERIFY(w->cycle());
        const analysis::Cycle &cycle = *w->cycle();
        const analysis::Sample middle = farthest(cycle, singular(cycle, folds));
        const auto charts = w->curves()->charts();
        const std::vector<window::Curve> &curves = w->curves()->curves();
        QVERIFY(charts.size() >= 3);
        for (std::size_t i = 0; i < charts.size(); ++i) {
            const auto ticks = charts[i]->valueTicks();
            QVERIFY(ticks.size() >= 2);
            const double step = ticks[1].first - ticks[0].first;
            const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
            QVERIFY2(
                QList<double>({1, 2, 5, 6}).contains(std::round(mantissa)) &&
                    std::fabs(mantissa - std::round(mantissa)) < 1e-9,
                qPrintable(charts[i]->title() + QStringLiteral(": step ") + QString::number(step)));
            for (const auto &[value, label] : ticks) {
                QVERIFY2(std::isfinite(value) && std::fabs(value) < 1e6 && label.size() <= 10,
                         qPrintable(charts[i]->title() + QStringLiteral(": ") + label));
                QVERIFY(std::fabs(label.toDouble() - value) <= 1e-9 * step);
            }
            const double v = curves[i].value(middle);
            QVERIFY2(v >= ticks.front().first && v <= ticks.back().first,
                     qPrintable(charts[i]->title() + QStringLiteral(": ") + QString::number(v)));
        }
    }

    // The values above the charts: at a limit or a fold a rate reads ∞ (or −∞), and no number
    // anywhere runs past ten significant digits.
    void readoutSaysInfinityAtALimit_data() { designs_data(); }
    void readoutSaysInfinityAtALimit() {
        QFETCH(QString, form);
        QFETCH(Lengths, lengths);
        QFETCH(QList<double>, folds);
        open(qPrintable(form));
        AnalysisWindow *w = openWindow();
        QVERIFY(w->design()->setLengths(lengthsWith(form, lengths)));
        const analysis::Cycle cycle = *w->cycle();
        const std::vector<double> limits = singular(cycle, folds);
        std::vector<double> inputs = limits;
        for (const double at : limits)
            for (const double off : {-0.3, 0.3, -1.5, 1.5})
                if (at + off * kDegree >= cycle.inputFrom && at + off * kDegree <= cycle.inputTo)
                    inputs.push_back(at + off * kDegree);
        inputs.push_back(farthest(cycle, limits).input);
        for (const double input : inputs) {
            w->scrubTo(input);
            const QString text = w->readoutText();
            for (const int digits : significantDigits(text))
                QVERIFY2(digits <= 10, qPrintable(text));
            if (awayFrom(input, limits) < 1e-9)
                QVERIFY2(text.contains(QStringLiteral("∞")), qPrintable(text));
            else if (awayFrom(input, limits) > 1 * kDegree)
                QVERIFY2(!text.contains(QStringLiteral("∞")), qPrintable(text));
        }
    }

    // The arrows' scales are read off the motion away from the limits: the legend's numbers
    // are short, the arrows in the middle of the reach can be seen, and beside a limit an arrow
    // is no longer than half again the longest of the rest, drawn as running on.
    void arrowsKeepAReadableScale_data() { designs_data(); }
    void arrowsKeepAReadableScale() {
        QFETCH(QString, form);
        QFETCH(Lengths, lengths);
        QFETCH(QList<double>, folds);
        Form *f = open(qPrintable(form));
        AnalysisWindow *w = openWindow();
        QVERIFY(w->design()->setLengths(lengthsWith(form, lengths)));
        const analysis::Cycle cycle = *w->cycle();
        w->findChild<QCheckBox *>(QStringLiteral("velocityArrows"))->setChecked(true);
        w->findChild<QCheckBox *>(QStringLiteral("accelerationArrows"))->setChecked(true);
        MotionOverlay *overlay = w->overlay();
        QVERIFY(overlay);
        const QStringList rows = overlay->legendRows();
        for (const QString &symbol : {QStringLiteral("v"), QStringLiteral("a")}) {
            const double scale = legendScale(rows, symbol);
            QVERIFY2(std::isfinite(scale) && scale > 0 && scale < 1e6,
                     qPrintable(rows.join(u'\n')));
            for (const int digits : significantDigits(rows.join(u' ')))
                QVERIFY2(digits <= 6, qPrintable(rows.join(u'\n')));
        }
        // The run-on mark is explained wherever the motion passes a limit.
        QVERIFY2(rows.size() == 3, qPrintable(rows.join(u'\n')));

        const double side = std::min(f->designClientSize().width(), f->designClientSize().height());
        w->scrubTo(farthest(cycle, singular(cycle, folds)).input);
        // On the screen as the tests open it, more than an arrow's head long.
        double longest = 0;
        for (const MotionOverlay::Arrow &a : overlay->arrows()) {
            QVERIFY(!a.runsOn);
            longest = std::max(longest, QLineF(f->toPixels(a.from), f->toPixels(a.to)).length());
        }
        QVERIFY2(longest > 12, qPrintable(QString::number(longest)));

        for (const double at : singular(cycle, folds)) {
            w->scrubTo(at);
            bool marked = false;
            for (const MotionOverlay::Arrow &a : overlay->arrows()) {
                const double n = std::hypot(a.to.x() - a.from.x(), a.to.y() - a.from.y());
                QVERIFY2(std::isfinite(n) && n <= 0.3 * side * (1 + 1e-9),
                         qPrintable(a.label + QStringLiteral(" ") + QString::number(n)));
                marked = marked ||
                         ((a.runsOn || a.to == a.from) && a.label.endsWith(QStringLiteral("∞")));
            }
            QVERIFY2(marked, qPrintable(QString::number(at / kDegree)));
        }
    }
};

QTEST_MAIN(LimitRatesTest)
#include "test_limit_rates.moc"

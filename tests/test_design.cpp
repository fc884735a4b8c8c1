// Changed designs, headless: each mechanism's named lengths and the layout they come to, the
// Grashof class, the crank's reach and limits, and the swing, stroke and time ratio of many
// random designs against the textbook's closed forms.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/angles.h"
#include "analysis/coupler.h"
#include "analysis/lengths.h"
#include "kinematics/module1.h"
#include "registry/registry.h"

#include <QLineF>
#include <QPointF>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

namespace k = kinematics;
using analysis::Cycle;
using analysis::Lengths;

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = 180 / kPi;
constexpr double kMm = analysis::kMillimetresPerTwip;

const k::AnyDesign &described(const char *form) {
    const registry::Mechanism *m = registry::find(std::string_view(form));
    if (!m)
        qFatal("no mechanism %s", form);
    return m->design;
}

// The described design with some lengths set, by name, in mm.
Lengths with(const k::AnyDesign &d, std::initializer_list<std::pair<const char *, double>> set,
             analysis::Assembly assembly = analysis::Assembly::Open) {
    Lengths l = analysis::describedLengths(d);
    for (const auto &[name, mm] : set) {
        const std::optional<std::size_t> i = analysis::lengthIndex(d, name);
        if (!i)
            qFatal("no length %s", name);
        l.mm[*i] = mm;
    }
    if (l.assembly)
        l.assembly = assembly;
    return l;
}

Cycle analysed(const k::AnyDesign &d, const Lengths &l) {
    return analysis::analyse(analysis::layoutWith(d, l), 0.5);
}

// An angle between two directions, taken into [0, pi].
double apart(double a, double b) {
    return std::fabs(std::remainder(a - b, 2 * kPi));
}

// A four-bar's lengths, in mm, drawn at random about the crank-rocker's.
struct FourBar {
    double ground, crank, coupler, follower;
};
FourBar randomFourBar(std::mt19937 &rng) {
    std::uniform_real_distribution<double> len(10, 90);
    return {len(rng), len(rng), len(rng), len(rng)};
}

// The crank's reach from the triangle of crank pin, follower pivot and the two bars between
// them: the diagonal |D|^2 = a^2 + g^2 - 2ag cos(theta) lies between (b - c)^2 and (b + c)^2.
struct CosRange {
    double least, most; // of cos(theta)
};
CosRange reachByCosines(const FourBar &f) {
    const double a = f.crank, g = f.ground, b = f.coupler, c = f.follower;
    return {(a * a + g * g - (b + c) * (b + c)) / (2 * a * g),
            (a * a + g * g - (b - c) * (b - c)) / (2 * a * g)};
}

} // namespace

class TestDesign : public QObject {
    Q_OBJECT

private slots:
    // Every form's described lengths give its described layout to the last bit, and its
    // described cycle; the names and ranges are those the command line and files use.
    void describedLengthsGiveTheDescribedLayout_data() {
        QTest::addColumn<QString>("form");
        for (const registry::Mechanism &m : registry::all())
            QTest::newRow(m.form) << QString::fromLatin1(m.form);
    }
    void describedLengthsGiveTheDescribedLayout() {
        QFETCH(QString, form);
        const k::AnyDesign &d = described(form.toLatin1().constData());
        const Lengths l = analysis::describedLengths(d);
        QVERIFY(analysis::check(d, l));
        const Cycle changed = analysis::analyse(analysis::layoutWith(d, l), 1);
        const Cycle measured = analysis::analyse(d, 1);
        QCOMPARE(changed.samples.size(), measured.samples.size());
        for (std::size_t i = 0; i < changed.samples.size(); ++i) {
            const analysis::Sample &a = changed.samples[i], &b = measured.samples[i];
            QVERIFY(a.input == b.input && a.output == b.output && a.d_output == b.d_output &&
                    a.dd_output == b.dd_output);
        }
        QCOMPARE(changed.summary.size(), measured.summary.size());
        for (const analysis::NamedLength &s : analysis::namedLengths(d)) {
            QVERIFY2(s.least <= s.described && s.described <= s.most, s.name);
            QVERIFY(s.least == 1 || std::string_view(s.name) == "offset");
        }
    }

    void refusals_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("mm");
        QTest::addColumn<int>("refusal");
        using R = analysis::Refusal;
        QTest::newRow("not a number") << "crank_roller_form"
                                      << "crank" << double(NAN) << int(R::NotFinite);
        QTest::newRow("infinite") << "crank_slider_form"
                                  << "rod" << double(INFINITY) << int(R::NotFinite);
        QTest::newRow("zero") << "crank_roller_form"
                              << "coupler" << 0.0 << int(R::NotPositive);
        QTest::newRow("negative") << "toggle_form"
                                  << "handle" << -3.0 << int(R::NotPositive);
        QTest::newRow("below 1 mm") << "whitworth_form"
                                    << "crank" << 0.5 << int(R::OutOfRange);
        QTest::newRow("beyond four times the longest") << "crank_shaper_form"
                                                       << "link" << 400.0 << int(R::OutOfRange);
        QTest::newRow("offset far below") << "crank_slider_form"
                                          << "offset" << -1000.0 << int(R::OutOfRange);
        // A rod shorter than the crank and the offset together: the pin never reaches the guide.
        // The guide further off the pivot than crank and rod reach together.
        QTest::newRow("crank-slider's guide out of reach")
            << "crank_slider_form"
            << "offset" << 100.0 << int(R::AssemblesNowhere);
        QTest::newRow("four-bar's coupler longer than the other three")
            << "crank_roller_form"
            << "coupler" << 200.0 << int(R::AssemblesNowhere);
        QTest::newRow("shaper's link too short for the ram's height")
            << "crank_shaper_form"
            << "link" << 2.0 << int(R::AssemblesNowhere);
        QTest::newRow("pantograph's pen arm past its long bar")
            << "pantograph_form"
            << "pen_arm" << 150.0 << int(R::AssemblesNowhere);
        // The crank pin comes further from the lever pivot than the lever reaches: drawn
        // there, the block and the pin would stand past the lever's end.
        QTest::newRow("shaper's block past its lever's tip")
            << "crank_shaper_form"
            << "crank" << 40.0 << int(R::BlockOffLever);
        QTest::newRow("Whitworth's block past its long arm")
            << "whitworth_form"
            << "crank" << 45.0 << int(R::BlockOffLever);
        QTest::newRow("Whitworth's long arm shorter than the pin's reach")
            << "whitworth_form"
            << "long_arm" << 30.0 << int(R::BlockOffLever);
    }
    void refusals() {
        QFETCH(QString, form);
        QFETCH(QString, name);
        QFETCH(double, mm);
        QFETCH(int, refusal);
        const k::AnyDesign &d = described(form.toLatin1().constData());
        const QByteArray n = name.toLatin1();
        const analysis::Check c = analysis::check(d, with(d, {{n.constData(), mm}}));
        QCOMPARE(int(c.refusal), refusal);
        if (refusal != int(analysis::Refusal::AssemblesNowhere) &&
            refusal != int(analysis::Refusal::BlockOffLever))
            QCOMPARE(c.length, int(*analysis::lengthIndex(d, n.constData())));
    }

    // The class by Grashof's rule says whether the crank turns right round (its reach) and
    // whether the follower does (a swing or none), and the reach's limits are where the
    // triangle of crank pin, follower pivot, coupler and follower closes flat.
    void fourBarsAgainstTheTriangle() {
        std::mt19937 rng(22);
        const k::AnyDesign &d = described("crank_roller_form");
        int counts[6] = {};
        const char *kinds[6] = {"crank-rocker",  "double-crank",  "rocker-crank",
                                "double-rocker", "triple-rocker", "change-point"};
        for (int trial = 0; trial < 400; ++trial) {
            const FourBar f = randomFourBar(rng);
            const Lengths l = with(d, {{"ground", f.ground},
                                       {"crank", f.crank},
                                       {"coupler", f.coupler},
                                       {"follower", f.follower}});
            const CosRange cr = reachByCosines(f);
            const bool none = cr.least > 1 || cr.most < -1 || cr.least > cr.most;
            const analysis::Check c = analysis::check(d, l);
            QCOMPARE(bool(c), !none);
            if (none)
                continue;
            const Cycle cycle = analysed(d, l);
            const std::string kind =
                analysis::grashofClass(f.ground, f.crank, f.coupler, f.follower);
            for (int i = 0; i < 6; ++i)
                counts[i] += kind == kinds[i];
            const bool crankTurns = cr.least <= -1 && cr.most >= 1;
            QCOMPARE(kinematics::isWholeTurn(cycle.inputFrom, cycle.inputTo), crankTurns);
            QCOMPARE(crankTurns, kind == "crank-rocker" || kind == "double-crank");
            QCOMPARE(analysis::hasFigure(cycle, "input_min"), !crankTurns);
            const bool followerTurns = kind == "double-crank" || kind == "rocker-crank";
            if (crankTurns)
                QCOMPARE(analysis::hasFigure(cycle, "swing"), !followerTurns);
            if (crankTurns)
                continue;
            // Each limit lies where cos(theta) meets an end of its range.
            for (const double limit : {cycle.inputFrom, cycle.inputTo}) {
                const double cosine = std::cos(limit);
                const double off =
                    std::min(std::fabs(cosine - cr.least), std::fabs(cosine - cr.most));
                QVERIFY2(off < 1e-6, qPrintable(QStringLiteral("%1 %2 %3 %4 off %5")
                                                    .arg(f.ground)
                                                    .arg(f.crank)
                                                    .arg(f.coupler)
                                                    .arg(f.follower)
                                                    .arg(off)));
            }
            // The textbook's limits within the turn, its reach counter-clockwise from the
            // least: the screen's last limit, as its angles run the other way.
            QCOMPARE(analysis::figure(cycle, "input_min"),
                     analysis::degreesInTurn(analysis::textbookDegrees(cycle.inputTo)));
            QCOMPARE(analysis::figure(cycle, "input_max"),
                     analysis::degreesInTurn(analysis::textbookDegrees(cycle.inputFrom)));
            for (const analysis::Sample &s : cycle.samples)
                QVERIFY(std::isfinite(s.output));
        }
        for (int i = 0; i < 5; ++i) // a change-point is too rare to be drawn at random
            QVERIFY2(counts[i] > 0, kinds[i]);
    }

    // A crank-rocker's swing and time ratio from its two limit positions, where crank and
    // coupler lie in one line: the follower pin then stands b + a and b - a from the crank's
    // pivot, which fixes the follower's angle and the crank's by the law of cosines.
    void crankRockerSwingAndTimeRatio() {
        std::mt19937 rng(7);
        const k::AnyDesign &d = described("crank_roller_form");
        int tried = 0;
        while (tried < 120) {
            const FourBar f = randomFourBar(rng);
            if (analysis::grashofClass(f.ground, f.crank, f.coupler, f.follower) != "crank-rocker")
                continue;
            ++tried;
            const double a = f.crank, b = f.coupler, c = f.follower, g = f.ground;
            const auto atFollower = [&](double r) {
                return std::acos((g * g + c * c - r * r) / (2 * g * c));
            };
            const auto atCrank = [&](double r) {
                return std::acos((g * g + r * r - c * c) / (2 * g * r));
            };
            const double swing = std::fabs(atFollower(b + a) - atFollower(b - a));
            // The crank's angle between the two positions, one along O2C, the other against.
            const double alpha = apart(atCrank(b + a), atCrank(b - a) + kPi);
            const double ratio = (kPi + (kPi - alpha)) / alpha;
            const Cycle cycle = analysed(
                d, with(d, {{"ground", g}, {"crank", a}, {"coupler", b}, {"follower", c}}));
            QVERIFY(std::fabs(analysis::figure(cycle, "swing") - swing * kDeg) < 1e-6);
            const double q = analysis::figure(cycle, "time_ratio");
            QVERIFY2(std::fabs(q - std::max(ratio, 1 / ratio)) < 1e-6,
                     qPrintable(QStringLiteral("%1 against %2").arg(q).arg(ratio)));
        }
    }

    // A crank that only rocks is marked at each of its limits, one at either end of the range
    // its cycle covers, and the figures give the same two angles.
    void rockingCrankMarksBothLimits_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("set"); // NAME=MM
        QTest::newRow("crank-slider, crank longer than the rod")
            << "crank_slider_form" << QStringList{"crank=70", "rod=40"};
        QTest::newRow("crank-slider, guide off the pivot")
            << "crank_slider_form" << QStringList{"crank=30", "rod=40", "offset=20"};
        QTest::newRow("triple-rocker") << "crank_roller_form" << QStringList{"crank=40"};
        QTest::newRow("Whitworth, short link") << "whitworth_form" << QStringList{"link=10"};
    }
    void rockingCrankMarksBothLimits() {
        QFETCH(QString, form);
        QFETCH(QStringList, set);
        const QByteArray formName = form.toLatin1();
        const k::AnyDesign &d = described(formName.constData());
        Lengths l = analysis::describedLengths(d);
        for (const QString &one : set) {
            const QStringList nameAndMm = one.split(u'=');
            l.mm[*analysis::lengthIndex(d, nameAndMm[0].toStdString())] = nameAndMm[1].toDouble();
        }
        QVERIFY(analysis::check(d, l));
        const Cycle cycle = analysed(d, l);
        QVERIFY(!kinematics::isWholeTurn(cycle.inputFrom, cycle.inputTo));
        const auto marked = [&](std::string_view key) {
            std::vector<double> at;
            for (const analysis::Mark &m : cycle.marks)
                if (m.key == key)
                    at.push_back(m.input);
            return at;
        };
        const std::vector<double> least = marked("input_min"), most = marked("input_max");
        QCOMPARE(least.size(), std::size_t(1));
        QCOMPARE(most.size(), std::size_t(1));
        // Named as the textbook's angles run, counter-clockwise: the least is the screen's
        // last limit, its angles growing clockwise.
        QCOMPARE(least.front(), cycle.inputTo);
        QCOMPARE(most.front(), cycle.inputFrom);
        QVERIFY(cycle.inputTo - cycle.inputFrom > 0.1);
        // The samples run from the one mark to the other.
        QCOMPARE(cycle.samples.front().input, most.front());
        QCOMPARE(cycle.samples.back().input, least.front());
        QCOMPARE(analysis::figure(cycle, "input_min"),
                 analysis::degreesInTurn(analysis::textbookDegrees(least.front())));
        QCOMPARE(analysis::figure(cycle, "input_max"),
                 analysis::degreesInTurn(analysis::textbookDegrees(most.front())));
    }

    // An offset crank-slider: stroke sqrt((l + r)^2 - e^2) - sqrt((l - r)^2 - e^2), and the
    // time ratio from the angle between the crank's two dead positions,
    //   alpha = asin(e / (l - r)) - asin(e / (l + r)),  Q = (180 + alpha) / (180 - alpha).
    void offsetCrankSlider() {
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> crank(5, 30), rod(40, 110), offset(-30, 30);
        const k::AnyDesign &d = described("crank_slider_form");
        for (int trial = 0; trial < 150; ++trial) {
            const double r = crank(rng), l = rod(rng), e = offset(rng);
            const Lengths lengths = with(d, {{"crank", r}, {"rod", l}, {"offset", e}});
            if (r + std::fabs(e) > l) {
                // The crank cannot turn right round: it rocks within its reach, whose limits
                // hold the rod square to the guide, the crank pin the rod's length from it (in
                // the screen's angles and signs), and at every sample between the slider
                // stands somewhere.
                const Cycle cycle = analysed(d, lengths);
                QVERIFY(!kinematics::isWholeTurn(cycle.inputFrom, cycle.inputTo));
                QVERIFY(!analysis::hasFigure(cycle, "time_ratio"));
                const auto screen =
                    std::get<k::crank_slider::Layout>(analysis::layoutWith(d, lengths));
                for (const double limit : {cycle.inputFrom, cycle.inputTo}) {
                    const double rise =
                        std::fabs(screen.crank_len * std::sin(limit) - screen.offset);
                    QVERIFY2(std::fabs(rise / screen.rod_len - 1) < 1e-9,
                             qPrintable(QStringLiteral("%1 %2 %3: %4")
                                            .arg(r)
                                            .arg(l)
                                            .arg(e)
                                            .arg(rise / screen.rod_len - 1)));
                }
                for (const analysis::Sample &s : cycle.samples)
                    QVERIFY(std::isfinite(s.output));
                continue;
            }
            const Cycle cycle = analysed(d, lengths);
            const double stroke =
                std::sqrt((l + r) * (l + r) - e * e) - std::sqrt((l - r) * (l - r) - e * e);
            QVERIFY(std::fabs(analysis::figure(cycle, "stroke") * kMm - stroke) < 1e-6);
            const double alpha = std::fabs(std::asin(e / (l - r)) - std::asin(e / (l + r)));
            const double q = (kPi + alpha) / (kPi - alpha);
            QVERIFY(std::fabs(analysis::figure(cycle, "time_ratio") - q) < 1e-6);
        }
    }

    // The quick-returns' time ratios. The crank shaper's lever stands at its ends where it
    // touches the crank circle: the quick stroke takes the crank 2 acos(r / d) of the turn. The
    // Whitworth's ram is at its ends with the lever level: the slow stroke takes pi + 2 asin(d /
    // r).
    void quickReturnTimeRatios() {
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> factor(0.6, 1.25);
        {
            const k::AnyDesign &d = described("crank_shaper_form");
            const Lengths base = analysis::describedLengths(d);
            // The ram pin at the lever's length above its pivot and a long link, so that the
            // ram goes the way the lever goes all through its swing and stands still only
            // where the lever does.
            const double lever = base.mm[2];
            for (int trial = 0; trial < 60; ++trial) {
                const double r = base.mm[0] * factor(rng), f = base.mm[1] * factor(rng);
                if (r > 0.85 * f)
                    continue;
                const Cycle cycle = analysed(d, with(d, {{"crank", r},
                                                         {"centres", f},
                                                         {"ram_height", lever},
                                                         {"link", 3 * lever}}));
                const double quick = 2 * std::acos(r / f);
                const double q = (2 * kPi - quick) / quick;
                QVERIFY2(std::fabs(analysis::figure(cycle, "time_ratio") - q) < 1e-6,
                         qPrintable(QStringLiteral("r %1 d %2: %3 against %4")
                                        .arg(r)
                                        .arg(f)
                                        .arg(analysis::figure(cycle, "time_ratio"))
                                        .arg(q)));
            }
        }
        {
            // A link too short for the ram to follow the lever all round: the crank rocks
            // between the limits where the link stands square to the ram's guide, its length
            // from the lever's end, and the ram stands somewhere at every sample between.
            const k::AnyDesign &d = described("crank_shaper_form");
            const Lengths base = analysis::describedLengths(d);
            std::uniform_real_distribution<double> shortLink(0.2, 0.9);
            int rocked = 0;
            for (int trial = 0; trial < 60; ++trial) {
                const Lengths lengths = with(d, {{"link", base.mm[3] * shortLink(rng)}});
                if (!analysis::check(d, lengths))
                    continue;
                const Cycle cycle = analysed(d, lengths);
                if (kinematics::isWholeTurn(cycle.inputFrom, cycle.inputTo))
                    continue;
                ++rocked;
                const auto screen =
                    std::get<k::crank_shaper::Layout>(analysis::layoutWith(d, lengths));
                for (const double limit : {cycle.inputFrom, cycle.inputTo}) {
                    const double lever =
                        std::atan2(screen.crank_len * std::cos(limit),
                                   screen.frame_len - screen.crank_len * std::sin(limit)) -
                        Module1::rounded_half_pi;
                    const double rise =
                        std::fabs(screen.ram_dy - screen.lever_len * std::sin(lever));
                    QVERIFY2(std::fabs(rise / screen.link_len - 1) < 1e-9,
                             qPrintable(QString::number(rise / screen.link_len - 1)));
                }
                for (const analysis::Sample &sample : cycle.samples)
                    QVERIFY(std::isfinite(sample.output));
            }
            QVERIFY(rocked > 10);
        }
        {
            const k::AnyDesign &d = described("whitworth_form");
            const Lengths base = analysis::describedLengths(d);
            for (int trial = 0; trial < 60; ++trial) {
                const double r = base.mm[0] * factor(rng), f = base.mm[1] * factor(rng);
                const Cycle cycle = analysed(d, with(d, {{"crank", r}, {"centres", f}}));
                const double slow = kPi + 2 * std::asin(f / r);
                const double q = slow / (2 * kPi - slow);
                QVERIFY(std::fabs(analysis::figure(cycle, "time_ratio") - q) < 1e-6);
            }
            // A link shorter than the lever's short arm: the crank rocks between the limits
            // where the short end drops the link's length below the pivot, and the ram stands
            // somewhere at every sample between.
            std::uniform_real_distribution<double> shortLink(0.3, 0.95);
            int rocked = 0;
            for (int trial = 0; trial < 60; ++trial) {
                const Lengths lengths = with(d, {{"link", base.mm[2] * shortLink(rng)}});
                const analysis::Check check = analysis::check(d, lengths);
                if (!check)
                    continue;
                ++rocked;
                const Cycle cycle = analysed(d, lengths);
                const auto screen =
                    std::get<k::whitworth::Layout>(analysis::layoutWith(d, lengths));
                QVERIFY(!kinematics::isWholeTurn(cycle.inputFrom, cycle.inputTo));
                for (const double limit : {cycle.inputFrom, cycle.inputTo}) {
                    const double lever =
                        std::atan2(screen.crank_len * std::sin(limit) + screen.frame_dy,
                                   screen.crank_len * std::cos(limit));
                    const double drop = std::fabs(screen.short_arm * std::sin(lever));
                    QVERIFY2(std::fabs(drop / screen.link_len - 1) < 1e-9,
                             qPrintable(QString::number(drop / screen.link_len - 1)));
                }
                for (const analysis::Sample &sample : cycle.samples)
                    QVERIFY(std::isfinite(sample.output));
            }
            QVERIFY(rocked > 30);
        }
    }

    // The crossed branch mirrors the open one about the diagonal: the same transmission angle,
    // and the coupler's length kept by both.
    void crossedAssembly() {
        const k::AnyDesign &d = described("crank_roller_form");
        const Lengths open = with(d, {{"crank", 20}}, analysis::Assembly::Open);
        const Lengths crossed = with(d, {{"crank", 20}}, analysis::Assembly::Crossed);
        const auto lo = std::get<k::four_bar::Layout>(analysis::layoutWith(d, open));
        const auto lc = std::get<k::four_bar::Layout>(analysis::layoutWith(d, crossed));
        QCOMPARE(int(lc.branch), int(k::four_bar::Branch::Crossed));
        for (double a = 0; a < 2 * kPi; a += 0.1) {
            const k::four_bar::Pose po = k::four_bar::solve(lo, a), pc = k::four_bar::solve(lc, a);
            QVERIFY(std::fabs(k::length(pc.coupler) - lc.coupler_len) < 0.05);
            QVERIFY(std::fabs(k::length(po.coupler) - lo.coupler_len) < 0.05);
            QVERIFY(apart(po.follower_angle, pc.follower_angle) > 1e-3);
            QCOMPARE(k::four_bar::transmissionAngle(lo, a), k::four_bar::transmissionAngle(lc, a));
        }
    }

    // A coupler point: at the coupler's far end it is the follower or slider pin; its
    // derivatives are those of its place; a click's point gives the same place back.
    void couplerPoint_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("far");
        QTest::newRow("crank-rocker") << "crank_roller_form"
                                      << "follower_pin";
        QTest::newRow("drag link") << "drag_link_form"
                                   << "follower_pin";
        QTest::newRow("crank-slider") << "crank_slider_form"
                                      << "slider_pin";
    }
    void couplerPoint() {
        QFETCH(QString, form);
        QFETCH(QString, far);
        const k::AnyDesign &d = described(form.toLatin1().constData());
        Cycle cycle = analysis::analyse(d, 5);
        QVERIFY(analysis::hasCoupler(cycle));
        const analysis::Sample s = cycle.samples[7];
        const auto joint = [&s](const QString &name) {
            for (const k::NamedJoint &j : s.joints)
                if (QString::fromStdString(j.name) == name)
                    return j.at;
            qFatal("no joint");
        };
        const k::JetPoint pin = joint(QStringLiteral("crank_pin")), end = joint(far);
        const double len = std::hypot(end.x.v - pin.x.v, end.y.v - pin.y.v) * kMm;
        const std::optional<k::JetPoint> atEnd = analysis::couplerPointAt(s.joints, {len, 0});
        QVERIFY(atEnd);
        QVERIFY(std::fabs(atEnd->x.v - end.x.v) < 1e-9 && std::fabs(atEnd->y.v - end.y.v) < 1e-9);
        QVERIFY(std::fabs(atEnd->x.d - end.x.d) < 1e-6 && std::fabs(atEnd->y.dd - end.y.dd) < 1e-6);

        const analysis::CouplerPoint p{0.4 * len, 12.5};
        const k::JetPoint here = *analysis::couplerPointAt(s.joints, p);
        const std::optional<analysis::CouplerPoint> back =
            analysis::couplerPointNear(s.joints, {k::stored(here.x.v), k::stored(here.y.v)});
        QVERIFY(back && std::fabs(back->along - p.along) < 1e-3 &&
                std::fabs(back->across - p.across) < 1e-3);
        // Left of the bar as the screen shows it: the cross product of the bar and the offset
        // is negative on a screen whose y runs down.
        const double cross =
            (end.x.v - pin.x.v) * (here.y.v - pin.y.v) - (end.y.v - pin.y.v) * (here.x.v - pin.x.v);
        QVERIFY(cross < 0);

        // Its velocity against differences of its place, and its curves in mm from the pivot.
        analysis::addCouplerPoint(cycle, p);
        const double h = 1e-6, x = s.input;
        const k::JetPoint before = *analysis::couplerPointAt(cycle.at(x - h).joints, p);
        const k::JetPoint after = *analysis::couplerPointAt(cycle.at(x + h).joints, p);
        QVERIFY(std::fabs((after.x.v - before.x.v) / (2 * h) - here.x.d) <
                1e-3 * (1 + std::fabs(here.x.d)));
        QVERIFY(std::fabs((after.y.v - before.y.v) / (2 * h) - here.y.d) <
                1e-3 * (1 + std::fabs(here.y.d)));
        const std::size_t n = cycle.extraKeys.size();
        QCOMPARE(cycle.extraKeys[n - 2], std::string("coupler_x"));
        const k::JetPoint pivot = joint(QStringLiteral("crank_pivot"));
        QCOMPARE(cycle.samples[7].extra[n - 2], (here.x.v - pivot.x.v) * kMm);
        QCOMPARE(cycle.samples[7].extra[n - 1], (pivot.y.v - here.y.v) * kMm);
        QCOMPARE(cycle.at(x).extra.size(), n);
    }

    // A joint dragged to a place: in the changed design, at the input where the crank now points,
    // the joint stands at that place and the other pins where they stood.
    void handleDrags_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("joint");
        QTest::addColumn<QPointF>("by"); // twips
        QTest::newRow("crank-rocker's crank pin") << "crank_roller_form"
                                                  << "crank_pin" << QPointF(120, -80);
        QTest::newRow("crank-rocker's follower pin") << "crank_roller_form"
                                                     << "follower_pin" << QPointF(-150, 90);
        QTest::newRow("drag link's follower pivot") << "drag_link_form"
                                                    << "follower_pivot" << QPointF(200, 0);
        QTest::newRow("crank-slider's crank pin") << "crank_slider_form"
                                                  << "crank_pin" << QPointF(-100, 60);
        QTest::newRow("crank-slider's slider pin, off the guide")
            << "crank_slider_form"
            << "slider_pin" << QPointF(300, -400);
    }
    void handleDrags() {
        QFETCH(QString, form);
        QFETCH(QString, joint);
        QFETCH(QPointF, by);
        const k::AnyDesign &d = described(form.toLatin1().constData());
        const std::string name = joint.toStdString();
        QVERIFY(std::ranges::count(analysis::handleJoints(d), name) == 1);
        const Cycle before = analysis::analyse(d, 1);
        const analysis::Sample s = before.samples[before.samples.size() / 3];
        const auto place = [](const k::Joints &js, const std::string &n) {
            for (const k::NamedJoint &j : js)
                if (j.name == n)
                    return QPointF(j.at.x.v, j.at.y.v);
            qFatal("no joint %s", n.c_str());
        };
        const QPointF to = place(s.joints, name) + by;
        const Lengths l = analysis::dragged(d, analysis::describedLengths(d), s.joints, name,
                                            {k::stored(to.x()), k::stored(to.y())});
        QVERIFY(analysis::check(d, l));
        const Cycle after = analysis::analyse(analysis::layoutWith(d, l), 1);
        double input = s.input;
        if (name == "crank_pin") {
            const QPointF pivot = place(s.joints, s.joints.front().name);
            input = std::atan2(to.y() - pivot.y(), to.x() - pivot.x());
        }
        const analysis::Sample moved = *analysis::sampleAt(after, input);
        for (const k::NamedJoint &j : moved.joints) {
            const QPointF now(j.at.x.v, j.at.y.v);
            const QPointF was = j.name == name ? to : place(s.joints, j.name);
            // Fixed pivots other than the dragged one stay; the ground of a four-bar was drawn
            // 10 twips off level and is levelled by a change, so allow a little there.
            const double off = QLineF(now, was).length();
            QVERIFY2(
                off < (j.name == "follower_pivot" && name != j.name ? 11 : 0.01),
                qPrintable(
                    QStringLiteral("%1 off by %2").arg(QString::fromStdString(j.name)).arg(off)));
        }
    }
};

QTEST_GUILESS_MAIN(TestDesign)
#include "test_design.moc"

// The velocity and acceleration polygons built term by term, and the ratios read from the
// instant centres: every point a polygon finds where two directions meet is held against the
// joint's exact velocity or acceleration, over whole cycles and at the dead positions, every
// arrow runs head to tail as the terms add up, and every ratio is held against the derivative
// it stands for.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/polygons.h"
#include "registry/registry.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

namespace {

using analysis::Cycle;
using analysis::Sample;
using namespace analysis::polygons;

// Designs other than the described ones, as design changes make them: the polygons and the
// centres know a mechanism by its joints, not by its screen.
kinematics::AnyDesign changedDesign(std::string_view name) {
    namespace k = kinematics;
    if (name == "offset crank-slider") {
        k::crank_slider::Design d;
        d.slider_pin.y -= 600; // the guide 600 twips above the line through the crank pivot
        return d;
    }
    if (name == "shorter crank-rocker") {
        k::four_bar::Design d = k::four_bar::kCrankRocker;
        d.crank_pin = {d.crank_pivot.x + 480, d.crank_pivot.y - 640}; // 800 twips, not 1000
        return d;
    }
    k::crank_shaper::Design d; // "longer-crank shaper"
    d.crank_pin = {d.crank_centre.x + 1100, d.crank_centre.y};
    return d;
}

// A described screen's cycle by its form name, or a changed design's by its name above.
Cycle analysed(const char *form) {
    if (const std::optional<Cycle> cycle = registry::analyse(QString::fromLatin1(form), 1))
        return *cycle;
    return analysis::analyse(changedDesign(form), 1);
}

// The pace the polygons are drawn at: the screen's own, or a radian a second for a lever moved
// by hand.
double paceOf(const Cycle &c) {
    return c.inputSpeed > 0 ? c.inputSpeed : 1;
}

// Every sample of the cycle, and a hair either side of each dead or limit position.
std::vector<Sample> samplesOf(const Cycle &c) {
    std::vector<Sample> all = c.samples;
    for (const analysis::Mark &m : c.marks)
        for (const double hair : {-1e-9, 0.0, 1e-9})
            if (const std::optional<Sample> s = analysis::sampleAt(c, m.input + hair))
                all.push_back(*s);
    return all;
}

kinematics::Vec exact(const Sample &s, const std::string &joint, bool accelerations, double w) {
    for (const kinematics::NamedJoint &j : s.joints)
        if (j.name == joint) {
            const double k = analysis::kMillimetresPerTwip;
            return accelerations ? kinematics::Vec{k * w * w * j.at.x.dd, k * w * w * j.at.y.dd}
                                 : kinematics::Vec{k * w * j.at.x.d, k * w * j.at.y.d};
        }
    return {NAN, NAN};
}

bool finite(kinematics::Vec v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

double length(kinematics::Vec v) {
    return std::hypot(v.x, v.y);
}

// Every arrow and point of a polygon is a number, and the largest arrow's length.
double sizeOf(const Polygon &p) {
    double largest = 0;
    for (const Step &s : p.steps) {
        if (!finite(s.arrow.from) || !finite(s.arrow.to) || !finite(s.point))
            return NAN;
        largest = std::max(largest,
                           length({s.arrow.to.x - s.arrow.from.x, s.arrow.to.y - s.arrow.from.y}));
        for (const Arrow &a : s.found) {
            if (!finite(a.from) || !finite(a.to))
                return NAN;
            largest = std::max(largest, length({a.to.x - a.from.x, a.to.y - a.from.y}));
        }
    }
    return largest;
}

// The lever's angular velocity and acceleration, from its end's exact motion about its pivot.
std::pair<double, double> leverRates(const Sample &s, double w) {
    const kinematics::JetPoint &pivot = s.joints[2].at, &end = s.joints[3].at;
    const double rx = end.x.v - pivot.x.v, ry = end.y.v - pivot.y.v, r2 = rx * rx + ry * ry;
    return {w * (rx * end.y.d - ry * end.x.d) / r2, w * w * (rx * end.y.dd - ry * end.x.dd) / r2};
}

bool near(kinematics::Vec a, kinematics::Vec b, double tolerance) {
    return length({a.x - b.x, a.y - b.y}) <= tolerance;
}

// The joints a subscript names, each a capital with any subscript digits after it: "AA₄" is the
// block's A and the lever's A₄ under it, "CB" is C and B.
std::vector<std::string> jointsOf(const std::string &sub) {
    std::vector<std::string> letters;
    for (const char ch : sub) {
        if (ch >= 'A' && ch <= 'Z')
            letters.emplace_back();
        if (!letters.empty())
            letters.back() += ch;
    }
    return letters;
}

// Where the arrows end when, taken in some order, they run head to tail from `from`: the terms
// of one vector, as its polygon adds them up. Nothing when they run no such way.
std::optional<kinematics::Vec> chainEnd(const std::vector<Arrow> &arrows, kinematics::Vec from,
                                        double tolerance) {
    std::vector<std::size_t> order(arrows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    do {
        kinematics::Vec at = from;
        bool joined = true;
        for (const std::size_t i : order) {
            joined = joined && near(arrows[i].from, at, tolerance);
            at = arrows[i].to;
        }
        if (joined)
            return at;
    } while (std::next_permutation(order.begin(), order.end()));
    return std::nullopt;
}

// Every vector of the polygon, v_C or a_CB, drawn as it adds up: the known terms and the arrows
// each meeting point closes, grouped by what they are a term of, the whole apart from its
// parts (a_CB apart from a_CB^n and a_CB^t). Not the directions, which are lines.
struct Terms {
    std::vector<Arrow> whole, parts;
};
std::map<std::string, Terms> termsOf(const Polygon &p) {
    std::map<std::string, Terms> terms;
    const auto put = [&](const Arrow &a) {
        Terms &t = terms[a.name.sub];
        (a.name.sup.empty() ? t.whole : t.parts).push_back(a);
    };
    for (const Step &s : p.steps) {
        if (s.kind == StepKind::Known)
            put(s.arrow);
        for (const Arrow &a : s.found)
            put(a);
    }
    return terms;
}

// What is wrong with how a polygon's arrows run, or nothing: every joint's own vector (v_C,
// a_B^n then a_B^t) runs from the pole o to its point; every relative one (v_CB) from the
// second joint's point to the first's, its terms head to tail (a_AA₄^r, then the Coriolis
// term to a′); every meeting point stands on the two lines before it, and each arrow it closes
// starts or ends there.
QString misdrawn(const Polygon &p) {
    const double tolerance = 1e-9 * sizeOf(p);
    const std::map<std::string, Terms> terms = termsOf(p);
    // Each joint's point: where its own vector, from the pole, ends.
    std::map<std::string, kinematics::Vec> points;
    for (const auto &[sub, t] : terms)
        if (jointsOf(sub).size() == 1) {
            const std::optional<kinematics::Vec> end =
                chainEnd(t.whole.empty() ? t.parts : t.whole, {}, tolerance);
            if (!end)
                return QStringLiteral("%1 does not run from o").arg(QString::fromStdString(sub));
            points[sub] = *end;
        }
    for (const auto &[sub, t] : terms) {
        const std::vector<std::string> joints = jointsOf(sub);
        if (joints.empty() || joints.size() > 2)
            return QStringLiteral("%1 names no joint, or more than two")
                .arg(QString::fromStdString(sub));
        if (joints.size() == 2 && (!points.count(joints[0]) || !points.count(joints[1])))
            return QStringLiteral("%1 between points the polygon has not")
                .arg(QString::fromStdString(sub));
        const kinematics::Vec from = joints.size() == 1 ? kinematics::Vec{} : points[joints[1]];
        const kinematics::Vec to = points[joints[0]];
        for (const std::vector<Arrow> *arrows : {&t.whole, &t.parts}) {
            if (arrows->empty())
                continue;
            const std::optional<kinematics::Vec> end = chainEnd(*arrows, from, tolerance);
            if (!end || !near(*end, to, tolerance))
                return QStringLiteral("%1%2 does not run from %3 to its point")
                    .arg(QString::fromStdString(sub),
                         arrows == &t.parts ? QStringLiteral(", its terms head to tail,")
                                            : QString(),
                         joints.size() == 1 ? QStringLiteral("o")
                                            : QString::fromStdString(joints[1]) + "'s point");
        }
    }
    std::vector<const Arrow *> lines;
    for (const Step &s : p.steps) {
        if (s.kind == StepKind::Direction)
            lines.push_back(&s.arrow);
        if (s.kind != StepKind::Meet)
            continue;
        if (lines.size() < 2)
            return QStringLiteral("%1 met by no two lines")
                .arg(QString::fromStdString(s.pointName));
        for (const Arrow *line : {lines[lines.size() - 2], lines.back()}) {
            const kinematics::Vec along{line->to.x - line->from.x, line->to.y - line->from.y},
                off{s.point.x - line->from.x, s.point.y - line->from.y};
            if (std::fabs(along.x * off.y - along.y * off.x) > tolerance)
                return QStringLiteral("%1 off the line of %2")
                    .arg(QString::fromStdString(s.pointName),
                         QString::fromStdString(line->name.sub + line->name.sup));
        }
        for (const Arrow &a : s.found)
            if (!near(a.from, s.point, tolerance) && !near(a.to, s.point, tolerance))
                return QStringLiteral("%1 does not reach %2")
                    .arg(QString::fromStdString(a.name.sub + a.name.sup),
                         QString::fromStdString(s.pointName));
    }
    return {};
}

double rateOf(const Polygon &p, int link) {
    for (const Rate &r : p.rates)
        if (r.link == link)
            return r.value;
    return NAN;
}

} // namespace

class TestPolygons : public QObject {
    Q_OBJECT

private slots:
    void closes_data() {
        QTest::addColumn<QString>("form");
        for (const char *form :
             {"crank_slider_form", "crank_roller_form", "drag_link_form", "crank_shaper_form",
              "whitworth_form", "toggle_form", "offset crank-slider", "shorter crank-rocker",
              "longer-crank shaper"})
            QTest::newRow(form) << QString::fromLatin1(form);
    }
    // Each point where two directions meet is the joint's exact velocity or acceleration, to
    // rounding, all round the cycle and through its dead positions; no line ever stands so
    // near parallel that the motion's own point has to be taken instead.
    void closes() {
        QFETCH(QString, form);
        const Cycle c = analysed(form.toLatin1().constData());
        const double w = paceOf(c);
        int checked = 0;
        for (const Sample &s : samplesOf(c)) {
            const std::optional<Polygons> p = build(s, w);
            QVERIFY(p);
            for (const bool accelerations : {false, true}) {
                const Polygon &polygon = accelerations ? p->acceleration : p->velocity;
                const double size = sizeOf(polygon);
                QVERIFY2(std::isfinite(size) && size > 0, qPrintable(form));
                QVERIFY(!polygon.images.empty());
                for (const Image &image : polygon.images) {
                    if (image.joint == "lever_under_block")
                        continue; // no joint: the lever's rates below stand for it
                    const kinematics::Vec e = exact(s, image.joint, accelerations, w);
                    QVERIFY2(finite(e), image.joint.c_str());
                    const double miss = length({image.at.x - e.x, image.at.y - e.y});
                    if (!(miss <= 1e-9 * size))
                        QFAIL(qPrintable(
                            QStringLiteral("%1 %2 at %3: off by %4 of %5")
                                .arg(accelerations ? "a" : "v", QString::fromStdString(image.joint))
                                .arg(s.input)
                                .arg(miss)
                                .arg(size)));
                    ++checked;
                }
                for (const Step &step : polygon.steps)
                    QVERIFY(!step.parallel);
            }
            if (s.joints.size() == 5) {
                const auto [omega, alpha] = leverRates(s, w);
                const double scale = std::fabs(w);
                QVERIFY(std::fabs(rateOf(p->velocity, 4) - omega) <= 1e-9 * scale);
                QVERIFY(std::fabs(rateOf(p->acceleration, 4) - alpha) <= 1e-9 * scale * scale);
            }
        }
        QVERIFY(checked >= 2 * int(c.samples.size()));
    }

    void arrowsChain_data() {
        QTest::addColumn<QString>("form");
        for (const registry::Mechanism &m : registry::all()) {
            const Cycle c = m.analyse(30);
            if (!c.samples.empty() && hasPolygons(c.samples.front()))
                QTest::newRow(m.form) << QString::fromLatin1(m.form);
        }
    }
    // The arrows run as the construction adds them up, head to tail from the pole, so that an
    // arrowhead put on the wrong end shows: at every input of the cycle and at its dead
    // positions, in both polygons.
    void arrowsChain() {
        QFETCH(QString, form);
        const Cycle c = *registry::analyse(form, 5);
        const double w = paceOf(c);
        for (const Sample &s : samplesOf(c)) {
            const std::optional<Polygons> p = build(s, w);
            QVERIFY(p);
            for (const bool accelerations : {false, true}) {
                const QString wrong = misdrawn(accelerations ? p->acceleration : p->velocity);
                if (!wrong.isEmpty())
                    QFAIL(qPrintable(QStringLiteral("%1 at %2: %3")
                                         .arg(accelerations ? "a" : "v")
                                         .arg(s.input)
                                         .arg(wrong)));
            }
        }
    }

    void steps_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("velocity");
        QTest::addColumn<QStringList>("acceleration");
        // Known vectors by name, directions as "name ⟂ line" or "name ∥ line", meeting points by
        // their polygon names.
        QTest::newRow("four-bar") << "crank_roller_form"
                                  << QStringList{"v_B", "v_CB ⟂ BC", "v_C ⟂ DC", "c"}
                                  << QStringList{"a_B^n", "a_CB^n",     "a_CB^t ⟂ BC",
                                                 "a_C^n", "a_C^t ⟂ DC", "c′"};
        QTest::newRow("crank-slider")
            << "crank_slider_form" << QStringList{"v_A", "v_BA ⟂ AB", "v_B ∥ guide", "b"}
            << QStringList{"a_A^n", "a_BA^n", "a_BA^t ⟂ AB", "a_B ∥ guide", "b′"};
        QTest::newRow("crank shaper")
            << "crank_shaper_form" << QStringList{"v_A", "v_A₄ ⟂ O₁A", "v_AA₄ ∥ O₁A", "a₄",
                                                  "v_B", "v_CB ⟂ BC",  "v_C ∥ guide", "c"}
            << QStringList{"a_A^n", "a_A₄^n", "a_A₄^t ⟂ O₁A", "a_AA₄^c",     "a_AA₄^r ∥ O₁A", "a₄′",
                           "a_B^n", "a_B^t",  "a_CB^n",       "a_CB^t ⟂ BC", "a_C ∥ guide",   "c′"};
        QTest::newRow("toggle") << "toggle_form"
                                << QStringList{"v_D",       "v_JD ⟂ DJ",   "v_J ⟂ GJ", "j",
                                               "v_SJ ⟂ JS", "v_S ∥ guide", "s"}
                                << QStringList{"a_D^n",  "a_JD^n",      "a_JD^t ⟂ DJ",
                                               "a_J^n",  "a_J^t ⟂ GJ",  "j′",
                                               "a_SJ^n", "a_SJ^t ⟂ JS", "a_S ∥ guide",
                                               "s′"};
    }
    // The construction in the textbook's order: the known input first, each unknown's
    // direction, then where they meet; the Coriolis term before the block's sliding.
    void steps() {
        QFETCH(QString, form);
        QFETCH(QStringList, velocity);
        QFETCH(QStringList, acceleration);
        const Cycle c = analysed(form.toLatin1().constData());
        const std::optional<Polygons> p = build(c.samples[c.samples.size() / 3], paceOf(c));
        QVERIFY(p);
        const auto names = [](const Polygon &polygon) {
            QStringList list;
            for (const Step &s : polygon.steps) {
                const Name &n = s.arrow.name;
                QString text = QString::fromStdString(n.symbol + "_" + n.sub);
                if (!n.sup.empty())
                    text += QString::fromStdString("^" + n.sup);
                if (s.kind == StepKind::Direction)
                    text += (s.direction.across ? QStringLiteral(" ⟂ ") : QStringLiteral(" ∥ ")) +
                            QString::fromStdString(s.direction.line);
                list << (s.kind == StepKind::Meet ? QString::fromStdString(s.pointName) : text);
            }
            return list;
        };
        QCOMPARE(names(p->velocity), velocity);
        QCOMPARE(names(p->acceleration), acceleration);
    }

    // The block slides on the turning lever: the Coriolis term is 2 ω₄ times the sliding
    // velocity, turned a quarter the lever's way, and square to the slot.
    void coriolis() {
        for (const char *form : {"crank_shaper_form", "whitworth_form"}) {
            const Cycle c = analysed(form);
            for (std::size_t i = 0; i < c.samples.size(); i += 15) {
                const std::optional<Polygons> p = build(c.samples[i], c.inputSpeed);
                QVERIFY(p);
                const Step *meet = nullptr, *cor = nullptr;
                for (const Step &s : p->velocity.steps)
                    if (s.kind == StepKind::Meet && !meet)
                        meet = &s;
                for (const Step &s : p->acceleration.steps)
                    if (s.arrow.name.sup == "c")
                        cor = &s;
                QVERIFY(meet && cor);
                const Arrow &slide = meet->found[1];
                QCOMPARE(slide.name.sub, std::string("AA₄"));
                const double w4 = rateOf(p->velocity, 4);
                const double sx = slide.to.x - slide.from.x, sy = slide.to.y - slide.from.y;
                const double cx = cor->arrow.to.x - cor->arrow.from.x,
                             cy = cor->arrow.to.y - cor->arrow.from.y;
                const double scale = std::fabs(w4) * std::hypot(sx, sy) + 1e-12;
                QVERIFY(std::fabs(cx - 2 * w4 * -sy) <= 1e-9 * scale);
                QVERIFY(std::fabs(cy - 2 * w4 * sx) <= 1e-9 * scale);
                QVERIFY(std::fabs(cx * sx + cy * sy) <= 1e-9 * scale * std::hypot(sx, sy));
            }
        }
    }

    void none_for_the_pantograph() {
        Sample s;
        QVERIFY(!build(s, 1));
        QVERIFY(!hasPolygons(s));
        QVERIFY(!centreRatio(s, 1));
    }

    void ratios_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("kind");
        QTest::newRow("crank-slider") << "crank_slider_form" << int(RatioKind::SliderSpeed);
        QTest::newRow("crank-rocker") << "crank_roller_form" << int(RatioKind::FollowerRate);
        QTest::newRow("drag link") << "drag_link_form" << int(RatioKind::FollowerRate);
        QTest::newRow("crank shaper") << "crank_shaper_form" << int(RatioKind::FollowerRate);
        QTest::newRow("Whitworth") << "whitworth_form" << int(RatioKind::FollowerRate);
        QTest::newRow("toggle") << "toggle_form" << int(RatioKind::ForceFactor);
        QTest::newRow("offset crank-slider")
            << "offset crank-slider" << int(RatioKind::SliderSpeed);
        QTest::newRow("shorter crank-rocker")
            << "shorter crank-rocker" << int(RatioKind::FollowerRate);
        QTest::newRow("longer-crank shaper")
            << "longer-crank shaper" << int(RatioKind::FollowerRate);
    }
    // The ratio from the instant centres equals the exact one all round the cycle and at its
    // dead positions.
    void ratios() {
        QFETCH(QString, form);
        QFETCH(int, kind);
        const Cycle c = analysed(form.toLatin1().constData());
        const std::vector<Sample> samples = samplesOf(c);
        int checked = 0;
        for (const Sample &s : samples) {
            const std::optional<CentreRatio> r = centreRatio(s, paceOf(c));
            QVERIFY(r);
            QCOMPARE(int(r->kind), kind);
            QVERIFY(std::isfinite(r->exact));
            // A centre at infinity gives its limit: the Whitworth's lever, level at the ram's
            // dead positions, turns there as fast as the crank. The limit holds as near as the
            // centre is taken to be at infinity.
            const double tolerance =
                (r->atInfinity.empty() ? 1e-8 : 1e-5) * std::max(1.0, std::fabs(r->exact));
            if (!(std::fabs(r->fromCentres - r->exact) <= tolerance))
                QFAIL(qPrintable(QStringLiteral("at %1: %2 from the centres, %3 exact")
                                     .arg(s.input)
                                     .arg(r->fromCentres, 0, 'g', 12)
                                     .arg(r->exact, 0, 'g', 12)));
            ++checked;
        }
        QCOMPARE(checked, int(samples.size()));
    }

    // The toggle's force factor is the familiar 1 / tan(−θ) at a worked angle, read from the
    // slider link's instant centre right below the lever's end.
    void toggle_centre() {
        const Cycle c = analysed("toggle_form");
        const std::optional<Sample> s = analysis::sampleAt(c, -0.2);
        QVERIFY(s);
        const std::optional<CentreRatio> r = centreRatio(*s, 1);
        QVERIFY(r);
        QCOMPARE(r->points.front().first, std::string("I15"));
        const kinematics::Vec i15 = r->points.front().second, e = r->points[2].second;
        QVERIFY(std::fabs(i15.x - e.x) < 1e-9);
        QVERIFY(std::fabs(r->fromCentres - 1 / std::tan(0.2)) < 1e-9);
    }
};

QTEST_GUILESS_MAIN(TestPolygons)
#include "test_polygons.moc"

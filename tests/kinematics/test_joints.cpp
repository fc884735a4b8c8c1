// The joints' velocities and accelerations against central differences of their positions and
// against the turning of the crank itself, and the instant centres against Kennedy's theorem
// and the velocity ratio they give against the exact one, over the designs as laid out and a
// few with their lengths changed (the same ones every run).
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinematics/joints.h"
#include "kinematics_support.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

using namespace kinematics;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kChanged = 8;  // designs with changed lengths beside each laid-out one
constexpr int kInputs = 360; // inputs over a crank's turn or the lever's range

// A mechanism's joints along its input over the input's range; for the four-bars and the
// crank-slider its instant centres and the output whose derivative the centres give: the
// follower's angle, or the slider's x.
struct Mechanism {
    QString name;
    std::function<Joints(Jet)> joints;
    double from = 0, to = kTwoPi;
    std::function<InstantCentres(const Joints &)> centres;
    std::function<Jet(Jet)> output;
    bool slider = false;
};

double scaled(std::mt19937 &random, double length, double spread) {
    return length * std::uniform_real_distribution<double>(1 - spread, 1 + spread)(random);
}

// Whether a four-bar's crank turns right round: Grashof, with the crank the shortest link.
bool crankTurns(const four_bar::Layout &l) {
    const double len[] = {l.ground_len, l.crank_len, l.coupler_len, l.follower_len};
    const double s = *std::min_element(std::begin(len), std::end(len));
    const double g = *std::max_element(std::begin(len), std::end(len));
    const double sum = l.ground_len + l.crank_len + l.coupler_len + l.follower_len;
    return s + g < sum - s - g && (s == l.crank_len || s == l.ground_len);
}

Mechanism fourBar(const QString &name, const four_bar::Layout &l) {
    return {name,
            [l](Jet a) { return four_bar::joints(l, a); },
            0,
            kTwoPi,
            four_bar::instantCentres,
            [l](Jet a) { return four_bar::followerAngle(l, a); },
            false};
}

Mechanism crankSlider(const QString &name, const crank_slider::Layout &l) {
    return {name,
            [l](Jet a) { return crank_slider::joints(l, a); },
            0,
            kTwoPi,
            crank_slider::instantCentres,
            [l](Jet a) { return crank_slider::sliderX(l, a); },
            true};
}

// The designs as laid out, then each four-bar and crank-slider with its lengths changed (the
// four-bars' ground level, as their motion takes it), the quick-returns' cranks and links, and
// the toggle's lever.
std::vector<Mechanism> mechanisms() {
    std::vector<Mechanism> all;
    std::mt19937 random(23);
    for (const auto &[name, design] :
         {std::pair{"crank-rocker", four_bar::kCrankRocker}, {"drag-link", four_bar::kDragLink}}) {
        const four_bar::Layout laidOut = four_bar::measure(design);
        all.push_back(fourBar(name, laidOut));
        for (int i = 0; i < kChanged;) {
            four_bar::Layout l = laidOut;
            l.ground_len = scaled(random, l.ground_len, 0.3);
            l.crank_len = scaled(random, l.crank_len, 0.3);
            l.coupler_len = scaled(random, l.coupler_len, 0.3);
            l.follower_len = scaled(random, l.follower_len, 0.3);
            l.follower_pivot = {stored(l.crank_pivot.x + l.ground_len), l.crank_pivot.y};
            l.ground_len = double(l.follower_pivot.x) - l.crank_pivot.x;
            const bool branchHolds =
                l.branch == four_bar::Branch::ObtuseBeyondPivot || l.crank_len < l.ground_len;
            if (crankTurns(l) && branchHolds)
                all.push_back(fourBar(QStringLiteral("%1 %2").arg(name).arg(++i), l));
        }
    }
    const crank_slider::Layout slider = crank_slider::measure(crank_slider::Design{});
    all.push_back(crankSlider("crank-slider", slider));
    for (int i = 0; i < kChanged;) {
        crank_slider::Layout l = slider;
        l.crank_len = scaled(random, l.crank_len, 0.5);
        l.rod_len = scaled(random, l.rod_len, 0.5);
        if (l.rod_len > 1.05 * l.crank_len)
            all.push_back(crankSlider(QStringLiteral("crank-slider %1").arg(++i), l));
    }
    const crank_shaper::Layout shaper = crank_shaper::measure(crank_shaper::Design{});
    const whitworth::Layout whitworth = whitworth::measure(whitworth::Design{});
    const toggle::Layout press = toggle::measure(toggle::Design{});
    for (int i = 0; i <= kChanged; ++i) {
        crank_shaper::Layout s = shaper;
        whitworth::Layout w = whitworth;
        toggle::Layout t = press;
        if (i > 0) {
            s.crank_len = scaled(random, s.crank_len, 0.2);
            s.link_len = scaled(random, s.link_len, 0.1);
            w.crank_len = scaled(random, w.crank_len, 0.3);
            w.short_arm = scaled(random, w.short_arm, 0.3);
            t.lever_len = scaled(random, t.lever_len, 0.4);
        }
        const QString n = i ? QStringLiteral(" %1").arg(i) : QString();
        all.push_back({"crank shaper" + n,
                       [s](Jet a) { return crank_shaper::joints(s, a); },
                       0,
                       kTwoPi,
                       {},
                       {}});
        all.push_back(
            {"Whitworth" + n, [w](Jet a) { return whitworth::joints(w, a); }, 0, kTwoPi, {}, {}});
        all.push_back({"toggle press" + n,
                       [t](Jet a) { return toggle::joints(t, a); },
                       toggle::kSteepestLever,
                       toggle::kFlattestLever,
                       {},
                       {}});
    }
    return all;
}

const std::vector<Mechanism> &family() {
    static const std::vector<Mechanism> all = mechanisms();
    return all;
}

double inputAt(const Mechanism &m, int i) {
    return m.from + (m.to - m.from) * i / kInputs;
}

Vec position(const Mechanism &m, const std::string &name, double input) {
    for (const NamedJoint &j : m.joints(Jet::constant(input)))
        if (j.name == name)
            return {j.at.x.v, j.at.y.v};
    qFatal("no joint %s", name.c_str());
}

const NamedJoint &joint(const Joints &joints, const std::string &name) {
    for (const NamedJoint &j : joints)
        if (j.name == name)
            return j;
    qFatal("no joint %s", name.c_str());
}

std::optional<Vec> centre(const InstantCentres &centres, const std::string &name) {
    for (const InstantCentre &c : centres)
        if (c.name == name)
            return c.at;
    qFatal("no centre %s", name.c_str());
}

double cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}
Vec minus(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
double norm(Vec v) {
    return std::hypot(v.x, v.y);
}
// How far c lies off the line through a and b.
double offLine(Vec a, Vec b, Vec c) {
    return std::fabs(cross(minus(b, a), minus(c, a))) / norm(minus(b, a));
}

} // namespace

class JointsTest : public QObject {
    Q_OBJECT

private slots:
    void derivativesAgreeWithDifferences_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < family().size(); ++i)
            QTest::addRow("%s", qPrintable(family()[i].name)) << int(i);
    }
    // Each joint's exact velocity and acceleration per radian of input against central
    // differences of its position, taken over h and h / 2 and combined (Richardson) so that
    // their truncation falls as h^4: a slip in a formula is far outside the tolerance.
    void derivativesAgreeWithDifferences() {
        QFETCH(int, index);
        const Mechanism &m = family()[std::size_t(index)];
        const double h = 1e-3;
        for (int i = 1; i < kInputs; ++i) {
            const double x = inputAt(m, i);
            const Joints exact = m.joints(Jet::input(x));
            for (const NamedJoint &j : exact) {
                const auto central = [&](double step) {
                    const Vec ahead = position(m, j.name, x + step),
                              behind = position(m, j.name, x - step);
                    const Vec at{j.at.x.v, j.at.y.v};
                    return std::array<double, 4>{(ahead.x - behind.x) / (2 * step),
                                                 (ahead.y - behind.y) / (2 * step),
                                                 (ahead.x - 2 * at.x + behind.x) / (step * step),
                                                 (ahead.y - 2 * at.y + behind.y) / (step * step)};
                };
                const std::array<double, 4> one = central(h), half = central(h / 2);
                const double exactOnes[] = {j.at.x.d, j.at.y.d, j.at.x.dd, j.at.y.dd};
                for (int k = 0; k < 4; ++k) {
                    const double differences = (4 * half[k] - one[k]) / 3;
                    QVERIFY2(std::isfinite(exactOnes[k]) &&
                                 std::fabs(exactOnes[k] - differences) <=
                                     1e-5 * (1 + std::fabs(exactOnes[k])),
                             qPrintable(QStringLiteral("%1 at %2, part %3: exact %4, by "
                                                       "differences %5")
                                            .arg(QString::fromStdString(j.name))
                                            .arg(x)
                                            .arg(k)
                                            .arg(exactOnes[k])
                                            .arg(differences)));
                }
            }
        }
    }

    // A crank pin turns about its pivot: per radian of crank its velocity is the arm turned a
    // quarter turn (omega x r, with the window's y downward), and at a steady pace its
    // acceleration is the arm reversed, omega^2 r towards the pivot, with no part along the
    // velocity. So for the toggle's lever end about the wall pivot, along the lever's angle.
    void crankPinTurnsAboutItsPivot_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("pivot");
        QTest::addColumn<QString>("pin");
        for (std::size_t i = 0; i < family().size(); ++i) {
            const QString name = family()[i].name;
            const bool shaper = name.startsWith("crank shaper") || name.startsWith("Whitworth");
            const bool press = name.startsWith("toggle");
            QTest::addRow("%s", qPrintable(name)) << int(i)
                                                  << (shaper  ? "crank_centre"
                                                      : press ? "wall_pivot"
                                                              : "crank_pivot")
                                                  << (press ? "lever_end" : "crank_pin");
        }
    }
    void crankPinTurnsAboutItsPivot() {
        QFETCH(int, index);
        QFETCH(QString, pivot);
        QFETCH(QString, pin);
        const Mechanism &m = family()[std::size_t(index)];
        for (int i = 0; i <= kInputs; ++i) {
            const Joints joints = m.joints(Jet::input(inputAt(m, i)));
            const NamedJoint &o = joint(joints, pivot.toStdString());
            const NamedJoint &a = joint(joints, pin.toStdString());
            QCOMPARE(o.at.x.d, 0.0);
            QCOMPARE(o.at.y.dd, 0.0);
            const Vec r{a.at.x.v - o.at.x.v, a.at.y.v - o.at.y.v};
            const double tight = 1e-12 * norm(r);
            COMPARE_NEAR(a.at.x.d, -r.y, tight);
            COMPARE_NEAR(a.at.y.d, r.x, tight);
            COMPARE_NEAR(a.at.x.dd, -r.x, tight);
            COMPARE_NEAR(a.at.y.dd, -r.y, tight);
            // No tangential part: the acceleration is square to the velocity.
            COMPARE_NEAR(a.at.x.dd * a.at.x.d + a.at.y.dd * a.at.y.d, 0, tight * norm(r));
        }
    }

    void instantCentresByKennedy_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < family().size(); ++i)
            if (family()[i].centres)
                QTest::addRow("%s", qPrintable(family()[i].name)) << int(i);
    }
    // I12 and I14 at the pivots (the slider's I14 at infinity across its guide), I23 and I34 at
    // the pins; I13 on the lines I12-I23 and I14-I34, I24 on I12-I14 and I23-I34; the coupler
    // standing still at I13; and I24 giving the velocity ratio: the crank and the follower move
    // alike there, so omega4 / omega2 = I12I24 / I14I24, signed, and the slider's velocity
    // per radian of crank is I12I24 turned a quarter turn.
    void instantCentresByKennedy() {
        QFETCH(int, index);
        const Mechanism &m = family()[std::size_t(index)];
        int ratios = 0;
        for (int i = 0; i < kInputs; ++i) {
            const double a = inputAt(m, i);
            const Joints joints = m.joints(Jet::input(a));
            const InstantCentres c = m.centres(joints);
            QCOMPARE(c.size(), std::size_t(6));
            const auto at = [&](const char *name) {
                const NamedJoint &j = joint(joints, name);
                return Vec{j.at.x.v, j.at.y.v};
            };
            const Vec o2 = at("crank_pivot"), pin = at("crank_pin");
            const Vec b = at(m.slider ? "slider_pin" : "follower_pin");
            const double size = norm(minus(b, o2));
            QCOMPARE(centre(c, "I12")->x, o2.x);
            QCOMPARE(centre(c, "I23")->y, pin.y);
            QCOMPARE(centre(c, "I34")->x, b.x);
            const std::optional<Vec> i14 = centre(c, "I14");
            QCOMPARE(i14.has_value(), !m.slider);
            // The line through I14 and a point, whether I14 lies at a pivot or at infinity
            // straight across the level guide.
            const auto throughI14 = [&](Vec p) { return i14 ? *i14 : Vec{p.x, p.y + size}; };
            const double tolerance = 1e-9 * size;
            if (const std::optional<Vec> i13 = centre(c, "I13")) {
                QVERIFY(offLine(o2, pin, *i13) <= tolerance * (1 + norm(minus(*i13, o2)) / size));
                QVERIFY(offLine(throughI14(b), b, *i13) <=
                        tolerance * (1 + norm(minus(*i13, b)) / size));
                // The coupler's velocity field, from its two pins, vanishes at I13.
                const NamedJoint &pa = joint(joints, "crank_pin");
                const NamedJoint &pb = joint(joints, m.slider ? "slider_pin" : "follower_pin");
                const Vec va{pa.at.x.d, pa.at.y.d}, vb{pb.at.x.d, pb.at.y.d};
                const Vec ab = minus(b, pin);
                const double w3 = cross(ab, minus(vb, va)) / (ab.x * ab.x + ab.y * ab.y);
                const Vec r = minus(*i13, pin);
                const Vec v{va.x - w3 * r.y, va.y + w3 * r.x};
                QVERIFY2(
                    norm(v) <= 1e-7 * size * (1 + norm(r) / size),
                    qPrintable(
                        QStringLiteral("at %1 the coupler moves %2 at I13").arg(a).arg(norm(v))));
            }
            if (const std::optional<Vec> i24 = centre(c, "I24")) {
                QVERIFY(offLine(o2, throughI14(o2), *i24) <=
                        tolerance * (1 + norm(minus(*i24, o2)) / size));
                QVERIFY(offLine(pin, b, *i24) <= tolerance * (1 + norm(minus(*i24, pin)) / size));
                const Jet output = m.output(Jet::input(a));
                const Vec from2 = minus(*i24, o2);
                if (m.slider) {
                    COMPARE_NEAR(-from2.y, output.d, 1e-9 * size);
                    COMPARE_NEAR(from2.x, 0, 1e-9 * size);
                } else {
                    const Vec from4 = minus(*i24, *i14);
                    const double ratio = (from2.x * from4.x + from2.y * from4.y) /
                                         (from4.x * from4.x + from4.y * from4.y);
                    QVERIFY2(std::fabs(ratio - output.d) <= 1e-7 * (1 + std::fabs(output.d)),
                             qPrintable(QStringLiteral("at %1: I12I24 / I14I24 %2, exact %3")
                                            .arg(a)
                                            .arg(ratio)
                                            .arg(output.d)));
                }
                ++ratios;
            }
        }
        QVERIFY(ratios > kInputs / 2);
    }

    // A centre at infinity is null, never a huge number: the slider's I14 always; its I13 with
    // the crank square to the guide; and none at the dead positions, where the rod lies along
    // the crank and I24 falls on the crank pivot (the slider stands still). A four-bar's I13
    // goes to infinity where the crank and the follower lie parallel: found on the turn by
    // bisection, it is null there and finite a little way off.
    void centresAtInfinityAreNull() {
        const crank_slider::Layout l = crank_slider::measure(crank_slider::Design{});
        const auto centres = [&](double a) {
            return crank_slider::instantCentres(crank_slider::joints(l, Jet::input(a)));
        };
        for (double a : {0.0, 0.5 * std::numbers::pi, std::numbers::pi, 1.5 * std::numbers::pi})
            QVERIFY(!centre(centres(a), "I14"));
        for (double a : {0.5 * std::numbers::pi, 1.5 * std::numbers::pi}) {
            QVERIFY(!centre(centres(a), "I13"));
            QVERIFY(centre(centres(a + 1e-3), "I13"));
        }
        for (double a : {0.0, std::numbers::pi}) {
            const InstantCentres c = centres(a);
            for (const char *name : {"I12", "I13", "I23", "I24", "I34"})
                QVERIFY2(centre(c, name), name);
            const Vec i24 = *centre(c, "I24"), i12 = *centre(c, "I12");
            COMPARE_NEAR(i24.x, i12.x, 1e-9);
            COMPARE_NEAR(i24.y, i12.y, 1e-9 * l.rod_len);
        }

        const four_bar::Layout rocker = four_bar::measure(four_bar::kCrankRocker);
        const auto crossOf = [&](double a) {
            const Joints j = four_bar::joints(rocker, Jet::constant(a));
            const auto at = [&](int k) { return Vec{j[k].at.x.v, j[k].at.y.v}; };
            return cross(minus(at(1), at(0)), minus(at(2), at(3)));
        };
        int found = 0;
        for (int i = 0; i < kInputs; ++i) {
            double lo = kTwoPi * i / kInputs, hi = kTwoPi * (i + 1) / kInputs;
            if ((crossOf(lo) < 0) == (crossOf(hi) < 0))
                continue;
            for (int k = 0; k < 200 && std::nextafter(lo, hi) < hi; ++k) {
                const double mid = 0.5 * (lo + hi);
                ((crossOf(mid) < 0) == (crossOf(lo) < 0) ? lo : hi) = mid;
            }
            const auto i13 = [&](double a) {
                return centre(four_bar::instantCentres(four_bar::joints(rocker, Jet::constant(a))),
                              "I13");
            };
            QVERIFY(!i13(lo));
            QVERIFY(i13(lo + 1e-3));
            ++found;
        }
        QCOMPARE(found, 2);
    }

    // Lines a ten-millionth of a radian from parallel meet nowhere; a hundred-thousandth apart
    // they meet where they cross.
    void parallelWithinAMicroradian() {
        const Vec p{0, 0}, q{0, 100};
        QVERIFY(!meet(p, {1, 0}, q, {1, 1e-7}));
        QVERIFY(!meet(p, {1, 0}, q, {-1, 0}));
        const std::optional<Vec> far = meet(p, {1, 0}, q, {1, 1e-5});
        QVERIFY(far);
        COMPARE_NEAR(far->x, -1e7, 1e-3);
        COMPARE_NEAR(far->y, 0, 1e-9);
    }
};

QTEST_APPLESS_MAIN(JointsTest)
#include "test_joints.moc"

// Every mechanism screen laid out anew with a changed design: the bars keep the changed lengths
// on the screen as the mechanism moves, the fixed parts stand where the design puts them, a
// crank that cannot turn right round rocks between its limits, and the described design brings
// back the described picture bit for bit.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/cycle.h"
#include "analysis/lengths.h"
#include "registry/registry.h"
#include "screen_support.h"
#include "screens/kit/mechanism_input.h"

#include <QImage>
#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <type_traits>
#include <variant>

using namespace support;
namespace k = kinematics;

namespace {

// A length changed from its described value by a factor.
struct Change {
    const char *name;
    double factor;
};

// A bar on the screen and the length the changed layout gives it.
struct Link {
    const char *bar;
    std::function<double(const k::AnyLayout &)> length;
};

struct Screen {
    const char *form;
    QList<Change> changes;
    QList<Link> links;
    // Where a right-button drag moves the mechanism off its laid-out pose.
    QPointF away;
};

} // namespace

Q_DECLARE_METATYPE(Screen)

namespace {

template <class L> const L &as(const k::AnyLayout &l) {
    return std::get<L>(l);
}

double bar(const QObject *form, const char *name) {
    const QPointF d = end2(form, name) - end1(form, name);
    return std::hypot(d.x(), d.y());
}

// The four-bar's solve takes the ground as level, at its length from the crank pivot, while the
// follower hangs from its pivot where the layout has it (on the crank-rocker a few twips below):
// the coupler is its length between the crank pin and the follower pin as the level ground puts
// it.
double coupler(const QObject *form, const k::four_bar::Layout &l) {
    const QPointF level(l.crank_pivot.x + l.ground_len, l.crank_pivot.y);
    const QPointF d = end2(form, "Line3") - QPointF(l.follower_pivot.x, l.follower_pivot.y) +
                      level - end1(form, "Line3");
    return std::hypot(d.x(), d.y());
}

// The crank-slider's rod is drawn to the guide some way below the line its pin runs on, as
// described: its length is the crank pin's distance from that line at the drawn end's x.
double sliderRod(const QObject *form, const k::crank_slider::Layout &l) {
    const QPointF pin = end1(form, "Line2");
    return std::hypot(end2(form, "Line2").x() - pin.x(), l.pivot.y + l.offset - pin.y());
}

const Screen kScreens[] = {
    {"crank_slider_form",
     {{"crank", 1.2}, {"offset", 0}},
     {{"Line1", [](const k::AnyLayout &l) { return as<k::crank_slider::Layout>(l).crank_len; }}},
     {2040, 5000}},
    {"crank_roller_form",
     {{"ground", 0.9}, {"follower", 1.1}},
     {{"Line2", [](const k::AnyLayout &l) { return as<k::four_bar::Layout>(l).crank_len; }},
      {"Line4", [](const k::AnyLayout &l) { return as<k::four_bar::Layout>(l).follower_len; }}},
     {2220, 6415}},
    {"drag_link_form",
     {{"ground", 0.8}, {"coupler", 1.05}},
     {{"Line2", [](const k::AnyLayout &l) { return as<k::four_bar::Layout>(l).crank_len; }},
      {"Line4", [](const k::AnyLayout &l) { return as<k::four_bar::Layout>(l).follower_len; }}},
     {3480, 5600}},
    {"crank_shaper_form",
     {{"centres", 1.1}, {"ram_height", 0.95}, {"link", 1.2}},
     {{"Line2", [](const k::AnyLayout &l) { return as<k::crank_shaper::Layout>(l).crank_len; }},
      {"Line4", [](const k::AnyLayout &l) { return as<k::crank_shaper::Layout>(l).lever_len; }},
      {"Line5", [](const k::AnyLayout &l) { return as<k::crank_shaper::Layout>(l).link_len; }}},
     {1280, 3020}},
    {"whitworth_form",
     {{"centres", 1.5}, {"link", 0.9}},
     {{"Line2", [](const k::AnyLayout &l) { return as<k::whitworth::Layout>(l).crank_len; }},
      {"Line4",
       [](const k::AnyLayout &l) {
           const auto &w = as<k::whitworth::Layout>(l);
           return w.short_arm + w.long_arm;
       }},
      {"Line5", [](const k::AnyLayout &l) { return as<k::whitworth::Layout>(l).link_len; }}},
     {4360, 3240}},
    {"toggle_form",
     {{"rod", 1.2}, {"lever", 1.1}, {"handle", 0.8}},
     {{"Line2", [](const k::AnyLayout &l) { return as<k::toggle::Layout>(l).lever_len; }},
      {"Line3", [](const k::AnyLayout &l) { return as<k::toggle::Layout>(l).rod_len; }},
      {"Line4", [](const k::AnyLayout &l) { return as<k::toggle::Layout>(l).lever_len / 2; }},
      {"Line5", [](const k::AnyLayout &l) { return as<k::toggle::Layout>(l).lever_len / 2; }},
      {"Line7", [](const k::AnyLayout &l) { return as<k::toggle::Layout>(l).handle_len; }}},
     {5560, 2100}},
    {"pantograph_form",
     {{"arm", 1.1}, {"pen_arm", 0.9}},
     {{"Line2", [](const k::AnyLayout &l) { return as<k::pantograph::Layout>(l).oa_len; }},
      {"Line3", [](const k::AnyLayout &l) { return as<k::pantograph::Layout>(l).ap_len; }},
      {"Line4", [](const k::AnyLayout &l) { return as<k::pantograph::Layout>(l).bc_len; }},
      {"Line5", [](const k::AnyLayout &l) { return as<k::pantograph::Layout>(l).ob_len; }}},
     {6900, 3300}},
};

void addScreenRows() {
    QTest::addColumn<Screen>("screen");
    for (const Screen &s : kScreens)
        QTest::newRow(s.form) << s;
}

const k::AnyDesign &designOf(const char *form) {
    return registry::find(std::string_view(form))->design;
}

// The described lengths with the row's changes made; a factor of 0 sets a signed length (the
// crank-slider's offset) to 8 mm.
k::AnyLayout changedLayout(const Screen &s) {
    const k::AnyDesign &design = designOf(s.form);
    analysis::Lengths lengths = analysis::describedLengths(design);
    for (const Change &c : s.changes) {
        const std::size_t i = *analysis::lengthIndex(design, c.name);
        lengths.mm[i] = c.factor == 0 ? 8.0 : lengths.mm[i] * c.factor;
    }
    return analysis::layoutWith(design, lengths);
}

kit::MechanismScreen *screenOf(Form *form) {
    return qobject_cast<kit::MechanismScreen *>(form);
}

// A crank-rocker whose ground is too short for its crank to turn right round.
k::AnyLayout rockingCrankRocker() {
    const k::AnyDesign &design = designOf("crank_roller_form");
    analysis::Lengths lengths = analysis::describedLengths(design);
    lengths.mm[*analysis::lengthIndex(design, "ground")] = 9;
    return analysis::layoutWith(design, lengths);
}

double inputAngle(Form *form) {
    return std::get<double>(kit::inputOf(form)->value());
}

bool allFinite(const Snapshot &s) {
    for (const QVariant &v : s)
        if (v.typeId() != QMetaType::QString && !std::isfinite(v.toDouble()))
            return false;
    return true;
}

// Lengths drawn at random over their whole range, a few times the described ones, until a set
// assembles somewhere; the four-bars' branch at random too.
analysis::Lengths randomLengths(const k::AnyDesign &design, std::mt19937 &rng) {
    const std::vector<analysis::NamedLength> entries = analysis::namedLengths(design);
    analysis::Lengths lengths = analysis::describedLengths(design);
    do {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const double least = std::max(entries[i].least, -2 * std::fabs(entries[i].described));
            const double most = std::max(2 * std::fabs(entries[i].described), least + 1);
            lengths.mm[i] = std::uniform_real_distribution<double>(least, most)(rng);
        }
        if (lengths.assembly)
            lengths.assembly = rng() % 2 ? analysis::Assembly::Open : analysis::Assembly::Crossed;
    } while (!analysis::check(design, lengths));
    return lengths;
}

} // namespace

class RedesignTest : public QObject {
    Q_OBJECT

    Form *form = nullptr;

    // Moves the mechanism off its laid-out pose: some ticks of a crank, or a drag of the hand.
    void moveOff(const Screen &s) {
        if (kit::inputOf(form)->hasPace()) {
            kit::inputOf(form)->tickBy(7);
            return;
        }
        drag(form, kRightButton, s.away);
    }

private slots:
    void cleanup() { closeAll(); }

    // The described design given back, with the mechanism still as laid out or moved, gives
    // the picture the described screen showed, to the last pixel; a changed one shows another.
    void describedDesignRestoresThePicture_data() {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<bool>("moved");
        for (const Screen &s : kScreens) {
            QTest::addRow("%s, as laid out", s.form) << s << false;
            QTest::addRow("%s, moved", s.form) << s << true;
        }
    }
    void describedDesignRestoresThePicture() {
        QFETCH(Screen, screen);
        QFETCH(bool, moved);
        form = open(screen.form);
        QVERIFY(form);
        if (moved)
            moveOff(screen);
        const QImage described = picture(form);
        const Snapshot controls = snapshot(form);

        QVERIFY(screenOf(form)->redesign(changedLayout(screen)));
        QVERIFY(picture(form) != described);
        QVERIFY(screenOf(form)->redesign(k::measure(designOf(screen.form))));
        QCOMPARE(changes(controls, snapshot(form)), QStringList());
        QCOMPARE(pictureDifference(described, picture(form)), QString());
    }

    // Random designs, one after another on the same screen, driven by ticks, by the right
    // button and from outside: nothing on the screen is ever not a number, and a crank never
    // stands outside its reach.
    void randomDesignsStayWhole_data() { addScreenRows(); }
    void randomDesignsStayWhole() {
        QFETCH(Screen, screen);
        form = open(screen.form);
        const k::AnyDesign &design = designOf(screen.form);
        kit::MechanismInput *input = kit::inputOf(form);
        std::mt19937 rng(22);
        std::uniform_real_distribution<double> across(0, 9000), down(0, 7000), turn(-7, 7);
        if (input->hasPace())
            click(form, std::holds_alternative<k::crank_slider::Design>(design) ||
                                std::holds_alternative<k::four_bar::Design>(design)
                            ? "Command1"
                            : "Command2");
        for (int d = 0; d < 30; ++d) {
            const k::AnyLayout layout = analysis::layoutWith(design, randomLengths(design, rng));
            QVERIFY(screenOf(form)->redesign(layout));
            const analysis::Reach reach = *analysis::reach(layout);
            for (int i = 0; i < 24; ++i) {
                switch (i % 4) {
                case 0:
                    drag(form, kRightButton, QPointF(across(rng), down(rng)));
                    break;
                case 1:
                    input->driveTo(turn(rng));
                    break;
                default:
                    if (input->hasPace())
                        tick(form, 3);
                    else
                        input->tickBy(1);
                }
                QVERIFY2(allFinite(snapshot(form)), qPrintable(QStringLiteral("design %1").arg(d)));
                if (input->hasPace() && !reach.wholeTurn()) {
                    const double a = inputAngle(form);
                    QVERIFY(a >= reach.from - 1e-9 && a <= reach.to + 1e-9);
                }
            }
        }
    }

    // A layout of another mechanism is refused and changes nothing.
    void anotherMechanismsLayoutIsRefused_data() { addScreenRows(); }
    void anotherMechanismsLayoutIsRefused() {
        QFETCH(Screen, screen);
        form = open(screen.form);
        const Snapshot laidOut = snapshot(form);
        const char *other =
            std::string_view(screen.form) == "toggle_form" ? "pantograph_form" : "toggle_form";
        QVERIFY(!screenOf(form)->redesign(k::measure(designOf(other))));
        QCOMPARE(changes(laidOut, snapshot(form)), QStringList());
    }

    // A changed design, then a start with the run button and a cycle of ticks, or the hand's
    // drags: every bar keeps the changed layout's length to a twip all the while.
    void barsKeepTheChangedLengths_data() { addScreenRows(); }
    void barsKeepTheChangedLengths() {
        QFETCH(Screen, screen);
        form = open(screen.form);
        const k::AnyLayout layout = changedLayout(screen);
        QVERIFY(screenOf(form)->redesign(layout));
        kit::MechanismInput *input = kit::inputOf(form);
        const auto check = [&] {
            for (const Link &link : screen.links)
                COMPARE_NEAR(bar(form, link.bar), link.length(layout), 1.0);
            if (const auto *slider = std::get_if<k::crank_slider::Layout>(&layout))
                COMPARE_NEAR(sliderRod(form, *slider), slider->rod_len, 1.0);
            if (const auto *fourBar = std::get_if<k::four_bar::Layout>(&layout))
                COMPARE_NEAR(coupler(form, *fourBar), fourBar->coupler_len, 1.0);
        };
        check();
        if (input->hasPace()) {
            const char *run = std::get_if<k::crank_slider::Layout>(&layout) ||
                                      std::get_if<k::four_bar::Layout>(&layout)
                                  ? "Command1"
                                  : "Command2";
            click(form, run);
            for (int i = 0; i < 70; ++i) {
                tick(form);
                check();
            }
        } else {
            for (int i = 0; i < 12; ++i) {
                const double t = i / 11.0;
                drag(form, kRightButton, screen.away + QPointF(-1500 * t, 500 * t));
                check();
            }
        }
    }

    // The fixed parts a changed length moves stand where the layout puts their pivot: the
    // follower's bearing, the lever pivot's pin, G's pin, the crank-slider's guide.
    void fixedPartsFollowTheirPivot_data() {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("anchor"); // the moving bar's end that stands on the pivot
        QTest::newRow("crank_roller_form") << kScreens[1] << "Shape8"
                                           << "Line4.2";
        QTest::newRow("drag_link_form") << kScreens[2] << "Shape8"
                                        << "Line4.2";
        QTest::newRow("crank_shaper_form") << kScreens[3] << "Shape7"
                                           << "Line4.1";
        QTest::newRow("whitworth_form") << kScreens[4] << "Shape7"
                                        << "";
        QTest::newRow("toggle_form") << kScreens[5] << "Shape4"
                                     << "Line4.1";
    }
    void fixedPartsFollowTheirPivot() {
        QFETCH(Screen, screen);
        QFETCH(QString, part);
        QFETCH(QString, anchor);
        form = open(screen.form);
        const QByteArray name = part.toLatin1();
        const auto centre = [&] {
            return topLeft(form, name) +
                   QPointF(prop(form, name, "Width"), prop(form, name, "Height")) / 2;
        };
        const QPointF laidOut = centre();
        const k::AnyLayout described = k::measure(designOf(screen.form));
        const k::AnyLayout layout = changedLayout(screen);
        QVERIFY(screenOf(form)->redesign(layout));
        const auto pivot = [](const k::AnyLayout &l) {
            return std::visit(
                [](const auto &x) -> QPointF {
                    using L = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<L, k::four_bar::Layout>)
                        return {x.follower_pivot.x, x.follower_pivot.y};
                    else if constexpr (std::is_same_v<L, k::crank_shaper::Layout> ||
                                       std::is_same_v<L, k::whitworth::Layout>)
                        return {x.lever_pivot.x, x.lever_pivot.y};
                    else if constexpr (std::is_same_v<L, k::toggle::Layout>)
                        return {x.lower_pivot.x, x.lower_pivot.y};
                    else
                        return {};
                },
                l);
        };
        const QPointF moved = pivot(layout) - pivot(described);
        QVERIFY(moved.manhattanLength() > 50);
        COMPARE_POINT(centre(), laidOut + moved, 0.01);
        if (!anchor.isEmpty()) {
            const QByteArray bar = anchor.section('.', 0, 0).toLatin1();
            const QPointF end = anchor.endsWith(".1") ? end1(form, bar) : end2(form, bar);
            COMPARE_POINT(end, pivot(layout), 0.01);
        }
    }

    // A pivot moved beyond the ground or the wall it stands on stretches them to reach past it.
    void groundReachesPastAMovedPivot_data() {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("ground");
        QTest::addColumn<QString>("bearing");
        QTest::addColumn<bool>("across"); // a level ground rather than an upright wall
        QTest::newRow("crank_roller_form")
            << Screen{"crank_roller_form", {{"ground", 2}}, {}, {}} << "Line1"
            << "Shape4" << true;
        QTest::newRow("crank_shaper_form")
            << Screen{"crank_shaper_form", {{"centres", 1.5}}, {}, {}} << "Line7"
            << "Shape5" << false;
        QTest::newRow("whitworth_form")
            << Screen{"whitworth_form", {{"centres", 3}}, {}, {}} << "Line7"
            << "Shape8" << false;
    }
    void groundReachesPastAMovedPivot() {
        QFETCH(Screen, screen);
        QFETCH(QString, ground);
        QFETCH(QString, bearing);
        QFETCH(bool, across);
        form = open(screen.form);
        QVERIFY(screenOf(form)->redesign(changedLayout(screen)));
        const QByteArray line = ground.toLatin1(), part = bearing.toLatin1();
        const QPointF from = end1(form, line), to = end2(form, line);
        const QPointF corner = topLeft(form, part);
        const QPointF far = corner + QPointF(prop(form, part, "Width"), prop(form, part, "Height"));
        if (across) {
            QVERIFY(from.x() <= corner.x() && far.x() < to.x());
        } else {
            QVERIFY(from.y() <= corner.y());
            QVERIFY(far.y() <= to.y());
        }
    }

    // The crank-slider's guide, its block and the block's pin lie the offset above where they
    // were laid out; the rod's far end rides with them.
    void sliderGuideStandsAtTheOffset() {
        form = open("crank_slider_form");
        const double guide = prop(form, "Line3", "Y1"), block = prop(form, "Shape2", "Top");
        const k::AnyLayout layout = changedLayout(kScreens[0]);
        const double offset = as<k::crank_slider::Layout>(layout).offset;
        COMPARE_NEAR(offset, -8 / analysis::kMillimetresPerTwip, 1e-6);
        QVERIFY(screenOf(form)->redesign(layout));
        COMPARE_NEAR(prop(form, "Line3", "Y1"), guide + offset, 0.01);
        COMPARE_NEAR(prop(form, "Line3", "Y2"), guide + offset, 0.01);
        COMPARE_NEAR(prop(form, "Shape2", "Top"), block + offset, 0.01);
        click(form, "Command1");
        tick(form, 5);
        COMPARE_NEAR(prop(form, "Shape2", "Top"), block + offset, 0.01);
        COMPARE_NEAR(end2(form, "Line2").y(), 3840 + offset, 0.01);
    }

    // A crank-rocker on a ground too short for its crank to turn right round: the ticks rock
    // the crank between the two limits of its reach, turning back at each with what is left
    // of the step, and never leave the reach.
    void ticksRockBetweenTheLimits() {
        form = open("crank_roller_form");
        const k::AnyLayout layout = rockingCrankRocker();
        const analysis::Reach reach = *analysis::reach(layout);
        QVERIFY(!reach.wholeTurn());
        QVERIFY(screenOf(form)->redesign(layout));
        kit::MechanismInput *input = kit::inputOf(form);
        QSignalSpy paced(input, &kit::MechanismInput::paceChanged);
        click(form, "Command1");
        int turns = 0, direction = input->direction();
        double last = inputAngle(form);
        QVERIFY(last >= reach.from && last <= reach.to);
        for (int i = 0; i < 200; ++i) {
            tick(form);
            const double now = inputAngle(form);
            QVERIFY2(now >= reach.from - 1e-9 && now <= reach.to + 1e-9,
                     qPrintable(QString::number(now)));
            if (input->direction() != direction) {
                ++turns;
                // Turned back from the limit it would have passed by what was left of the step.
                const double limit = direction > 0 ? reach.to : reach.from;
                COMPARE_NEAR(std::fabs(last - limit) + std::fabs(now - limit), 0.1, 1e-9);
                direction = input->direction();
            } else {
                COMPARE_NEAR(now - last, 0.1 * direction, 1e-9);
            }
            last = now;
        }
        QVERIFY(turns >= 4);
        QCOMPARE(paced.count(), turns);
    }

    // A crank that rocked, turned back at a limit, turns the way it turned before once its
    // design lets it turn right round again.
    void wholeTurnAgainTurnsTheWayItDidBefore() {
        form = open("crank_roller_form");
        kit::MechanismInput *input = kit::inputOf(form);
        QVERIFY(screenOf(form)->redesign(rockingCrankRocker()));
        click(form, "Command1");
        for (int i = 0; i < 200 && input->direction() > 0; ++i)
            tick(form);
        QCOMPARE(input->direction(), -1);
        QSignalSpy paced(input, &kit::MechanismInput::paceChanged);
        QVERIFY(screenOf(form)->redesign(k::measure(designOf("crank_roller_form"))));
        QCOMPARE(input->direction(), 1);
        QCOMPARE(paced.count(), 1);
        const double from = inputAngle(form);
        tick(form);
        COMPARE_NEAR(inputAngle(form), from + 0.1, 1e-12);
    }

    // A tick on and a tick back across a limit come back to where they began, the way the
    // crank turns with it.
    void tickOnThenBackAcrossALimit() {
        form = open("crank_roller_form");
        const k::AnyLayout layout = rockingCrankRocker();
        const analysis::Reach reach = *analysis::reach(layout);
        QVERIFY(screenOf(form)->redesign(layout));
        kit::MechanismInput *input = kit::inputOf(form);
        input->driveTo(reach.to - 0.03);
        const Snapshot here = snapshot(form);
        input->tickBy(1);
        COMPARE_NEAR(inputAngle(form), reach.to - 0.07, 1e-9);
        QCOMPARE(input->direction(), -1);
        input->tickBy(-1);
        COMPARE_NEAR(inputAngle(form), reach.to - 0.03, 1e-9);
        QCOMPARE(input->direction(), 1);
        QCOMPARE(changes(here, snapshot(form)), QStringList());
    }

    // The right button, and a drive from outside, pointing the crank beyond its reach stop it
    // at the nearer limit.
    void driveStopsAtTheNearerLimit() {
        form = open("crank_roller_form");
        const k::AnyLayout layout = rockingCrankRocker();
        const analysis::Reach reach = *analysis::reach(layout);
        QVERIFY(screenOf(form)->redesign(layout));
        const double outside = 0.5 * (reach.from + reach.to) + std::numbers::pi;
        for (const double by : {-0.05, 0.05}) {
            const double angle = outside + by;
            const QPointF pivot = end1(form, "Line2");
            drag(form, kRightButton, pivot + 2000 * QPointF(std::cos(angle), std::sin(angle)));
            const double nearer = by < 0 ? reach.to : reach.from;
            COMPARE_NEAR(k::withinTurn(inputAngle(form)), k::withinTurn(nearer), 1e-6);
            kit::inputOf(form)->driveTo(angle);
            COMPARE_NEAR(k::withinTurn(inputAngle(form)), k::withinTurn(nearer), 1e-6);
            const auto &fb = as<k::four_bar::Layout>(layout);
            COMPARE_NEAR(coupler(form, fb), fb.coupler_len, 1.0);
            COMPARE_NEAR(bar(form, "Line4"), fb.follower_len, 1.0);
        }
    }
};

QTEST_MAIN(RedesignTest)
#include "test_redesign.moc"

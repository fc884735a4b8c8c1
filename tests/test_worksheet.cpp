// The mechanism drawn alone and the worksheet built from it: the drawing of a screen without its
// buttons and scroll bars on white, at any size; the sheet's heading, name line, labelled
// joints, figures, curves and questions, filled in or left blank for an exercise.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/angles.h"
#include "analysis/lengths.h"
#include "framework/widgets.h"
#include "registry/registry.h"
#include "screen_support.h"
#include "screens/crank_slider_form.h"
#include "screens/kit/mechanism_input.h"
#include "screens/toggle_form.h"
#include "window/figures.h"
#include "window/worksheet.h"

#include <QAbstractButton>
#include <QPaintEngine>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextItem>

using namespace support;

namespace {

// Pixels of `image` within `box` that are not white.
int inkIn(const QImage &image, const QRect &box) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += image.valid(x, y) && image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

// The pixel of a drawing at `scale` pixels a twip under a point given in twips.
QRgb at(const QImage &drawing, QPointF twips, double scale) {
    return drawing.pixel((twips * scale * drawing.devicePixelRatio()).toPoint());
}

// A page that keeps the words written on it and nothing else, so that what a sheet says can be
// read back: 0.1 mm to a unit, as the sheet is laid out.
class WordsEngine : public QPaintEngine {
public:
    WordsEngine()
        : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &, const QTextItem &item) override { words << item.text(); }
    Type type() const override { return QPaintEngine::User; }
    QStringList words;
};

class WordsPage : public QPaintDevice {
public:
    QPaintEngine *paintEngine() const override { return &engine_; }
    QString text() const { return engine_.words.join(u'\n'); }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return 2100;
        case PdmHeight:
            return 2970;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 254;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable WordsEngine engine_;
};

// What a worksheet says, page and all.
QString wordsOf(const window::Worksheet &sheet) {
    WordsPage page;
    QPainter painter(&page);
    sheet.paint(painter);
    painter.end();
    return page.text();
}

// A figure as the sheet writes it.
QString written(const analysis::Cycle &cycle, const char *key, int decimals, double scale = 1) {
    return window::numberText(analysis::figure(cycle, key) * scale, decimals);
}

// The toggle press's force, cut to hundredths as its screen cuts it.
QString writtenCut(const analysis::Cycle &cycle, const char *key) {
    return window::numberText(std::floor(analysis::figure(cycle, key) * 100 + 1e-9) / 100, 2);
}

// Words as they run on, without the breaks between a line's runs of script and its lines.
QString runOn(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The gap a blank sheet leaves for a number; the pupil's line has gaps of its own.
const QString kGap = QStringLiteral("＿＿＿＿");

} // namespace

class WorksheetTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAll(); }

    void drawingAlone_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("bar"); // a bar drawn in its colour, at its middle
        for (const char *form : {"crank_slider_form", "crank_roller_form", "drag_link_form",
                                 "crank_shaper_form", "whitworth_form", "pantograph_form"})
            QTest::addRow("%s", form) << form << "Line2";
        QTest::addRow("toggle_form") << "toggle_form"
                                     << "Line3";
    }
    // Drawn alone at another size than the window's, the screen keeps its bars where its
    // layout puts them and in their colours, shows white where the form is pink, and shows
    // nothing where its buttons and scroll bars stand.
    void drawingAlone() {
        QFETCH(QString, form);
        QFETCH(QString, bar);
        Form *shown = open(form.toLatin1().constData());
        QVERIFY(shown);
        const QSize pixels(900, 700);
        const double scale = std::min(pixels.width() / shown->designClientSize().width(),
                                      pixels.height() / shown->designClientSize().height());
        const QImage drawing = shown->drawing(pixels, Qt::white, 2);
        QCOMPARE(drawing.size(), pixels * 2);
        QCOMPARE(painted(shown, {30, 30}), QColor(255, 192, 192));
        QCOMPARE(at(drawing, {30, 30}, scale), qRgb(255, 255, 255));

        const QByteArray name = bar.toLatin1();
        const QPointF middle = (end1(shown, name) + end2(shown, name)) / 2;
        const QColor colour = control(shown, name)->property("BorderColor").value<QColor>();
        QCOMPARE(QColor(at(drawing, middle, scale)), colour);

        int widgets = 0;
        for (QWidget *widget : shown->findChildren<QWidget *>()) {
            if (!qobject_cast<QAbstractButton *>(widget) && !qobject_cast<QScrollBar *>(widget))
                continue;
            ++widgets;
            const QRectF twips(shown->toTwips(widget->geometry().topLeft()),
                               shown->toTwips(widget->geometry().bottomRight() + QPoint(1, 1)));
            const QRect inDrawing =
                QRectF(twips.topLeft() * scale * 2, twips.size() * scale * 2).toAlignedRect();
            QVERIFY(inkIn(shown->grab().toImage(), widget->geometry()) > 0);
            QCOMPARE(inkIn(drawing, inDrawing.adjusted(2, 2, -2, -2)), 0);
        }
        QVERIFY(widgets >= 1);
    }

    // The trace layer's strokes come along, drawn afresh at the drawing's scale.
    void drawingKeepsTheTrace() {
        Form *shown = open("pantograph_form");
        const QPointF from(6000, 5400), to(7000, 5400);
        shown->drawSegment(from, to, Qt::blue);
        const QSize pixels(1600, 1200);
        const double scale = std::min(pixels.width() / shown->designClientSize().width(),
                                      pixels.height() / shown->designClientSize().height());
        const QImage drawing = shown->drawing(pixels, Qt::white);
        QCOMPARE(at(drawing, (from + to) / 2, scale), qRgb(0, 0, 255));
        QCOMPARE(at(drawing, (from + to) / 2 + QPointF(0, 200), scale), qRgb(255, 255, 255));
        QVERIFY(shown->drawingBounds().contains((from + to) / 2));
    }

    void sheetSays_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("figure"); // a worked figure, as the sheet writes it
        QTest::addColumn<QString>("joints");
        const auto cycle = [](const char *form) { return *registry::analyse(form, 1); };
        const double mm = analysis::kMillimetresPerTwip;
        QTest::addRow("crank-slider")
            << "crank_slider_form" << written(cycle("crank_slider_form"), "stroke", 2, mm) << "OAB";
        QTest::addRow("crank-rocker")
            << "crank_roller_form" << written(cycle("crank_roller_form"), "swing", 2) << "ABCDabcd";
        QTest::addRow("drag link")
            << "drag_link_form" << written(cycle("drag_link_form"), "transmission_min", 2)
            << "ABCDabcd";
        QTest::addRow("crank shaper")
            << "crank_shaper_form" << written(cycle("crank_shaper_form"), "time_ratio", 3)
            << "OAO₁BC";
        QTest::addRow("Whitworth")
            << "whitworth_form" << written(cycle("whitworth_form"), "stroke", 2, mm) << "OAO₁BC";
        QTest::addRow("pantograph")
            << "pantograph_form" << written(cycle("pantograph_form"), "scale", 4) << "OACBPQ";
        QTest::addRow("toggle press")
            << "toggle_form" << writtenCut(cycle("toggle_form"), "factor_min") << "UEDJGS";
    }
    // The sheet is headed with the mechanism's name, has the pupil's line, the joints lettered,
    // the worked figures and the questions; left blank, it keeps the words and the questions
    // but none of the figures' numbers, which stand as gaps to fill in.
    void sheetSays() {
        QFETCH(QString, form);
        QFETCH(QString, figure);
        QFETCH(QString, joints);
        Form *shown = open(form.toLatin1().constData());
        const std::optional<analysis::Cycle> cycle = registry::analyse(shown->objectName(), 1);
        QVERIFY(cycle);
        window::Worksheet sheet;
        sheet.cycle = &*cycle;
        sheet.form = shown;
        const QString filled = wordsOf(sheet);
        const QStringList lines = filled.split(u'\n');
        QCOMPARE(lines.first(), window::Figures::mechanismName(*cycle));
        QVERIFY(filled.contains(window::Worksheet::nameLine()));
        QVERIFY2(filled.contains(figure), qPrintable(figure));
        const int namesGaps = int(window::Worksheet::nameLine().count(kGap));
        QCOMPARE(int(filled.count(kGap)), namesGaps);
        QString lettered;
        for (const window::Joint &joint : sheet.joints()) {
            lettered += joint.letter;
            QVERIFY2(lines.contains(joint.letter), qPrintable(joint.letter));
        }
        QCOMPARE(lettered, joints);
        QVERIFY(sheet.questions().size() >= 3);
        for (const QString &question : sheet.questions())
            QVERIFY2(runOn(filled).contains(runOn(question)), qPrintable(question));

        sheet.blank = true;
        const QString blank = wordsOf(sheet);
        QCOMPARE(blank.split(u'\n').first(), window::Figures::mechanismName(*cycle));
        QVERIFY2(!blank.contains(figure), qPrintable(figure));
        QVERIFY(int(blank.count(kGap)) > namesGaps);
        for (const QString &question : sheet.questions())
            QVERIFY(runOn(blank).contains(runOn(question)));
    }

    // A sheet says where its drawing stands, as a textbook measures it, blank or not: the
    // crank's angle counter-clockwise from +x, and the toggle's lever above level, positive
    // as the sheet's words have it.
    void sheetSaysWhereItStands() {
        for (const registry::Mechanism &m : registry::all()) {
            Form *shown = open(m.form);
            const kit::MechanismInput *input = kit::inputOf(shown);
            QVERIFY(input);
            const kit::InputValue value = input->value();
            const auto *angle = std::get_if<double>(&value);
            if (!angle)
                continue;
            const std::optional<double> drawn =
                qobject_cast<kit::MechanismScreen *>(shown)->shownAngle();
            const double at = drawn.value_or(*angle);
            const std::optional<analysis::Cycle> cycle = registry::analyse(m.form, 1);
            window::Worksheet sheet;
            sheet.cycle = &*cycle;
            sheet.form = shown;
            sheet.input = at;
            const double degrees = cycle->input == "crank_angle"
                                       ? analysis::degreesInTurn(analysis::textbookDegrees(at))
                                       : analysis::textbookDegrees(at);
            QVERIFY2(degrees > 0, m.form);
            const QString stated =
                QStringLiteral("θ = ") + window::numberText(degrees, 1) + QStringLiteral("°");
            for (const bool blank : {false, true}) {
                sheet.blank = blank;
                QVERIFY2(runOn(wordsOf(sheet)).contains(runOn(stated)),
                         qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(m.form), stated)));
            }
        }
    }

    // The letters stand where the figures' joints are: the crank-slider's crank centre and
    // the toggle press's wall pivot as their mechanisms measure them.
    void jointsWhereTheMechanismHasThem() {
        auto *slider = qobject_cast<crank_slider_form *>(open("crank_slider_form"));
        QVERIFY(slider);
        std::optional<analysis::Cycle> cycle = registry::analyse(slider->objectName(), 1);
        window::Worksheet sheet;
        sheet.cycle = &*cycle;
        sheet.form = slider;
        const auto at = [&](const QString &letter) {
            for (const window::Joint &j : sheet.joints())
                if (j.letter == letter)
                    return j.at;
            return QPointF(NAN, NAN);
        };
        const auto &pivot = slider->mechanismLayout().pivot;
        QCOMPARE(at(QStringLiteral("O")), QPointF(pivot.x, pivot.y));
        closeAll();
        auto *toggle = qobject_cast<toggle_form *>(open("toggle_form"));
        QVERIFY(toggle);
        cycle = registry::analyse(toggle->objectName(), 1);
        sheet.cycle = &*cycle;
        sheet.form = toggle;
        const auto &wall = toggle->mechanismLayout().wall_pivot;
        QCOMPARE(at(QStringLiteral("U")), QPointF(wall.x, wall.y));
    }

    // The toggle press's force at its lever as the screen holds it: written with the lever's
    // angle on a filled sheet, and on a blank one left as gaps like every other number.
    void toggleForceAtTheLever_data() {
        QTest::addColumn<double>("along"); // of the lever's range, from its steepest
        QTest::newRow("steep") << 0.25;
        QTest::newRow("midway") << 0.5;
        QTest::newRow("nearly flat") << 0.9;
    }
    void toggleForceAtTheLever() {
        QFETCH(double, along);
        Form *shown = open("toggle_form");
        const std::optional<analysis::Cycle> cycle = registry::analyse(shown->objectName(), 1);
        QVERIFY(cycle);
        kit::MechanismInput *lever = kit::inputOf(shown);
        QVERIFY(lever);
        lever->driveTo(cycle->inputFrom + along * (cycle->inputTo - cycle->inputFrom));
        const double held = std::get<double>(lever->value());
        const std::optional<analysis::Sample> there = analysis::sampleAt(*cycle, held);
        QVERIFY(there && !there->extra.empty());
        const QString factor =
            window::numberText(std::floor(there->extra.front() * 100 + 1e-9) / 100, 2);

        window::Worksheet sheet;
        sheet.cycle = &*cycle;
        sheet.form = shown;
        const QString withoutLever = wordsOf(sheet);
        sheet.blank = true;
        const QString blankWithoutLever = wordsOf(sheet);
        sheet.blank = false;
        sheet.input = held;
        const QString filled = wordsOf(sheet);
        QVERIFY2(filled.contains(factor), qPrintable(factor));
        QVERIFY2(!withoutLever.contains(factor), qPrintable(factor));

        sheet.blank = true;
        const QString blank = wordsOf(sheet);
        QVERIFY2(!blank.contains(factor), qPrintable(factor));
        // The line stays, its force a gap; the lever's angle is given, the pupil's to work from.
        QCOMPARE(int(blank.count(kGap)), int(blankWithoutLever.count(kGap)) + 1);
    }

    // A changed design is said under the pupil's line, every length by its name in mm and a
    // crossed branch; the described design says nothing of its lengths.
    void sheetSaysAChangedDesign() {
        const registry::Mechanism *rocker = registry::find(std::string_view("crank_roller_form"));
        QVERIFY(rocker);
        const analysis::Lengths described = analysis::describedLengths(rocker->design);
        QCOMPARE(window::Worksheet::designLine(rocker->design, described), QString());
        analysis::Lengths changed = described;
        changed.mm[1] = 20;
        changed.assembly = analysis::Assembly::Crossed;
        const QString line = window::Worksheet::designLine(rocker->design, changed);
        QVERIFY2(line.contains(QStringLiteral("曲柄 = 20.00 mm")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("連接桿 = %1 mm").arg(described.mm[2], 0, 'f', 2)),
                 qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("交叉")), qPrintable(line));

        Form *shown = open("crank_roller_form");
        const std::optional<analysis::Cycle> cycle = registry::analyse(shown->objectName(), 1);
        window::Worksheet sheet;
        sheet.cycle = &*cycle;
        sheet.form = shown;
        QVERIFY(!runOn(wordsOf(sheet)).contains(runOn(line)));
        sheet.design = line;
        QVERIFY(runOn(wordsOf(sheet)).contains(runOn(line)));
    }

    // A four-bar's figures and questions say what its class does: a crank-rocker changed into
    // another class reads as that class, and a described screen as it always has.
    void fourBarTextsFollowTheClass_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("sets"); // lengths as `--set` sets them
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("crankTurns");
        QTest::addColumn<QString>("aboutAs"); // the screen whose about-line it has, if any
        QTest::newRow("crank-rocker as described") << "crank_roller_form" << QStringList{}
                                                   << "crank-rocker" << true << "crank_roller_form";
        QTest::newRow("drag link as described")
            << "drag_link_form" << QStringList{} << "double-crank" << true << "drag_link_form";
        QTest::newRow("crank-rocker on its shortest ground")
            << "crank_roller_form" << QStringList{"ground=5"} << "double-crank" << true
            << "drag_link_form";
        QTest::newRow("crank-rocker with a short ground")
            << "crank_roller_form" << QStringList{"ground=9"} << "triple-rocker" << false
            << QString();
        QTest::newRow("crank-rocker with a short follower")
            << "crank_roller_form" << QStringList{"follower=5"} << "rocker-crank" << false
            << QString();
        // A parallelogram's crank turns right round through its change points: nothing is
        // asked of limits it does not have.
        QTest::newRow("parallelogram")
            << "crank_roller_form"
            << QStringList{"ground=50", "crank=20", "coupler=50", "follower=20"} << "change-point"
            << true << QString();
    }
    void fourBarTextsFollowTheClass() {
        QFETCH(QString, form);
        QFETCH(QStringList, sets);
        QFETCH(QString, kind);
        QFETCH(bool, crankTurns);
        QFETCH(QString, aboutAs);
        const registry::Mechanism *m = registry::find(form);
        analysis::Lengths lengths = analysis::describedLengths(m->design);
        for (const QString &set : sets)
            lengths.mm[*analysis::lengthIndex(m->design, set.section(u'=', 0, 0).toStdString())] =
                set.section(u'=', 1).toDouble();
        analysis::Cycle cycle = analysis::analyse(analysis::layoutWith(m->design, lengths), 1);
        cycle.form = m->form;
        QCOMPARE(window::figureText(cycle, "grashof"), kind);
        const registry::ClassTexts *texts = registry::fourBarTexts(kind.toStdString(), crankTurns);
        QVERIFY(texts);
        const QString figures = window::Figures::html(cycle, window::Angles::Textbook);
        QVERIFY(figures.contains(window::Figures::tr(texts->about)));
        if (!aboutAs.isEmpty()) {
            const registry::Mechanism *as = registry::find(aboutAs);
            QCOMPARE(QString::fromUtf8(texts->about), QString::fromUtf8(as->about));
            QVERIFY(texts->questions == as->questions);
        } else {
            for (const registry::Mechanism *described :
                 {registry::find(std::string_view("crank_roller_form")),
                  registry::find(std::string_view("drag_link_form"))})
                QVERIFY(!figures.contains(window::Figures::tr(described->about)));
        }
        window::Worksheet sheet;
        sheet.cycle = &cycle;
        QStringList asked;
        for (const char *q : texts->questions)
            asked << window::Worksheet::tr(q);
        QCOMPARE(sheet.questions(), asked);
    }

    // A changed design is named, described and asked about as what it is, and as made on its
    // screen: the heading of the sheet and the window, the words above the figures, the
    // questions; a described design keeps its screen's own.
    void namesFollowTheDesign_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("unsaid"); // in neither the words nor the questions
        QTest::addRow("crank-rocker as described")
            << "crank_roller_form" << QStringList{} << "曲柄搖桿機構"
            << "改）";
        QTest::addRow("triple-rocker")
            << "crank_roller_form" << QStringList{"crank=40"} << "三搖桿機構（由曲柄搖桿機構改）"
            << "曲柄整圈旋轉";
        QTest::addRow("crank-rocker on the drag-link's screen")
            << "drag_link_form"
            << QStringList{"ground=44.63", "crank=17.64", "coupler=55.14", "follower=44.21"}
            << "曲柄搖桿機構（由牽桿機構改）"
            << "兩個連架桿都能整圈旋轉";
        QTest::addRow("crank-slider whose crank only rocks")
            << "crank_slider_form" << QStringList{"crank=70", "rod=40"}
            << "搖桿滑塊機構（由曲柄滑塊機構改）"
            << "曲柄以等角速度旋轉";
        QTest::addRow("Whitworth whose lever only rocks")
            << "whitworth_form" << QStringList{"crank=5"} << "擺動導桿機構（由惠氏機構改）"
            << "擺桿整圈轉動並推動滑枕";
        // A lever turned right round swings the link's end below the ram's guide, out of
        // reach: the crank then only rocks, with no quick return to speak of.
        QTest::addRow("shaper whose crank only rocks")
            << "crank_shaper_form" << QStringList{"centres=10"} << "曲柄式牛頭刨床"
            << "切削行程慢、回程快，節省";
        QTest::addRow("shaper whose ram steps back")
            << "crank_shaper_form" << QStringList{"crank=25"} << "曲柄式牛頭刨床"
            << "切削行程慢、回程快，節省";
    }
    void namesFollowTheDesign() {
        QFETCH(QString, form);
        QFETCH(QStringList, sets);
        QFETCH(QString, heading);
        QFETCH(QString, unsaid);
        const registry::Mechanism *m = registry::find(form);
        analysis::Lengths lengths = analysis::describedLengths(m->design);
        for (const QString &set : sets)
            lengths.mm[*analysis::lengthIndex(m->design, set.section(u'=', 0, 0).toStdString())] =
                set.section(u'=', 1).toDouble();
        QVERIFY(analysis::check(m->design, lengths));
        analysis::Cycle cycle = analysis::analyse(analysis::layoutWith(m->design, lengths), 1);
        cycle.form = m->form;
        window::Worksheet sheet;
        sheet.cycle = &cycle;
        QCOMPARE(sheet.heading(), heading);
        const QString words =
            window::Figures::html(cycle, window::Angles::Textbook) + sheet.questions().join(u'\n');
        QVERIFY2(!words.contains(unsaid), qPrintable(unsaid));
        QCOMPARE(sheet.questions().size(), 3);
    }

    // What the figures and the questions say follows the motion: a ram that turns back more
    // than twice a turn is said to, with no time ratio worked or asked for; a four-bar's
    // transmission is judged by its worst, min(mu, 180 - mu).
    void wordsFollowTheMotion_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<QString>("said");    // in the figures, filled in with the figure's number
        QTest::addColumn<QString>("unsaid");  // nowhere in the figures
        QTest::addColumn<QString>("asked");   // among the questions
        QTest::addColumn<QString>("unasked"); // not among them
        const QString turningBack = window::Worksheet::tr(registry::turningBackQuestion());
        const QString timeRatio = QStringLiteral("Q = 慢行程曲柄角");
        const QString worstAsked = window::Worksheet::tr(
            "最差傳力角（μ 與 180° − μ 中較小者的最小值）出現在曲柄的什麼位置？它是否大於 40°？");
        QTest::newRow("shaper as described") << "crank_shaper_form" << QStringList{} << timeRatio
                                             << QStringLiteral("折返") << QString() << turningBack;
        QTest::newRow("shaper whose ram steps back")
            << "crank_shaper_form" << QStringList{"crank=25"}
            << window::Figures::tr("滑枕在一轉中折返 %1 次，多於兩次：").arg(4) << timeRatio
            << turningBack << QString();
        QTest::newRow("crank-rocker")
            << "crank_roller_form" << QStringList{}
            << QStringLiteral("min(μ<sub>min</sub>, 180° − μ<sub>max</sub>)") << QString()
            << worstAsked << QString();
        QTest::newRow("triple-rocker")
            << "crank_roller_form" << QStringList{"crank=40"}
            << QStringLiteral("min(μ<sub>min</sub>, 180° − μ<sub>max</sub>)")
            << QStringLiteral("nan") << worstAsked << QString();
    }
    void wordsFollowTheMotion() {
        QFETCH(QString, form);
        QFETCH(QStringList, sets);
        QFETCH(QString, said);
        QFETCH(QString, unsaid);
        QFETCH(QString, asked);
        QFETCH(QString, unasked);
        const registry::Mechanism *m = registry::find(form);
        analysis::Lengths lengths = analysis::describedLengths(m->design);
        for (const QString &set : sets)
            lengths.mm[*analysis::lengthIndex(m->design, set.section(u'=', 0, 0).toStdString())] =
                set.section(u'=', 1).toDouble();
        analysis::Cycle cycle = analysis::analyse(analysis::layoutWith(m->design, lengths), 1);
        cycle.form = m->form;
        QString figures = window::Figures::html(cycle, window::Angles::Textbook);
        figures.remove(QRegularExpression(QStringLiteral("<span class=\"value\">|</span>")));
        QVERIFY2(figures.contains(said), qPrintable(figures));
        if (!unsaid.isEmpty())
            QVERIFY2(!figures.contains(unsaid), qPrintable(figures));
        window::Worksheet sheet;
        sheet.cycle = &cycle;
        const QStringList questions = sheet.questions();
        QCOMPARE(questions.size(), 3);
        if (!asked.isEmpty())
            QVERIFY2(questions.contains(asked), qPrintable(questions.join(u'\n')));
        if (!unasked.isEmpty())
            QVERIFY2(!questions.contains(unasked), qPrintable(questions.join(u'\n')));
    }

    // The mechanism on the sheet is drawn alone: white where the screen is pink, and the
    // crank-slider's buttons' grey nowhere, while the crank is there in its magenta.
    void sheetDrawsTheMechanismAlone() {
        Form *shown = open("crank_slider_form");
        const std::optional<analysis::Cycle> cycle = registry::analyse(shown->objectName(), 1);
        window::Worksheet sheet;
        sheet.cycle = &*cycle;
        sheet.form = shown;
        QImage box(1000, 700, QImage::Format_RGB32);
        box.fill(Qt::black);
        {
            QPainter painter(&box);
            sheet.paintMechanism(painter, QRectF(0, 0, 1000, 700));
        }
        QMap<QRgb, int> colours;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                ++colours[box.pixel(x, y)];
        QCOMPARE(colours.value(qRgb(255, 192, 192)), 0);
        QVERIFY(colours.value(qRgb(240, 240, 240)) < 20);
        QVERIFY(colours.value(qRgb(255, 255, 255)) > 1000 * 200);
        QVERIFY(colours.value(qRgb(255, 0, 255)) > 100);
    }
};

QTEST_MAIN(WorksheetTest)
#include "test_worksheet.moc"

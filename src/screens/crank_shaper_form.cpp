#include "screens/crank_shaper_form.h"

#include "framework/linkage.h"
#include "framework/module1.h"
#include "framework/screen_buttons.h"

#include <cmath>

using namespace framework;
using Module1::half_pi;

namespace {
constexpr int kTickMs = 200;
constexpr double kStep = 0.1; // radians per tick
// The markers are placed 123 twips up and left of their points rather than by half their
// 255 twips, so each sits a few twips right of and below the joint it marks.
constexpr double kMarkerOffset = 123;
} // namespace

// ------------------------------------------------------------------------ layout table

crank_shaper_form::crank_shaper_form()
    : Form(QStringLiteral("crank_shaper_form"), {.caption = QStringLiteral("曲柄式牛頭刨床"),
                                                 .backColor = rgb(255, 192, 192),
                                                 .client = {7860, 5685},
                                                 .autoRedraw = true}) {
    const QColor cyan = rgb(0, 255, 255), yellow = rgb(255, 255, 0), blue = rgb(0, 0, 255);
    const ShapeControl::Style hatched = {.fillStyle = ShapeControl::UpwardDiagonal,
                                         .borderStyle = ShapeControl::NoBorder};
    const ShapeControl::Style outline = {};
    const ShapeControl::Style ring = {.kind = ShapeControl::Circle};
    auto pin = [](QColor fill) {
        return ShapeControl::Style{
            .kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid, .fillColor = fill};
    };

    Command3 = button("Command3", {5280, 3600, 1815, 735}, QStringLiteral("相位"), ming(27.75));
    Timer1 = timer("Timer1");
    Command2 = button("Command2", {5280, 2280, 1815, 735}, kRunCaption, ming(18));
    Command1 = button("Command1", {5280, 4680, 1815, 735}, QStringLiteral("結束"), ming(24));
    Shape12 = shape("Shape12", {3080, 2400, 255, 255}, pin(cyan));
    shape("Shape11", {1440, 2400, 495, 3015}, hatched);
    line("Line7", {1920, 2400, 1920, 5400});
    line("Line6", {2280, 1080, 7080, 1080});
    shape("Shape10", {2280, 1080, 4815, 495}, hatched);
    Shape9 = shape("Shape9", {5520, 720, 255, 255}, pin(yellow));
    Shape8 = shape("Shape8", {3480, 1320, 255, 255}, pin(yellow));
    ShapeControl::Style pivotPin = pin(blue);
    pivotPin.backColor = rgb(255, 0, 0);
    shape("Shape7", {2160, 4800, 255, 255}, pivotPin);
    ShapeControl::Style centrePin = pin(cyan);
    centrePin.borderColor = cyan;
    centrePin.backStyle = ShapeControl::OpaqueBack;
    shape("Shape6", {2160, 2800, 255, 255}, centrePin);
    shape("Shape5", {1920, 4680, 375, 495}, outline);
    shape("Shape4", {2040, 4680, 495, 495}, ring);
    shape("Shape3", {1920, 2700, 375, 495}, outline);
    shape("Shape2", {2040, 2640, 495, 615}, ring);
    Shape1 = shape("Shape1", {5280, 600, 720, 495},
                   {.fillStyle = ShapeControl::Solid,
                    .fillColor = rgb(0, 255, 0),
                    .borderColor = rgb(0, 255, 0)});
    Line3 = line("Line3", {3280, 2280, 3120, 2760}, {.width = 20});
    Line5 = line("Line5", {3600, 1440, 5640, 840}, {.color = yellow, .width = 5});
    Line4 = line("Line4", {2280, 4920, 3600, 1440}, {.color = blue, .width = 5});
    Line2 = line("Line2", {2280, 2920, 3120, 2520}, {.color = cyan, .width = 5});
    Line1 = line("Line1", {2280, 3000, 2280, 4920}, {.borderStyle = LineControl::Dotted});

    connect(this, &Form::Load, this, &crank_shaper_form::Form_Load);
    bindRunButton(Command2, RunEvent::Click, Timer1, kTickMs, [this] { startHook(); });
    connect(Timer1, &TimerControl::Timer, this, &crank_shaper_form::Timer1_Timer);
    connect(this, &Form::MouseMove, this, &crank_shaper_form::Form_MouseMove);
    bindPhaseButton(this, Command3, {{Line2, 2}, {Line4, 6}, {Line5, 4}});
    bindBackButton(this, Command1);
}

// ---------------------------------------------------------------------- lengths at load

// The frame length is that of the dotted line, which starts 80 twips below the crank
// centre: 1920, not the 2000 between the centres. The solve uses it as it stands, so the
// lever passes a little beside the crank pin; the sliding block stays on the pin.
void crank_shaper_form::Form_Load() {
    frame_len = length(Line1);
    crank_len = length(Line2);
    block_len = length(Line3);
    lever_len = length(Line4);
    link_len = length(Line5);
    const QPointF crank = extent(Line2), lever = extent(Line4), link = extent(Line5);
    crank_dx = crank.x();
    crank_dy = crank.y();
    lever_dx = lever.x();
    lever_dy = lever.y();
    link_dx = link.x();
    link_dy = link.y();
    // The ram pin's height over the pivot, which the guide holds for good.
    ram_dy = link_dy + lever_dy;
}

// -------------------------------------------------------------------------- start hook

// Each start takes the crank's present direction, which also brings the angle back into
// vector_angle's range after a long run.
void crank_shaper_form::startHook() {
    crank_angle = Module1::vector_angle(crank_dx, crank_dy);
}

// -------------------------------------------------------------------------------- tick

void crank_shaper_form::Timer1_Timer() {
    crank_angle += kStep;
    solve();
}

// ------------------------------------------------------------------------- mouse drive

void crank_shaper_form::Form_MouseMove(int button, int, float x, float y) {
    if (button != 2)
        return;
    crank_angle = Module1::vector_angle(x - Line2->x1(), y - Line2->y1());
    solve();
}

// ------------------------------------------------------------------------------- solve

void crank_shaper_form::solve() {
    const QPointF crank = swingAbout(Line2, crank_len, crank_angle);
    crank_dx = crank.x();
    crank_dy = crank.y();
    solveLever();
    // The block slides on the lever, so it lies along it, centred on the crank pin.
    layAlong(Line3, Line2->p2(), block_len, lever_angle);
    solveLink();
    placeFigures();
}

// The frame runs from the crank centre straight down to the lever pivot, so the angle at
// the crank centre between the frame and the crank is crank_angle - pi/2, and the law of
// cosines gives the distance d from the pivot to the crank pin. The lever leans from the
// upward vertical by the angle whose sine is the pin's sideways offset over d.
void crank_shaper_form::solveLever() {
    const double d = std::pow(frame_len * frame_len + crank_len * crank_len -
                                  2 * frame_len * crank_len * std::cos(crank_angle - half_pi),
                              0.5);
    swing_angle = Module1::arc_sin(crank_len * std::cos(crank_angle) / d);
    lever_angle = swing_angle - half_pi;
    const QPointF lever = swingAbout(Line4, lever_len, lever_angle);
    lever_dx = lever.x();
    lever_dy = lever.y();
}

// The link runs from the lever tip to the ram pin, which the guide keeps at a fixed
// height: its rise is known, and its run follows from its length. The ram pin always lies
// to the right of the tip.
void crank_shaper_form::solveLink() {
    Line5->setX1(Line4->x2());
    Line5->setY1(Line4->y2());
    link_dy = ram_dy - lever_dy;
    link_angle = Module1::arc_sin(link_dy / link_len);
    link_dx = link_len * std::cos(link_angle);
    Line5->setX2(Line5->x1() + link_dx);
    Line5->setY2(Line5->y1() + link_dy);
}

// The ram slides sideways only, centred on its pin; the markers follow the joints.
void crank_shaper_form::placeFigures() {
    Shape1->setLeft(Line5->x2() - Shape1->width() / 2);
    offsetFrom(Shape8, Line4->p2(), kMarkerOffset);
    offsetFrom(Shape9, Line5->p2(), kMarkerOffset);
    offsetFrom(Shape12, Line2->p2(), kMarkerOffset);
}

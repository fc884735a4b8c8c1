#include "screens/crank_slider_form.h"

#include "framework/linkage.h"
#include "framework/module1.h"
#include "framework/screen_buttons.h"

#include <cmath>

using namespace framework;
using Module1::pi;

namespace {
constexpr int kTickMs = 100;
// The speed after every start, in revolutions per minute.
constexpr int kStartRpm = 4;
} // namespace

// ------------------------------------------------------------------------ layout table

crank_slider_form::crank_slider_form()
    : Form(QStringLiteral("crank_slider_form"), {.caption = QStringLiteral("曲柄滑塊機構"),
                                                 .backColor = rgb(255, 192, 192),
                                                 .client = {8490, 5190},
                                                 .autoRedraw = true}) {
    Command3 = button("Command3", {3720, 360, 1935, 975}, QStringLiteral("相位"), ming(27.75));
    Command2 = button("Command2", {240, 1680, 1215, 975}, QStringLiteral("結束"), ming(24));
    HScroll1 = hscroll("HScroll1", {6120, 600, 1935, 375}, {.min = 0, .max = 60, .value = 0});
    VScroll1 = vscroll("VScroll1", {840, 2160, 255, 30}, {});
    Timer1 = timer("Timer1");
    Command1 = button("Command1", {240, 360, 3015, 975}, kRunCaption, ming(24));
    Shape7 = shape("Shape7", {6480, 3720, 240, 240},
                   {.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid});
    Label1 = label("Label1", {6120, 1440, 1935, 615}, QStringLiteral("       rpm"),
                   {.font = ming(24), .borderStyle = LabelControl::SingleBorder});
    shape("Shape6", {1920, 3600, 240, 240},
          {.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid});
    line("Line3", {240, 4080, 7680, 4080});
    shape("Shape5", {480, 4080, 6855, 375},
          {.fillStyle = ShapeControl::UpwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    shape("Shape4", {1800, 3480, 495, 495}, {.kind = ShapeControl::Circle});
    shape("Shape3", {1800, 3720, 495, 375});
    Shape2 = shape("Shape2", {6240, 3600, 720, 480},
                   {.kind = ShapeControl::RoundedRectangle,
                    .fillStyle = ShapeControl::Solid,
                    .fillColor = kWhite,
                    .borderColor = rgb(0, 192, 192)});
    Shape1 = shape("Shape1", {2880, 2280, 240, 240},
                   {.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid});
    Line2 = line("Line2", {3000, 2400, 6600, 3840}, {.color = rgb(255, 255, 0), .width = 5});
    Line1 = line("Line1", {2040, 3720, 3000, 2400}, {.color = rgb(255, 0, 255), .width = 5});

    setFocusOrder({Command1, VScroll1, HScroll1, Command2, Command3});

    connect(this, &Form::Load, this, &crank_slider_form::Form_Load);
    connect(HScroll1, &ScrollBarControl::Change, this, &crank_slider_form::HScroll1_Change);
    // The run button reacts to any mouse button going down on it, and to no key.
    bindRunButton(Command1, RunEvent::MouseDown, Timer1, kTickMs, [this] { startHook(); });
    connect(Timer1, &TimerControl::Timer, this, &crank_slider_form::Timer1_Timer);
    connect(this, &Form::MouseMove, this, &crank_slider_form::Form_MouseMove);
    bindPhaseButton(this, Command3, {{Line1, 4}, {Line2, 2}});
    bindBackButton(this, Command2);
}

// ---------------------------------------------------------------------- lengths at load

void crank_slider_form::Form_Load() {
    const QPointF crank = extent(Line1);
    const QPointF rod = extent(Line2);
    crank_dx = crank.x();
    crank_dy = crank.y();
    rod_dx = rod.x();
    rod_dy = rod.y();
    crank_len = std::pow(crank_dx * crank_dx + crank_dy * crank_dy, 0.5);
    rod_len = std::pow(rod_dx * rod_dx + rod_dy * rod_dy, 0.5);
}

// ------------------------------------------------------------------------------- speed

// v rpm at a tick every 100 ms is v turns in 600 ticks.
void crank_slider_form::HScroll1_Change() {
    const int v = HScroll1->value();
    crank_step = v * 2 * pi / 600;
    Label1->setCaption(QStringLiteral("  ") + numberText(v) + QStringLiteral("  rpm"));
}

// -------------------------------------------------------------------------- start hook

// The crank's direction from its present vector, computed inline; every start runs at
// 4 rpm whatever the scroll bar showed.
void crank_slider_form::startHook() {
    crank_angle = std::atan(crank_dy / crank_dx);
    if (crank_dx < 0)
        crank_angle += pi;
    HScroll1->setControlValue(kStartRpm);
}

// -------------------------------------------------------------------------------- tick

void crank_slider_form::Timer1_Timer() {
    // A back press handled here unloads the screen: the rest of the tick must not run.
    if (!letPendingEventsRun())
        return;
    crank_angle += crank_step;
    positionFromCrankAngle();
}

// ------------------------------------------------------------------------- mouse drive

void crank_slider_form::Form_MouseMove(int button, int, float x, float y) {
    if (button != 2)
        return;
    crank_angle = Module1::vector_angle(x - Line1->x1(), y - Line1->y1());
    positionFromCrankAngle();
}

// ------------------------------------------------------------------------------- solve

// The rod is solved as if the slider ran at the pivot's height: the slider pin lies
// sqrt(rod_len^2 - crank_dy^2) beyond the crank pin. It is drawn on the guide 120 twips
// lower, so the rod as drawn is a little longer or shorter than rod_len.
void crank_slider_form::positionFromCrankAngle() {
    crank_dx = std::cos(crank_angle) * crank_len;
    crank_dy = std::sin(crank_angle) * crank_len;
    rod_dy = crank_dy;
    rod_dx = std::pow(rod_len * rod_len - rod_dy * rod_dy, 0.5);
    Line1->setX2(Line1->x1() + crank_dx);
    Line1->setY2(Line1->y1() + crank_dy);
    Line2->setX1(Line1->x2());
    Line2->setY1(Line1->y2());
    Line2->setX2(Line1->x2() + rod_dx);
    offsetFrom(Shape1, Line1->p2(), 120);
    Shape2->setLeft(Line2->x2() - 360);
    Shape7->setLeft(Line2->x2() - 120);
}

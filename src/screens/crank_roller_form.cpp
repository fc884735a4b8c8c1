#include "screens/crank_roller_form.h"

#include "framework/module1.h"
#include "framework/screen_buttons.h"

using namespace framework;

namespace {
constexpr int kTickMs = 200;
constexpr double kCrankStep = 0.1; // radians per tick
// The crank pin always stays left of the rocker pivot, so the acute angle at the rocker
// pivot is the only one the solve needs.
constexpr bool kObtuseBranch = false;
} // namespace

// ------------------------------------------------------------------------ layout table

crank_roller_form::crank_roller_form()
    : Form(QStringLiteral("crank_roller_form"), {.caption = QStringLiteral("曲柄搖桿機構"),
                                                 .backColor = rgb(255, 192, 192),
                                                 .client = {8145, 6030},
                                                 .autoRedraw = true}) {
    const ShapeControl::Style pin{.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid};
    const ShapeControl::Style bearing{.kind = ShapeControl::Circle};

    Command3 = button("Command3", {5520, 360, 1815, 735}, QStringLiteral("相位"), ming(27.75));
    Command2 = button("Command2", {360, 360, 1215, 735}, QStringLiteral("結束"), ming(24));
    Timer1 = timer("Timer1");
    Command1 = button("Command1", {2400, 360, 2415, 735}, kRunCaption, ming(24));
    Command1->setMousePointer(CommandButton::IconPointer);
    line("Line1", {1440, 4800, 6120, 4800});
    shape("Shape9", {1440, 4800, 4695, 495},
          {.fillStyle = ShapeControl::UpwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    shape("Shape4", {4500, 4440, 495, 375});
    shape("Shape8", {4620, 4320, 255, 255}, pin);
    Shape1 = shape("Shape1", {2680, 3480, 255, 255}, pin);
    shape("Shape7", {2100, 4320, 255, 255}, pin);
    shape("Shape6", {4440, 4200, 615, 495}, bearing);
    shape("Shape5", {1920, 4200, 615, 495}, bearing);
    shape("Shape3", {1980, 4440, 495, 375});
    Shape2 = shape("Shape2", {5400, 1920, 250, 250}, pin);
    Line4 = line("Line4", {5520, 2040, 4750, 4425}, {.color = rgb(0, 255, 0), .width = 5});
    Line3 = line("Line3", {2820, 3615, 5520, 2040}, {.color = rgb(255, 0, 255), .width = 5});
    Line2 = line("Line2", {2220, 4415, 2820, 3615}, {.color = rgb(255, 255, 0), .width = 5});

    connect(this, &Form::Load, this, &crank_roller_form::Form_Load);
    bindRunButton(Command1, RunEvent::Click, Timer1, kTickMs, [this] { startHook(); });
    connect(Timer1, &TimerControl::Timer, this, &crank_roller_form::Timer1_Timer);
    connect(this, &Form::MouseMove, this, &crank_roller_form::Form_MouseMove);
    bindPhaseButton(this, Command3, {{Line2, 2}, {Line3, 4}, {Line4, 6}});
    bindBackButton(this, Command2);
}

// ---------------------------------------------------------------------- lengths at load

// The lengths are taken once, from the layout, and kept while the screen is open.
void crank_roller_form::Form_Load() {
    linkage.measure(Line2, Line3, Line4);
}

// -------------------------------------------------------------------------- start hook

// The crank's direction as it was at load: every start turns on from the layout's crank
// angle, wherever a pause or the pointer left the crank.
void crank_roller_form::startHook() {
    crank_angle = linkage.crank_direction();
}

// -------------------------------------------------------------------------------- tick

void crank_roller_form::Timer1_Timer() {
    crank_angle = crank_angle + kCrankStep;
    linkage.solve(crank_angle, Line2, Line3, Line4, Shape1, Shape2, kObtuseBranch);
}

// ------------------------------------------------------------------------- mouse drive

// With the right button alone held, the crank points from its pivot at the pointer.
void crank_roller_form::Form_MouseMove(int button, int, float x, float y) {
    if (button != 2)
        return;
    crank_angle = Module1::vector_angle(x - Line2->x1(), y - Line2->y1());
    linkage.solve(crank_angle, Line2, Line3, Line4, Shape1, Shape2, kObtuseBranch);
}

#include "screens/drag_link_form.h"

#include "framework/module1.h"
#include "framework/screen_buttons.h"

using namespace framework;

namespace {
constexpr int kTickMs = 200;
constexpr double kCrankStep = 0.1; // radians per tick
// The crank pin swings past the follower pivot on the right; there the angle at the
// follower pivot between ground and diagonal is obtuse.
constexpr bool kObtuseBranch = true;
} // namespace

// ------------------------------------------------------------------------ layout table

drag_link_form::drag_link_form()
    : Form(QStringLiteral("drag_link_form"), {.caption = QStringLiteral("牽桿機構"),
                                              .backColor = rgb(255, 192, 192),
                                              .client = {8145, 6030},
                                              .autoRedraw = true}) {
    const ShapeControl::Style pin{.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid};
    const ShapeControl::Style bearing{.kind = ShapeControl::Circle};

    Command3 = button("Command3", {360, 1320, 1215, 615}, QStringLiteral("相位"), ming(24));
    Command2 = button("Command2", {360, 2520, 1215, 615}, QStringLiteral("結束"), ming(24));
    Timer1 = timer("Timer1");
    Command1 = button("Command1", {360, 240, 2415, 735}, kRunCaption, ming(24));
    Command1->setMousePointer(CommandButton::IconPointer);
    line("Line1", {1440, 3960, 6120, 3960});
    shape("Shape9", {1440, 3960, 4695, 495},
          {.fillStyle = ShapeControl::UpwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    shape("Shape4", {4500, 3600, 495, 375});
    shape("Shape8", {4620, 3480, 255, 255}, pin);
    Shape1 = shape("Shape1", {2760, 1560, 250, 250}, pin);
    shape("Shape7", {3360, 3480, 255, 255}, pin);
    shape("Shape6", {4440, 3360, 615, 495}, bearing);
    shape("Shape5", {3180, 3360, 615, 495}, bearing);
    shape("Shape3", {3240, 3600, 495, 375});
    Shape2 = shape("Shape2", {6120, 1080, 255, 255}, pin);
    Line4 = line("Line4", {6255, 1200, 4755, 3600}, {.color = rgb(128, 128, 0), .width = 5});
    Line3 = line("Line3", {2880, 1680, 6240, 1200}, {.color = rgb(128, 0, 0), .width = 5});
    Line2 = line("Line2", {3480, 3600, 2880, 1680}, {.color = rgb(0, 255, 0), .width = 5});

    connect(this, &Form::Load, this, &drag_link_form::Form_Load);
    bindRunButton(Command1, RunEvent::Click, Timer1, kTickMs, [this] { startHook(); });
    connect(Timer1, &TimerControl::Timer, this, &drag_link_form::Timer1_Timer);
    connect(this, &Form::MouseMove, this, &drag_link_form::Form_MouseMove);
    bindPhaseButton(this, Command3, {{Line2, 2}, {Line3, 4}, {Line4, 6}});
    bindBackButton(this, Command2);
}

// ---------------------------------------------------------------------- lengths at load

void drag_link_form::Form_Load() {
    linkage.measure(Line2, Line3, Line4);
}

// -------------------------------------------------------------------------- start hook

// The links are measured again where they stand, so a start after a pause or a drag turns
// on from where the crank is. Their lengths stay those of the layout: every solve sets the
// follower a few thousandths of a twip off the exact solution (its half turn is 3.14159),
// and lengths taken afresh from the solved joints at each start would add those errors up,
// the coupler growing by some four twips every thousand starts.
void drag_link_form::startHook() {
    linkage.measure_extents(Line2, Line3, Line4);
    crank_angle = linkage.crank_direction();
}

// -------------------------------------------------------------------------------- tick

void drag_link_form::Timer1_Timer() {
    crank_angle = crank_angle + kCrankStep;
    linkage.solve(crank_angle, Line2, Line3, Line4, Shape1, Shape2, kObtuseBranch);
}

// ------------------------------------------------------------------------- mouse drive

// With the right button alone held, the crank points from its pivot at the pointer.
void drag_link_form::Form_MouseMove(int button, int, float x, float y) {
    if (button != 2)
        return;
    crank_angle = Module1::vector_angle(x - Line2->x1(), y - Line2->y1());
    linkage.solve(crank_angle, Line2, Line3, Line4, Shape1, Shape2, kObtuseBranch);
}

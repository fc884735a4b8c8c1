#include "screens/whitworth_form.h"

#include "framework/linkage.h"
#include "framework/module1.h"
#include "framework/screen_buttons.h"

#include <cmath>

using namespace framework;

namespace {
constexpr int kTickMs = 200;
constexpr double kStep = 0.1; // radians per tick

// The distance between two stored points, from their single-precision differences.
double apart(QPointF from, QPointF to) {
    const float dx = float(to.x()) - float(from.x());
    const float dy = float(to.y()) - float(from.y());
    return std::pow(double(dx) * dx + double(dy) * dy, 0.5);
}
} // namespace

// ------------------------------------------------------------------------ layout table

whitworth_form::whitworth_form()
    : Form(QStringLiteral("whitworth_form"), {.caption = QStringLiteral("Form1"),
                                              .backColor = rgb(255, 192, 192),
                                              .client = {9480, 6795},
                                              .autoRedraw = true}) {
    const QColor blue = rgb(0, 0, 255);
    const ShapeControl::Style outline = {};
    const ShapeControl::Style ring = {.kind = ShapeControl::Circle};
    const ShapeControl::Style pin = {
        .kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid, .fillColor = blue};

    Command3 = button("Command3", {6720, 4200, 1335, 735}, QStringLiteral("相位"), ming(27.75));
    Timer1 = timer("Timer1");
    Command2 = button("Command2", {3840, 4200, 2535, 735}, kRunCaption, ming(27.75));
    Command1 = button("Command1", {3840, 5280, 2415, 735}, QStringLiteral("結束"), ming(27.75));
    shape("Shape12", {3720, 2520, 372, 1092},
          {.fillStyle = ShapeControl::UpwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    line("Line7", {3720, 2520, 3720, 3600});
    shape("Shape11", {3360, 3050, 372, 372}, outline);
    shape("Shape10", {3360, 2640, 372, 372}, outline);
    shape("Shape9", {3180, 3060, 372, 372}, ring);
    shape("Shape8", {3172, 2622, 372, 372}, ring);
    shape("Shape7", {3232, 2682, 252, 252}, pin);
    shape("Shape6", {3240, 3120, 252, 252}, pin);
    shape("Shape5", {5160, 3054, 4332, 612},
          {.fillStyle = ShapeControl::DownwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    line("Line6", {5040, 3054, 9600, 3054});
    Shape4 = shape("Shape4", {7434, 2682, 252, 252}, pin);
    Shape3 = shape("Shape3", {7134, 2562, 852, 492},
                   {.fillStyle = ShapeControl::Solid, .fillColor = rgb(128, 255, 128)});
    Shape2 = shape("Shape2", {3840, 2040, 252, 252}, pin);
    Shape1 = shape("Shape1", {2040, 3960, 252, 252}, pin);
    Line3 = line("Line3", {2280, 3960, 2040, 4200}, {.width = 20});
    Line5 = line("Line5", {3960, 2160, 7560, 2808}, {.color = rgb(255, 0, 0), .width = 5});
    Line4 = line("Line4", {3960, 2160, 1560, 4680}, {.color = rgb(255, 255, 0), .width = 5});
    Line2 = line("Line2", {3360, 3240, 2160, 4080}, {.color = rgb(255, 0, 255), .width = 5});
    Line1 = line("Line1", {3360, 2808, 3360, 3238}, {.borderStyle = LineControl::Invisible});

    connect(this, &Form::Load, this, &whitworth_form::Form_Load);
    bindRunButton(Command2, RunEvent::Click, Timer1, kTickMs, [this] { startHook(); });
    connect(Timer1, &TimerControl::Timer, this, &whitworth_form::Timer1_Timer);
    connect(this, &Form::MouseMove, this, &whitworth_form::Form_MouseMove);
    bindPhaseButton(this, Command3, {{Line2, 2}, {Line4, 6}, {Line5, 4}});
    bindBackButton(this, Command1);
}

// ---------------------------------------------------------------------- lengths at load

// The invisible frame line starts at the lever pivot. It ends 2 twips short of the crank
// centre, and the lever is solved with its 430 rather than the 432 between the centres:
// the lever line passes at most a couple of twips beside the crank pin.
void whitworth_form::Form_Load() {
    frame_dy = Line1->y2() - Line1->y1();
    const QPointF crank = extent(Line2), link = extent(Line5);
    crank_dx = crank.x();
    crank_dy = crank.y();
    crank_len = length(Line2);
    block_len = length(Line3);
    link_dx = link.x();
    link_dy = link.y();
    link_len = length(Line5);
    // The lever's two arms, each side of the pivot, as laid out.
    const QPointF pivot = Line1->p1();
    short_arm = apart(Line4->p1(), pivot);
    long_arm = apart(pivot, Line4->p2());
}

// -------------------------------------------------------------------------- start hook

// Each start takes the crank's present direction, which also brings the angle back into
// vector_angle's range after a long run.
void whitworth_form::startHook() {
    crank_angle = Module1::vector_angle(crank_dx, crank_dy);
}

// -------------------------------------------------------------------------------- tick

void whitworth_form::Timer1_Timer() {
    crank_angle += kStep;
    solve();
}

// ------------------------------------------------------------------------- mouse drive

void whitworth_form::Form_MouseMove(int button, int, float x, float y) {
    if (button != 2)
        return;
    crank_angle = Module1::vector_angle(x - Line2->x1(), y - Line2->y1());
    solve();
}

// ------------------------------------------------------------------------------- solve

void whitworth_form::solve() {
    const QPointF crank = swingAbout(Line2, crank_len, crank_angle);
    crank_dx = crank.x();
    crank_dy = crank.y();
    solveLever();
    // The block slides in the lever's slot, so it lies along the lever, centred on the pin.
    layAlong(Line3, Line2->p2(), block_len, lever_angle);
    solveLink();
    placeFigures();
}

// The lever points from its pivot at the crank pin. The crank is far longer than the
// distance between the centres, so the pin never comes near the pivot and the lever turns
// right round; its short end lies on the far side of the pivot.
void whitworth_form::solveLever() {
    lever_angle = Module1::vector_angle(crank_dx, crank_dy + frame_dy);
    const QPointF pivot = Line1->p1();
    const double c = std::cos(lever_angle), s = std::sin(lever_angle);
    Line4->setX2(pivot.x() + long_arm * c);
    Line4->setY2(pivot.y() + long_arm * s);
    Line4->setX1(pivot.x() - short_arm * c);
    Line4->setY1(pivot.y() - short_arm * s);
}

// The ram pin runs level with the pivot: the link's rise is known, and its run follows from
// its length. The ram pin lies to the right of the short end.
void whitworth_form::solveLink() {
    Line5->setX1(Line4->x1());
    Line5->setY1(Line4->y1());
    Line5->setY2(Line1->y1());
    link_dy = Line5->y2() - Line5->y1();
    link_dx = std::pow(link_len * link_len - link_dy * link_dy, 0.5);
    Line5->setX2(Line5->x1() + link_dx);
}

// Each figure is centred on its joint by its own size; the ram and its pin move sideways
// only, since the link's far end never leaves the pivot's height.
void whitworth_form::placeFigures() {
    centreOn(Shape1, Line2->p2());
    centreOn(Shape2, Line5->p1());
    centreOn(Shape3, Line5->p2());
    centreOn(Shape4, Line5->p2());
}

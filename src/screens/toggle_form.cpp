#include "screens/toggle_form.h"

#include "framework/linkage.h"
#include "framework/module1.h"
#include "framework/screen_buttons.h"

#include <cmath>

using namespace framework;

namespace {
// The lever may be drawn down from at most this far above the level (28.6 degrees)...
constexpr double kSteepestLever = -0.5;
// ...and stops this short of it (0.57 degrees): at the level the toggle would stand
// straight and the factor grow without bound.
constexpr double kFlattestLever = -0.01;
// The plate stands this far above the lever's midpoint.
constexpr float kPlateAboveD = 100;
// The workpiece keeps its girth as it is squeezed: width and height always add up to
// twice its laid-out diameter of 732.
constexpr float kWorkpieceGirth = 1464;

const QColor kPinBlue = rgb(0, 0, 255);
const QColor kGreen = rgb(0, 255, 0);

ShapeControl::Style pin(QColor border = kBlack) {
    return {.kind = ShapeControl::Circle,
            .fillStyle = ShapeControl::Solid,
            .fillColor = kPinBlue,
            .borderColor = border};
}
} // namespace

// ------------------------------------------------------------------------ layout table

toggle_form::toggle_form()
    : Form(QStringLiteral("toggle_form"), {.caption = QStringLiteral("toggle"),
                                           .backColor = rgb(255, 192, 192),
                                           .client = {8415, 6735}}) {
    Command1 = button("Command1", {3480, 6000, 1332, 492}, QStringLiteral("結束"), ming(19.5));
    label("Label3", {6720, 5040, 492, 612}, QStringLiteral("倍"),
          {.font = ming(22.5), .backStyle = LabelControl::TransparentBack});
    Label2 = label("Label2", {4920, 5040, 1812, 612}, QString(),
                   {.font = ming(22.5),
                    .borderStyle = LabelControl::SingleBorder,
                    .alignment = LabelControl::Centred});
    label("Label1", {1080, 5160, 3372, 492}, QStringLiteral("施力放大倍數："), {.font = kai(22.5)});
    Shape14 = shape("Shape14", {5640, 3240, 732, 732},
                    {.kind = ShapeControl::Oval,
                     .fillStyle = ShapeControl::Solid,
                     .fillColor = rgb(0, 192, 192)});
    shape("Shape13", {6360, 3120, 1092, 852},
          {.fillStyle = ShapeControl::DownwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    line("Line12", {7440, 3120, 7440, 4440});
    line("Line11", {6360, 3120, 7440, 3120});
    Line10 = line("Line10", {6360, 3120, 6360, 3960});
    shape("Shape12", {1080, 3960, 6252, 492},
          {.fillStyle = ShapeControl::DownwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    shape("Shape11", {600, 1560, 492, 2892},
          {.fillStyle = ShapeControl::DownwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    Line9 = line("Line9", {1080, 3960, 6000, 3960});
    line("Line8", {1080, 1560, 1080, 3960});
    shape("Shape10", {1380, 3600, 372, 372});
    shape("Shape9", {1380, 3420, 372, 372}, {.kind = ShapeControl::Circle});
    shape("Shape8", {1080, 2580, 492, 372});
    shape("Shape7", {1380, 2580, 372, 372}, {.kind = ShapeControl::Circle});
    Shape6 = shape("Shape6", {4800, 3480, 252, 252}, pin());
    Shape5 = shape("Shape5", {4200, 3240, 1452, 732},
                   {.fillStyle = ShapeControl::Solid, .fillColor = rgb(255, 224, 192)});
    shape("Shape4", {1440, 3480, 252, 252}, pin());
    Shape3 = shape("Shape3", {3120, 3180, 252, 252}, pin());
    Shape2 = shape("Shape2", {3120, 2340, 252, 252}, pin());
    shape("Shape1", {1440, 2640, 252, 252}, pin(kPinBlue));
    Line7 = line("Line7", {4920, 2160, 6000, 1920}, {.color = kPinBlue, .width = 20});
    Line6 = line("Line6", {2880, 2400, 3600, 2280}, {.color = kGreen, .width = 20});
    Line5 = line("Line5", {3240, 3300, 4920, 3600}, {.color = rgb(255, 255, 0), .width = 5});
    Line4 = line("Line4", {1560, 3600, 3240, 3300}, {.color = rgb(255, 0, 0), .width = 5});
    Line3 = line("Line3", {3240, 2460, 3240, 3300}, {.color = rgb(255, 128, 0), .width = 5});
    Line2 = line("Line2", {1560, 2760, 4920, 2160}, {.color = kGreen, .width = 5});
    line("Line1", {1560, 2760, 1560, 3600}, {.borderStyle = LineControl::Invisible});

    connect(this, &Form::Load, this, &toggle_form::Form_Load);
    connect(this, &Form::MouseMove, this, &toggle_form::Form_MouseMove);
    bindBackButton(this, Command1);
}

// ---------------------------------------------------------------------- lengths at load

void toggle_form::Form_Load() {
    lever_len = length(Line2);
    rod_len = length(Line3);
    plate_len = length(Line6);
    handle_len = length(Line7);
}

// ------------------------------------------------------------------------- mouse drive

// Only the direction from U to the pointer counts, not its distance.
void toggle_form::Form_MouseMove(int button, int, float x, float y) {
    if (button != 2)
        return;
    const float dx = x - Line2->x1();
    const float dy = y - Line2->y1();
    const double angle = Module1::vector_angle(dx, dy);
    // A pointer on U, level with it or below, to its left, or steeper than the lever may
    // go leaves everything as it was.
    if (!(kSteepestLever < angle && angle < 0))
        return;
    lever_angle = std::min(angle, kFlattestLever);
    lever_dx = lever_len * std::cos(lever_angle);
    lever_dy = lever_len * std::sin(lever_angle);
    placeLinks();
    placePins();
    squeezeWorkpiece();
    showFactor();
}

// ------------------------------------------------------------------------------- solve

// U, D, J and G form a parallelogram, so the lower link GJ is half the lever vector; the
// slider link JS is its mirror image about the level through J, which keeps S at G's
// height.
void toggle_form::placeLinks() {
    Line2->setX2(Line2->x1() + lever_dx);
    Line2->setY2(Line2->y1() + lever_dy);

    // The rod hangs straight down from the lever's midpoint D to the knee J.
    Line3->setX1(Line2->x1() + lever_dx / 2);
    Line3->setY1(Line2->y1() + lever_dy / 2);
    Line3->setX2(Line3->x1());
    Line3->setY2(Line3->y1() + rod_len);

    Line4->setX2(Line4->x1() + lever_dx / 2);
    Line4->setY2(Line4->y1() + lever_dy / 2);

    Line5->setX1(Line4->x2());
    Line5->setY1(Line4->y2());
    Line5->setX2(Line5->x1() + lever_dx / 2);
    Line5->setY2(Line5->y1() - lever_dy / 2);

    // The plate above D and the handle beyond E both lie along the lever.
    const QPointF plateCentre(Line3->x1(), Line3->y1() - kPlateAboveD);
    layAlong(Line6, plateCentre, plate_len, lever_angle);
    Line7->setX1(Line2->x2());
    Line7->setY1(Line2->y2());
    Line7->setX2(Line7->x1() + handle_len * std::cos(lever_angle));
    Line7->setY2(Line7->y1() + handle_len * std::sin(lever_angle));
}

void toggle_form::placePins() {
    centreOn(Shape2, Line3->p1());
    centreOn(Shape3, Line3->p2());
    centreOn(Shape5, Line5->p2());
    centreOn(Shape6, Line5->p2());
}

// The workpiece fills the gap from the slider block's right face to the fixed block's face
// and rests on the floor; the narrower the gap, the taller it stands.
void toggle_form::squeezeWorkpiece() {
    Shape14->setLeft(Shape5->left() + Shape5->width());
    Shape14->setWidth(Line10->x1() - Shape14->left());
    Shape14->setHeight(kWorkpieceGirth - Shape14->width());
    Shape14->setTop(Line9->y1() - Shape14->height());
}

// The press multiplies the hand's force by 1 / tan of the lever's angle below the level;
// shown cut (not rounded) to hundredths.
void toggle_form::showFactor() {
    const double factor = 1 / std::tan(-lever_angle);
    const double hundredths = std::floor(100 * factor);
    Label2->setCaption(numberText(hundredths / 100));
}

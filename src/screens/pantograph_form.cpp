#include "screens/pantograph_form.h"

#include "framework/linkage.h"
#include "framework/module1.h"
#include "framework/screen_buttons.h"

#include <cmath>

using namespace framework;
using Module1::pi;

namespace {
// The bars reach from |oa - ap| to oa + ap from O, but near either end the angle at A
// closes up and a small move of the pointer swings the whole linkage. Positions whose
// angle at A lies within 8 degrees of 0 or of 180 are refused.
constexpr double kMostCosineAtA = 0.99;
// Pin C's plate sits this far beyond C, going on from B through C.
constexpr double kPlateBeyondC = 100;
const QColor kPinBlue = rgb(0, 0, 255);
const QColor kOrange = rgb(255, 128, 0);
} // namespace

// ------------------------------------------------------------------------ layout table

pantograph_form::pantograph_form()
    : Form(QStringLiteral("pantograph_form"), {.caption = QStringLiteral("pantograph"),
                                               .backColor = rgb(255, 192, 192),
                                               .client = {8280, 6795},
                                               .autoRedraw = true,
                                               .drawWidth = 3}) {
    Command2 = button("Command2", {4200, 5400, 1332, 492}, QStringLiteral("結束"), ming(19.5));
    Command1 = button("Command1", {2280, 5400, 1332, 492}, QStringLiteral("清除"), ming(19.5));
    shape("Shape9", {1530, 3720, 852, 492},
          {.fillStyle = ShapeControl::UpwardDiagonal, .borderStyle = ShapeControl::NoBorder});
    shape("Shape8", {1740, 3240, 372, 492});
    Shape7 = shape(
        "Shape7", {4800, 2400, 252, 252},
        {.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid, .fillColor = kPinBlue});
    Line6 = line("Line6", {4560, 2280, 5280, 2560}, {.color = kOrange, .width = 20});
    // The two cursor pictures at their own 32 x 32 size, tips at their top-left corners.
    Image2 = image("Image2", {4440, 3240, 480, 480}, QStringLiteral(":/pencil.png"), false);
    Image1 = image("Image1", {7680, 3720, 480, 480}, QStringLiteral(":/stylus.png"), false);
    shape("Shape6", {1680, 3065, 492, 372}, {.kind = ShapeControl::Circle});
    Shape5 = shape(
        "Shape5", {3600, 4080, 252, 252},
        {.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid, .fillColor = kPinBlue});
    Shape2 = shape(
        "Shape2", {3000, 1680, 252, 252},
        {.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid, .fillColor = kPinBlue});
    shape("Shape1", {1800, 3120, 252, 252},
          {.kind = ShapeControl::Circle, .fillStyle = ShapeControl::Solid, .fillColor = kPinBlue});
    Line5 = line("Line5", {3720, 4200, 1920, 3240}, {.color = rgb(0, 255, 255), .width = 5});
    Line4 = line("Line4", {3720, 4200, 4920, 2520}, {.color = rgb(255, 255, 0), .width = 5});
    Line3 = line("Line3", {3120, 1800, 7680, 3720}, {.color = kOrange, .width = 5});
    Line2 = line("Line2", {1920, 3240, 3120, 1800}, {.color = rgb(0, 255, 0), .width = 5});
    line("Line1", {1440, 3720, 2400, 3720});

    connect(this, &Form::Load, this, &pantograph_form::Form_Load);
    connect(this, &Form::MouseDown, this, &pantograph_form::Form_MouseDown);
    connect(this, &Form::MouseMove, this, &pantograph_form::Form_MouseMove);
    connect(Command1, &CommandButton::Click, this, &pantograph_form::Command1_Click);
    bindBackButton(this, Command2);
}

// ---------------------------------------------------------------------- lengths at load

// BC is given the length of OA, not its own laid-out length: only then is OACB a true
// parallelogram, and the pen point on the line from O to P.
void pantograph_form::Form_Load() {
    oa_len = length(Line2);
    ap_len = length(Line3);
    ob_len = length(Line5);
    plate_len = length(Line6);
    bc_len = oa_len;
    // Q divides BC as C divides AP: QB / CB = OB / AP, so Q = O + (ob / ap) (P - O).
    pen_dist = ob_len * (oa_len / ap_len);
}

// ------------------------------------------------------------------------ mouse events

// A press of any button marks the pointer.
void pantograph_form::Form_MouseDown(int, int, float x, float y) {
    plotPoint({x, y});
}

void pantograph_form::Form_MouseMove(int button, int, float x, float y) {
    if (button != 2)
        return;
    // Out of reach: the linkage and both pictures keep their last place, and no dot.
    if (!solveAngles(x, y))
        return;
    placeLinkage();
    placePenAndTracer(x, y);
}

void pantograph_form::Command1_Click() {
    clearTrace();
}

// ------------------------------------------------------------------------------- solve

// The triangle O, A, M with M the pointer: OA and AP are known, OM is the reach. The law of
// cosines gives the angles at A and at O; A lies on the side of O->M reached by turning
// counter-clockwise on screen, as it does in the layout. False when M is out of reach.
bool pantograph_form::solveAngles(float x, float y) {
    reach_dx = x - Line2->x1();
    reach_dy = y - Line2->y1();
    reach = std::sqrt(double(reach_dx) * reach_dx + double(reach_dy) * reach_dy);
    reach_angle = Module1::vector_angle(reach_dx, reach_dy);
    const double cosA = (oa_len * oa_len + ap_len * ap_len - reach * reach) / (2 * oa_len * ap_len);
    // Checked before anything else: within it the reach is at least 3103 twips, so the
    // cosine at O below never divides by zero.
    if (!(std::fabs(cosA) < kMostCosineAtA))
        return false;
    const double cosO = (reach * reach + oa_len * oa_len - ap_len * ap_len) / (2 * reach * oa_len);
    const double alpha = Module1::arc_cos(cosO); // at O, between OA and OM
    const double beta = Module1::arc_cos(cosA);  // at A, between AO and AM
    theta_oa = reach_angle - alpha;
    theta_ap = theta_oa + pi - beta;
    return true;
}

// Each bar starts where the one before it was just stored: A from O, P and B from A and O
// along the long bar's direction, C from B parallel to OA.
void pantograph_form::placeLinkage() {
    const double cosOA = std::cos(theta_oa), sinOA = std::sin(theta_oa);
    const double cosAP = std::cos(theta_ap), sinAP = std::sin(theta_ap);

    Line2->setX2(Line2->x1() + oa_len * cosOA);
    Line2->setY2(Line2->y1() + oa_len * sinOA);
    centreOn(Shape2, Line2->p2());

    Line3->setX1(Line2->x2());
    Line3->setY1(Line2->y2());
    Line3->setX2(Line3->x1() + ap_len * cosAP);
    Line3->setY2(Line3->y1() + ap_len * sinAP);

    // The layout stores OB from B to O; from here on it runs from O to B.
    Line5->setX1(Line2->x1());
    Line5->setY1(Line2->y1());
    Line5->setX2(Line5->x1() + ob_len * cosAP);
    Line5->setY2(Line5->y1() + ob_len * sinAP);
    centreOn(Shape5, Line5->p2());

    Line4->setX1(Line5->x2());
    Line4->setY1(Line5->y2());
    Line4->setX2(Line4->x1() + bc_len * cosOA);
    Line4->setY2(Line4->y1() + bc_len * sinOA);

    // The plate lies across the long bar from B, parallel to it.
    const QPointF plateCentre = Line4->p1() + (bc_len + kPlateBeyondC) * QPointF(cosOA, sinOA);
    centreOn(Shape7, Line4->p2());
    layAlong(Line6, plateCentre, plate_len, theta_ap);
}

// The stylus' tip at the pointer and the pencil's at the pen point, each leaving a dot.
void pantograph_form::placePenAndTracer(float x, float y) {
    pen_x = Line4->x1() + pen_dist * std::cos(theta_oa);
    pen_y = Line4->y1() + pen_dist * std::sin(theta_oa);
    Image1->moveTo({x, y});
    plotPoint({x, y});
    Image2->moveTo({pen_x, pen_y});
    plotPoint({pen_x, pen_y});
}

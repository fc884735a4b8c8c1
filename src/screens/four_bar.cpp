#include "screens/four_bar.h"

#include "framework/linkage.h"
#include "framework/module1.h"

#include <cmath>

using namespace framework;
using Module1::pi;

namespace screens {

namespace {

// Where the pin figures stand: their top-left corner this far above and left of the joint.
constexpr double kPinOffset = 125;

double lengthOf(float dx, float dy) {
    return std::sqrt(double(dx) * dx + double(dy) * dy);
}

} // namespace

void FourBar::measure(const LineControl *Line2, const LineControl *Line3,
                      const LineControl *Line4) {
    measure_extents(Line2, Line3, Line4);
    ground_len = lengthOf(ground_dx, ground_dy);
    crank_len = lengthOf(crank_dx, crank_dy);
    coupler_len = lengthOf(coupler_dx, coupler_dy);
    follower_len = lengthOf(follower_dx, follower_dy);
}

void FourBar::measure_extents(const LineControl *Line2, const LineControl *Line3,
                              const LineControl *Line4) {
    ground_dx = Line4->x2() - Line2->x1();
    ground_dy = Line4->y2() - Line2->y1();
    crank_dx = Line2->x2() - Line2->x1();
    crank_dy = Line2->y2() - Line2->y1();
    coupler_dx = Line3->x2() - Line3->x1();
    coupler_dy = Line3->y2() - Line3->y1();
    follower_dx = Line4->x2() - Line4->x1();
    follower_dy = Line4->y2() - Line4->y1();
}

double FourBar::crank_direction() const {
    return Module1::vector_angle(crank_dx, crank_dy);
}

void FourBar::solve(double crank_angle, LineControl *Line2, LineControl *Line3, LineControl *Line4,
                    ShapeControl *Shape1, ShapeControl *Shape2, bool obtuse_branch) {
    // The crank pin, and the coupler's end on it.
    Line2->setX2(Line2->x1() + crank_len * std::cos(crank_angle));
    Line2->setY2(Line2->y1() + crank_len * std::sin(crank_angle));
    Line3->setX1(Line2->x2());
    Line3->setY1(Line2->y2());
    offsetFrom(Shape1, Line2->p2(), kPinOffset);

    // The diagonal by the law of cosines in the ground's triangle. The ground is taken as
    // pointing from the crank pivot along +x, so the crank angle itself is the angle at the
    // crank pivot.
    diag_len = static_cast<float>(std::sqrt(crank_len * crank_len + ground_len * ground_len -
                                            2 * ground_len * crank_len * std::cos(crank_angle)));
    diag_ground_angle = diagonal_ground_angle(crank_angle, Line2, Line4, obtuse_branch);

    // The follower's angle off the diagonal by the law of cosines in the coupler's triangle;
    // adding it (never subtracting) keeps the assembly of the layout, the follower pin on the
    // clockwise side of the diagonal seen from the follower pivot.
    const double diag = diag_len;
    const double k = (follower_len * follower_len + diag * diag - coupler_len * coupler_len) /
                     (follower_len * (2 * diag));
    diag_follower_angle = static_cast<float>(Module1::arc_cos(k));
    follower_angle = diag_follower_angle + (diag_ground_angle + (-pi));

    // The follower pin, and the coupler's other end on it.
    Line4->setX1(Line4->x2() + follower_len * std::cos(follower_angle));
    Line4->setY1(Line4->y2() + follower_len * std::sin(follower_angle));
    Line3->setX2(Line4->x1());
    Line3->setY2(Line4->y1());
    offsetFrom(Shape2, Line3->p2(), kPinOffset);
}

// The angle at the follower pivot between the ground and the diagonal, by the law of sines,
// returned negated. The arcsine alone gives an acute angle, right while the crank pin lies
// left of the follower pivot. A crank that swings past the pivot needs the obtuse angle there;
// the two agree where the pin is straight above or below the pivot (the sine is +-1), so the
// follower passes from one to the other without a jump.
double FourBar::diagonal_ground_angle(double crank_angle, const LineControl *Line2,
                                      const LineControl *Line4, bool obtuse_branch) const {
    const double s = std::sin(crank_angle) * (crank_len / diag_len);
    double beta = Module1::arc_sin(s);
    if (obtuse_branch && Line2->x2() > Line4->x2())
        beta = pi - beta;
    return -1 * beta;
}

} // namespace screens

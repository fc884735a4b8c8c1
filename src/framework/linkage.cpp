/*
 * Moves bars and figures only through their public setters, so each placement is an ordinary
 * property write; bars keep the result in single precision.
 */
#include "framework/linkage.h"

#include <cmath>

namespace framework {

double length(const LineControl *bar) {
    const float dx = bar->x2() - bar->x1();
    const float dy = bar->y2() - bar->y1();
    // The float differences are widened before squaring, so the sum is formed in double.
    return std::sqrt(double(dx) * dx + double(dy) * dy);
}

void centreOn(ShapeControl *figure, QPointF point) {
    figure->setLeft(point.x() - figure->width() / 2.0);
    figure->setTop(point.y() - figure->height() / 2.0);
}

void offsetFrom(ShapeControl *figure, QPointF point, double offset) {
    figure->setLeft(point.x() - offset);
    figure->setTop(point.y() - offset);
}

void layAlong(LineControl *bar, QPointF centre, double barLength, double angle) {
    const double hx = barLength * std::cos(angle) / 2;
    const double hy = barLength * std::sin(angle) / 2;
    bar->setX1(centre.x() - hx);
    bar->setY1(centre.y() - hy);
    bar->setX2(centre.x() + hx);
    bar->setY2(centre.y() + hy);
}

QPointF swingAbout(LineControl *bar, double barLength, double angle) {
    const QPointF arm(barLength * std::cos(angle), barLength * std::sin(angle));
    // The second end is measured from the first end as stored, so move the first end before
    // swinging.
    bar->setX2(bar->x1() + arm.x());
    bar->setY2(bar->y1() + arm.y());
    return arm;
}

} // namespace framework

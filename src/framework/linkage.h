// Placing the parts of a linkage: what several screens do to their bars and figures.
#pragma once

#include "framework/items.h"

#include <QPointF>

namespace framework {

// The bar's extent, X2 - X1 and Y2 - Y1, taken in single precision.
inline QPointF extent(const LineControl *bar) {
    return {bar->x2() - bar->x1(), bar->y2() - bar->y1()};
}

// The bar's length, from its single-precision extent, in double precision.
double length(const LineControl *bar);

// Centres a figure on a point by its own size: Left = x - Width / 2, Top = y - Height / 2.
void centreOn(ShapeControl *figure, QPointF point);

// Places a figure with its top-left corner a fixed offset above and left of a point, as the
// pins whose offset the layout gives rather than half their size.
void offsetFrom(ShapeControl *figure, QPointF point, double offset);

// Lays a bar of the given length along a direction, centred on a point: a sliding block on
// its lever, a plate parallel to its bar.
void layAlong(LineControl *bar, QPointF centre, double barLength, double angle);

// Swings a bar about its first end: the second end goes to the first end plus
// (barLength cos angle, barLength sin angle), as a crank or a lever turns about its fixed
// centre. Returns those components in double precision, as the screens keep them.
QPointF swingAbout(LineControl *bar, double barLength, double angle);

} // namespace framework

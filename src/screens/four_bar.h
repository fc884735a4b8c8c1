// The four-bar linkage that the crank-rocker and drag-link screens animate. Three bars stand
// for three links: the crank (Line2) from its fixed pivot (X1, Y1) to the crank pin (X2, Y2),
// the coupler (Line3) from the crank pin to the follower pin, and the follower (Line4) from
// the follower pin (X1, Y1) to its fixed pivot (X2, Y2). The fourth link, the ground between
// the two pivots, is drawn by no bar. On the crank-rocker screen the follower is the rocker.
//
// The position is solved in the follower pivot's triangle: the diagonal from the crank pin to
// the follower pivot, its angle with the ground by the law of sines and its angle with the
// follower by the law of cosines. The joints live in the bars themselves: every step writes a
// joint in single precision and reads it back for the steps after it.
#pragma once

#include "framework/items.h"

namespace screens {

class FourBar {
public:
    // The extents and lengths of the links, from the bars' end points as they stand.
    void measure(const framework::LineControl *Line2, const framework::LineControl *Line3,
                 const framework::LineControl *Line4);
    // The extents alone, the lengths kept: where the links stand now, without taking on the
    // small errors of the solve that put them there.
    void measure_extents(const framework::LineControl *Line2, const framework::LineControl *Line3,
                         const framework::LineControl *Line4);

    // The crank's direction as it was measured.
    double crank_direction() const;

    // Points the crank at crank_angle and solves the follower, moving the crank pin (Shape1)
    // and the follower pin (Shape2) with their bars. With obtuse_branch the solve lets the
    // crank pin pass to the right of the follower pivot, as a double crank needs.
    void solve(double crank_angle, framework::LineControl *Line2, framework::LineControl *Line3,
               framework::LineControl *Line4, framework::ShapeControl *Shape1,
               framework::ShapeControl *Shape2, bool obtuse_branch);

private:
    double diagonal_ground_angle(double crank_angle, const framework::LineControl *Line2,
                                 const framework::LineControl *Line4, bool obtuse_branch) const;

    double ground_len = 0;
    double crank_len = 0;
    double coupler_len = 0;
    double follower_len = 0;
    float diag_len = 0; // crank pin to follower pivot
    double follower_angle = 0;
    // The angle at the follower pivot between the ground and the diagonal, kept negated so
    // that diag_ground_angle - pi is the direction from the follower pivot to the crank pin.
    double diag_ground_angle = 0;
    float diag_follower_angle = 0; // at the follower pivot, from the diagonal to the follower
    float ground_dx = 0, ground_dy = 0;
    float crank_dx = 0, crank_dy = 0;
    float coupler_dx = 0, coupler_dy = 0;
    float follower_dx = 0, follower_dy = 0;
};

} // namespace screens

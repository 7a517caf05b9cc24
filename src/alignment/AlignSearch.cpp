/*
 * Refines four alignment parameters by coordinate search. Each round tests size, shift y, shift x
 * and rotation one step to either side with AlignCost, moves to the cheaper side when that side
 * beats the centre, and otherwise shrinks that step. The values change in place, so pass 2
 * continues from where pass 1 stopped.
 */
#include <cmath>

#include "alignment/AlignSearch.h"
#include "alignment/AlignState.h"

namespace qx {

void AlignSearch(const GreyBuffer& a, const GreyBuffer& b, int pass, std::uint8_t flags, double& dx, double& dy,
                 double& scale, double& rot) {
  const double D = std::sqrt((0.9 * a.w) * (0.9 * a.w) + (0.9 * a.h) * (0.9 * a.h));
  // A zero or NaN diagonal leaves all four values unchanged.
  if (!(D > 0.0)) return;
  const bool doSize = flags & kAlignSize;
  const bool doRotation = flags & kAlignRotation;
  // Without rotation correction the cost ignores whatever angle the state carries.
  auto cost = [&](double r, double s, double x, double y) {
    return AlignCost(a, b, pass, doRotation ? r : 0.0, s, x, y);
  };

  double ss = (8 >> pass) / D;  // size step: (8 shr pass) pixels of the 90 % diagonal
  // Pass 1 starts with shift steps of 6 and a size step of 4 / D; pass 2 starts with 3 and 2 / D.
  double sy = 6 / pass;         // shift steps in level pixels (integer division)
  double sx = sy;
  double sr = 0.55;             // rotation step in degrees

  // A tie between the two sides goes to +.
  auto direction = [](std::int32_t minus, std::int32_t plus) { return minus < plus ? -1.0 : 1.0; };

  int k = 1, q = 0;
  // At most six rounds run. q counts the rounds since the last move, so two rounds without a move
  // end the search after a move, and three do from the start.
  while (k < 7 && q < 3) {
    if (doSize) {
      const std::int32_t c0 = cost(rot, scale, dx, dy);
      const std::int32_t cm = cost(rot, scale - ss, dx, dy);
      const std::int32_t cp = cost(rot, scale + ss, dx, dy);
      if (cm < c0 || cp < c0) {
        scale += direction(cm, cp) * ss;
        q = 0;
      } else if (ss * D > 1.0) {
        // The size step stops shrinking at one pixel of D and the shift steps stop at 1.2; the
        // rotation step has no floor.
        ss *= 0.6;
      }
    }
    {
      const std::int32_t c0 = cost(rot, scale, dx, dy);
      const std::int32_t cm = cost(rot, scale, dx, dy - sy);
      const std::int32_t cp = cost(rot, scale, dx, dy + sy);
      if (cm < c0 || cp < c0) {
        dy += direction(cm, cp) * sy;
        q = 0;
      } else if (sy > 1.2) {
        sy *= 0.6;
      }
    }
    {
      const std::int32_t c0 = cost(rot, scale, dx, dy);
      const std::int32_t cm = cost(rot, scale, dx - sx, dy);
      const std::int32_t cp = cost(rot, scale, dx + sx, dy);
      if (cm < c0 || cp < c0) {
        dx += direction(cm, cp) * sx;
        q = 0;
      } else if (sx > 1.2) {
        sx *= 0.6;
      }
    }
    if (doRotation) {
      const std::int32_t c0 = cost(rot, scale, dx, dy);
      const std::int32_t cm = cost(rot - sr, scale, dx, dy);
      const std::int32_t cp = cost(rot + sr, scale, dx, dy);
      if (cm < c0 || cp < c0) {
        // A move covers only 0.67 of the tested rotation step.
        rot += direction(cm, cp) * 0.67 * sr;
        q = 0;
      } else {
        sr *= 0.6;
      }
    }
    ++k;
    ++q;
  }
}

}  // namespace qx

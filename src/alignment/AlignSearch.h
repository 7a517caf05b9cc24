// The direct search of the alignment: the sample-grid cost of one candidate and one search pass.
#pragma once
#include <cstdint>

#include "alignment/GreyBuf.h"

namespace qx {

// Sum of |A(x, y) - B(x', y')| over a fixed staggered grid of about 1200 + 500 * pass sample
// points in the central 80 % of the reference A, where (x', y') is the sample moved by (dx, dy),
// shrunk by 1 - scale about A's centre and rotated by rot degrees. Points that fall outside B are
// skipped. Saturated at 2 147 483 647. rot = 0 uses the rotation-free form (the same points).
std::int32_t AlignCost(const GreyBuffer& a, const GreyBuffer& b, int pass, double rot, double scale, double dx,
                       double dy);

// One pass (1 or 2) of the coordinate search: size (flags bit 0), shift y, shift x, rotation
// (flags bit 1), each tried one step to either side, with steps that shrink when neither side is
// better. The four parameters are improved in place.
void AlignSearch(const GreyBuffer& a, const GreyBuffer& b, int pass, std::uint8_t flags, double& dx, double& dy,
                 double& scale, double& rot);

}  // namespace qx

// The stereo layouts of the 3D views generator, as pure functions on the two eye views (both
// W x H): anaglyph, side by side, three panels, over/under and the combined four-view panel.
#pragma once
#include <array>
#include <vector>

#include "app/Session.h"
#include "imaging/Picture.h"

namespace qx {

// One anaglyph table: for the output red, green and blue (rows), the coefficients in thousandths
// of the left view's red, green, blue and the right view's red, green, blue.
using AnaglyphMatrix = std::array<std::array<int, 6>, 3>;
const AnaglyphMatrix& anaglyphMatrix(AnaglyphMode mode);

// output = (k1 Lr + k2 Lg + k3 Lb + k4 Rr + k5 Rg + k6 Rb) div 1000, truncated toward zero, then
// limited to 0..255, for each pixel and output channel. The views must be of one size.
Picture composeAnaglyph(const Picture& left, const Picture& right, AnaglyphMode mode);

// The views next to each other, in the given order: [RL] = {R, L} (2W x H), [RLR] = {R, L, R}.
Picture composeSideBySide(const std::vector<const Picture*>& views);

// Over/under, W x H: a copy of `lower`; rows 0, 2, 4 ... below H - 1 of `top` fill rows 0, 1, 2 ...,
// the same rows of `lower` fill rows H div 2, H div 2 + 1 ... With odd H the last row stays the
// lower view's last row.
Picture composeOverUnder(const Picture& top, const Picture& lower);

// The combined panel R-L + L-R, W x H: each view reduced with ResizeBitmap to round(W/2) x
// round(H/2), R at (0, 0), L at (W div 2, 0), L at (0, H div 2), R at (W div 2, H div 2), in that
// order; what no quadrant covers (odd sizes) is black.
Picture composeCombinedPanel(const Picture& right, const Picture& left);

}  // namespace qx

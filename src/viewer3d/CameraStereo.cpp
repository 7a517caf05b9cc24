/*
 * Derives the yaw offsets of the two eyes for the anaglyph and interlaced stereo modes, the parity
 * of the interlaced rows and the even viewport size used while capturing.
 */
#include "viewer3d/CameraStereo.h"

#include <algorithm>
#include <cmath>

#include "viewer3d/CameraFields.h"

namespace qx {

double stereoAngleFromText(std::string_view text) { return readAngleField(text, 3); }

EyeOffsets anaglyphOffsets(double angle, bool swapEyes) {
  const double a = swapEyes ? -angle : angle;
  // Example: angle 3 gives {1.5, -1.5}; swapping the eyes flips both signs.
  return {a / 2, -a / 2};
}

EyeOffsets interlacedOffsets(double angle, bool swapEyes) {
  const double s = swapEyes ? 1 : -1;
  // The signs run opposite to anaglyphOffsets: angle 3 without swapping gives {-1.5, 1.5}.
  return {s * angle / 2, -s * angle / 2};
}

int interlaceParity(int areaTopScreenY, int areaHeight) {
  const long long v = static_cast<long long>(areaTopScreenY) + areaHeight - 1;
  // Adding 2 before the second modulo keeps the result 0 or 1 for negative positions: -3 % 2 is
  // -1, which becomes 1.
  return static_cast<int>(((v % 2) + 2) % 2);
}

bool stippleRowSet(int parity, int row) { return (parity + row) % 2 == 0; }

ViewportSize captureViewport(int areaWidth, int areaHeight, double captureScale) {
  auto side = [&](int s) {
    // Example: 1001 at scale 1.5 is 1501.5, floored to 1501 and made even as 1500; sides never
    // fall below 2.
    const long long scaled = static_cast<long long>(std::floor(s * captureScale));
    return static_cast<int>(std::max(2LL, scaled - (scaled % 2)));
  };
  return {side(areaWidth), side(areaHeight)};
}

}  // namespace qx

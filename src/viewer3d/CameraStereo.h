// The numbers behind the 3D window's stereo modes and frame capture: the eye offsets of the two
// passes, the row parity of the line-interlaced mask, and the viewport of a captured frame.
#pragma once
#include <string_view>

namespace qx {

// The stereo angle field; 3 degrees when it does not read as a number.
double stereoAngleFromText(std::string_view text);

// The yaw offsets (degrees) of the two passes of a stereo frame.
struct EyeOffsets {
  double first = 0, second = 0;
};
// Anaglyph: the first pass draws red only at A / 2, the second green and blue at -A / 2; "Swap L/R"
// negates A.
EyeOffsets anaglyphOffsets(double angle, bool swapEyes);
// Line-interlaced: the first pass draws the rows marked in the stencil at s A / 2, the second the
// others at -s A / 2; s = +1 with "Swap L/R", else -1.
EyeOffsets interlacedOffsets(double angle, bool swapEyes);

// The parity that picks the marked screen rows: (screen y of the area's top + its height - 1) mod 2,
// 0 or 1 also where the area starts above the screen's origin (negative y on a second monitor).
int interlaceParity(int areaTopScreenY, int areaHeight);
// Row r of the 32 x 32 polygon stipple is all set when (parity + r) is even.
bool stippleRowSet(int parity, int row);

struct ViewportSize {
  int width = 0, height = 0;
};
// The viewport of a captured frame: the area's size times the capture factor, rounded down to even
// numbers, at least 2.
ViewportSize captureViewport(int areaWidth, int areaHeight, double captureScale);

}  // namespace qx

// The stacking background shown where the stack has no reliable depth.
#pragma once
#include <array>
#include <cstdint>

#include "imaging/Picture.h"

namespace qx {

// BackgroundMode: 0 darkest, 1 brightest, 2 mean, 3 (darkest + brightest) / 2, 4 last image, 5 colour.
struct BackgroundSources {
  const Picture* darkest = nullptr;    // DarkestImage (modes 0, 3)
  const Picture* brightest = nullptr;  // BrightestImage (modes 1, 3)
  const Picture* mean = nullptr;       // the finished mean picture (mode 2)
  const Picture* lastImage = nullptr;  // the last marked entry, loaded by the caller (mode 4)
  std::array<std::uint8_t, 3> colour{0, 0, 0};  // blue, green, red of the target colour (mode 5)
};

// Builds BackgroundImage for a stack of stackWidth x stackHeight: mode 5 a picture of the stack size
// in the colour; 4 the last image; 3 each byte (darkest + brightest + 1) shr 1; 2 the mean; 1 the
// brightest; 0 the darkest. A background narrower than the stack (or shorter, which would leave
// rows without background) is resized to the stack size with ResizeBitmap. A missing source for
// the mode throws std::invalid_argument.
Picture BuildBackground(int backgroundMode, const BackgroundSources& sources, int stackWidth, int stackHeight);

}  // namespace qx

// The stacking background shown where the stack has no reliable depth.
#pragma once
#include <array>
#include <cstdint>

#include "imaging/Picture.h"
#include "stacking/StackParameters.h"

namespace qx {

// The pictures a background can be made of; each mode needs only its own.
struct BackgroundSources {
  const Picture* darkest = nullptr;    // DarkestImage (Darkest, DarkBright)
  const Picture* brightest = nullptr;  // BrightestImage (Brightest, DarkBright)
  const Picture* mean = nullptr;       // the finished mean picture (Mean)
  const Picture* lastImage = nullptr;  // the last marked entry, loaded by the caller (LastImage)
  std::array<std::uint8_t, 3> colour{0, 0, 0};  // blue, green, red of the target colour (Colour)
};

// Builds BackgroundImage for a stack of stackWidth x stackHeight: Colour a picture of the stack
// size in the colour; LastImage the last image; DarkBright each byte (darkest + brightest + 1) shr 1;
// Mean the mean; Brightest the brightest; Darkest the darkest. A background narrower than the stack
// (or shorter, which would leave rows without background) is resized to the stack size with
// ResizeBitmap. A missing source for the mode throws std::invalid_argument.
Picture BuildBackground(BackgroundMode mode, const BackgroundSources& sources, int stackWidth, int stackHeight);

}  // namespace qx

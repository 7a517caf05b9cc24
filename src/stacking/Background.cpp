/*
 * Builds the background picture for a stack, either by filling a stack-sized picture with the
 * target colour or by taking or averaging the supplied source pictures by mode. It then enlarges
 * the background when it is smaller than the stack. A missing or empty source for the chosen mode
 * throws through need.
 */
#include "stacking/Background.h"

#include <stdexcept>

#include "imaging/pixel/Resample.h"

namespace qx {

namespace {
// Returns the source or throws an error naming it; an empty picture counts as missing, so no mode
// copies an empty background.
const Picture& need(const Picture* p, const char* what) {
  if (!p || p->empty()) throw std::invalid_argument(std::string("BuildBackground: no ") + what + " picture");
  return *p;
}
}  // namespace

Picture BuildBackground(BackgroundMode mode, const BackgroundSources& sources, int stackWidth, int stackHeight) {
  Picture bg;
  switch (mode) {
    case BackgroundMode::Colour:
      bg.reset(stackWidth, stackHeight);
      bg.fill(sources.colour[0], sources.colour[1], sources.colour[2]);
      break;
    case BackgroundMode::LastImage: bg = need(sources.lastImage, "last image"); break;
    case BackgroundMode::DarkBright: {
      bg = need(sources.darkest, "darkest");
      const Picture& hi = need(sources.brightest, "brightest");
      if (hi.width() != bg.width() || hi.height() != bg.height())
        throw std::invalid_argument("BuildBackground: darkest and brightest pictures differ in size");
      for (int y = 0; y < bg.height(); ++y) {
        std::uint8_t* p = bg.row(y);
        const std::uint8_t* q = hi.row(y);
        // Rounded mean of the two bytes over all three channels: darkest 10 and brightest 13 give
        // (10 + 13 + 1) >> 1 = 12.
        for (int k = 0; k < 3 * bg.width(); ++k) p[k] = static_cast<std::uint8_t>((p[k] + q[k] + 1) >> 1);
      }
      break;
    }
    case BackgroundMode::Mean: bg = need(sources.mean, "mean"); break;
    case BackgroundMode::Brightest: bg = need(sources.brightest, "brightest"); break;
    case BackgroundMode::Darkest: bg = need(sources.darkest, "darkest"); break;
  }
  // Only a smaller background is resized; a larger one keeps its own size, so the returned picture
  // can exceed the stack.
  if (bg.width() < stackWidth || bg.height() < stackHeight) ResizeBitmap(bg, bg, stackWidth, stackHeight);
  return bg;
}

}  // namespace qx

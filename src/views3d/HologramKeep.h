// Which pixels of a hologram layer are kept: those where the layer is at least as sharp as the
// layer handled just before it and sharper than the one handled just after it, so that a pixel
// with equal scores in two neighbouring layers goes to the later-visited one only.
#pragma once
#include <cstdint>

#include "imaging/Picture.h"

namespace qx {

// A layer of the sliding window as the keeping step sees it. The first layer's previous and the
// last layer's next neighbour are the background picture with all-zero scores.
struct WindowLayer {
  const Picture* picture = nullptr;
  const Grey8* scores = nullptr;
};

// Calls kept(x, y, blended, own) for every pixel of `current` at x in 2 radius .. W - 2 radius - 1
// and y in 2 radius .. H - 2 radius - 1 whose score c satisfies c >= minScore, c >= the previous
// score and c > the next score, rows from the top, columns from the left. blended: blue, green,
// red of (previous + 4 x current + next + 3) div 6; own: the current layer's pixel.
template <class Kept>
void keepPixels(const WindowLayer& previous, const WindowLayer& current, const WindowLayer& next, int minScore,
                int radius, Kept&& kept) {
  const int w = current.picture->width();
  const int h = current.picture->height();
  const int margin = 2 * radius;
  for (int y = margin; y < h - margin; ++y) {
    const std::uint8_t* c = current.scores->row(y);
    const std::uint8_t* before = previous.scores->row(y);
    const std::uint8_t* after = next.scores->row(y);
    const std::uint8_t* pc = current.picture->row(y);
    const std::uint8_t* pb = previous.picture->row(y);
    const std::uint8_t* pa = next.picture->row(y);
    for (int x = margin; x < w - margin; ++x) {
      const int score = c[x];
      if (score < minScore || score < before[x] || score <= after[x]) continue;
      const int i = 3 * x;
      std::uint8_t blended[3];
      for (int ch = 0; ch < 3; ++ch)
        blended[ch] = static_cast<std::uint8_t>((pb[i + ch] + 4 * pc[i + ch] + pa[i + ch] + 3) / 6);
      kept(x, y, blended, pc + i);
    }
  }
}

}  // namespace qx

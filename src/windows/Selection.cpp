// The image window's selection rectangle: crop ratios, ordering, clipping and copying its pixels.
#include "windows/Selection.h"

#include <algorithm>
#include <cstring>

#include "imaging/Arith.h"

namespace qx {

// dy is widened to long long so that y1 − y0 cannot overflow; the corner is narrowed back to int.
// The code divides before it multiplies, so a width is always a multiple of m. For 16:9 with dy =
// 7, 7 / 9 = 0 and x1 stays at x0, so exists() is false until 9 rows are dragged. For 3:2 with dy
// = 7, 7 / 2 × 3 = 9.
int ratioCorner(CropRatio ratio, int x, int x0, int y0, int y1) {
  const long long dy = static_cast<long long>(y1) - y0;
  switch (ratio) {
    case CropRatio::Square: return static_cast<int>(x0 + dy);
    case CropRatio::R3x2: return static_cast<int>(x0 + dy / 2 * 3);
    case CropRatio::R4x3: return static_cast<int>(x0 + dy / 3 * 4);
    case CropRatio::R16x9: return static_cast<int>(x0 + dy / 9 * 16);
    case CropRatio::Manual: break;
  }
  return x;
}

void Selection::drag(int x, int y, CropRatio ratio) {
  y1 = y;
  x1 = ratioCorner(ratio, x, x0, y0, y1);
}

// The corners are clipped after they are ordered, which can leave an empty rectangle. With x0 =
// −20 and x1 = −5, both edges clamp to 0.
PixelRect normalisedRect(const Selection& s, int pictureW, int pictureH) {
  PixelRect r{std::min(s.x0, s.x1), std::min(s.y0, s.y1), std::max(s.x0, s.x1), std::max(s.y0, s.y1)};
  r.left = std::clamp(r.left, 0, pictureW);
  r.right = std::clamp(r.right, 0, pictureW);
  r.top = std::clamp(r.top, 0, pictureH);
  r.bottom = std::clamp(r.bottom, 0, pictureH);
  return r;
}

// The rectangle is clipped again here because it can come from any caller. Each output row is one
// memcpy of width × 3 bytes, starting at the clipped left pixel of source row top + y.
Picture cropPicture(const Picture& picture, const PixelRect& rect) {
  PixelRect r = rect;
  r.left = std::clamp(r.left, 0, picture.width());
  r.right = std::clamp(r.right, 0, picture.width());
  r.top = std::clamp(r.top, 0, picture.height());
  r.bottom = std::clamp(r.bottom, 0, picture.height());
  if (r.empty()) return {};
  Picture out(r.width(), r.height());
  const std::size_t bytes = static_cast<std::size_t>(r.width()) * 3;
  for (int y = 0; y < out.height(); ++y)
    std::memcpy(out.row(y), picture.pixel(r.left, r.top + y), bytes);
  return out;
}

Picture copySelection(const Picture& picture, const Selection& s) {
  // A selection with a zero side returns an empty picture before any clipping or copying.
  if (!s.exists()) return {};
  return cropPicture(picture, normalisedRect(s, picture.width(), picture.height()));
}

std::string selectionStartCaption(const Selection& s) {
  return "Xo/Yo: " + std::to_string(s.x0) + "/" + std::to_string(s.y0);
}

// W/H are signed: dragging from (50, 40) to (30, 10) shows "W/H: -20/-30".
std::string selectionDragCaption(const Selection& s) {
  return "X/Y: " + std::to_string(s.x0) + "/" + std::to_string(s.y0) + " W/H: " +
         std::to_string(s.x1 - s.x0) + "/" + std::to_string(s.y1 - s.y0);
}

}  // namespace qx

// The scale bar: a filled rectangle of the bar colour, calibrated or in plain pixels.
#include <cmath>
#include <stdexcept>

#include "retouch/Drawing.h"

namespace qx {

namespace {
// Fills a half-open rectangle, right and bottom excluded, after clipping it to the picture; a
// rectangle lying wholly outside leaves the loops empty.
void fillRect(Picture& picture, int left, int top, int right, int bottom, Bgr colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, picture.width());
  bottom = std::min(bottom, picture.height());
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      std::uint8_t* p = picture.pixel(x, y);
      p[0] = colour.b, p[1] = colour.g, p[2] = colour.r;
    }
}
}  // namespace

void drawScaleBar(Picture& picture, int x, int y, ScaleBarSize size, Bgr colour, bool inclusive) {
  if (size.width <= 0 || size.height <= 0) return;
  const int extra = inclusive ? 1 : 0;
  // With x = 10 and width 105, inclusive fills columns 10..115 (106 pixels); otherwise it fills
  // 10..114.
  fillRect(picture, x, y, x + size.width + extra, y + size.height + extra, colour);
}

int calibratedBarWidth(double length, double pixelsPerUnit) {
  // Written as !(v > 0) so that NaN is rejected along with zero and negatives.
  if (!(length > 0)) throw std::invalid_argument("the scale bar's length must be above 0");
  if (!(pixelsPerUnit > 0)) throw std::invalid_argument("the scale (pixels per unit) must be above 0");
  const double width = length * pixelsPerUnit;
  // This also rejects an infinite or NaN product.
  if (!(width < 65536)) throw std::invalid_argument("the scale bar would be wider than 65535 pixels");
  // Rounds half to even: 2.5 gives 2. A product of 0.4 rounds to 0 and is refused on the next
  // line.
  const int rounded = roundHalfEven(width);
  if (rounded < 1) throw std::invalid_argument("the scale bar would be less than one pixel wide");
  return rounded;
}

}  // namespace qx

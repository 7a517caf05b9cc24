// Drawing one picture into another (the clipboard tool) and into a larger frame.
#include "retouch/Drawing.h"

#include <cstring>

namespace qx {

// The source rectangle is clipped to the target. For example, with x = -3, a source 10 wide and a
// target 5 wide, left = 3 and right = min(10, 8) = 8, so source columns 3..7 land on target
// columns 0..4. Each row is copied at 3 bytes per pixel.
void drawPicture(Picture& target, const Picture& source, int x, int y) {
  const int left = std::max(0, -x), top = std::max(0, -y);
  const int right = std::min(source.width(), target.width() - x);
  const int bottom = std::min(source.height(), target.height() - y);
  // Only an empty width needs this check; an empty height leaves the row loop with nothing to do.
  if (right <= left) return;
  for (int sy = top; sy < bottom; ++sy)
    std::memcpy(target.pixel(x + left, y + sy), source.pixel(left, sy), 3 * static_cast<std::size_t>(right - left));
}

FrameOffset frameOffset(int w, int h, int frameW, int frameH) {
  // The +1 gives an odd margin's extra pixel to the left or top: w = 5 in frameW = 10 gives x = 3.
  return {(frameW - w + 1) / 2, (frameH - h + 1) / 2};
}

Picture drawIntoFrame(const Picture& image, int frameW, int frameH, Bgr colour, FrameOffset offset) {
  Picture framed(frameW, frameH);
  // The frame is filled first so that whatever the image doesn't cover keeps the frame colour;
  // fill takes the channels in b, g, r order.
  framed.fill(colour.b, colour.g, colour.r);
  drawPicture(framed, image, offset.x, offset.y);
  return framed;
}

}  // namespace qx

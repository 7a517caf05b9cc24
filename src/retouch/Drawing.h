// The drawing steps of the image window's tools: a scale bar, a picture drawn in (the clipboard's),
// and a picture centred in a larger frame. Everything is clipped to the target picture.
#pragma once
#include "imaging/Picture.h"
#include "retouch/BrushGeometry.h"

namespace qx {

// The scale-bar dialog's fields.
struct ScaleBarSize {
  int width = 105;  // pixels
  int height = 10;
};

// Fills the pixels x .. x + width - 1, y .. y + height - 1 with the colour (nothing for a
// non-positive size). A bar placed by clicking covers one pixel more each way (x .. x + width,
// y .. y + height): the tool draws it with `inclusive` set, a bar applied to all marked images
// without.
void drawScaleBar(Picture& picture, int x, int y, ScaleBarSize size, Bgr colour, bool inclusive);

// The bar width for a calibrated scale: round(length x pixelsPerUnit). Throws std::invalid_argument
// with a message for the user when either is not above 0 or the bar would be wider than 65535 px.
int calibratedBarWidth(double length, double pixelsPerUnit);

// Draws `source` with its top-left corner at (x, y).
void drawPicture(Picture& target, const Picture& source, int x, int y);

// Where a picture of w x h goes in a frame of frameW x frameH: ((frameW - w + 1) / 2, ...).
struct FrameOffset {
  int x = 0, y = 0;
};
FrameOffset frameOffset(int w, int h, int frameW, int frameH);
// True when a frame of that size can hold the picture.
inline bool frameHolds(int w, int h, int frameW, int frameH) { return frameW >= w && frameH >= h; }
// A frameW x frameH picture of the frame colour with `image` drawn at `offset`.
Picture drawIntoFrame(const Picture& image, int frameW, int frameH, Bgr colour, FrameOffset offset);

// The frame colour the dialog starts with (colour value 8421631, a light red).
inline constexpr Bgr kDefaultFrameColour{128, 128, 255};

}  // namespace qx

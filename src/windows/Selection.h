// The image window's selection rectangle: crop ratios, ordering, clipping and copying its pixels.
#pragma once
#include <optional>
#include <string>

#include "imaging/Picture.h"

namespace qx {

// The option "[Cropping ratio width:height]": 0 manual, 1 = 1:1, 3 = 3:2, 4 = 4:3, 16 = 16:9.
enum class CropRatio : int { Manual = 0, Square = 1, R3x2 = 3, R4x3 = 4, R16x9 = 16 };

// Corners in image pixels, in the order they were drawn: (x0, y0) where the left button went down,
// (x1, y1) where the mouse is. Corners may lie outside the picture (the mouse can leave it while
// dragging) and may be "inverted" (dragged up or left); copying orders and clips them.
struct Selection {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  // A selection exists when both sides are non-zero.
  bool exists() const { return x0 != x1 && y0 != y1; }
  // Starts a new selection at a left press: both corners at the press.
  void start(int x, int y) { x0 = x1 = x; y0 = y1 = y; }
  // Follows the mouse: y1 = y, x1 by the ratio (see ratioCorner).
  void drag(int x, int y, CropRatio ratio);
  void clear() { *this = Selection{}; }
  // Collapses it after a copy (x1 = x0, y1 = y0), keeping the start corner.
  void collapse() { x1 = x0; y1 = y0; }
  friend bool operator==(const Selection&, const Selection&) = default;
};

// The free corner's x for a fixed ratio: x0 + (dy / k) × m with dy = y1 − y0 (/ truncates toward
// zero, so dragging upward gives a negative width rounded toward zero); `x` itself when manual.
int ratioCorner(CropRatio ratio, int x, int x0, int y0, int y1);

// A rectangle with ordered corners, right and bottom edges exclusive.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Orders the corners (x0 ≤ x1, y0 ≤ y1) and clips the rectangle to a picture of w × h.
PixelRect normalisedRect(const Selection& s, int pictureW, int pictureH);

// The pixels of the selection (ordered and clipped); an empty picture when there is no selection or
// it lies wholly outside the picture.
Picture copySelection(const Picture& picture, const Selection& s);
// The pixels of a rectangle (clipped); empty when nothing is left.
Picture cropPicture(const Picture& picture, const PixelRect& rect);

// Window captions while selecting: "Xo/Yo: x0/y0" after the press and
// "X/Y: x0/y0 W/H: (x1 − x0)/(y1 − y0)" (signed) while dragging.
std::string selectionStartCaption(const Selection& s);
std::string selectionDragCaption(const Selection& s);

}  // namespace qx

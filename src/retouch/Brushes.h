// The retouch brushes: what one stroke event at (x, y) with brush radius r does to the pixels.
// Each acts on the pictures it is given and nothing else; the mouse handling, the undo push and
// the "modified" flag belong to the caller. r below 1 does nothing. Every brush is clipped to the
// pictures it reads and writes.
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "imaging/Picture.h"
#include "retouch/BrushGeometry.h"

namespace qx {

// Paintbrush: pixels with d <= q (the whole square when q < 4) move toward `colour`:
// w = round(32 (d / r)² + 3), c = round(((w - 1) c + c0) / w); a pixel then within 24 of the colour
// (sum of channel differences) moves a further quarter of the way, c = (3c + c0 + 2) / 4.
void paintStroke(Picture& picture, int x, int y, int r, Bgr colour);

// A source of uniform whole numbers 0 .. n - 1 (0 when n <= 0). Tests pass a scripted one.
using RandomBelow = std::function<int(int n)>;
// A uniform generator seeded from the system.
RandomBelow systemRandom();

// Blur: only when r < y < height - r and r < x < width - r. With s = q, (s / 4 + 4)² samples,
// each taking four random numbers below s in this order: the row yy = y + rand - s / 2, the column
// xx = x + rand - s / 2, and an offset (oy, ox) = (rand - s / 2, rand - s / 2). The sample pixel
// becomes, per channel, (4 P(xx, yy) + the four P(xx ± 2, yy ± 2) + the four P(xx + ox ± 2,
// yy ± oy) + 6) / 12. Samples are taken in order, each reading the pixels as the earlier ones left
// them. The margin r keeps every read inside the picture.
void blurStroke(Picture& picture, int x, int y, int r, const RandomBelow& random);
// The number of samples one blur event takes.
constexpr int blurSampleCount(int r) {
  const int s = brushInnerRadius(r);
  return (s / 4 + 4) * (s / 4 + 4);
}

// The sharpen brush's source: the displayed picture through SharpenBitmap, radius 2, strength 90.
Picture makeSharpenSource(const Picture& displayed);
// Sharpen: pixels with d < r (the whole square when q < 4) move toward the same pixel of
// `sharpened`: w = round(20 (d / r)² + 16), c = round(((w - 1) c + s) / w).
void sharpenStroke(Picture& picture, const Picture& sharpened, int x, int y, int r);

// The clean-background dialog's values.
struct CleanBackgroundSettings {
  Bgr selected;             // the colour picked with a right click
  Bgr background;           // the colour that replaces it
  int colourRange = 45;     // sum of channel differences allowed
  int brightnessRange = 60; // difference of brightness allowed
};
// Brightness as the tool measures it: (30 B + 59 G + 11 R) / 100.
constexpr int cleanBackgroundBrightness(Bgr c) { return (30 * c.b + 59 * c.g + 11 * c.r) / 100; }
// Clean background: columns x - r .. x + r. A pixel with d <= q (all when q < 4) whose colour in
// `backup` (the picture when the stroke began) lies within both ranges of the selected colour is
// covered with the background colour by a = 255, less round((d / r)² 255) when d > 3:
// c = (t a + c (255 - a)) / 256. Outside the circle of radius r (only the square brushes reach
// there) that reduction would pass below 0 and push the channels out of range, so a stops at 0.
void cleanBackgroundStroke(Picture& picture, const Picture& backup, int x, int y, int r,
                           const CleanBackgroundSettings& settings);

// Clone to result: the source is the shown layer at the cursor, the target the result window's
// picture at cursor + (dx, dy); only points inside both. For d < q: w = round(13 d / r + 4) and
// c = round(((w - 1) c + s) / w). With a `layerColour` (the depth-palette colour of the shown
// layer, given when the result came from a stack), the depth map pixel that belongs to the target
// pixel moves toward it: m = round(((w - 1) m + P + 1) / w). A target then within 24 of the source
// becomes the source exactly, and the depth map pixel (m + P + 1) / 2.
void cloneToResultStroke(const Picture& layer, Picture& result, Picture* depthMap, std::optional<Bgr> layerColour,
                         int x, int y, int r, int dx, int dy);
// The depth-palette entry that marks the k-th of n marked images: k 255 / n (0 .. 255).
int layerDepthEntry(int k, int n);
// The colour clone-to-result marks the depth map with, or nothing when the result did not come
// from a stack (stackImageCount 0) or no image is marked.
std::optional<Bgr> layerDepthColour(int stackImageCount, int k, int n);

// Clone within image: the source is `backup` (the picture when the stroke began) at the cursor,
// the target the displayed picture at cursor - (dx, dy); only rows and columns inside the picture
// at both places. For d < q: w = round(13 d / r + 4), c = round(((w - 1) c + s) / w); a target
// then within 24 of the source becomes (c + s) / 2.
void cloneWithinStroke(Picture& picture, const Picture& backup, int x, int y, int r, int dx, int dy);

}  // namespace qx

// Scale bar, drawing a picture in, frames and the two depth-map conversions on tiny pictures.
#include <gtest/gtest.h>

#include "retouch/DepthConversions.h"
#include "retouch/Drawing.h"
#include "stacking/DepthPalette.h"

namespace qx {
namespace {

Picture uniform(int w, int h, std::uint8_t v) {
  Picture p(w, h);
  p.fill(v, v, v);
  return p;
}

// The bounding box of the pixels that differ from `background`, and how many do.
struct Ink {
  // The sentinels let the first differing pixel set all four edges; with no such pixel the box
  // keeps them and count stays 0.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};
// Scans every pixel row by row, so left/right and top/bottom are the extreme columns and rows over
// all differing pixels, not those of the first one found.
Ink inkOf(const Picture& p, Bgr background) {
  Ink ink;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x)
      if (pixelColour(p, x, y) != background) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        ++ink.count;
      }
  return ink;
}

TEST(ScaleBar, ClickedBarIsOnePixelLargerThanTheAppliedOne) {
  const Bgr red{0, 0, 255};
  // The default bar is 105 x 10 from (7, 9); the inclusive one covers 106 x 11 = 1166 pixels, the
  // other 105 x 10 = 1050. The 130-wide picture leaves it unclipped.
  for (const bool inclusive : {true, false}) {
    Picture p = uniform(130, 30, 255);
    drawScaleBar(p, 7, 9, {}, red, inclusive);
    const Ink ink = inkOf(p, {255, 255, 255});
    const int extra = inclusive ? 1 : 0;
    EXPECT_EQ(ink.left, 7);
    EXPECT_EQ(ink.top, 9);
    EXPECT_EQ(ink.right - ink.left + 1, 105 + extra);
    EXPECT_EQ(ink.bottom - ink.top + 1, 10 + extra);
    EXPECT_EQ(ink.count, (105 + extra) * (10 + extra));
    EXPECT_EQ(pixelColour(p, 50, 12), red);
  }
  Picture edge = uniform(20, 20, 255);
  // Columns 15..19 survive the right edge (5), and the 11 inclusive rows -3..7 keep 0..7 (8): 5 x
  // 8 = 40.
  drawScaleBar(edge, 15, -3, {}, Bgr{}, true);  // clipped at the right and the top
  EXPECT_EQ(inkOf(edge, {255, 255, 255}).count, 5 * 8);
}

TEST(ScaleBar, CalibratedWidthAndItsBadInput) {
  EXPECT_EQ(calibratedBarWidth(100, 1.05), 105);
  EXPECT_EQ(calibratedBarWidth(50, 0.25), 12);  // 12.5 rounds to even
  // Each pair must throw: a zero or negative scale, a zero length, a product of 1e9, and a product
  // of 0.01, below one pixel.
  for (auto [length, scale] : {std::pair{100.0, 0.0}, {100.0, -2.0}, {0.0, 3.0}, {1e9, 1.0}, {0.1, 0.1}})
    EXPECT_THROW(calibratedBarWidth(length, scale), std::invalid_argument) << length << " " << scale;
  try {
    calibratedBarWidth(100, 0);
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "the scale (pixels per unit) must be above 0");
  }
}

TEST(Frame, CentresByTheRoundedUpHalfAndClipsPicturesThatDoNotFit) {
  // (1400 - 1000 + 1) / 2 = 200 and (1050 - 800 + 1) / 2 = 125 in integer division.
  EXPECT_EQ(frameOffset(1000, 800, 1400, 1050).x, 200);
  EXPECT_EQ(frameOffset(1000, 800, 1400, 1050).y, 125);
  EXPECT_EQ(frameOffset(3, 3, 6, 6).x, 2);  // (6 - 3 + 1) / 2
  // A 10-wide picture does not fit a 9-wide frame, however tall the frame is.
  EXPECT_FALSE(frameHolds(10, 10, 9, 20));
  Picture image = uniform(3, 2, 9);
  // The offset is (2, 2): (6 - 3 + 1) / 2 and (5 - 2 + 1) / 2. The 3 x 2 picture's 6 pixels are
  // the only non-frame ink.
  const Picture framed = drawIntoFrame(image, 6, 5, kDefaultFrameColour, frameOffset(3, 2, 6, 5));
  EXPECT_EQ(inkOf(framed, kDefaultFrameColour).left, 2);
  EXPECT_EQ(inkOf(framed, kDefaultFrameColour).top, 2);
  EXPECT_EQ(inkOf(framed, kDefaultFrameColour).count, 6);
  EXPECT_EQ(pixelColour(framed, 0, 0), (Bgr{128, 128, 255}));
  Picture target = uniform(4, 4, 0);
  // Columns -1..1 clip to 0..1 and rows 2..4 clip to 2..3, which leaves 2 x 2.
  drawPicture(target, uniform(3, 3, 7), -1, 2);
  EXPECT_EQ(inkOf(target, {0, 0, 0}).count, 2 * 2);
}

TEST(DepthConversions, DetailFromColourAndGreyWithoutDetail) {
  Picture p = uniform(3, 3, 200);  // all channels above 63: no detail
  std::uint8_t* a = p.pixel(0, 0);
  a[0] = 10, a[1] = 100, a[2] = 70;  // m 10: K = round(90 * 127 / 117) = 98
  std::uint8_t* b = p.pixel(1, 0);
  b[0] = 63, b[1] = 255, b[2] = 255;  // m 63: round(192 * 127 / 64) = 381, clamped to 255
  std::uint8_t* last = p.pixel(0, 2);
  last[0] = last[1] = last[2] = 0;   // the last row is left out
  Session session;
  // The depth entry is 255 - K: pixel a's K 98 gives 157 in the record's third channel. The
  // clamped K 255 of pixel b gives 0.
  const Picture map = useAsDepthMap(session, p);
  const auto palette = [](int e) {
    const auto& c = DepthPalette()[static_cast<std::size_t>(e)];
    return Bgr{c[0], c[1], c[2]};
  };
  EXPECT_EQ(pixelColour(session.stack.depthRecord, 0, 0), (Bgr{127, 127, 157}));
  EXPECT_EQ(pixelColour(map, 0, 0), palette(157));
  EXPECT_EQ(pixelColour(session.stack.depthRecord, 1, 0), (Bgr{127, 127, 0}));
  EXPECT_EQ(pixelColour(session.stack.depthRecord, 2, 0), (Bgr{0, 127, 127}));
  EXPECT_EQ(pixelColour(map, 2, 0), (Bgr{127, 127, 127}));
  EXPECT_EQ(pixelColour(session.stack.depthRecord, 0, 2), (Bgr{0, 127, 127}));
  EXPECT_EQ(session.loaded.currentImage, p);
  EXPECT_TRUE(session.stack.depthMapExists);
  EXPECT_EQ(map, session.stack.depthMapImage);

  Session greySession;
  // No channel is 63 or below anywhere, so every pixel of the map is the no-detail grey 127.
  useAsDepthMap(greySession, uniform(5, 4, 128));
  EXPECT_EQ(greySession.stack.depthMapImage, uniform(5, 4, 127));
}

TEST(DepthConversions, DarknessBecomesDepthAndSpillsOnePixelRight) {
  Picture p = uniform(5, 2, 255);
  // Depth is 255 minus the rounded mean, so black gives 255 and the white pixels give 0.
  p.pixel(0, 0)[0] = p.pixel(0, 0)[1] = p.pixel(0, 0)[2] = 0;  // black: depth 255
  std::uint8_t* q = p.pixel(2, 1);
  q[0] = 10, q[1] = 11, q[2] = 12;  // t = round(33 / 3) = 11
  Session session;
  // The pixel at (2, 1) gets 255 - 11 = 244, which also spills into (3, 1).
  const Picture map = darknessToDepthMap(session, p);
  const auto palette = [](int e) {
    const auto& c = DepthPalette()[static_cast<std::size_t>(e)];
    return Bgr{c[0], c[1], c[2]};
  };
  EXPECT_EQ(pixelColour(session.stack.depthRecord, 0, 0), (Bgr{127, 127, 255}));
  EXPECT_EQ(pixelColour(map, 0, 0), palette(255));
  EXPECT_EQ(pixelColour(map, 1, 0), palette(0));  // its own value overwrites the spill
  EXPECT_EQ(pixelColour(session.stack.depthRecord, 2, 1), (Bgr{127, 127, 244}));
  EXPECT_EQ(pixelColour(map, 3, 1), palette(244));  // column width - 2 gets the spill only
  // The last column gets neither a value of its own nor a spill, so it stays grey 127 in both
  // pictures.
  EXPECT_EQ(pixelColour(map, 4, 1), (Bgr{127, 127, 127}));
  EXPECT_EQ(pixelColour(session.stack.depthRecord, 4, 1), (Bgr{127, 127, 127}));
  EXPECT_TRUE(session.stack.depthMapExists);
}

}  // namespace
}  // namespace qx

// The retouch brushes on tiny pictures, against their arithmetic worked out by hand.
#include "retouch/Brushes.h"

#include <gtest/gtest.h>

#include <deque>

#include "retouch/BrushColour.h"
#include "stacking/DepthPalette.h"

namespace qx {
namespace {

Picture uniform(int w, int h, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  Picture p(w, h);
  p.fill(b, g, r);
  return p;
}
Bgr at(const Picture& p, int x, int y) { return pixelColour(p, x, y); }
Bgr grey(std::uint8_t v) { return {v, v, v}; }

TEST(BrushGeometry, InnerRadiusAndWidthArrows) {
  EXPECT_EQ(brushInnerRadius(8), 6);
  EXPECT_EQ(brushInnerRadius(4), 3);
  EXPECT_EQ(brushWidthUp(200), 400);
  EXPECT_EQ(brushWidthUp(300), 300);
  EXPECT_EQ(brushWidthUp(255), 510);
  EXPECT_EQ(brushWidthDown(7), 3);
  EXPECT_EQ(brushWidthDown(1), 1);
  EXPECT_EQ(brushDistance(3, 4), 5);
  EXPECT_EQ(brushDistance(1, 1), 1);  // sqrt 2 rounds down
}

TEST(BrushGeometry, CoversRowsWholeAndColumnsOneShortClippedToThePicture) {
  int count = 0, minX = 99, maxX = -1, minY = 99, maxY = -1;
  forEachBrushPixel(20, 20, 10, 10, 3, BrushColumns::OneShortOnTheRight, [&](int x, int y, int) {
    ++count;
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  });
  EXPECT_EQ(count, 7 * 6);
  EXPECT_EQ(minX, 7);
  EXPECT_EQ(maxX, 12);
  EXPECT_EQ(minY, 7);
  EXPECT_EQ(maxY, 13);
  count = 0;
  forEachBrushPixel(20, 20, 0, 19, 3, BrushColumns::Whole, [&](int, int, int) { ++count; });
  EXPECT_EQ(count, 4 * 4);  // x 0..3, y 16..19
}

TEST(BrushColour, FieldsGiveTheColourOnlyWhenAllAreChannels) {
  EXPECT_EQ(colourFromFields({"255", "128", "0"}), (Bgr{0, 128, 255}));
  EXPECT_EQ(colourValue(Bgr{0, 128, 255}), 255u + 256u * 128u);
  EXPECT_EQ(colourFromValue(8421631), (Bgr{128, 128, 255}));
  for (const BrushColourFields bad : {BrushColourFields{"", "0", "0"}, BrushColourFields{"-1", "0", "0"},
                                      BrushColourFields{"abc", "0", "0"}, BrushColourFields{"0", "256", "0"},
                                      BrushColourFields{"0", "0", "12x"}})
    EXPECT_FALSE(colourFromFields(bad)) << bad.red << "/" << bad.green << "/" << bad.blue;
  EXPECT_EQ(toggledChannelField("0"), "255");
  EXPECT_EQ(toggledChannelField("255"), "0");
  EXPECT_EQ(toggledChannelField("17"), "0");
  EXPECT_EQ(squareFields(ColourSquare::Silver), (BrushColourFields{"192", "192", "192"}));
}

TEST(Paintbrush, SoftTipWithinThreeQuartersOfTheRadius) {
  Picture p = uniform(21, 21, 100, 100, 100);
  paintStroke(p, 10, 10, 8, grey(200));
  EXPECT_EQ(at(p, 10, 10), grey(133));  // d 0: w 3, round(400 / 3)
  EXPECT_EQ(at(p, 16, 10), grey(105));  // d 6: w round(32 * 0.5625 + 3) = 21, round(2200 / 21)
  EXPECT_EQ(at(p, 10, 4), grey(105));
  EXPECT_EQ(at(p, 10, 3), grey(100));   // d 7 > q
  EXPECT_EQ(at(p, 2, 10), grey(100));
}

TEST(Paintbrush, SmallBrushPaintsItsWholeSquareOneShortOnTheRight) {
  Picture p = uniform(12, 12, 0, 0, 0);
  paintStroke(p, 6, 6, 4, grey(255));  // q = 3 < 4
  // Corner d = round(sqrt 32) = 6: w = round(32 * 2.25 + 3) = 75, round(255 / 75) = 3.
  EXPECT_EQ(at(p, 2, 2), grey(3));
  EXPECT_EQ(at(p, 9, 10), grey(5));     // d 5: w 53, round(255 / 53)
  EXPECT_EQ(at(p, 10, 6), grey(0));     // column x + r is not covered
}

TEST(Paintbrush, NearTheColourMovesAFurtherQuarter) {
  Picture p = uniform(9, 9, 190, 190, 190);
  paintStroke(p, 4, 4, 2, grey(200));
  // d 0: w 3, round(580 / 3) = 193, within 24: (579 + 200 + 2) / 4 = 195.
  EXPECT_EQ(at(p, 4, 4), grey(195));
  Picture q = uniform(9, 9, 100, 100, 100);
  paintStroke(q, 4, 4, 2, grey(200));
  EXPECT_EQ(at(q, 4, 4), grey(133));    // far away: no quarter
}

TEST(Blur, SamplesInTheOrderRowColumnOffsetAndAveragesTwelfths) {
  // A generator that always answers 0: every sample lands on (x - 3, y - 3) for r = 8 (s = 6),
  // with the offset (-3, -3).
  Picture p = uniform(30, 30, 0, 0, 0);
  const int xx = 12, yy = 12;
  for (auto [dx, dy] : {std::pair{-2, -2}, {2, -2}, {-2, 2}, {2, 2}, {-5, 3}, {-1, 3}, {-5, -3}, {-1, -3}})
    p.pixel(xx + dx, yy + dy)[0] = 24;
  int calls = 0;
  blurStroke(p, 15, 15, 8, [&](int n) {
    EXPECT_EQ(n, 6);
    ++calls;
    return 0;
  });
  EXPECT_EQ(calls, 4 * 25);
  // 25 times c = (4c + 192 + 6) / 12: 0, 16, 21, 23, 24, 24 ...
  EXPECT_EQ(p.pixel(xx, yy)[0], 24);
  EXPECT_EQ(p.pixel(xx, yy)[1], 0);  // 6 / 12 = 0

  Picture one = uniform(30, 30, 0, 0, 0);
  one.pixel(xx - 2, yy - 2)[2] = 6;  // (6 + 6) / 12 = 1, then (4 + 6 + 6) / 12 = 1 ...
  blurStroke(one, 15, 15, 8, [](int) { return 0; });
  EXPECT_EQ(one.pixel(xx, yy)[2], 1);
}

TEST(Blur, KeepsAUniformPictureAndItsMargin) {
  Picture p = uniform(40, 40, 120, 7, 255);
  const Picture before = p;
  blurStroke(p, 20, 20, 12, systemRandom());
  EXPECT_EQ(p, before);
  EXPECT_EQ(blurSampleCount(8), 25);
  EXPECT_EQ(blurSampleCount(40), 121);
  // At the margin (y = r) the brush rests.
  Picture edge = uniform(20, 20, 0, 0, 0);
  edge.pixel(8, 8)[0] = 255;
  const Picture edgeBefore = edge;
  int calls = 0;
  blurStroke(edge, 10, 8, 8, [&](int) { return ++calls, 0; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(edge, edgeBefore);
}

TEST(Blur, ExtremeSamplesStayInsideThePictureForEveryRadius) {
  // Alternate the lowest and highest answers at the tightest cursor positions; an out-of-range read
  // would show up under the sanitizer build, a write outside as a changed guard pixel.
  for (int r = 1; r <= 24; ++r) {
    const int size = 2 * r + 3;
    for (int pos : {r + 1, size - r - 2}) {
      Picture p = uniform(size, size, 50, 50, 50);
      int flip = 0;
      blurStroke(p, pos, pos, r, [&](int n) { return n <= 0 ? 0 : (flip++ % 2 ? n - 1 : 0); });
      EXPECT_EQ(p.pixel(0, 0)[0], 50) << r;
    }
  }
}

TEST(Sharpen, MovesTowardTheSharpenedCopyInsideTheRadius) {
  Picture p = uniform(21, 21, 100, 100, 100);
  const Picture sharp = uniform(21, 21, 200, 200, 200);
  sharpenStroke(p, sharp, 10, 10, 8);
  EXPECT_EQ(at(p, 10, 10), grey(106));  // w 16: round(1700 / 16)
  EXPECT_EQ(at(p, 17, 10), grey(103));  // d 7: w round(20 * 0.765625 + 16) = 31, round(3200 / 31)
  EXPECT_EQ(at(p, 10, 2), grey(100));   // d 8 = r: untouched
  Picture small = uniform(9, 9, 100, 100, 100);
  sharpenStroke(small, sharp, 4, 4, 4);  // q 3: the whole square, corner d 6
  EXPECT_NE(at(small, 0, 0), grey(100));
}

TEST(Sharpen, SourceIsTheSharpenBitmapOfTheDisplayedPicture) {
  Picture p(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) p.pixel(x, y)[1] = static_cast<std::uint8_t>(x < 8 ? 60 : 180);
  const Picture sharp = makeSharpenSource(p);
  EXPECT_EQ(sharp.width(), 16);
  EXPECT_LT(sharp.pixel(7, 8)[1], 60);   // the edge overshoots on both sides
  EXPECT_GT(sharp.pixel(8, 8)[1], 180);
}

TEST(CleanBackground, ReplacesColoursWithinBothRangesOfThePickedOne) {
  CleanBackgroundSettings s;
  s.selected = grey(100);
  s.background = {0, 0, 255};
  struct Case {
    Bgr before;
    bool cleaned;
  };
  for (const Case c : {Case{grey(100), true}, Case{{145, 100, 100}, true}, Case{{146, 100, 100}, false},
                       Case{{100, 123, 77}, false}}) {
    Picture p = uniform(9, 9, c.before.b, c.before.g, c.before.r);
    const Picture backup = p;
    cleanBackgroundStroke(p, backup, 4, 4, 8, s);
    // d 0: a = 255, c = (t 255 + c 0) / 256.
    EXPECT_EQ(at(p, 4, 4), (c.cleaned ? Bgr{0, 0, 254} : c.before)) << int(c.before.b) << "," << int(c.before.g);
  }
  s.brightnessRange = 10;
  Picture bright = uniform(9, 9, 100, 130, 100);  // sum 30, brightness 117 against 100
  cleanBackgroundStroke(bright, Picture(bright), 4, 4, 8, s);
  EXPECT_EQ(at(bright, 4, 4), (Bgr{100, 130, 100}));
}

TEST(CleanBackground, FadesBeyondThreePixelsAndJudgesByTheBackup) {
  CleanBackgroundSettings s;
  s.selected = grey(100);
  s.background = grey(0);
  Picture p = uniform(21, 21, 100, 100, 100);
  const Picture backup = p;
  p.pixel(10, 10)[0] = 250;  // already painted over in this stroke: the backup decides
  cleanBackgroundStroke(p, backup, 10, 10, 8, s);
  EXPECT_EQ(p.pixel(10, 10)[0], 0);
  // d 5: a = 255 - round(25 / 64 * 255) = 155, c = (100 * 100) / 256 = 39.
  EXPECT_EQ(at(p, 15, 10), grey(39));
  // d 6: a = 255 - round(0.5625 * 255) = 112, c = (100 * 143) / 256 = 55.
  EXPECT_EQ(at(p, 16, 10), grey(55));
  EXPECT_EQ(at(p, 17, 10), grey(100));  // d 7 > q
}

TEST(CleanBackground, SquareBrushCornersStayInRange) {
  // r = 4 covers its whole square; the corner (d 6) lies outside the circle, where the fade would
  // turn negative: the weight stops at 0 and the pixel keeps (almost) its colour.
  CleanBackgroundSettings s;
  s.selected = grey(100);
  s.background = grey(250);
  Picture p = uniform(9, 9, 100, 100, 100);
  cleanBackgroundStroke(p, Picture(p), 4, 4, 4, s);
  EXPECT_EQ(at(p, 0, 0), grey(99));   // (250 * 0 + 100 * 255) / 256
  EXPECT_EQ(at(p, 8, 8), grey(99));   // columns reach x + r
  EXPECT_EQ(at(p, 4, 4), grey(249));
}

}  // namespace
}  // namespace qx

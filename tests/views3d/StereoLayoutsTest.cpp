// The stereo layouts on tiny pictures: anaglyph tables, side by side, over/under, combined panel.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/RandomPictures.h"
#include "views3d/StereoLayouts.h"

namespace qx {
namespace {

bool samePixel(const Picture& a, int ax, int ay, const Picture& b, int bx, int by) {
  const std::uint8_t* p = a.pixel(ax, ay);
  const std::uint8_t* q = b.pixel(bx, by);
  return p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
}

bool sameRow(const Picture& a, int ay, const Picture& b, int by) {
  for (int x = 0; x < a.width(); ++x)
    if (!samePixel(a, x, ay, b, x, by)) return false;
  return true;
}

int rowSum(const std::array<int, 6>& row) {
  int sum = 0;
  for (int k : row) sum += k;
  return sum;
}

TEST(StereoLayouts, AnaglyphRowSums) {
  for (AnaglyphMode mode : {AnaglyphMode::FullColour, AnaglyphMode::HalfColour, AnaglyphMode::Dubois})
    for (const auto& row : anaglyphMatrix(mode)) EXPECT_EQ(rowSum(row), 1000) << static_cast<int>(mode);
  // The Stereo Photo Maker table's red and green rows sum to 999, so white becomes 254, 254, 255.
  // Its coefficients are kept as they are; pinned here so a change that would shift every default
  // anaglyph shows.
  const AnaglyphMatrix& spm = anaglyphMatrix(AnaglyphMode::StereoPhotoMaker);
  EXPECT_EQ(rowSum(spm[0]), 999);
  EXPECT_EQ(rowSum(spm[1]), 999);
  EXPECT_EQ(rowSum(spm[2]), 1000);
  EXPECT_EQ(anaglyphMatrix(AnaglyphMode::Dubois)[0][4], -87);
  EXPECT_EQ(anaglyphMatrix(AnaglyphMode::StereoPhotoMaker)[0][4], -88);
}

TEST(StereoLayouts, FullColourOfIdenticalViewsReproducesTheView) {
  const Picture view = qxtest::randomPicture(9, 5, 11);
  EXPECT_EQ(composeAnaglyph(view, view, AnaglyphMode::FullColour), view);
}

TEST(StereoLayouts, WhiteStaysWhiteAndSumsAreTruncatedThenClamped) {
  Picture white(2, 1);
  white.fill(255, 255, 255);
  for (AnaglyphMode mode : {AnaglyphMode::HalfColour, AnaglyphMode::Dubois})
    EXPECT_EQ(composeAnaglyph(white, white, mode), white) << static_cast<int>(mode);
  const Picture spmWhite = composeAnaglyph(white, white, AnaglyphMode::StereoPhotoMaker);
  EXPECT_EQ(spmWhite.pixel(1, 0)[2], 254);
  EXPECT_EQ(spmWhite.pixel(1, 0)[1], 254);
  EXPECT_EQ(spmWhite.pixel(1, 0)[0], 255);
  // Left pure red (255, 0, 0), right black: Dubois red = 456 x 255 / 1000 = 116.28 -> 116;
  // green = -40 x 255 / 1000 = -10.2 -> -10 -> 0; blue -15 x 255 -> 0.
  Picture left(1, 1), right(1, 1);
  left.fill(0, 0, 255);
  right.fill(0, 0, 0);
  Picture out = composeAnaglyph(left, right, AnaglyphMode::Dubois);
  EXPECT_EQ(out.pixel(0, 0)[2], 116);
  EXPECT_EQ(out.pixel(0, 0)[1], 0);
  EXPECT_EQ(out.pixel(0, 0)[0], 0);
  // Right blue 255: SPM blue = 1226 x 255 / 1000 = 312.63 -> 255.
  left.fill(0, 0, 0);
  right.fill(255, 0, 0);
  out = composeAnaglyph(left, right, AnaglyphMode::StereoPhotoMaker);
  EXPECT_EQ(out.pixel(0, 0)[0], 255);
  // Half colour: red from the left view's grey: (299 x 10 + 587 x 20 + 114 x 30) / 1000 = 18.15 -> 18.
  left.fill(30, 20, 10);
  right.fill(7, 8, 9);
  out = composeAnaglyph(left, right, AnaglyphMode::HalfColour);
  EXPECT_EQ(out.pixel(0, 0)[2], 18);
  EXPECT_EQ(out.pixel(0, 0)[1], 8);
  EXPECT_EQ(out.pixel(0, 0)[0], 7);
}

TEST(StereoLayouts, SideBySideAndThreePanels) {
  const Picture r = qxtest::randomPicture(5, 3, 1);
  const Picture l = qxtest::randomPicture(5, 3, 2);
  const Picture rl = composeSideBySide({&r, &l});
  ASSERT_EQ(rl.width(), 10);
  ASSERT_EQ(rl.height(), 3);
  const Picture rlr = composeSideBySide({&r, &l, &r});
  ASSERT_EQ(rlr.width(), 15);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      EXPECT_TRUE(samePixel(rl, x, y, r, x, y));
      EXPECT_TRUE(samePixel(rl, x + 5, y, l, x, y));
      EXPECT_TRUE(samePixel(rlr, x, y, r, x, y));
      EXPECT_TRUE(samePixel(rlr, x + 5, y, l, x, y));
      EXPECT_TRUE(samePixel(rlr, x + 10, y, r, x, y));
    }
}

TEST(StereoLayouts, OverUnderWithOddHeightKeepsTheLowerViewsLastRow) {
  const Picture top = qxtest::randomPicture(4, 7, 3);
  const Picture lower = qxtest::randomPicture(4, 7, 4);
  const Picture out = composeOverUnder(top, lower);
  ASSERT_EQ(out.width(), 4);
  ASSERT_EQ(out.height(), 7);
  // Rows 0, 2, 4 (below H - 1 = 6) of the top view fill rows 0..2; the same rows of the lower view rows 3..5.
  EXPECT_TRUE(sameRow(out, 0, top, 0));
  EXPECT_TRUE(sameRow(out, 1, top, 2));
  EXPECT_TRUE(sameRow(out, 2, top, 4));
  EXPECT_TRUE(sameRow(out, 3, lower, 0));
  EXPECT_TRUE(sameRow(out, 4, lower, 2));
  EXPECT_TRUE(sameRow(out, 5, lower, 4));
  EXPECT_TRUE(sameRow(out, 6, lower, 6));  // untouched
}

TEST(StereoLayouts, OverUnderWithEvenHeight) {
  const Picture top = qxtest::randomPicture(3, 6, 5);
  const Picture lower = qxtest::randomPicture(3, 6, 6);
  const Picture out = composeOverUnder(top, lower);
  EXPECT_TRUE(sameRow(out, 0, top, 0));
  EXPECT_TRUE(sameRow(out, 1, top, 2));
  EXPECT_TRUE(sameRow(out, 2, top, 4));
  EXPECT_TRUE(sameRow(out, 3, lower, 0));
  EXPECT_TRUE(sameRow(out, 4, lower, 2));
  EXPECT_TRUE(sameRow(out, 5, lower, 4));
}

TEST(StereoLayouts, CombinedPanelQuadrants) {
  Picture r(8, 6), l(8, 6);
  r.fill(0, 0, 200);
  l.fill(200, 0, 0);
  const Picture panel = composeCombinedPanel(r, l);
  ASSERT_EQ(panel.width(), 8);
  ASSERT_EQ(panel.height(), 6);
  auto red = [&](int x, int y) { return panel.pixel(x, y)[2] == 200 && panel.pixel(x, y)[0] == 0; };
  auto blue = [&](int x, int y) { return panel.pixel(x, y)[0] == 200 && panel.pixel(x, y)[2] == 0; };
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_TRUE(red(x, y)) << x << "," << y;          // R at (0, 0)
      EXPECT_TRUE(blue(x + 4, y)) << x << "," << y;     // L at (W div 2, 0)
      EXPECT_TRUE(blue(x, y + 3)) << x << "," << y;     // L at (0, H div 2)
      EXPECT_TRUE(red(x + 4, y + 3)) << x << "," << y;  // R at (W div 2, H div 2)
    }
  // Odd sizes: round(7 / 2) = 4 (halves to even: 3.5 -> 4), round(5 / 2) = 2 (2.5 -> 2).
  Picture r7(7, 5), l7(7, 5);
  r7.fill(0, 0, 200);
  l7.fill(200, 0, 0);
  const Picture odd = composeCombinedPanel(r7, l7);
  EXPECT_EQ(odd.pixel(2, 0)[2], 200);  // R, until L begins at column 3
  EXPECT_EQ(odd.pixel(3, 0)[0], 200);  // L from W div 2 = 3, 4 columns wide
  EXPECT_EQ(odd.pixel(6, 1)[0], 200);
  EXPECT_EQ(odd.pixel(0, 2)[0], 200);  // L at (0, H div 2 = 2), 2 rows high
  EXPECT_EQ(odd.pixel(3, 3)[2], 200);  // R at (3, 2)
  EXPECT_EQ(odd.pixel(0, 4)[0], 0);    // row 4 is covered by no quadrant: black
  EXPECT_EQ(odd.pixel(0, 4)[2], 0);
}

}  // namespace
}  // namespace qx

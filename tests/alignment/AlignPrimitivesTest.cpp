// Golden tests of the alignment's building blocks on tiny pictures.
#include <gtest/gtest.h>

#include <random>

#include "alignment/AlignSearch.h"
#include "alignment/Correction.h"
#include "alignment/GreyBuf.h"
#include "imaging/CpuFeatures.h"
#include "support/RandomPictures.h"

using namespace qx;
using qxtest::randomPicture;

namespace {
GreyBuffer constantGrey(int w, int h, std::uint8_t v) {
  GreyBuffer g;
  g.w = w;
  g.h = h;
  g.pix.assign(static_cast<std::size_t>(w) * h, v);
  return g;
}
}  // namespace

TEST(GreyFromBitmap, WeightsAndRoundedDivisionBy255) {
  Picture p(3, 1);
  p.pixel(0, 0)[0] = p.pixel(0, 0)[1] = p.pixel(0, 0)[2] = 255;
  p.pixel(2, 0)[0] = 10;  // B
  p.pixel(2, 0)[1] = 20;  // G
  p.pixel(2, 0)[2] = 30;  // R: t = 81*30 + 120*20 + 54*10 + 127 = 5497, 5497*257 >> 16 = 21
  GreyBuffer g;
  GreyFromBitmap(p, g);
  ASSERT_EQ(g.w, 3);
  ASSERT_EQ(g.h, 1);
  EXPECT_EQ(g.pix, (std::vector<std::uint8_t>{255, 0, 21}));
}

TEST(HalveGrey, TruncatedMeanDropsOddColumnAndRow) {
  GreyBuffer g;
  g.w = 5;
  g.h = 3;
  g.pix = {1, 2, 10, 10, 99,  //
           2, 2, 10, 11, 99,  //
           99, 99, 99, 99, 99};
  GreyBuffer h;
  HalveGrey(g, h);
  EXPECT_EQ(h.w, 2);
  EXPECT_EQ(h.h, 1);
  EXPECT_EQ(h.pix, (std::vector<std::uint8_t>{1, 10}));  // 7 >> 2 = 1, 41 >> 2 = 10

  // The one-pass half-size conversion gives the same buffer as the two steps.
  const Picture p = randomPicture(7, 5, 3);
  GreyBuffer full, twoSteps, onePass;
  GreyFromBitmap(p, full);
  HalveGrey(full, twoSteps);
  HalfGreyFromBitmap(p, onePass);
  EXPECT_EQ(onePass.w, twoSteps.w);
  EXPECT_EQ(onePass.h, twoSteps.h);
  EXPECT_EQ(onePass.pix, twoSteps.pix);
  // Also where the vector rows run (16 source pixels a step, widths around a step boundary).
  for (int w : {32, 33, 47, 65}) {
    const Picture q = randomPicture(w, 6, static_cast<unsigned>(w));
    GreyFromBitmap(q, full);
    HalveGrey(full, twoSteps);
    HalfGreyFromBitmap(q, onePass);
    EXPECT_EQ(onePass.pix, twoSteps.pix) << w;
    {
      ScopedPlainKernels plain;
      HalfGreyFromBitmap(q, onePass);
    }
    EXPECT_EQ(onePass.pix, twoSteps.pix) << w;
  }
}

TEST(AlignCost, CountsTheStaggeredGridInTheCentralPart) {
  // 640 x 480: pass 1 has 48 x 35 grid cells of 13 x 14 pixels, of which 27 rows x 39 columns lie
  // inside the central 80 % and the inner grid; pass 2 has 54 x 41 cells of 12 x 12 pixels, with
  // 16 odd rows of 43 and 15 even rows of 42 samples.
  const GreyBuffer zero = constantGrey(640, 480, 0), one = constantGrey(640, 480, 1);
  EXPECT_EQ(AlignCost(zero, one, 1, 0.0, 0.0, 0.0, 0.0), 1053);
  EXPECT_EQ(AlignCost(zero, one, 2, 0.0, 0.0, 0.0, 0.0), 1318);
  // Sums above 16 bits are kept whole.
  const GreyBuffer full = constantGrey(640, 480, 255);
  EXPECT_EQ(AlignCost(zero, full, 1, 0.0, 0.0, 0.0, 0.0), 255 * 1053);
  // Points moved off B are skipped rather than counted.
  EXPECT_EQ(AlignCost(zero, one, 1, 0.0, 0.0, 5000.0, 0.0), 0);
  EXPECT_EQ(AlignCost(zero, one, 1, 0.0, -1e300, 0.0, 0.0), 0);
  // A rotation about the centre keeps most points inside.
  EXPECT_GT(AlignCost(zero, one, 1, 10.0, 0.0, 0.0, 0.0), 1000);

  // Only the central 80 % is sampled: differences in the outer tenth on each side cost nothing.
  GreyBuffer frame = constantGrey(640, 480, 0);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (x <= 64 || x >= 576 || y <= 48 || y >= 432) frame.pix[y * 640 + x] = 200;
  EXPECT_EQ(AlignCost(zero, frame, 1, 0.0, 0.0, 0.0, 0.0), 0);
  EXPECT_EQ(AlignCost(zero, frame, 2, 0.0, 0.0, 0.0, 0.0), 0);
}

TEST(AlignCost, DegenerateBuffersCostNothing) {
  const GreyBuffer empty;
  const GreyBuffer tiny = constantGrey(8, 8, 0), tinyB = constantGrey(8, 8, 9);
  const GreyBuffer flat = constantGrey(3000, 20, 0), flatB = constantGrey(3000, 20, 9);
  const GreyBuffer tall = constantGrey(1, 10000, 0), tallB = constantGrey(1, 10000, 9);
  EXPECT_EQ(AlignCost(empty, empty, 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(AlignCost(tiny, empty, 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(AlignCost(tiny, tinyB, 2, 1.0, 0.01, 1, 1), 0);
  EXPECT_EQ(AlignCost(flat, flatB, 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(AlignCost(tall, tallB, 1, 0, 0, 0, 0), 0);
}

TEST(ShiftBitmap, MovesWhatHasASourceAndKeepsTheRest) {
  // Pixel value = 10 * y + x in every channel, so each byte names where it came from.
  Picture base(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) base.pixel(x, y)[0] = base.pixel(x, y)[1] = base.pixel(x, y)[2] = 10 * y + x;
  struct Case {
    int sx, sy;
    std::vector<int> want;  // row by row
  };
  const std::vector<Case> cases = {
      {1, 0, {1, 2, 3, 3, 11, 12, 13, 13, 21, 22, 23, 23}},
      {-1, 1, {0, 10, 11, 12, 10, 20, 21, 22, 20, 21, 22, 23}},
      {0, -2, {0, 1, 2, 3, 10, 11, 12, 13, 0, 1, 2, 3}},
      {2, -1, {0, 1, 2, 3, 2, 3, 12, 13, 12, 13, 22, 23}},
      {4, 0, {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23}},   // nothing has a source
      {0, -3, {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23}},
  };
  for (const Case& c : cases) {
    Picture p = base;
    ShiftBitmap(p, c.sx, c.sy);
    std::vector<int> got;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        got.push_back(p.pixel(x, y)[1]);
        EXPECT_EQ(p.pixel(x, y)[0], p.pixel(x, y)[2]);
      }
    EXPECT_EQ(got, c.want) << "shift " << c.sx << "," << c.sy;
  }
}

TEST(ResizeAboutCentre, BilinearAboutTheExactCentreWithHalfToEvenRounding) {
  // 4 x 4, centre (2, 2): factor 2 samples the source at 1, 1.5, 2, 2.5 in each direction.
  Picture p(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      p.pixel(x, y)[0] = 5 * x;
      p.pixel(x, y)[1] = 40 * y;
      p.pixel(x, y)[2] = 7;
    }
  Picture up = p;
  ResizeAboutCentre(up, 2.0, 2.0);
  const int wantB[4] = {5, 8, 10, 12};  // 7.5 -> 8 and 12.5 -> 12 (halves to even)
  const int wantG[4] = {40, 60, 80, 100};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(up.pixel(x, y)[0], wantB[x]);
      EXPECT_EQ(up.pixel(x, y)[1], wantG[y]);
      EXPECT_EQ(up.pixel(x, y)[2], 7);
    }

  // Factor 0.5 samples at -2, 0, 2, 4: columns and rows 0 and 3 have no source and keep their values.
  Picture down = p;
  for (int y = 0; y < 4; ++y) down.pixel(0, y)[2] = down.pixel(3, y)[2] = 99;
  ResizeAboutCentre(down, 0.5, 0.5);
  EXPECT_EQ(down.pixel(1, 1)[0], 0);
  EXPECT_EQ(down.pixel(2, 1)[0], 10);
  EXPECT_EQ(down.pixel(2, 2)[1], 80);
  EXPECT_EQ(down.pixel(0, 1)[2], 99);
  EXPECT_EQ(down.pixel(3, 2)[2], 99);
  EXPECT_EQ(down.pixel(1, 0)[1], 0);   // row 0 kept: 40 * 0
  EXPECT_EQ(down.pixel(1, 3)[1], 120); // row 3 kept

  // Factors within 0.0005 of 1 leave the picture alone.
  const Picture rnd = randomPicture(50, 40, 1);
  for (double f : {1.0004, 0.9996, 1.0005, 0.9995}) {
    Picture q = rnd;
    ResizeAboutCentre(q, f, f);
    EXPECT_TRUE(q == rnd) << f;
  }
  Picture q = rnd;
  ResizeAboutCentre(q, 1.0006, 1.0006);
  EXPECT_FALSE(q == rnd);
}

TEST(RotateBitmap, ZeroIsIdentityQuarterTurnMovesPixelsOutsideKeepsOld) {
  const Picture rnd = randomPicture(5, 5, 7);
  Picture same = rnd;
  RotateBitmap(same, 2, 2, 0.0);
  EXPECT_TRUE(same == rnd);

  // 90 degrees about (2, 2): new(X, Y) = old(4 - Y, X).
  Picture turned = rnd;
  RotateBitmap(turned, 2, 2, 90.0);
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(turned.pixel(x, y)[k], rnd.pixel(4 - y, x)[k]) << x << "," << y;

  // 30 degrees: pixel (0, 0) samples (1.27, -0.73), above the picture, so it keeps its value even
  // though the integer part of -0.73 truncates to 0.
  Picture tilted = rnd;
  RotateBitmap(tilted, 2, 2, 30.0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(tilted.pixel(0, 0)[k], rnd.pixel(0, 0)[k]);
  EXPECT_FALSE(tilted == rnd);
}

TEST(RotateBitmap, VectorRowGivesTheBytesOfThePortableLoop) {
  if (!cpuHasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  // Odd sizes (rows not a multiple of four pixels, stride equal to 3 x width for 68), angles that
  // leave borders, and a centre off the middle; 401 x 29 gives many steps of the single-precision
  // path, with values close to half-way points among them.
  for (int w : {37, 68, 401}) {
    const Picture rnd = randomPicture(w, 29, static_cast<unsigned>(w));
    for (double deg : {0.37, -2.5, 31.0, 180.0, 0.11, -0.6}) {
      Picture fast = rnd, slow = rnd;
      Picture off = rnd, offSlow = rnd;
      RotateBitmap(fast, w / 2, 14, deg);
      RotateBitmap(off, 3.5, 20.25, deg);
      {
        ScopedPlainKernels plain;
        RotateBitmap(slow, w / 2, 14, deg);
        RotateBitmap(offSlow, 3.5, 20.25, deg);
      }
      EXPECT_TRUE(fast == slow) << w << " " << deg;
      EXPECT_TRUE(off == offSlow) << w << " " << deg;
    }
  }
}

TEST(ResizeAboutCentre, VectorPassesGiveTheBytesOfThePortableLoops) {
  if (!cpuHasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  for (int w : {37, 68}) {
    const Picture rnd = randomPicture(w, 23, static_cast<unsigned>(w) + 1);
    for (double f : {1.0123, 0.9871, 1.5, 0.4}) {
      Picture fast = rnd, slow = rnd;
      ResizeAboutCentre(fast, f, 2.0 - f);
      {
        ScopedPlainKernels plain;
        ResizeAboutCentre(slow, f, 2.0 - f);
      }
      EXPECT_TRUE(fast == slow) << w << " " << f;
    }
  }
}

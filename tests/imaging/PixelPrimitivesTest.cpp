/*
 * Checks the pixel kernels against values worked out by hand or against formulas written out in
 * the tests with doubles or plain integer loops. Most cases build small Picture or Grey8 images,
 * run one kernel and compare single bytes or whole pictures with ==, which ignores row padding.
 * Tests named after plain and AVX2 loops run each case twice, once holding a ScopedPlainKernels in
 * an optional for that pass and once without, and expect identical results. randomPicture with a
 * fixed seed gives the same input on every run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "imaging/Arith.h"
#include "imaging/CpuFeatures.h"
#include "imaging/Picture.h"
#include "imaging/pixel/BackgroundColour.h"
#include "imaging/pixel/BackgroundStats.h"
#include "imaging/pixel/Blend.h"
#include "imaging/pixel/Buffers.h"
#include "imaging/pixel/Fill.h"
#include "imaging/pixel/Grey.h"
#include "imaging/pixel/IntRound.h"
#include "imaging/pixel/ReliefNoise.h"
#include "imaging/pixel/Resample.h"
#include "imaging/pixel/Saturation.h"
#include "imaging/pixel/Sharpen.h"
#include "imaging/pixel/ToneCurve.h"
#include "support/RandomPictures.h"

using namespace qx;
using qxtest::randomPicture;

namespace {

// fill takes the channels as B, G, R, so pixel(...)[0] is the first argument.
Picture onePixel(std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  Picture p(1, 1);
  p.fill(b, g, r);
  return p;
}

}  // namespace

// The three weights sum to 65535, so white gives (255 x 65535 + 32639) >> 16 = 16744064 >> 16 =
// 255 rather than 254, and black gives 32639 >> 16 = 0.
TEST(ToGrey8, WeightsAddUpSoWhiteStaysWhite) {
  Grey8 g;
  ToGrey8(onePixel(255, 255, 255), g);
  EXPECT_EQ(g.at(0, 0), 255);
  ToGrey8(onePixel(0, 0, 0), g);
  EXPECT_EQ(g.at(0, 0), 0);
  ToGrey8(onePixel(10, 20, 200), g);  // (20817 x 200 + 30840 x 20 + 13878 x 10 + 32639) >> 16 = 75
  EXPECT_EQ(g.at(0, 0), 75);
}

TEST(HalveGrey8, SizesAndHalfToEvenMeans) {
  Grey8 src(10, 10), dst;
  // Output size is ceil(size / factor) - 1: 10 / 2 gives 5 - 1 = 4 both ways.
  HalveGrey8(src, dst, 2);
  EXPECT_EQ(dst.width(), 4);
  EXPECT_EQ(dst.height(), 4);
  // 2 x 2 blocks: sum 2 -> 0.5 -> 0; sum 6 -> 1.5 -> 2; sum 10 -> 2.5 -> 2; sum 7 -> 1.75 -> 2
  Grey8 s(5, 3);
  // Each inner row is one 2 x 2 block as top-left, top-right, bottom-left, bottom-right, written
  // to columns 2i and 2i + 1 of rows 0 and 1.
  const int blocks[2][4] = {{0, 0, 1, 1}, {1, 2, 1, 2}};
  for (int i = 0; i < 2; ++i) {
    s.at(2 * i, 0) = static_cast<std::uint8_t>(blocks[i][0]);
    s.at(2 * i + 1, 0) = static_cast<std::uint8_t>(blocks[i][1]);
    s.at(2 * i, 1) = static_cast<std::uint8_t>(blocks[i][2]);
    s.at(2 * i + 1, 1) = static_cast<std::uint8_t>(blocks[i][3]);
  }
  HalveGrey8(s, dst, 2);
  ASSERT_EQ(dst.width(), 2);
  ASSERT_EQ(dst.height(), 1);
  EXPECT_EQ(dst.at(0, 0), 0);
  EXPECT_EQ(dst.at(1, 0), 2);
  // factor 3 on 7 x 6: ceil(7/3) - 1 = 2, ceil(6/3) - 1 = 1; nine 1s and one 5 -> 13 / 9 -> 1
  Grey8 t(7, 6);
  t.fill(1);
  // The 5 lies inside the first 3 x 3 block.
  t.at(1, 1) = 5;
  HalveGrey8(t, dst, 3);
  EXPECT_EQ(dst.width(), 2);
  EXPECT_EQ(dst.height(), 1);
  EXPECT_EQ(dst.at(0, 0), 1);
  // A factor of 4 is refused with std::invalid_argument.
  EXPECT_THROW(HalveGrey8(t, dst, 4), std::invalid_argument);
}

TEST(EnlargeChannelInPlace, MatchesTheInPlaceDoubleFormula) {
  // Literal transcription with doubles, bottom-up, in place.
  for (int f : {2, 3}) {
    Picture p = randomPicture(23, 17, static_cast<unsigned>(f));
    Picture q = p;
    // Rows run from height - 2 up to 0 and columns from 1 to width - 2, reading q while writing
    // it, so later pixels see earlier results as the in-place kernel does; column 0 and the last
    // row and column keep their values. Only channel 1 changes.
    for (int n = 17 - 2; n >= 0; --n)
      for (int i = 1; i <= 23 - 2; ++i) {
        // Target (i, n) samples the source at (i / f, n / f); x, y are the whole parts and fx, fy
        // the fractions used as bilinear weights.
        const int y = n / f, x = i / f;
        const double fy = static_cast<double>(n) / f - y, fx = static_cast<double>(i) / f - x;
        auto v = [&](int yy, int xx) { return static_cast<double>(q.pixel(xx, yy)[1]); };
        q.pixel(i, n)[1] = static_cast<std::uint8_t>(roundHalfEven(
            (v(y, x) * (1 - fx) + v(y, x + 1) * fx) * (1 - fy) + (v(y + 1, x) * (1 - fx) + v(y + 1, x + 1) * fx) * fy));
      }
    EnlargeChannelInPlace(p, f, 1);
    EXPECT_TRUE(p == q) << f;
    // the single-channel form agrees
    Grey8 g(23, 17);
    // Same seed as p, so g starts with p's green values before enlarging and must end equal to q's
    // green channel.
    Picture r = randomPicture(23, 17, static_cast<unsigned>(f));
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 23; ++x) g.at(x, y) = r.pixel(x, y)[1];
    EnlargeInPlace(g, f);
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 23; ++x) ASSERT_EQ(g.at(x, y), q.pixel(x, y)[1]);
  }
}

TEST(ResampleBilinear, SamplesAtIOverScale) {
  // 3 x 1 grey ramp 0, 100, 200 to width 4: sx = 4 / 2 = 2, columns sample 0, 0.5, 1, 1.5
  Picture src(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) src.pixel(x, y)[0] = src.pixel(x, y)[1] = src.pixel(x, y)[2] = static_cast<std::uint8_t>(100 * x);
  Picture dst;
  ResampleBilinear(src, dst, 4, 2);
  ASSERT_EQ(dst.width(), 4);
  EXPECT_EQ(dst.pixel(0, 0)[0], 0);
  EXPECT_EQ(dst.pixel(1, 0)[0], 50);
  EXPECT_EQ(dst.pixel(2, 0)[0], 100);
  EXPECT_EQ(dst.pixel(3, 1)[2], 150);
  // a one-row source has no second row to blend with
  Picture row(5, 1);
  row.fill(9, 8, 7);
  // 5 x 1 to 3 x 4 from a uniform fill: every output byte must be the fill colour, here channel 0
  // = 9.
  ResampleBilinear(row, dst, 3, 4);
  EXPECT_EQ(dst.pixel(2, 3)[0], 9);
}

TEST(ResizeBitmap, LargeFactorsGoThroughAnIntermediateSize) {
  const Picture src = randomPicture(100, 60, 3);
  Picture direct, mid, twoStep, big;
  ResampleBilinear(src, mid, 200, 120);
  ResampleBilinear(mid, twoStep, 400, 240);
  // ResizeBitmap must match chaining ResampleBilinear through the sizes listed here: 4 times goes
  // via 2 times, 3 times goes directly, and a fifth goes via two halvings.
  ResizeBitmap(src, big, 400, 240);
  EXPECT_TRUE(big == twoStep);
  ResampleBilinear(src, direct, 300, 180);  // 3.0 times: one step
  ResizeBitmap(src, big, 300, 180);
  EXPECT_TRUE(big == direct);
  Picture down, half, quarter;
  ResampleBilinear(src, half, 40, 24);  // 100 -> 20 is more than 3.01 smaller: via 40 x 24
  ResampleBilinear(half, quarter, 20, 12);
  ResizeBitmap(src, down, 20, 12);
  EXPECT_TRUE(down == quarter);
  Picture same = src;
  ResizeBitmap(same, same, 400, 240);  // source and target may be one picture
  // Even with source and target aliased the result must equal the two-step enlargement.
  EXPECT_TRUE(same == twoStep);
}

TEST(ToneCurve, BrightAndDarkHalves) {
  Picture p(4, 1);
  const std::uint8_t v[4] = {255, 200, 100, 127};
  for (int x = 0; x < 4; ++x) p.pixel(x, 0)[0] = p.pixel(x, 0)[1] = p.pixel(x, 0)[2] = v[x];
  Picture bright = p;
  // Mode 1 changes only bytes above 127 (200 becomes 211, 255 stays by clamping); mode 2 below
  // changes only bytes under 127 (100 becomes 95); 127 stays in both.
  ToneCurve(bright, bright, 20, 1);
  EXPECT_EQ(bright.pixel(0, 0)[0], 255);  // clamped
  EXPECT_EQ(bright.pixel(1, 0)[1], 211);
  EXPECT_EQ(bright.pixel(2, 0)[2], 100);  // dark half untouched
  EXPECT_EQ(bright.pixel(3, 0)[0], 127);
  Picture dark = p;
  ToneCurve(dark, dark, 30, 2);
  // 100 + (30 x (-27) + 63) / 127 = 100 + (-747 / 127) = 100 - 5 = 95
  EXPECT_EQ(dark.pixel(2, 0)[0], 95);
  EXPECT_EQ(dark.pixel(1, 0)[0], 200);
  EXPECT_EQ(dark.pixel(3, 0)[0], 127);
  Picture none = p;
  // Amount 0 leaves every byte as it was.
  ToneCurve(none, none, 0, 1);
  EXPECT_TRUE(none == p);
  // the target's own byte picks the half, the source's byte the new value
  Picture src(1, 1), dst(1, 1);
  src.fill(200, 200, 200);
  dst.fill(10, 130, 127);
  // dst holds 10, 130 and 127: only 130 is above 127, so only channel 1 takes the curved source
  // value 211; the others keep dst's own bytes.
  ToneCurve(src, dst, 20, 1);
  EXPECT_EQ(dst.pixel(0, 0)[0], 10);
  EXPECT_EQ(dst.pixel(0, 0)[1], 211);
  EXPECT_EQ(dst.pixel(0, 0)[2], 127);
}

TEST(Setsat, ZeroGivesGreyAndTwoHundredStretches) {
  Picture p = onePixel(100, 150, 200);
  // For (100, 150, 200) the luminance is (11 x 100 + 59 x 150 + 30 x 200 + 50) / 100 = 160, and
  // 200 doubles each distance from it: 160 - 120 = 40, 160 - 20 = 140, 160 + 80 = 240; 0 sets
  // every channel to 160.
  setSaturation(p, 200);
  EXPECT_EQ(p.pixel(0, 0)[0], 40);
  EXPECT_EQ(p.pixel(0, 0)[1], 140);
  EXPECT_EQ(p.pixel(0, 0)[2], 240);
  Picture q = onePixel(100, 150, 200);
  setSaturation(q, 0);
  EXPECT_EQ(q.pixel(0, 0)[0], 160);
  EXPECT_EQ(q.pixel(0, 0)[2], 160);
  Picture r = onePixel(0, 10, 255);  // L = (590 + 7650 + 50) / 100 = 82; clamps at both ends
  setSaturation(r, 300);
  EXPECT_EQ(r.pixel(0, 0)[0], 0);     // 82 - 246
  EXPECT_EQ(r.pixel(0, 0)[1], 0);     // 82 + (-72 x 300) / 100 = 82 - 216
  EXPECT_EQ(r.pixel(0, 0)[2], 255);
  Picture s = onePixel(1, 2, 3);
  // 100 keeps every channel at L + (C - L), the input itself.
  setSaturation(s, 100);
  EXPECT_TRUE(s == onePixel(1, 2, 3));
}

TEST(BackgroundStats, DarkestBrightestAndMean) {
  Picture a(2, 1), b(2, 1), c(2, 1);
  a.fill(200, 10, 0);
  b.fill(200, 30, 255);
  c.fill(200, 20, 255);
  Picture lo, hi, mean;
  BackgroundSums sums;
  // Each call adds one picture to a series: lo and hi keep per-byte minima and maxima, and sums
  // adds byte / divisor; FinishMean turns the sums into the mean.
  AccumulateBackground(a, lo, hi, sums, 0, 1);
  AccumulateBackground(b, lo, hi, sums, 1, 1);
  AccumulateBackground(c, lo, hi, sums, 2, 1);
  EXPECT_EQ(lo.pixel(1, 0)[1], 10);
  EXPECT_EQ(hi.pixel(1, 0)[1], 30);
  FinishMean(sums, 3, 1, mean);
  EXPECT_EQ(mean.pixel(0, 0)[0], 200);  // (1 + 600) / 3
  EXPECT_EQ(mean.pixel(0, 0)[1], 20);
  EXPECT_EQ(mean.pixel(0, 0)[2], 170);  // (1 + 510) / 3
  // FinishMean empties the sums, so the next series starts afresh.
  EXPECT_TRUE(sums.empty());
  // divisor 2 over 300 identical images: sums of 255 / 2 = 127, mean 2 x 127 = 254
  Picture w(1, 1);
  w.fill(255, 255, 255);
  for (int i = 0; i < 300; ++i) AccumulateBackground(w, lo, hi, sums, i, 2);
  FinishMean(sums, 300, 2, mean);
  EXPECT_EQ(mean.pixel(0, 0)[0], 254);
  // a picture of another size is refused
  AccumulateBackground(a, lo, hi, sums, 0, 1);
  EXPECT_THROW(AccumulateBackground(w, lo, hi, sums, 1, 1), std::invalid_argument);
}

TEST(BackgroundStats, PlainAndAvx2LoopsGiveTheSameStatistics) {
  // Rows of 3 x 77 bytes (vector steps and a tail), five layers, divisors 1 and 3; checked against
  // the sums, minima and maxima taken byte by byte.
  const int w = 77, h = 4, layers = 5;
  for (int divisor : {1, 3})
    for (bool plainOnly : {false, true}) {
      std::optional<ScopedPlainKernels> plain;
      if (plainOnly) plain.emplace();
      Picture lo, hi;
      BackgroundSums sums;
      std::vector<Picture> pics;
      for (int i = 0; i < layers; ++i) {
        pics.push_back(randomPicture(w, h, 20u + static_cast<unsigned>(i)));
        AccumulateBackground(pics.back(), lo, hi, sums, i, divisor);
      }
      for (int y = 0; y < h; ++y)
        for (int k = 0; k < 3 * w; ++k) {
          int sum = 0, least = 255, most = 0;
          for (const Picture& p : pics) {
            // The reference divides each byte before adding, giving the sum of quotients rather
            // than the quotient of the sum.
            sum += p.row(y)[k] / divisor;
            least = std::min(least, int{p.row(y)[k]});
            most = std::max(most, int{p.row(y)[k]});
          }
          // Sums are indexed 3 x w x y + k without row padding: 231 bytes per row here, while the
          // picture's rows are padded to 232.
          ASSERT_EQ(sums.sums[static_cast<std::size_t>(3 * w * y + k)], sum) << k << "," << y << " plain " << plainOnly;
          ASSERT_EQ(lo.row(y)[k], least) << k << "," << y << " plain " << plainOnly;
          ASSERT_EQ(hi.row(y)[k], most) << k << "," << y << " plain " << plainOnly;
        }
    }
}

// Long series add byte / divisor to the sums; however that division is done, both copies of the
// loop must give the quotient of every byte value for every divisor a series can have (2 from 256
// layers on).
TEST(BackgroundStats, SumsTakeTheExactQuotientOfEveryByteForEveryDivisor) {
  // 86 x 3 = 258 bytes per row and k + 7y is cut to a byte, so each row holds all 256 values, a
  // few twice, with rows shifted by 7.
  Picture bytes(86, 3);  // every value 0..255 at several positions of a row, over several rows
  for (int y = 0; y < bytes.height(); ++y)
    for (int k = 0; k < 3 * bytes.width(); ++k) bytes.row(y)[k] = static_cast<std::uint8_t>(k + 7 * y);
  for (bool plainOnly : {false, true}) {
    std::optional<ScopedPlainKernels> plain;
    if (plainOnly) plain.emplace();
    Picture lo, hi;
    BackgroundSums sums;
    for (int divisor = 1; divisor <= 300; ++divisor) {
      // Index 0 starts a new series, so after these two layers each sum must be exactly twice the
      // quotient for this divisor.
      AccumulateBackground(bytes, lo, hi, sums, 0, divisor);
      AccumulateBackground(bytes, lo, hi, sums, 1, divisor);
      for (int y = 0; y < bytes.height(); ++y)
        for (int k = 0; k < 3 * bytes.width(); ++k) {
          const int p = bytes.row(y)[k];
          ASSERT_EQ(sums.sums[static_cast<std::size_t>(y) * 3 * bytes.width() + k], 2 * (p / divisor))
              << "byte " << p << ", divisor " << divisor << ", plain " << plainOnly;
        }
    }
  }
}

TEST(BlendBitmaps, FactorNearOneAndRowZero) {
  Picture c(2, 3), o(2, 3);
  c.fill(200, 100, 0);
  o.fill(0, 50, 255);
  Picture keep = c;
  // 0.95 leaves the picture unchanged; 0.25 mixes rows 1 on and leaves row 0 as it was.
  BlendBitmaps(keep, o, 0.95);
  EXPECT_TRUE(keep == c);
  BlendBitmaps(c, o, 0.25);  // k = 64: (64 C + 192 O) >> 8
  EXPECT_EQ(c.pixel(0, 0)[0], 200);  // row 0 stays
  // (64 x 200 + 192 x 0) >> 8 = 50.
  EXPECT_EQ(c.pixel(1, 1)[0], 50);
  EXPECT_EQ(c.pixel(1, 1)[1], 62);   // (6400 + 9600) >> 8 = 62.5 -> 62
  EXPECT_EQ(c.pixel(0, 2)[2], 191);  // 192 x 255 >> 8
}

namespace {

// SharpenBitmap by its formula, one pixel at a time; in place, the reads see the pixels already
// rewritten above and to the left.
Picture sharpenByFormula(const Picture& src, int r, int a, bool inPlace) {
  // Weights depend only on the smaller and larger absolute offset; over the 7 x 7 window they add
  // up to 288 + 948 + 436 + 116 + 780 + 720 + 192 + 168 + 88 = 3736, the divisor below, so a flat
  // area gives sum / 3736 = j and stays flat.
  auto weight = [](int dy, int dx) {
    int p = std::abs(dy), q = std::abs(dx);
    if (p > q) std::swap(p, q);
    static const int w[4][4] = {{288, 237, 109, 29}, {237, 195, 90, 24}, {109, 90, 42, 11}, {29, 24, 11, 0}};
    return w[p][q];
  };
  Picture out = src;
  const Picture& in = inPlace ? out : src;
  // Pixels closer than 3r to any edge keep the value copied from src.
  const int m = 3 * r;
  for (int y = m; y < src.height() - m; ++y)
    for (int x = m; x < src.width() - m; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = -3; dy <= 3; ++dy)
          for (int dx = -3; dx <= 3; ++dx) sum += weight(dy, dx) * in.pixel(x + dx * r, y + dy * r)[c];
        const int j = in.pixel(x, y)[c];
        // Moves each byte away from its weighted neighbourhood mean by a percent of the gap,
        // toward it for negative a; rounded half to even, then clamped to 0..255.
        out.pixel(x, y)[c] = clampByte(roundHalfEven64(j - (a / 100.0) * (sum / 3736.0 - j)));
      }
  return out;
}

}  // namespace

TEST(SharpenBitmap, SeparateAndInPlaceFollowTheFormula) {
  const int r = 1, a = 80;
  const Picture src = randomPicture(16, 14, 4);
  const Picture expected = sharpenByFormula(src, r, a, false);
  Picture out;
  SharpenBitmap(src, out, r, a);
  EXPECT_TRUE(out == expected);
  const Picture inPlaceExpected = sharpenByFormula(src, r, a, true);
  Picture z = src;
  SharpenBitmap(z, z, r, a);
  EXPECT_TRUE(z == inPlaceExpected);
  // In-place and separate results differ for this input, so the test tells the two modes apart.
  EXPECT_FALSE(z == expected);
  // amount 0 copies; a flat picture stays flat; too small a picture is only copied
  SharpenBitmap(src, out, 2, 0);
  EXPECT_TRUE(out == src);
  Picture flat(20, 20);
  flat.fill(90, 90, 90);
  SharpenBitmap(flat, out, 2, 300);
  EXPECT_TRUE(out == flat);
  // With r = 2 the margin is 6 on each side, and 11 columns leave no x with 6 <= x < 5, so nothing
  // is sharpened.
  const Picture tiny = randomPicture(11, 30, 5);  // narrower than 6 x 2
  SharpenBitmap(tiny, out, 2, 50);
  EXPECT_TRUE(out == tiny);
}

TEST(SharpenBitmap, PlainAndAvx2LoopsFollowTheFormula) {
  // Rows long enough for many vector steps, with a tail; radii up to the clamp.
  const struct {
    int w, h, r, a;
  } cases[] = {{75, 13, 1, 80}, {101, 20, 2, -40}, {130, 64, 10, 250}};
  for (bool plainOnly : {false, true}) {
    std::optional<ScopedPlainKernels> plain;
    if (plainOnly) plain.emplace();
    for (const auto& c : cases) {
      const Picture src = randomPicture(c.w, c.h, static_cast<unsigned>(c.w));
      Picture out;
      SharpenBitmap(src, out, c.r, c.a);
      EXPECT_TRUE(out == sharpenByFormula(src, c.r, c.a, false)) << c.w << " plain " << plainOnly;
      Picture z = src;
      SharpenBitmap(z, z, c.r, c.a);
      EXPECT_TRUE(z == sharpenByFormula(src, c.r, c.a, true)) << c.w << " in place, plain " << plainOnly;
    }
  }
}

TEST(CountLowPrefix, CountsLowScoresWithOrWithoutZeros) {
  Picture rec(5, 2);
  const int scores[5] = {0, 3, 9, 2, 0};
  // Row 1 holds channel-0 scores 0, 3, 9, 2, 0; row 0 stays all zeros.
  for (int x = 0; x < 5; ++x) rec.pixel(x, 1)[0] = static_cast<std::uint8_t>(scores[x]);
  // Four row pointers are asked of a 2-row picture.
  const RowPointerTable rows = MakeRowPtrTable(rec, 4);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3], rec.row(1));  // extra rows repeat the last
  WordTable t;
  CountLowPrefix(rows, 5, 2, 5, false, t);
  // 12 = 2 rows x (5 + 1) entries; t[6 + j] counts the qualifying scores among row 1's first j
  // columns.
  ASSERT_EQ(t.size(), 12u);
  // Without zeros, 3 and 2 count while 9 and both 0s do not, giving 0, 0, 1, 1, 2, 2.
  const int noZeros[6] = {0, 0, 1, 1, 2, 2};
  for (int j = 0; j <= 5; ++j) EXPECT_EQ(t[6 + j], noZeros[j]);
  // Matches t[10] - t[7] = 2 - 0, the count over columns 1 to 3 of row 1.
  EXPECT_EQ(CountLowInRow(t, 5, 1, 1, 3), 2);
  CountLowPrefix(rows, 5, 2, 5, true, t);
  // With zeros both 0s count too: 0, 3, 2, 0 give 4.
  EXPECT_EQ(t[6 + 5], 4);
  EXPECT_EQ(t[5], 5);  // row 0: five zeros
}

TEST(Searchbgcolour, TakesTheMedianOfTheSamples) {
  Picture p(50, 40);
  p.fill(10, 200, 30);
  std::mt19937 rng(1);
  // A uniform picture must yield its own colour whatever pixels are sampled.
  auto c = searchbgcolour(p, 50, 40, rng);
  EXPECT_EQ(c[0], 10);
  EXPECT_EQ(c[1], 200);
  // a small dark patch does not move the median; sizes beyond the picture are clamped
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) p.pixel(x, y)[1] = 0;
  // The dark patch covers 25 of 2000 pixels, too few to move the median.
  c = searchbgcolour(p, 500, 400, rng);
  EXPECT_EQ(c[1], 200);
}

TEST(ReliefNoise, GreenShadingAndFullDensityRelief) {
  Picture src(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) src.pixel(x, y)[1] = static_cast<std::uint8_t>(200 + 4 * y);
  Picture t(10, 10);
  std::mt19937 rng(2);
  // Every channel gets the green value, and all of them lie above 127, where the dark curve leaves
  // bytes alone: row 0 gives 200, row 9 gives 236.
  ReliefNoise(t, src, 0, 0, 0, rng);  // density 0: only the green copy and the dark tone curve
  EXPECT_EQ(t.pixel(0, 0)[0], 200);
  EXPECT_EQ(t.pixel(5, 9)[2], 236);
  ReliefNoise(t, src, 50, 100, 0, rng);
  // relief = round((G(y-1) + G(y-3) - G(y+1) - G(y+3)) x 50 / 100) = round(-32 x 0.5) = -16
  EXPECT_EQ(t.pixel(4, 4)[0], 216 + 16);
  EXPECT_EQ(t.pixel(4, 4)[1], 232);
  EXPECT_EQ(t.pixel(1, 4)[0], 216);  // border pixels keep the green copy
}

TEST(FillBitmap, FillAndZero) {
  Picture p(3, 2);
  FillBitmap(p, 1, 2, 3);
  EXPECT_EQ(p.pixel(2, 1)[2], 3);
  ZeroBitmap(p);
  // ZeroBitmap must equal a freshly built 3 x 2 picture, so new pictures start all zero.
  EXPECT_TRUE(p == Picture(3, 2));
}

TEST(IntRound, IntegerAndShiftedRoundingAgreeWithTheLibrary) {
  // Integer division must round as the double quotient does: 5/2 = 2.5 to 2, 7/2 = 3.5 to 4, 34/68
  // = 0.5 to 0, 102/68 = 1.5 to 2.
  for (auto [n, d] : {std::pair{5, 2}, {7, 2}, {34, 68}, {102, 68}, {1, 3}, {2, 3}, {0, 9}})
    EXPECT_EQ(roundDivHalfEven(n, d), roundHalfEven64(static_cast<double>(n) / d)) << n << "/" << d;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> any(-3000, 3000);
  for (int i = 0; i < 10000; ++i) {
    // Every third value is an exact half from -2999.5 to 2999.5, where ties must go to the even
    // neighbour; the rest are uniform in -3000..3000.
    const double v = i % 3 == 0 ? (static_cast<int>(rng() % 6000) - 3000) + 0.5 : any(rng);
    ASSERT_EQ(roundHalfEvenSmall(v), roundHalfEven64(v)) << v;
  }
}

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "imaging/Arith.h"
#include "imaging/Picture.h"
#include "imaging/TaskPool.h"
#include "stacking/BlockDepthFill.h"
#include "stacking/FillDepthGaps.h"
#include "stacking/MixInDepth.h"
#include "stacking/PatchResize.h"
#include "stacking/SmoothDepthByScore.h"
#include "stacking/SuppressLowScores.h"

using namespace qx;

namespace {

// A depth record: blue = score, red = depth.
Picture record(int w, int h, int score, int depth) {
  Picture p(w, h);
  p.fill(static_cast<std::uint8_t>(score), 0, static_cast<std::uint8_t>(depth));
  return p;
}
void set(Picture& p, int x, int y, int score, int depth) {
  p.pixel(x, y)[0] = static_cast<std::uint8_t>(score);
  p.pixel(x, y)[2] = static_cast<std::uint8_t>(depth);
}
int score(const Picture& p, int x, int y) { return p.pixel(x, y)[0]; }
int depth(const Picture& p, int x, int y) { return p.pixel(x, y)[2]; }

Picture randomRecord(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) set(p, x, y, rng() % 3 == 0 ? static_cast<int>(rng() % 12) : static_cast<int>(rng() % 256),
                                    static_cast<int>((x * 7 + y * 3 + rng() % 40) % 256));
  return p;
}

}  // namespace

TEST(SuppressLowScores, WeightedMeanAtDistanceTwoInPlace) {
  Picture r = record(11, 11, 50, 0);
  // around (5, 5): corners (±2, ±2) score 20 depth 100, sides score 30 depth 200, centre 5 / 50
  for (int d : {-2, 2}) {
    for (int e : {-2, 2}) set(r, 5 + d, 5 + e, 20, 100);
    set(r, 5 + d, 5, 30, 200);
    set(r, 5, 5 + d, 30, 200);
  }
  set(r, 5, 5, 5, 50);
  SuppressLowScores(r, 10);
  // score (2 x 80 + 3 x 120 + 4 x 5) / 24 = 540 / 24 = 22; depth (800 + 2400 + 200) / 24 = 141
  EXPECT_EQ(score(r, 5, 5), 22);
  EXPECT_EQ(depth(r, 5, 5), 141);
  EXPECT_EQ(score(r, 3, 5), 30);  // at the minimum or above: untouched

  // In place: a low pixel two to the right reads the already changed value.
  Picture q = record(12, 9, 0, 0);
  set(q, 4, 4, 0, 240);
  SuppressLowScores(q, 1);
  const int first = 4 * 240 / 24;  // 40
  EXPECT_EQ(depth(q, 4, 4), first);
  EXPECT_EQ(depth(q, 6, 4), 3 * first / 24);  // 5, from the new value, not 3 x 240 / 24
  EXPECT_EQ(depth(q, 2, 4), 0);               // outside columns 3 .. W-4
}

TEST(PatchResize, ShrinkTurnsGoodPixelsNearCountedOnesIntoUnknownDepth) {
  Picture r = record(21, 21, 100, 50);
  set(r, 10, 10, 5, 50);  // 0 < 5 < 20: counted
  set(r, 3, 3, 0, 50);    // score 0 does not count
  PatchResize(r, -2, 20);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) {
      const int dy = y - 10, dx = x - 10;
      if (dx == 0 && dy == 0) continue;
      const bool inDisc = dx * dx + dy * dy <= 4;
      EXPECT_EQ(score(r, x, y), inDisc ? 0 : (x == 3 && y == 3 ? 0 : 100)) << x << "," << y;
      EXPECT_EQ(depth(r, x, y), inDisc ? 127 : 50) << x << "," << y;
    }
  EXPECT_EQ(score(r, 10, 10), 5);
}

TEST(PatchResize, WidenSpreadsScoreWeightedDepth) {
  Picture r = record(21, 21, 0, 0);
  set(r, 10, 10, 100, 200);
  set(r, 11, 10, 20, 100);  // score = ms: a source (>= ms) and itself a target (<= ms)
  PatchResize(r, 2, 20);
  // (12, 10) sees both: Sw = 120, Sd = 20000 + 2000, depth (60 + 22000) / 120 = 183
  EXPECT_EQ(score(r, 12, 10), 21);
  EXPECT_EQ(depth(r, 12, 10), 183);
  // (10, 8) sees only (10, 10): (1, 2) is outside the disc of radius 2
  EXPECT_EQ(depth(r, 10, 8), (50 + 20000) / 100);
  EXPECT_EQ(score(r, 10, 10), 100);  // good pixels keep their values
  EXPECT_EQ(depth(r, 11, 10), (60 + 22000) / 120);  // it sees itself and (10, 10)
  EXPECT_EQ(score(r, 14, 14), 0);  // nothing in reach
  EXPECT_EQ(score(r, 1, 10), 0);   // outside rows / columns p .. size - p - 1
}

TEST(FillDepthGaps, RingsAreTakenWholeUntilThreeSamples) {
  Picture r = record(40, 40, 0, 0);
  // (15, 15): two samples in ring 1, none further: mean of the two
  set(r, 15, 13, 50, 100);
  set(r, 15, 17, 50, 51);
  // (25, 25): two in ring 1 and four in ring 2: all six count (rings are whole)
  set(r, 27, 25, 50, 10);
  set(r, 23, 25, 50, 20);
  for (auto [dx, dy] : {std::pair{2, 2}, {-2, 2}, {2, -2}, {-2, -2}}) set(r, 25 + dx, 25 + dy, 50, 40);
  const Picture before = r;
  FillDepthGaps(r, 10);
  EXPECT_EQ(score(r, 15, 15), 11);
  EXPECT_EQ(depth(r, 15, 15), 75);  // 151 / 2
  EXPECT_EQ(depth(r, 25, 25), (10 + 20 + 160) / 6);
  // (15, 11): (15, 13) in ring 1, nothing in ring 2, (15, 17) in ring 3 (dy = 6)
  EXPECT_EQ(depth(r, 15, 11), 75);
  // the good sample (27, 23) is rewritten too: (27, 25) in ring 1 and (23, 27) in ring 3
  EXPECT_EQ(score(r, 27, 23), 11);
  EXPECT_EQ(depth(r, 27, 23), 25);
  // (15, 22) has a single sample, (15, 13) in ring 4: unchanged
  EXPECT_EQ(score(r, 15, 22), 0);
  EXPECT_EQ(depth(r, 15, 22), 0);
  // outside rows and columns 10 .. size - 11 nothing changes
  EXPECT_EQ(score(r, 9, 15), score(before, 9, 15));
}

TEST(FillDepthGaps, GoodPixelsAreRewrittenWhateverTheirScore) {
  Picture r = record(30, 30, 200, 60);
  set(r, 15, 15, 200, 250);
  FillDepthGaps(r, 10);
  EXPECT_EQ(score(r, 15, 15), 11);  // minimum score + 1, though it was good
  EXPECT_EQ(depth(r, 15, 15), 60);  // its own depth does not take part
  Picture s = record(30, 30, 200, 60);
  FillDepthGaps(s, 255);  // minimum score 255: nothing is good, nothing changes
  EXPECT_EQ(score(s, 15, 15), 200);
}

TEST(BlockDepthFill, ValidWindowsFillLowPixelsWithTheBlockMean) {
  Picture r = record(16, 16, 0, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 12; ++x) set(r, x, y, 50, 10 * x);
  Picture keep = r;
  BlockDepthFill(r, 10, 8);  // rb = 2 blocks
  // block column 3 (x 12..15): window block columns 1..3 = pixels 4..15, 8 of 12 good (66 %),
  // mean = (40 + 50 + ... + 110) / 8 = 75
  EXPECT_EQ(score(r, 13, 5), 11);
  EXPECT_EQ(depth(r, 13, 5), 75);
  EXPECT_EQ(depth(r, 3, 3), 30);  // good pixels keep their values
  BlockDepthFill(keep, 10, 4);    // rb = 1: window 8..15 holds 4 of 8 good (50 %): not valid
  EXPECT_EQ(score(keep, 13, 5), 0);
  Picture none = record(16, 16, 0, 0);
  BlockDepthFill(none, 255, 8);
  EXPECT_EQ(score(none, 13, 5), 0);
  EXPECT_EQ(BlockDepthFillRadius(3, 3), 54);
  EXPECT_EQ(BlockDepthFillRadius(10, 12), 150);
}

namespace {

// Reference implementation: the histogram of every pixel's window built from scratch.
Picture smoothReference(const Picture& in, int ms, int r) {
  Picture out = in;
  const int w = in.width(), h = in.height();
  for (int a = 0; a < h; ++a)
    for (int j = 0; j < w; ++j) {
      if (score(in, j, a) <= ms) continue;
      std::uint64_t hist[256] = {}, total = 0;
      for (int y = std::max(0, a - r); y <= std::min(h - 1, a + r); ++y)
        for (int x = std::max(0, j - r); x <= std::min(w - 1, j + r); ++x)
          if (score(in, x, y) > ms) {
            const std::uint64_t s = score(in, x, y);
            hist[depth(in, x, y)] += s * s;
            total += s * s;
          }
      std::uint64_t cum = 0;
      int m = 0;
      for (; m < 256; ++m) {
        cum += hist[m];
        if (cum >= (total + 1) / 2) break;
      }
      std::uint64_t sw = 0, swb = 0;
      for (int b = std::max(0, m - 32); b <= std::min(255, m + 32); ++b) {
        sw += hist[b];
        swb += hist[b] * b;
      }
      out.pixel(j, a)[2] = static_cast<std::uint8_t>(roundHalfEven(static_cast<double>(swb) / sw));
    }
  return out;
}

}  // namespace

TEST(SmoothDepthByScore, EdgePreservingMedianWindow) {
  Picture r = record(5, 1, 10, 10);
  set(r, 3, 0, 10, 200);
  set(r, 4, 0, 10, 200);
  SmoothDepthByScore(r, 0, 2);
  const int want[5] = {10, 10, 10, 10, 200};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(depth(r, x, 0), want[x]) << x;
  // tie in the mean: bins 100 and 101 with equal weights -> 100.5 -> 100
  Picture t = record(2, 1, 10, 100);
  set(t, 1, 0, 10, 101);
  SmoothDepthByScore(t, 0, 1);
  EXPECT_EQ(depth(t, 0, 0), 100);
  EXPECT_EQ(SmoothDepthRadius(3, 3), 9);
  EXPECT_EQ(SmoothDepthRadius(40, 12), 100);
}

TEST(SmoothDepthByScore, MatchesTheReferenceAndIgnoresTheWorkerCount) {
  for (int r : {1, 3, 7})
    for (int ms : {0, 15, 200}) {
      const Picture in = randomRecord(41, 29, static_cast<unsigned>(r * 100 + ms));
      Picture fast = in;
      SmoothDepthByScore(fast, ms, r);
      EXPECT_TRUE(fast == smoothReference(in, ms, r)) << r << " " << ms;
    }
  // Smooth depths with small noise (windows spanning at most 32 values take the plain weighted
  // mean) beside a step of 60 (windows across it walk the histogram).
  std::mt19937 rng(5);
  Picture mixed(80, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x)
      set(mixed, x, y, static_cast<int>(rng() % 200), (x < 50 ? 60 : 120) + y / 4 + static_cast<int>(rng() % 9));
  for (int r : {2, 5})
    for (int ms : {0, 40}) {
      Picture fast = mixed;
      SmoothDepthByScore(fast, ms, r);
      EXPECT_TRUE(fast == smoothReference(mixed, ms, r)) << "mixed " << r << " " << ms;
    }
  // Large windows of full scores in one histogram group (depth 15), with a few random pixels:
  // the group's weight x depth sums pass 2^32.
  Picture dense(80, 75);
  std::mt19937 spots(13);
  for (int y = 0; y < 75; ++y)
    for (int x = 0; x < 80; ++x)
      if (spots() % 100 == 0)
        set(dense, x, y, static_cast<int>(spots() % 256), static_cast<int>(spots() % 256));
      else
        set(dense, x, y, 255, 15);
  for (int r : {33, 60}) {
    Picture fast = dense;
    SmoothDepthByScore(fast, 0, r);
    EXPECT_TRUE(fast == smoothReference(dense, 0, r)) << "dense " << r;
  }
  // Wider than one tile of columns: windows reaching across the tile borders.
  const Picture wide = randomRecord(1100, 23, 11);
  for (int r : {3, 9}) {
    Picture fast = wide;
    SmoothDepthByScore(fast, 15, r);
    EXPECT_TRUE(fast == smoothReference(wide, 15, r)) << "wide " << r;
  }
  const Picture big = randomRecord(230, 170, 9);
  Picture serial = big, parallel = big;
  TaskPool pool(8);
  SmoothDepthByScore(serial, 15, 9, nullptr);
  SmoothDepthByScore(parallel, 15, 9, &pool);
  EXPECT_TRUE(serial == parallel);
  Picture same = big;
  SmoothDepthByScore(same, 15, 0);
  EXPECT_TRUE(same == big);
}

TEST(MixInDepth, SixtyFourBlendsSixtyFiveKeeps) {
  Picture r = record(40, 40, 50, 100), top = record(40, 40, 0, 0);
  set(top, 20, 20, 0, 165);  // good pixel, |100 - 165| = 65: unchanged
  set(top, 21, 20, 0, 164);  // 64: blended, round((100 x 50 + 164 x 50) / 100) = 132
  set(r, 22, 22, 5, 100);    // low, block mean 100, top 240: too far -> 127
  set(top, 22, 22, 0, 240);
  set(r, 23, 22, 5, 100);  // low, top 150: within 64 of the mean -> blended 125
  set(top, 23, 22, 0, 150);
  set(r, 24, 22, 50, 1);  // tie: round(1.5) = 2
  set(top, 24, 22, 0, 2);
  set(r, 25, 22, 50, 2);  // tie: round(2.5) = 2
  set(top, 25, 22, 0, 3);
  set(top, 5, 5, 0, 200);  // outside 15 .. size - 16
  MixInDepth(r, top, 10, 50);
  EXPECT_EQ(depth(r, 20, 20), 100);
  EXPECT_EQ(depth(r, 21, 20), 132);
  EXPECT_EQ(depth(r, 22, 22), 127);
  EXPECT_EQ(depth(r, 23, 22), 125);
  EXPECT_EQ(depth(r, 24, 22), 2);
  EXPECT_EQ(depth(r, 25, 22), 2);
  EXPECT_EQ(depth(r, 5, 5), 100);
  EXPECT_EQ(depth(r, 30, 30), 100);  // no top pixel
}

TEST(MixInDepth, LowPixelWithoutGoodBlocksAroundIsBlended) {
  Picture r = record(40, 40, 5, 100), top = record(40, 40, 0, 0);
  set(top, 20, 20, 0, 250);
  MixInDepth(r, top, 10, 100);
  EXPECT_EQ(depth(r, 20, 20), 250);
}

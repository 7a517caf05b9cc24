/*
 * Tests MergeLayer, which folds one layer's image and score map into four running pictures: the
 * blended colour, the score record, the top pixel and its record. The tests check it against
 * hand-worked numbers and against a plain per-pixel reference, on serial, pooled and portable
 * kernel paths. Each call updates the Records passed in, and later calls read what earlier calls
 * left, so the tests call it layer after layer. CombineResult, PreferTable and the DepthScale
 * helpers are checked at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "imaging/Arith.h"
#include "imaging/CpuFeatures.h"
#include "imaging/Picture.h"
#include "imaging/TaskPool.h"
#include "stacking/CombineResult.h"
#include "stacking/DepthScale.h"
#include "stacking/MergeLayer.h"
#include "support/RandomPictures.h"

using namespace qx;
using qxtest::randomPicture;

namespace {

// run and top start as copies of the first picture. score and topRec start zeroed, as the border
// checks below assume.
struct Records {
  Picture run, score, top, topRec;
  explicit Records(const Picture& first) : run(first), score(first.width(), first.height()), top(first),
                                           topRec(first.width(), first.height()) {}
  MergeTargets targets() { return {run, score, top, topRec}; }
};

// Reference implementation: the merge written out plainly on 24-bit pictures and doubles.
void referenceMerge(const Picture& img, const Picture& map, int t, int ms, Records& r) {
  const int W = r.run.width(), H = r.run.height();
  // Only rows 3 .. H−3 and columns 3 .. W−4 are merged, and every other pixel keeps its start
  // value.
  for (int y = 3; y <= H - 3; ++y)
    for (int x = 3; x <= W - 4; ++x) {
      // Byte 0 of the map is the layer's score w, and byte 0 of the score record is the best score
      // so far.
      const int w = map.pixel(x, y)[0];
      std::uint8_t* sr = r.score.pixel(x, y);
      const int s = sr[0];
      // Only a strictly higher score blends the layer in, so an equal score keeps the earlier
      // layer.
      if (s < w) {
        // o is the old record's weight, rounded half-even into 0 .. 64, so the new layer always
        // gets at least 191/255. For example, s = 100 and w = 200 give o = 32 and nw = 223.
        const int o = roundHalfEven(64.0 * s / w), nw = 255 - o;
        for (int c = 0; c < 3; ++c)
          r.run.pixel(x, y)[c] = static_cast<std::uint8_t>((o * r.run.pixel(x, y)[c] + nw * img.pixel(x, y)[c] + 127) / 255);
        sr[0] = static_cast<std::uint8_t>((o * s + nw * w + 127) / 255);
        // Byte 2 of the score record holds the depth, blended toward this layer's depth value t
        // with the same weights.
        sr[2] = static_cast<std::uint8_t>((o * sr[2] + nw * t + 127) / 255);
      }
      // D takes two thirds of byte 0 and one third of byte 1 of the map. On a replicated grey map
      // D equals the score itself.
      const int D = roundHalfEven((2.0 * map.pixel(x, y)[0] + map.pixel(x, y)[1]) / 3);
      std::uint8_t* tr = r.topRec.pixel(x, y);
      // The top pixel is replaced only when D beats both the minimum score and the record.
      if (D > ms && D > tr[0]) {
        for (int c = 0; c < 3; ++c) r.top.pixel(x, y)[c] = img.pixel(x, y)[c];
        // Byte 2 of the top record remembers the depth value of the layer that supplied the top
        // pixel.
        tr[2] = static_cast<std::uint8_t>(t);
      }
      // The record is overwritten at every pixel, whether or not the top pixel changed. The next
      // layer therefore compares against this layer's D, not the best one seen.
      tr[0] = static_cast<std::uint8_t>(D);
    }
}

// Copies the grey map into all three bytes so that referenceMerge can read it like a 24-bit map.
Picture replicated(const Grey8& g) {
  Picture p(g.width(), g.height());
  for (int y = 0; y < g.height(); ++y)
    for (int x = 0; x < g.width(); ++x) p.pixel(x, y)[0] = p.pixel(x, y)[1] = p.pixel(x, y)[2] = g.at(x, y);
  return p;
}

}  // namespace

TEST(MergeLayer, ScoreTwoHundredOverOneHundred) {
  // o = round(64 x 100 / 200) = 32, nw = 223; score (32 x 100 + 223 x 200 + 127) / 255 = 187;
  // depth (32 x 40 + 223 x 255 + 127) / 255 = 228; colour (32 x 10 + 223 x 250 + 127) / 255 = 220.
  Picture first(8, 8);
  first.fill(10, 10, 10);
  Records r(first);
  // The score record at (3, 3) starts with score 100 and depth 40, below the layer's score of 200.
  std::uint8_t* s = r.score.pixel(3, 3);
  s[0] = 100;
  s[2] = 40;
  Picture img(8, 8);
  img.fill(250, 250, 250);
  Grey8 map(8, 8);
  map.fill(0);
  map.at(3, 3) = 200;
  MergeLayer(img, map, 255, 15, r.targets());
  EXPECT_EQ(r.score.pixel(3, 3)[0], 187);
  EXPECT_EQ(r.score.pixel(3, 3)[2], 228);
  EXPECT_EQ(r.run.pixel(3, 3)[0], 220);
  EXPECT_EQ(r.run.pixel(3, 3)[2], 220);
  // top pixel: 200 > 15 and > 0
  EXPECT_EQ(r.top.pixel(3, 3)[1], 250);
  // The top record takes D = 200 and the layer's depth value 255.
  EXPECT_EQ(r.topRec.pixel(3, 3)[0], 200);
  EXPECT_EQ(r.topRec.pixel(3, 3)[2], 255);
}

TEST(MergeLayer, OTakesSixtyFourAndEqualScoresKeepTheEarlierLayer) {
  // s = 254, w = 255: o = round(64 x 254 / 255) = round(63.75) = 64, nw = 191.
  // s = 1, w = 128: 0.5 rounds to the even 0.
  Picture first(10, 8);
  first.fill(0, 0, 0);
  Records r(first);
  r.score.pixel(3, 3)[0] = 254;
  r.score.pixel(4, 3)[0] = 1;
  r.score.pixel(5, 3)[0] = 77;
  r.score.pixel(5, 3)[2] = 200;
  Picture img(10, 8);
  img.fill(255, 255, 255);
  Grey8 map(10, 8);
  map.at(3, 3) = 255;
  map.at(4, 3) = 128;
  map.at(5, 3) = 77;  // equal: nothing changes
  MergeLayer(img, map, 100, 15, r.targets());
  EXPECT_EQ(r.score.pixel(3, 3)[0], (64 * 254 + 191 * 255 + 127) / 255);
  EXPECT_EQ(r.run.pixel(3, 3)[0], (191 * 255 + 127) / 255);
  // With s = 1 and w = 128, o rounds to 0. The record takes the full layer score, (255 × 128 +
  // 127) / 255 = 128, and the full colour 255.
  EXPECT_EQ(r.score.pixel(4, 3)[0], (255 * 128 + 127) / 255);
  EXPECT_EQ(r.run.pixel(4, 3)[0], 255);
  EXPECT_EQ(r.score.pixel(5, 3)[0], 77);
  EXPECT_EQ(r.score.pixel(5, 3)[2], 200);
  EXPECT_EQ(r.run.pixel(5, 3)[0], 0);
}

TEST(MergeLayer, TopPixelComparesAgainstThePreviousLayersScore) {
  Picture first(8, 8);
  Records r(first);
  Picture a(8, 8), b(8, 8), c(8, 8);
  a.fill(1, 1, 1);
  b.fill(2, 2, 2);
  c.fill(3, 3, 3);
  Grey8 m(8, 8);
  m.at(3, 4) = 90;
  MergeLayer(a, m, 255, 15, r.targets());
  m.at(3, 4) = 40;  // lower than 90: no top pixel, but the record now holds 40
  MergeLayer(b, m, 170, 15, r.targets());
  EXPECT_EQ(r.top.pixel(3, 4)[0], 1);
  EXPECT_EQ(r.topRec.pixel(3, 4)[0], 40);
  m.at(3, 4) = 50;  // beats 40 (not the best 90)
  MergeLayer(c, m, 85, 15, r.targets());
  EXPECT_EQ(r.top.pixel(3, 4)[0], 3);
  EXPECT_EQ(r.topRec.pixel(3, 4)[2], 85);
  m.at(3, 4) = 60;  // 60 > 50 but not above the minimum score 70
  // This call passes a minimum score of 70, so D = 60 cannot take the top pixel, although the
  // record still becomes 60.
  MergeLayer(a, m, 20, 70, r.targets());
  EXPECT_EQ(r.top.pixel(3, 4)[0], 3);
  EXPECT_EQ(r.topRec.pixel(3, 4)[0], 60);
}

TEST(MergeLayer, MatchesTheReferenceAndLeavesTheBorderAlone) {
  // Wide enough rows for the 16-pixel steps of the vector kernel, scores with ties, zeros and 255,
  // and minimum scores at both ends; the portable loop is checked the same way.
  const int W = 101, H = 11;
  // Odd layers run on this pool and even layers run without one, so both paths update the same
  // records in turn.
  TaskPool pool(8);
  for (bool baseline : {false, true})
    for (int ms : {0, 15, 254, 255}) {
      std::optional<ScopedPlainKernels> plain;
      // In the baseline pass, the ScopedPlainKernels object lives for the whole loop over layers.
      if (baseline) plain.emplace();
      const Picture first = randomPicture(W, H, 1);
      Records fast(first), reference(first);
      for (int layer = 0; layer < 8; ++layer) {
        const Picture img = randomPicture(W, H, 10 + layer);
        Grey8 scores(W, H);
        std::mt19937 rng(100 + layer);
        // These values are mixed in so that ties, zero scores and the extremes 0 and 255 occur
        // often.
        const std::uint8_t special[] = {0, 1, 2, 127, 128, 254, 255};
        for (int y = 0; y < H; ++y)
          for (int x = 0; x < W; ++x)
            scores.at(x, y) = rng() % 4 == 0 ? special[rng() % 7]
                                             : static_cast<std::uint8_t>(rng() % (layer < 4 ? 256 : 40));
        // Layer depth values fall from LayerDepthValue(8, 8) = 255 for the first layer down to
        // LayerDepthValue(1, 8).
        const int t = LayerDepthValue(8 - layer, 8);
        MergeLayer(img, scores, t, ms, fast.targets(), layer % 2 ? &pool : nullptr);
        referenceMerge(img, replicated(scores), t, ms, reference);
      }
      // The streamed minimum score and baseline flag identify which combination failed.
      ASSERT_TRUE(fast.run == reference.run) << ms << baseline;
      ASSERT_TRUE(fast.score == reference.score) << ms << baseline;
      ASSERT_TRUE(fast.top == reference.top) << ms << baseline;
      ASSERT_TRUE(fast.topRec == reference.topRec) << ms << baseline;
      // rows 0..2 and H-2.., columns 0..2 and W-3.. keep their start values
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
          if (y < 3 || y > H - 3 || x < 3 || x > W - 4) {
            ASSERT_EQ(fast.run.pixel(x, y)[1], first.pixel(x, y)[1]);
            // The border of the score and top records stays at the zero it started with.
            ASSERT_EQ(fast.score.pixel(x, y)[0], 0);
            ASSERT_EQ(fast.topRec.pixel(x, y)[0], 0);
          }
    }
}

TEST(MergeLayer, TwentyFourBitMapUsesTwoThirdsBlueOneThirdGreenForTopPixels) {
  const Picture first = randomPicture(20, 12, 3);
  Records a(first), b(first);
  const Picture img = randomPicture(20, 12, 4);
  // A random 24-bit map makes bytes 0 and 1 differ, so D is no longer the score and the two-thirds
  // and one-third weighting is exercised.
  Picture map = randomPicture(20, 12, 5);  // not replicated
  MergeLayer(img, map, 128, 15, a.targets());
  referenceMerge(img, map, 128, 15, b);
  EXPECT_TRUE(a.run == b.run);
  EXPECT_TRUE(a.score == b.score);
  EXPECT_TRUE(a.topRec == b.topRec);
  EXPECT_TRUE(a.top == b.top);
}

TEST(MergeLayer, SizeMismatchIsRejected) {
  Picture first(10, 10);
  Records r(first);
  // The map is one row shorter than the image and the records.
  Grey8 map(10, 9);
  EXPECT_THROW(MergeLayer(Picture(10, 10), map, 1, 1, r.targets()), std::invalid_argument);
}

TEST(MergeLayer, SingleColouredSeriesKeepsTheFirstImage) {
  Picture first(12, 12);
  first.fill(30, 60, 90);
  Records r(first);
  Grey8 zero(12, 12);
  // Zero scores never beat the zeroed record, so no layer blends in and no top pixel is taken.
  for (int k = 3; k >= 1; --k) MergeLayer(first, zero, LayerDepthValue(k, 3), 15, r.targets());
  EXPECT_TRUE(r.run == first);
  EXPECT_TRUE(r.score == Picture(12, 12));
  Picture result, depth;
  // Combines the run and score records with the prefer table for 0 into a result picture and a
  // depth picture.
  CombineResult(r.run, r.score, PreferFactorFor(0), result, depth);
  EXPECT_TRUE(result == first);
  EXPECT_TRUE(depth == Picture(12, 12));  // score 0, depth 0 everywhere
}

TEST(CombineResult, PreferTableEdgeCases) {
  // The table is indexed as depth × 256 + score. With the factor for prefer 0, score 100 becomes
  // 99 at depth 255 and 101 at depth 0.
  const auto t0 = PreferTable(PreferFactorFor(0));
  EXPECT_EQ(t0[255 * 256 + 100], 99);
  EXPECT_EQ(t0[0 * 256 + 100], 101);
  // Score 0 maps to 0 at every depth.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(t0[i * 256], 0);
  for (int j = 0; j < 256; ++j) EXPECT_EQ(t0[127 * 256 + j], j) << j;  // wd = 1: identity
  // prefer 100 (factor 1.97): wd at depth 255 is 1 - 1.97 x 128 / 255 = 0.011 -> bounded to 0.05,
  // e = (128 x 100 / 156) / 0.05 = 1641.0; round(256 e / (e + 128)) = 237
  const auto t100 = PreferTable(PreferFactorFor(100));
  EXPECT_EQ(t100[255 * 256 + 100], 237);
  // At depth 255, score 250 would pass 255 after weighting, so it is capped at 255.
  EXPECT_EQ(t100[255 * 256 + 250], 255);  // capped
}

// For each pixel, the depth picture holds the table-mapped score in byte 0 and the stored depth
// from the record's byte 2 in byte 2. Byte 1 is written as 0, and the result is the run unchanged.
TEST(CombineResult, DepthRecordTakesTheTableOfTheStoredDepth) {
  Picture run(4, 2), score(4, 2);
  run.fill(1, 2, 3);
  score.pixel(0, 0)[0] = 100;
  score.pixel(0, 0)[2] = 255;
  score.pixel(1, 0)[0] = 100;
  score.pixel(1, 0)[1] = 99;  // the green byte is ignored
  score.pixel(1, 0)[2] = 0;
  Picture result, depth;
  CombineResult(run, score, PreferFactorFor(0), result, depth);
  EXPECT_TRUE(result == run);
  // The record at (0, 0) has depth 255, so score 100 maps to 99.
  EXPECT_EQ(depth.pixel(0, 0)[0], 99);
  EXPECT_EQ(depth.pixel(0, 0)[2], 255);
  // The record at (1, 0) has depth 0, so score 100 maps to 101.
  EXPECT_EQ(depth.pixel(1, 0)[0], 101);
  EXPECT_EQ(depth.pixel(1, 0)[1], 0);
  EXPECT_EQ(depth.pixel(1, 0)[2], 0);
}

TEST(DepthScale, LayerDepthValuesAndWeights) {
  // Each depth value is round-half-even of 255 × k / n. For example, 1 of 3 gives 85 and 1 of 10
  // gives 25.5, which becomes 26.
  EXPECT_EQ(LayerDepthValue(1, 3), 85);
  EXPECT_EQ(LayerDepthValue(2, 3), 170);
  EXPECT_EQ(LayerDepthValue(3, 3), 255);
  EXPECT_EQ(LayerDepthValue(7, 10), 178);  // 178.5 -> even
  EXPECT_EQ(LayerDepthValue(4, 10), 102);
  EXPECT_EQ(LayerDepthValue(1, 10), 26);   // 25.5 -> even
  // With the factor for prefer 0, the weight rises slightly above 1 at depth 255 and falls
  // slightly below 1 at depth 0.
  EXPECT_DOUBLE_EQ(LayerWeight(PreferFactorFor(0), 255), 1 + 0.03 * 128 / 255);
  EXPECT_NEAR(LayerWeight(PreferFactorFor(0), 255), 1.015, 1e-3);
  EXPECT_NEAR(LayerWeight(PreferFactorFor(0), 0), 0.985, 1e-3);
}

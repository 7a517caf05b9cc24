// The steps of hologram stacking one at a time: the layer plan, sharpness for bunches, the scores,
// patches, the keeping rule, the field readings and the layer export pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "views3d/Hologram.h"
#include "views3d/HologramKeep.h"
#include "views3d/HologramLayers.h"
#include "views3d/HologramPlacement.h"
#include "views3d/HologramScores.h"
#include "views3d/HologramSettings.h"
#include "views3d/LayerExport.h"

namespace qx {
namespace {

Picture flat(int w, int h, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  Picture p(w, h);
  p.fill(b, g, r);
  return p;
}

Grey8 scoresOf(int w, int h, std::uint8_t v) {
  Grey8 s(w, h);
  s.fill(v);
  return s;
}

TEST(HologramLayerPlan, BunchesAndTheFallbackToSingleImages) {
  // Two images with bunch 5 would make one layer: bunching is switched off.
  const HologramLayerPlan two({0, 1}, 5, false);
  EXPECT_EQ(two.layerCount(), 2);
  EXPECT_EQ(two.bunch(), 1);
  // Four with bunch 2 would make two layers: the same.
  EXPECT_EQ(HologramLayerPlan({0, 1, 2, 3}, 2, false).layerCount(), 4);

  // Seven marked entries (list indices with an unmarked entry at 2) in bunches of three.
  const std::vector<int> marked{0, 1, 3, 4, 5, 6, 7};
  const HologramLayerPlan forwards(marked, 3, false);
  EXPECT_EQ(forwards.layerCount(), 3);
  EXPECT_EQ(forwards.layerIndex(0), 0);
  EXPECT_EQ(forwards.imagesOf(0), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(forwards.imagesOf(2), (std::vector<int>{7}));
  EXPECT_EQ(forwards.bunchPosition(1, 3), 1);

  // Backwards the last layer (holding the one image left over) comes first and the list is read
  // from its end; positions still count in list order.
  const HologramLayerPlan backwards(marked, 3, true);
  EXPECT_EQ(backwards.layerIndex(0), 2);
  EXPECT_EQ(backwards.imagesOf(0), (std::vector<int>{7}));
  EXPECT_EQ(backwards.imagesOf(1), (std::vector<int>{6, 5, 4}));
  EXPECT_EQ(backwards.imagesOf(2), (std::vector<int>{3, 1, 0}));
  EXPECT_EQ(backwards.bunchPosition(0, 3), 2);
  EXPECT_EQ(backwards.bunchPosition(2, 3), 0);

  // Bunches are limited to 1..30.
  EXPECT_EQ(HologramLayerPlan(std::vector<int>(100, 0), 50, false).bunch(), 30);
  EXPECT_EQ(HologramLayerPlan(std::vector<int>(100, 0), 0, false).bunch(), 1);
}

TEST(HologramLayers, SharpnessSumsTheGradientOverFiveByFive) {
  // One white pixel at (2, 2) on black: the gradient is 255 at its four neighbours.
  Picture p(6, 5);
  std::uint8_t* white = p.pixel(2, 2);
  white[0] = white[1] = white[2] = 255;
  std::vector<std::uint16_t> s;
  measureSharpness(p, s);
  ASSERT_EQ(s.size(), 30u);
  auto at = [&](int x, int y) { return s[std::size_t(y) * 6 + x]; };
  EXPECT_EQ(at(2, 2), 4 * 255);
  EXPECT_EQ(at(0, 0), 2 * 255);  // the clipped window reaches (1, 2) and (2, 1)
  EXPECT_EQ(at(4, 2), 3 * 255);  // (3, 2), (2, 1), (2, 3)
  EXPECT_EQ(at(5, 4), 1 * 255);  // only (3, 2)
  // The grey of a pixel weighs green twice: (2 x 200 + 100 + 0) div 4 = 125 against 0.
  Picture q(5, 5);
  q.pixel(1, 2)[0] = 100;
  q.pixel(1, 2)[1] = 200;
  measureSharpness(q, s);
  // D is 125 at (2, 2), (1, 1) and (1, 3); (0, 2) is on the edge.
  EXPECT_EQ(s[2 * 5 + 2], 3 * 125);
}

TEST(HologramScores, LayerWeightFollowsTheListPosition) {
  // a = round(position x 255 / marked); 1 - (P x 0.02 - 0.02)(a - 127) / 255.
  EXPECT_DOUBLE_EQ(hologramLayerWeight(1, 7, 10), 1.0);                           // the factor vanishes
  EXPECT_DOUBLE_EQ(hologramLayerWeight(0, 0, 10), 1 - (-0.02) * (0 - 127) / 255.0);  // not 1 with P = 0
  EXPECT_DOUBLE_EQ(hologramLayerWeight(30, 5, 10), 1 - (30 * 0.02 - 0.02) * (128 - 127) / 255.0);  // 127.5 -> 128
}

TEST(HologramScores, TargetColourScoreOfUniformPictures) {
  // Every pixel at the same distance d from the target: S = 9 d, score 255 - (S + 24) div 48.
  struct Case {
    std::uint8_t b, g, r;
    int score;
  } cases[] = {
      {0, 128, 0, 255},    // the target itself
      {2, 128, 0, 255},    // S = 18: 42 div 48 = 0
      {3, 128, 0, 254},    // S = 27: 51 div 48 = 1
      {10, 148, 30, 244},  // d = 60, S = 540: 564 div 48 = 11
      {255, 0, 255, 135},  // d = 638, S = 5742: 5766 div 48 = 120
  };
  const Rgb target{0, 128, 0};
  for (const Case& c : cases) {
    Grey8 scores;
    targetColourScores(flat(5, 4, c.b, c.g, c.r), target, scores);
    EXPECT_EQ(scores.at(2, 2), c.score) << int(c.b) << "," << int(c.g) << "," << int(c.r);
    EXPECT_EQ(scores.at(0, 0), 0);  // the outer border is not scored
    EXPECT_EQ(scores.at(4, 3), 0);
  }
  // One pixel off in the neighbourhood counts once per window it is in.
  Picture p = flat(5, 5, 0, 128, 0);
  p.pixel(1, 1)[2] = 48;  // red 48 off
  Grey8 scores;
  targetColourScores(p, target, scores);
  EXPECT_EQ(scores.at(2, 2), 255 - (48 + 24) / 48);  // 254
  EXPECT_EQ(scores.at(3, 3), 255);
}

TEST(HologramScores, WideningAddsThreePerGoodPixelInTheDisc) {
  // m = 45, radius 5: the disc around the centre holds 80 other pixels, all good.
  Grey8 s = scoresOf(11, 11, 60);
  s.at(5, 5) = 0;
  resizePatches(s, 5, 45);
  EXPECT_EQ(s.at(5, 5), 255);  // 45 + 3 x 80, limited
  EXPECT_EQ(s.at(0, 0), 60);   // good pixels are left alone

  // One good pixel on the disc's rim (3^2 + 4^2 = 25) counts; one just outside does not.
  Grey8 t = scoresOf(11, 11, 10);
  t.at(8, 9) = 200;  // offset (3, 4) from the centre
  resizePatches(t, 5, 45);
  EXPECT_EQ(t.at(5, 5), 48);
  EXPECT_EQ(t.at(5, 4), 10);  // offset (3, 5) from it: 34 > 25, and (5, 4) is too near the top

  Grey8 u = scoresOf(11, 11, 10);
  u.at(9, 9) = 200;  // offset (4, 4): 32 > 25
  resizePatches(u, 5, 45);
  EXPECT_EQ(u.at(5, 5), 10);
}

TEST(HologramScores, NarrowingLowersGoodPixelsNextToALowOneButNotAtTheEdge) {
  Grey8 s = scoresOf(9, 9, 100);
  s.at(4, 4) = 0;
  s.at(0, 8) = 0;  // in the edge band: changes nothing around it
  resizePatches(s, -2, 45);
  EXPECT_EQ(s.at(4, 4), 0);
  EXPECT_EQ(s.at(6, 4), 42);   // distance 2
  EXPECT_EQ(s.at(5, 5), 42);   // distance^2 2
  EXPECT_EQ(s.at(6, 6), 100);  // distance^2 8
  EXPECT_EQ(s.at(2, 6), 100);  // distance^2 8; and (0, 8) is 2.8 away
  EXPECT_EQ(s.at(1, 7), 100);  // in the edge band
  // Judged on the scores before the step: (6, 4), lowered, does not lower (6, 5) in turn.
  EXPECT_EQ(s.at(6, 5), 100);
  EXPECT_EQ(s.at(5, 4), 42);
  // A minimum below 3 lowers to 0, not below.
  Grey8 t = scoresOf(5, 5, 2);
  t.at(2, 1) = 0;
  resizePatches(t, -1, 2);
  EXPECT_EQ(t.at(2, 2), 0);
}

// The keeping rule on three one-row layers: the current layer is kept where its score is at least
// the minimum, at least the previous layer's and above the next layer's.
TEST(HologramKeep, TiesWithThePreviousLayerKeepTiesWithTheNextReject) {
  const int w = 8;
  const Picture before = flat(w, 5, 60, 0, 6);
  const Picture current = flat(w, 5, 0, 30, 0);
  const Picture after = flat(w, 5, 0, 0, 120);
  //                       column:   2   3   4   5
  const std::uint8_t prevRow[w] = {0, 0, 50, 90, 50, 80, 0, 0};
  const std::uint8_t curRow[w] = {0, 0, 90, 90, 90, 80, 0, 0};
  const std::uint8_t nextRow[w] = {0, 0, 50, 50, 90, 10, 0, 0};
  Grey8 prev(w, 5), cur(w, 5), next(w, 5);
  std::copy(prevRow, prevRow + w, prev.row(2));
  std::copy(curRow, curRow + w, cur.row(2));
  std::copy(nextRow, nextRow + w, next.row(2));
  std::vector<int> keptColumns;
  keepPixels({&before, &prev}, {&current, &cur}, {&after, &next}, 80, 1,
             [&](int x, int y, const std::uint8_t* blended, const std::uint8_t* own) {
               EXPECT_EQ(y, 2);
               // (prev + 4 cur + next + 3) div 6 per channel
               EXPECT_EQ(blended[0], (60 + 0 + 0 + 3) / 6);
               EXPECT_EQ(blended[1], (0 + 120 + 0 + 3) / 6);
               EXPECT_EQ(blended[2], (6 + 0 + 120 + 3) / 6);
               EXPECT_EQ(own[1], 30);
               keptColumns.push_back(x);
             });
  // 2: above both; 3: tie with the previous layer, kept; 4: tie with the next, rejected;
  // 5: at the minimum and tied with the previous layer, kept.
  EXPECT_EQ(keptColumns, (std::vector<int>{2, 3, 5}));
}

TEST(HologramKeep, PixelsNearerThanTwiceTheRadiusToAnEdgeAreNotKept) {
  const Picture p = flat(10, 9, 1, 2, 3);
  const Grey8 high = scoresOf(10, 9, 200), zero = scoresOf(10, 9, 0);
  int kept = 0, minX = 99, maxX = -1, minY = 99, maxY = -1;
  keepPixels({&p, &zero}, {&p, &high}, {&p, &zero}, 45, 2, [&](int x, int y, const std::uint8_t*, const std::uint8_t*) {
    ++kept;
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  });
  EXPECT_EQ(kept, 2);  // x 4..5, y 4
  EXPECT_EQ(minX, 4);
  EXPECT_EQ(maxX, 5);
  EXPECT_EQ(minY, 4);
  EXPECT_EQ(maxY, 4);
}

TEST(HologramSettings, FieldReadings) {
  struct Case {
    const char* text;
    int radius, minContrast, tolerance, bunch;
  } cases[] = {
      {"1", 1, 1, 1, 1},      {"0", 1, 0, 0, 1},       {"12", 12, 12, 12, 12}, {"13", 12, 13, 13, 13},
      {"256", 1, 255, 255, 30}, {"268", 12, 255, 255, 30}, {"-3", 12, 0, 0, 1},  {" 7 ", 7, 7, 7, 7},
      {"abc", 1, 45, 20, 1},  {"", 1, 45, 20, 1},      {"4.5", 1, 45, 20, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hologramRadius(c.text), c.radius) << c.text;
    EXPECT_EQ(hologramMinContrast(c.text), c.minContrast) << c.text;
    EXPECT_EQ(hologramTolerance(c.text), c.tolerance) << c.text;
    EXPECT_EQ(hologramBunch(c.text), c.bunch) << c.text;
  }
  HologramFields f;
  f.minContrast = "60";
  f.tolerance = "30";
  EXPECT_EQ(hologramMinScore(f), 60);
  f.basis = HologramBasis::TargetColour;
  EXPECT_EQ(hologramMinScore(f), 225);
}

TEST(HologramNames, LayerFilesAndTheDepthMap) {
  EXPECT_EQ(layerFileName("1", "45", 0), "Rad1_Min45_Layer_000.bmp");
  EXPECT_EQ(layerFileName("1", "45", 11), "Rad1_Min45_Layer_011.bmp");
  EXPECT_EQ(layerFileName("3", "60", 123), "Rad3_Min60_Layer_123.bmp");
  const int alphas[12] = {0, 21, 42, 64, 85, 106, 128, 149, 170, 191, 212, 234};  // halves to even
  for (int k = 0; k < 12; ++k) EXPECT_EQ(layerAlpha(k, 12), alphas[k]) << k;

  HologramFields f;
  EXPECT_EQ(hologramDepthMapName(f, "0", 0, 0), "qnHoloMap_rad1_min45_y0");
  f.filterRadius = "3";
  f.minContrast = "60";
  EXPECT_EQ(hologramDepthMapName(f, "7.5", -3, 20), "qnHoloMap_rad3_min60_y7.5_p-3_Hi20");
  EXPECT_EQ(hologramDepthMapName(f, "0", 5, -10), "qnHoloMap_rad3_min60_y0_p5_Lo10");
}

TEST(HologramPlacement, DepthIndexOfTheLayersHandled) {
  EXPECT_EQ(hologramDepthIndex(12, 12), 255);
  EXPECT_EQ(hologramDepthIndex(2, 3), 170);
  EXPECT_EQ(hologramDepthIndex(1, 2), 128);  // 127.5, half to even
  EXPECT_EQ(hologramDepthIndex(0, 5), 0);
}

TEST(LayerExport, GapsAreClosedFromTheCanvasAsItWas) {
  Picture canvas(5, 4);
  std::uint8_t* a = canvas.pixel(1, 1);
  a[0] = 1, a[1] = 10, a[2] = 100;
  std::uint8_t* b = canvas.pixel(3, 1);
  b[0] = 2, b[1] = 20, b[2] = 200;
  canvas.pixel(2, 3)[2] = 77;  // red but no green: a gap
  closeLayerGaps(canvas);
  auto green = [&](int x, int y) { return canvas.pixel(x, y)[1]; };
  EXPECT_EQ(green(0, 0), 10);
  EXPECT_EQ(green(0, 2), 10);
  EXPECT_EQ(green(2, 1), 20);  // both fill it; the later one in row order stays
  EXPECT_EQ(green(4, 2), 20);
  EXPECT_EQ(green(1, 1), 10);  // sources keep their own colour
  EXPECT_EQ(green(0, 3), 0);   // two rows away: only one step of closing
  EXPECT_EQ(green(2, 3), 0);
  EXPECT_EQ(canvas.pixel(2, 3)[2], 77);
  EXPECT_EQ(canvas.pixel(1, 2)[2], 100);
}

}  // namespace
}  // namespace qx

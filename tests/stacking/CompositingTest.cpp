#include <gtest/gtest.h>

#include <random>

#include "imaging/Picture.h"
#include "imaging/TaskPool.h"
#include "imaging/pixel/BackgroundStats.h"
#include "imaging/pixel/Resample.h"
#include "stacking/Background.h"
#include "stacking/CombineResult.h"
#include "stacking/Compositing.h"
#include "stacking/DepthMapCommands.h"
#include "stacking/DepthPalette.h"
#include "stacking/Overlay.h"
#include "support/RandomPictures.h"

using namespace qx;

namespace {

Picture filled(int w, int h, int b, int g, int r) {
  Picture p(w, h);
  p.fill(static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(r));
  return p;
}

struct Stack {
  Picture depthRecord, result, background, topRecord, topImage, map;
  Stack(int w, int h) : depthRecord(filled(w, h, 100, 0, 60)), result(filled(w, h, 255, 255, 255)),
                        background(filled(w, h, 0, 0, 0)), topRecord(w, h), topImage(filled(w, h, 9, 9, 9)) {}
  void compose(int ms, int mix) { ComposeStackResult(depthRecord, result, background, topRecord, topImage, ms, mix, map); }
  void setRec(int x, int y, int score, int depth) {
    depthRecord.pixel(x, y)[0] = static_cast<std::uint8_t>(score);
    depthRecord.pixel(x, y)[2] = static_cast<std::uint8_t>(depth);
  }
};

bool pixelIs(const Picture& p, int x, int y, int b, int g, int r) {
  const std::uint8_t* q = p.pixel(x, y);
  return q[0] == b && q[1] == g && q[2] == r;
}

}  // namespace

TEST(DepthPalette, YellowGreenBlueAndGrey) {
  const DepthPaletteTable& p = DepthPalette();
  EXPECT_EQ(p[0], (std::array<std::uint8_t, 3>{0, 255, 255}));
  EXPECT_EQ(p[127], (std::array<std::uint8_t, 3>{0, 128, 1}));
  EXPECT_EQ(p[128], (std::array<std::uint8_t, 3>{1, 127, 0}));
  EXPECT_EQ(p[255], (std::array<std::uint8_t, 3>{128, 0, 0}));
  EXPECT_EQ(p[256], (std::array<std::uint8_t, 3>{127, 127, 127}));
}

TEST(ComposeStackResult, SmoothStepBlendsWeakPixelsIntoTheBackground) {
  Stack s(20, 20);
  s.setRec(10, 10, 18, 60);  // ms 20, ms85 17: x = 1/3, q = round(255 x (1/3)^2 x (7/3)) = 66
  s.setRec(11, 10, 17, 60);  // o <= ms85: q = 0
  s.setRec(12, 10, 20, 60);  // o = ms: x = 1, q = 255 (result kept), still depth 127
  s.setRec(13, 10, 0, 255);  // depth 255 is colour-coded even with score 0
  s.compose(20, 0);
  EXPECT_TRUE(pixelIs(s.result, 10, 10, 66, 66, 66));
  EXPECT_TRUE(pixelIs(s.result, 11, 10, 0, 0, 0));
  EXPECT_TRUE(pixelIs(s.result, 12, 10, 255, 255, 255));
  EXPECT_EQ(s.depthRecord.pixel(10, 10)[2], 127);
  EXPECT_EQ(s.depthRecord.pixel(12, 10)[2], 127);
  EXPECT_TRUE(pixelIs(s.map, 10, 10, 127, 127, 127));
  EXPECT_TRUE(pixelIs(s.map, 13, 10, 128, 0, 0));
  EXPECT_TRUE(pixelIs(s.map, 9, 10, 0, 255 - 60, 255 - 120));  // good: palette of depth 60
  // the 5-pixel border stays grey and unblended
  s.setRec(4, 10, 0, 60);
  s.compose(20, 0);
  EXPECT_TRUE(pixelIs(s.map, 4, 10, 127, 127, 127));
  EXPECT_TRUE(pixelIs(s.result, 4, 10, 255, 255, 255));
}

TEST(ComposeStackResult, MinimumScoreZeroTakesTheBackgroundAtScoreZero) {
  Stack s(20, 20);
  s.background = filled(20, 20, 1, 2, 3);
  s.setRec(10, 10, 0, 40);
  s.setRec(11, 10, 1, 40);
  s.compose(0, 0);
  EXPECT_TRUE(pixelIs(s.result, 10, 10, 1, 2, 3));
  EXPECT_EQ(s.depthRecord.pixel(10, 10)[2], 127);
  EXPECT_TRUE(pixelIs(s.result, 11, 10, 255, 255, 255));
}

TEST(ComposeStackResult, MixInOfTopPixels) {
  Stack s(20, 20);
  s.topRecord.pixel(2, 2)[2] = 85;  // also in the border: mix-in covers the whole picture
  s.topRecord.pixel(10, 10)[2] = 170;
  Stack full = s;
  full.compose(20, 100);
  EXPECT_TRUE(pixelIs(full.result, 2, 2, 9, 9, 9));
  EXPECT_TRUE(pixelIs(full.result, 10, 10, 9, 9, 9));
  EXPECT_TRUE(pixelIs(full.result, 11, 10, 255, 255, 255));
  s.result = filled(20, 20, 1, 2, 255);
  s.topImage = filled(20, 20, 2, 3, 0);
  s.compose(20, 50);  // (1 + 2) / 2 = 1.5 -> 2; (2 + 3) / 2 = 2.5 -> 2; 127.5 -> 128
  EXPECT_TRUE(pixelIs(s.result, 10, 10, 2, 2, 128));
}

TEST(FinishStack, StepsRunOnlyUnderTheirConditions) {
  // ms 5 skips the gap filling and block fill; factor 0 skips smoothing; mix 0 skips MixInDepth:
  // FinishStack is then exactly the second half.
  Stack a(40, 40), b(40, 40);
  for (Stack* s : {&a, &b}) {
    s->setRec(20, 20, 2, 10);
    s->setRec(21, 20, 200, 250);
  }
  FinishStack({5, 0, 3, 0}, a.depthRecord, a.result, a.background, a.topRecord, a.topImage, a.map);
  b.compose(5, 0);
  EXPECT_TRUE(a.depthRecord == b.depthRecord);
  EXPECT_TRUE(a.result == b.result);
  EXPECT_TRUE(a.map == b.map);
  // ms 6 fills the gap at (20, 20) from its good neighbours instead of blending it away
  Stack c(40, 40);
  c.setRec(20, 20, 2, 10);
  FinishStack({6, 0, 3, 0}, c.depthRecord, c.result, c.background, c.topRecord, c.topImage, c.map);
  EXPECT_EQ(c.depthRecord.pixel(20, 20)[0], 7);
  EXPECT_EQ(c.depthRecord.pixel(20, 20)[2], 60);
  EXPECT_TRUE(pixelIs(c.result, 20, 20, 255, 255, 255));
  // a depth record of another size first takes the result's size
  Stack d(30, 30);
  d.depthRecord = Picture(10, 10);
  FinishStack({15, 3, 3, 0}, d.depthRecord, d.result, d.background, d.topRecord, d.topImage, d.map);
  EXPECT_EQ(d.depthRecord.width(), 30);
}

TEST(DepthMapCommands, FlipTwiceRestoresAndGreyExport) {
  Stack s(20, 20);
  s.setRec(10, 10, 100, 200);
  s.setRec(11, 10, 0, 30);
  s.compose(20, 0);
  const Picture rec0 = s.depthRecord, map0 = s.map;
  FlipDepthMap(s.depthRecord, s.map);
  EXPECT_EQ(s.depthRecord.pixel(10, 10)[2], 55);
  EXPECT_TRUE(pixelIs(s.map, 10, 10, 0, 200, 145));  // palette 55
  EXPECT_TRUE(pixelIs(s.map, 11, 10, 127, 127, 127));  // grey stays
  EXPECT_EQ(s.depthRecord.pixel(11, 10)[2], 128);      // 255 - 127
  FlipDepthMap(s.depthRecord, s.map);
  EXPECT_TRUE(s.depthRecord == rec0);
  EXPECT_TRUE(s.map == map0);

  Picture rec(3, 1);
  rec.pixel(0, 0)[2] = 255;  // the last marked image: black
  rec.pixel(1, 0)[2] = 26;   // the first of ten: nearly white
  rec.pixel(2, 0)[0] = 77;   // the score does not matter
  const Picture grey = DepthRecordToGrey(rec);
  EXPECT_TRUE(pixelIs(grey, 0, 0, 0, 0, 0));
  EXPECT_TRUE(pixelIs(grey, 1, 0, 229, 229, 229));
  EXPECT_TRUE(pixelIs(grey, 2, 0, 255, 255, 255));
}

TEST(BuildBackground, Modes) {
  const Picture dark = filled(8, 6, 10, 20, 30), bright = filled(8, 6, 11, 40, 255), mean = filled(8, 6, 5, 5, 5);
  const Picture last = filled(8, 6, 1, 1, 1);
  BackgroundSources src{&dark, &bright, &mean, &last, {255, 255, 255}};
  EXPECT_TRUE(BuildBackground(BackgroundMode::Darkest, src, 8, 6) == dark);
  EXPECT_TRUE(BuildBackground(BackgroundMode::Brightest, src, 8, 6) == bright);
  EXPECT_TRUE(BuildBackground(BackgroundMode::Mean, src, 8, 6) == mean);
  EXPECT_TRUE(BuildBackground(BackgroundMode::DarkBright, src, 8, 6) == filled(8, 6, 11, 30, 143));  // (b + h + 1) shr 1
  EXPECT_TRUE(BuildBackground(BackgroundMode::LastImage, src, 8, 6) == last);
  EXPECT_TRUE(BuildBackground(BackgroundMode::Colour, src, 8, 6) == filled(8, 6, 255, 255, 255));
  // a narrower background is resized to the stack
  const Picture small = filled(4, 3, 50, 60, 70);
  BackgroundSources s2{&small, &small, &small, &small, {}};
  Picture expected;
  ResizeBitmap(small, expected, 8, 6);
  EXPECT_TRUE(BuildBackground(BackgroundMode::Darkest, s2, 8, 6) == expected);
  BackgroundSources missing{};
  EXPECT_THROW(BuildBackground(BackgroundMode::Mean, missing, 8, 6), std::invalid_argument);
}

TEST(Makeoverlay, GreyMixToneSharpenAndSaturation) {
  Picture z = filled(30, 30, 100, 150, 200);
  const Picture map = filled(30, 30, 127, 127, 127);
  makeOverlay(z, map);
  // interior: g = round(159.5) = 160, (160 + 127) shr 1 = 143, bright curve 20 -> 146; flat
  // around it, so sharpening and saturation keep it
  EXPECT_TRUE(pixelIs(z, 15, 15, 146, 146, 146));
  // row 0 keeps the result pixel: curves give (95, 154, 211), setSaturation 120 with L = 165 gives
  // (165 - 84, 165 - 13, 165 + 55)
  EXPECT_TRUE(pixelIs(z, 15, 0, 81, 152, 220));
}

TEST(FinishStack, ResultDoesNotDependOnTheWorkerCount) {
  // Every step on a random stack, once serial and once on eight workers.
  const int W = 150, H = 120;
  std::mt19937 rng(11);
  auto noise = [&] { return qxtest::randomPicture(W, H, rng); };
  const Picture run = noise(), score = noise(), top = noise(), bg = noise(), layer = noise();
  Picture topRec = noise();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (rng() % 2) topRec.pixel(x, y)[2] = 0;
  TaskPool pool(8);
  Picture out[2][4];  // result, depth record, map, overlay
  Picture stats[2][3];
  for (int i = 0; i < 2; ++i) {
    TaskPool* p = i ? &pool : nullptr;
    Picture& result = out[i][0];
    Picture& depth = out[i][1];
    CombineResult(run, score, -0.5, result, depth, p);
    FinishStack({40, 2, 3, 30}, depth, result, bg, topRec, top, out[i][2], p);
    out[i][3] = result;
    makeOverlay(out[i][3], out[i][2], p);
    BackgroundSums sums;
    AccumulateBackground(run, stats[i][0], stats[i][1], sums, 0, 2, p);
    AccumulateBackground(layer, stats[i][0], stats[i][1], sums, 1, 2, p);
    FinishMean(sums, 2, 2, stats[i][2], p);
  }
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(out[0][k] == out[1][k]) << k;
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(stats[0][k] == stats[1][k]) << k;
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "imaging/Arith.h"
#include "imaging/CpuFeatures.h"
#include "imaging/Picture.h"
#include "imaging/TaskPool.h"
#include "stacking/ContrastMap.h"

using namespace qx;

namespace {

// A deliberately plain transcription of the measurement on whole 24-bit pictures and doubles, to
// check the fast band pipeline against.
struct Plane {
  int w = 0, h = 0;
  std::vector<int> v;
  Plane(int w_, int h_) : w(w_), h(h_), v(static_cast<std::size_t>(w_) * h_, 0) {}
  int& at(int y, int x) { return v[static_cast<std::size_t>(y) * w + x]; }
};

Plane referenceMap(const Picture& src, double weight, int radius) {
  radius = std::clamp(radius, 1, 12);
  const int W = src.width(), H = src.height();
  Plane g(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const std::uint8_t* p = src.pixel(x, y);
      g.at(y, x) = static_cast<int>((20817u * p[2] + 30840u * p[1] + 13878u * p[0] + 32639u) >> 16);
    }
  const int L = (radius - 1) / 3, d = (radius - 1) % 3 + 1;
  for (int l = 0; l < L; ++l) {
    Plane n(std::max(0, (g.w + 1) / 2 - 1), std::max(0, (g.h + 1) / 2 - 1));
    for (int y = 0; y < n.h; ++y)
      for (int x = 0; x < n.w; ++x)
        n.at(y, x) = roundHalfEven((g.at(2 * y, 2 * x) + g.at(2 * y, 2 * x + 1) + g.at(2 * y + 1, 2 * x) +
                                    g.at(2 * y + 1, 2 * x + 1)) / 4.0);
    g = n;
  }
  Plane out(W, H);  // the blue channel of the output
  auto G = [&](int y, int x) { return g.at(y, x); };
  for (int y = d; y <= g.h - 1 - d; ++y)
    for (int x = d; x <= g.w - 1 - d; ++x) {
      double m;
      if (d == 1)
        m = (10 * (G(y - 1, x) + G(y, x - 1) + G(y, x + 1) + G(y + 1, x)) +
             7 * (G(y - 1, x - 1) + G(y - 1, x + 1) + G(y + 1, x - 1) + G(y + 1, x + 1))) / 68.0;
      else if (d == 2)
        m = (7 * (G(y - 2, x) + G(y, x - 2) + G(y, x + 2) + G(y + 2, x)) +
             10 * (G(y - 1, x - 1) + G(y - 1, x + 1) + G(y + 1, x - 1) + G(y + 1, x + 1))) / 68.0;
      else
        m = (G(y - 3, x) + G(y, x - 3) + G(y, x + 3) + G(y + 3, x) + G(y - 2, x - 2) + G(y - 2, x + 2) +
             G(y + 2, x - 2) + G(y + 2, x + 2)) / 8.0;
      out.at(y, x) = std::abs(G(y, x) - roundHalfEven(m));
    }
  const double a = 1.2 * weight;
  Plane P = out;
  auto p = [&](int y, int x) { return P.at(y, x); };
  for (int y = d; y <= g.h - 1 - d; ++y)
    for (int x = d; x <= g.w - 1 - d; ++x) {
      int S;
      if (d == 1)
        S = 4 * p(y, x) + 3 * (p(y - 1, x) + p(y + 1, x) + p(y, x - 1) + p(y, x + 1)) +
            2 * (p(y - 1, x - 1) + p(y - 1, x + 1) + p(y + 1, x - 1) + p(y + 1, x + 1));
      else if (d == 2)
        S = 3 * p(y, x) + 2 * (p(y - 2, x) + p(y + 2, x) + p(y, x - 2) + p(y, x + 2)) +
            (p(y - 2, x - 2) + p(y - 2, x + 2) + p(y + 2, x - 2) + p(y + 2, x + 2));
      else
        S = 3 * p(y, x) + p(y - 3, x) + p(y + 3, x) + p(y, x - 3) + p(y, x + 3) + p(y - 2, x - 2) + p(y - 2, x + 2) +
            p(y + 2, x - 2) + p(y + 2, x + 2);
      const std::uint16_t A = static_cast<std::uint16_t>(roundHalfEven64(a * S));
      out.at(y, x) = static_cast<std::uint8_t>(roundHalfEven64(256.0 * A / (A + 128)));
    }
  static const int k[5][5] = {{0, 1, 2, 1, 0}, {1, 4, 6, 4, 1}, {2, 6, 9, 6, 2}, {1, 4, 6, 4, 1}, {0, 1, 2, 1, 0}};
  Plane Q = out;
  for (int y = 2; y <= H - 3; ++y)
    for (int x = 2; x <= W - 3; ++x) {
      int s = 0;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) s += k[dy + 2][dx + 2] * Q.at(y + dy, x + dx);
      out.at(y, x) = roundHalfEven(s / 65.0);
    }
  for (int l = 0; l < L; ++l)
    for (int n = H - 2; n >= 0; --n)
      for (int i = 1; i <= W - 2; ++i) {
        const int y = n / 2, x = i / 2;
        const double fy = n / 2.0 - y, fx = i / 2.0 - x;
        const double v = (out.at(y, x) * (1 - fx) + out.at(y, x + 1) * fx) * (1 - fy) +
                         (out.at(y + 1, x) * (1 - fx) + out.at(y + 1, x + 1) * fx) * fy;
        out.at(n, i) = roundHalfEven(v);
      }
  return out;
}

Picture randomPicture(int w, int h, unsigned seed, int smooth) {
  // Smooth noise with some structure, so that scores spread over the whole range.
  std::mt19937 rng(seed);
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* q = p.pixel(x, y);
      const int base = ((x / smooth + y / smooth) % 2) * 150;
      for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(std::min(255, base + static_cast<int>(rng() % 106)));
    }
  return p;
}

void expectMatchesReference(const Picture& src, double weight, int radius) {
  const Plane ref = referenceMap(src, weight, radius);
  Picture map;
  ComputeContrastMap(src, map, weight, radius, true);
  ASSERT_EQ(map.width(), src.width());
  ASSERT_EQ(map.height(), src.height());
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const std::uint8_t* p = map.pixel(x, y);
      ASSERT_EQ(p[0], ref.v[static_cast<std::size_t>(y) * src.width() + x])
          << "radius " << radius << " weight " << weight << " at " << x << "," << y << " size " << src.width() << "x"
          << src.height();
      ASSERT_EQ(p[1], p[0]);
      ASSERT_EQ(p[2], p[0]);
    }
}

}  // namespace

TEST(ComputeContrastMap, MatchesPlainTranscriptionForEveryRadius) {
  const Picture pics[] = {randomPicture(61, 47, 1, 3), randomPicture(40, 33, 2, 1), randomPicture(96, 70, 3, 7)};
  for (bool baseline : {false, true}) {  // both instruction-set variants of the kernels
    std::optional<ScopedPlainKernels> plain;
    if (baseline) plain.emplace();
    for (const Picture& pic : pics)
      for (int radius = 1; radius <= 12; ++radius)
        for (double weight : {1.0, 0.985, 1.98}) expectMatchesReference(pic, weight, radius);
  }
}

TEST(ComputeContrastMap, NegativeLayerWeightWrapsThe16BitProduct) {
  // a x S below zero wraps modulo 65536: products from -128 to -1 give A >= 65408, whose
  // compressed value rounds to 256 and keeps the low byte 0; larger negatives give 255.
  const Picture pic = randomPicture(50, 40, 4, 2);
  for (double weight : {-0.0105, -1.0}) expectMatchesReference(pic, weight, 3);
  for (double weight : {-0.0105, -1.0}) expectMatchesReference(pic, weight, 1);
}

TEST(ComputeContrastMap, TinyAndDegeneratePictures) {
  for (auto [w, h] : {std::pair{1, 1}, {2, 9}, {7, 7}, {9, 3}, {13, 14}, {5, 30}})
    for (int radius : {1, 2, 3, 4, 9, 12}) expectMatchesReference(randomPicture(w, h, 5, 1), 1.0, radius);
}

TEST(ComputeContrastMap, SinglePointAtRadiusThree) {
  // One grey-200 pixel on black, 13 x 13, radius 3, weight 1 (a = 1.2). Ring contrast: 200 at the
  // point, 25 (= 200 / 8) at its eight ring positions. Compression at the point:
  // S = 3 x 200 + 8 x 25 = 800, A = 960, round(256 x 960 / 1088) = 226. The smoothed end values
  // are pinned from the transcription above.
  Picture pic(13, 13);
  std::uint8_t* c = pic.pixel(6, 6);
  c[0] = c[1] = c[2] = 200;
  const Plane ref = referenceMap(pic, 1.0, 3);
  Grey8 scores;
  ComputeContrastScores(pic, scores, 1.0, 3);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 13; ++x) EXPECT_EQ(scores.at(x, y), ref.v[y * 13 + x]) << x << "," << y;
  EXPECT_EQ(scores.at(6, 6), 41);
  EXPECT_EQ(scores.at(0, 0), 0);
  // The same point through radius 6 (half size) lands at (3, 3) of the reduced picture only if it
  // survives the halving: the 2 x 2 mean at (6, 6) is round(200 / 4) = 50.
  Grey8 half;
  ComputeContrastScores(pic, half, 1.0, 6);
  const Plane ref6 = referenceMap(pic, 1.0, 6);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 13; ++x) EXPECT_EQ(half.at(x, y), ref6.v[y * 13 + x]) << x << "," << y;
}

TEST(ComputeContrastMap, HalfScaleBlockWorkedByHand) {
  // A 2 x 2 block of grey 200 at (4..5, 4..5) of a black 14 x 14 picture, radius 4 (half scale,
  // 3 x 3 ring), weight 1. Halved (6 x 6): 200 at (2, 2). Ring: 200 there, round(2000 / 68) = 29
  // beside it, round(1400 / 68) = 21 on its diagonals. Compressed rows 1 .. 4 (columns 1 .. 4):
  //   220 230 220 136 / 230 237 230 158 / 220 230 220 136 / 136 158 136 72
  // (e.g. S = 4 x 200 + 3 x 116 + 2 x 84 = 1316, A = 1579, round(256 A / 1707) = 237).
  // Smoothed: (2, 2) = round(12349 / 65) = 190, (2, 3) = (3, 2) = round(11410 / 65) = 176,
  // (3, 3) = round(10484 / 65) = 161; row 1 is outside the smoothing and keeps 220 230 220 136.
  // Doubling: (4, 4) takes (2, 2); (5, 5) = round(703 / 4) = 176. Row 1 reads its own row as it is
  // rewritten: (1, 1) = round(220 / 4) = 55, (1, 2) = round((0 + 55) / 2) = 28 (half to even),
  // (1, 3) = round((55 + 28) / 4) = 21, (1, 4) = round(28 / 2) = 14.
  Picture pic(14, 14);
  for (int y = 4; y <= 5; ++y)
    for (int x = 4; x <= 5; ++x) {
      std::uint8_t* c = pic.pixel(x, y);
      c[0] = c[1] = c[2] = 200;
    }
  for (bool baseline : {false, true}) {
    std::optional<ScopedPlainKernels> plain;
    if (baseline) plain.emplace();
    Grey8 s;
    ComputeContrastScores(pic, s, 1.0, 4);
    EXPECT_EQ(s.at(4, 4), 190);
    EXPECT_EQ(s.at(5, 5), 176);
    EXPECT_EQ(s.at(1, 1), 55);
    EXPECT_EQ(s.at(2, 1), 28);
    EXPECT_EQ(s.at(3, 1), 21);
    EXPECT_EQ(s.at(4, 1), 14);
    EXPECT_EQ(s.at(5, 0), 0);
  }
}

TEST(ComputeContrastMap, UniformPictureScoresZeroEverywhere) {
  Picture pic(40, 30);
  pic.fill(90, 120, 200);
  for (int radius : {1, 3, 5, 12}) {
    Picture map;
    ComputeContrastMap(pic, map, 1.0, radius, true);
    Picture zero(40, 30);
    EXPECT_TRUE(map == zero) << radius;
  }
}

TEST(ComputeContrastMap, ReplicateFlagAndRadiusClamping) {
  const Picture pic = randomPicture(30, 25, 6, 2);
  Picture rep, blueOnly, r0, r1, r13, r12;
  ComputeContrastMap(pic, rep, 1.0, 2, true);
  ComputeContrastMap(pic, blueOnly, 1.0, 2, false);
  bool anyScore = false;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 30; ++x) {
      EXPECT_EQ(blueOnly.pixel(x, y)[0], rep.pixel(x, y)[0]);
      EXPECT_EQ(blueOnly.pixel(x, y)[1], 0);
      EXPECT_EQ(blueOnly.pixel(x, y)[2], 0);
      anyScore |= rep.pixel(x, y)[0] != 0;
    }
  EXPECT_TRUE(anyScore);
  ComputeContrastMap(pic, r0, 1.0, 0, true);
  ComputeContrastMap(pic, r1, 1.0, 1, true);
  ComputeContrastMap(pic, r13, 1.0, 13, true);
  ComputeContrastMap(pic, r12, 1.0, 12, true);
  EXPECT_TRUE(r0 == r1);
  EXPECT_TRUE(r13 == r12);
}

TEST(ComputeContrastMap, ResultDoesNotDependOnTheWorkerCount) {
  const Picture pic = randomPicture(331, 297, 7, 5);
  TaskPool pool(8);
  for (int radius : {1, 2, 3, 4, 8, 12}) {
    Grey8 serial, parallel;
    ComputeContrastScores(pic, serial, 1.015, radius, nullptr);
    ComputeContrastScores(pic, parallel, 1.015, radius, &pool);
    EXPECT_TRUE(serial == parallel) << radius;
    Picture mapSerial, mapParallel;
    ComputeContrastMap(pic, mapSerial, 1.015, radius, true, nullptr);
    ComputeContrastMap(pic, mapParallel, 1.015, radius, true, &pool);
    EXPECT_TRUE(mapSerial == mapParallel) << radius;
  }
}

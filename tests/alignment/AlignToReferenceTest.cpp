// AlignToReference on series made from a real photo with known shifts, size changes and rotations.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "AlignFixtures.h"
#include "alignment/AlignToReference.h"

using namespace qx;
using qxtest::crop;
using qxtest::meanAbsDiff;
using qxtest::samplePhoto;
using qxtest::warpedCrop;

namespace {
// The crops lie in the middle of the 2048 x 1536 photo, far enough from its edges for any warp.
constexpr int kX0 = 700, kY0 = 520, kW = 640, kH = 480;

bool finite(const AlignState& s) { return std::isfinite(s.scale) && std::isfinite(s.rot); }
}  // namespace

TEST(AlignLevel, HalfSizeWhenForcedOrFrom3840x2160) {
  EXPECT_EQ(AlignLevel(3840, 2160, false), 2);
  EXPECT_EQ(AlignLevel(2160, 3840, false), 2);
  EXPECT_EQ(AlignLevel(3839, 2160, false), 1);
  EXPECT_EQ(AlignLevel(640, 480, false), 1);
  EXPECT_EQ(AlignLevel(640, 480, true), 2);
}

TEST(UpdateAlignState, ExtrapolatesShiftAndRotationHalvesScale) {
  AlignState s;
  s.flags = 3;
  s.dx = 2;
  s.dy = 0;
  s.rot = 1.0;
  AlignResult m;
  m.dx = 3.0;    // 3 + 0.5 = 3.5 -> 4 (half to even)
  m.dy = 3.0;    // 3 + 1.5 = 4.5 -> 4
  m.scale = 0.004;
  m.rot = 2.0;   // 2 + 0.3
  UpdateAlignState(s, m);
  EXPECT_EQ(s.flags, 3);
  EXPECT_EQ(s.dx, 4);
  EXPECT_EQ(s.dy, 4);
  EXPECT_DOUBLE_EQ(s.scale, 0.002);
  EXPECT_DOUBLE_EQ(s.rot, 2.3);
}

TEST(AlignToReference, IdenticalImagesStayUnchangedAndTheStateStaysZero) {
  const Picture ref = crop(samplePhoto(), kX0, kY0, kW, kH);
  for (bool half : {false, true}) {
    Picture img = ref;
    AlignState s = FreshAlignState(true, true);
    AlignToReference(ref, img, half, s);
    EXPECT_TRUE(img == ref);
    EXPECT_EQ(s.dx, 0);
    EXPECT_EQ(s.dy, 0);
    EXPECT_EQ(s.scale, 0.0);
    EXPECT_EQ(s.rot, 0.0);
  }
}

TEST(AlignToReference, PureShiftOfTenPixelsAtFullSize) {
  const Picture ref = crop(samplePhoto(), kX0, kY0, kW, kH);
  // The image shows the scene moved by (+10, -7): its content at q is the reference's at q - t.
  Picture img = crop(samplePhoto(), kX0 - 10, kY0 + 7, kW, kH);
  const Picture before = img;
  AlignState s;  // flags 0: shift only
  AlignResult m;
  AlignToReference(ref, img, false, s, &m);
  EXPECT_EQ(m.level, 1);
  EXPECT_NEAR(m.dx, 10.0, 1.08);
  EXPECT_NEAR(m.dy, -7.0, 1.08);
  EXPECT_EQ(m.scale, 0.0);
  EXPECT_EQ(m.rot, 0.0);
  const int sx = static_cast<int>(std::nearbyint(m.dx)), sy = static_cast<int>(std::nearbyint(m.dy));
  // Shifted by the rounded amount; the strips without a source keep the old pixels.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool hasSource = x + sx >= 0 && x + sx < kW && y + sy >= 0 && y + sy < kH;
      const std::uint8_t* want = hasSource ? before.pixel(x + sx, y + sy) : before.pixel(x, y);
      ASSERT_EQ(img.pixel(x, y)[1], want[1]) << x << "," << y;
    }
  if (sx == 10 && sy == -7) {
    EXPECT_LT(meanAbsDiff(img, ref, 20), 0.01);
  }
  EXPECT_EQ(s.dx, static_cast<int>(std::nearbyint(m.dx * 1.5)));
  EXPECT_EQ(s.dy, static_cast<int>(std::nearbyint(m.dy * 1.5)));
}

TEST(AlignToReference, ForcedHalfSizeMeasuresHalfAndAppliesTwice) {
  const Picture ref = crop(samplePhoto(), kX0, kY0, kW, kH);
  Picture img = crop(samplePhoto(), kX0 - 12, kY0 - 8, kW, kH);
  AlignState s;
  AlignResult m;
  AlignToReference(ref, img, true, s, &m);
  EXPECT_EQ(m.level, 2);
  EXPECT_NEAR(m.dx, 6.0, 1.08);
  EXPECT_NEAR(m.dy, 4.0, 1.08);
  const double before = meanAbsDiff(crop(samplePhoto(), kX0 - 12, kY0 - 8, kW, kH), ref, 30);
  const double after = meanAbsDiff(img, ref, 30);
  EXPECT_LT(after, before / 3) << before << " -> " << after;
}

// A table of series pictures with a known transform, each measured from a fresh state. The search
// is a coarse coordinate descent on nearest-pixel samples of a sharp photo: the shift comes out
// within the last shift step (1.08 px), the size within the second pass's first size step (2 px of
// the 90 % diagonal) and the rotation within 0.12 degrees; the corrected picture lies much closer
// to the reference than before.
TEST(AlignToReference, RecoversShiftSizeAndRotation) {
  struct Case {
    double tx, ty, sigma, theta;
    std::uint8_t flags;
  };
  const std::vector<Case> cases = {
      {4.0, -3.0, 0.010, 0.0, kAlignSize},
      {-2.0, 5.0, -0.008, 0.0, kAlignSize},
      {3.0, 2.0, 0.0, 0.6, kAlignRotation},
      {-5.0, 1.0, 0.006, -0.5, kAlignSize | kAlignRotation},
  };
  const Picture ref = crop(samplePhoto(), kX0, kY0, kW, kH);
  const double D = std::hypot(0.9 * kW, 0.9 * kH);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=(" << c.tx << "," << c.ty << ") sigma=" << c.sigma << " theta=" << c.theta);
    Picture img = warpedCrop(samplePhoto(), kX0, kY0, kW, kH, c.tx, c.ty, c.sigma, c.theta);
    const double before = meanAbsDiff(img, ref, 40);
    AlignState s;
    s.flags = c.flags;
    AlignResult m;
    AlignToReference(ref, img, false, s, &m);
    // Expected: rot = theta, scale = -sigma (to first order), d = R(-theta) t / (1 + sigma).
    const double th = c.theta * std::numbers::pi / 180.0;
    const double ex = (std::cos(th) * c.tx + std::sin(th) * c.ty) / (1 + c.sigma);
    const double ey = (-std::sin(th) * c.tx + std::cos(th) * c.ty) / (1 + c.sigma);
    EXPECT_NEAR(m.dx, ex, 1.08);
    EXPECT_NEAR(m.dy, ey, 1.08);
    EXPECT_NEAR(m.scale, -c.sigma / (1 + c.sigma), 2.0 / D);
    EXPECT_NEAR(m.rot, c.theta, 0.12);
    const double after = meanAbsDiff(img, ref, 40);
    EXPECT_LT(after, before / 2) << before << " -> " << after;
  }
}

TEST(AlignToReference, TinyAndMismatchedPicturesGiveFiniteResults) {
  struct Case {
    int rw, rh, iw, ih;
  };
  // 8 x 8 and 3000 x 20 have no sample rows at all; the others have a few or differ in size.
  const std::vector<Case> cases = {{0, 0, 0, 0}, {1, 1, 1, 1}, {8, 8, 8, 8},       {3000, 20, 3000, 20},
                                   {200, 50, 200, 50}, {120, 99, 120, 99}, {640, 480, 600, 400}, {64, 48, 640, 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rw << "x" << c.rh << " vs " << c.iw << "x" << c.ih);
    const Picture ref = crop(samplePhoto(), kX0, kY0, c.rw, c.rh);
    Picture img = crop(samplePhoto(), kX0 + 3, kY0 + 2, c.iw, c.ih);
    for (bool half : {false, true}) {
      Picture work = img;
      AlignState s = FreshAlignState(true, true);
      AlignToReference(ref, work, half, s);
      EXPECT_TRUE(finite(s));
      EXPECT_LT(std::abs(s.dx), 100);
      EXPECT_LT(std::abs(s.dy), 100);
      EXPECT_EQ(work.width(), c.iw);
      EXPECT_EQ(work.height(), c.ih);
    }
  }
  // Without any sample point nothing moves: the image is only shifted by the start values.
  const Picture ref = crop(samplePhoto(), kX0, kY0, 8, 8);
  Picture img = crop(samplePhoto(), kX0, kY0 + 40, 8, 8);
  Picture want = img;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x + 2 < 8; ++x)
      for (int k = 0; k < 3; ++k) want.pixel(x, y)[k] = img.pixel(x + 2, y)[k];
  AlignState s = FreshAlignState(true, true);
  s.dx = 2;
  AlignToReference(ref, img, false, s);
  EXPECT_TRUE(img == want);
  EXPECT_EQ(s.dx, 2);
  EXPECT_EQ(s.dy, 0);
}

// Stacking a focus series whose layers drift (shift, size change, rotation) with alignment 1x
// against Off: the aligned stack must come much closer to the sharp truth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "StackSeries.h"
#include "app/Session.h"
#include "imaging/codecs/ImageIO.h"
#include "stacking/DoStacking.h"
#include "support/TestHost.h"
#include "support/TestPaths.h"

using namespace qx;
namespace fs = std::filesystem;

namespace {
constexpr int kW = 400, kH = 300, kMargin = 48, kLayers = 5;

// Box blur of radius r (per channel, clamped at the borders).
Picture boxBlur(const Picture& src, int r) {
  Picture out(src.width(), src.height());
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0, n = 0;
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            const int xx = x + dx, yy = y + dy;
            if (xx < 0 || yy < 0 || xx >= src.width() || yy >= src.height()) continue;
            sum += src.pixel(xx, yy)[c];
            ++n;
          }
        out.pixel(x, y)[c] = static_cast<std::uint8_t>((sum + n / 2) / n);
      }
  return out;
}

// Layer k of the scene (sharp in the k-th horizontal band, blurred elsewhere) on a canvas with a
// margin around the kW x kH frame.
Picture sceneLayer(const Picture& sharp, const Picture& blurred, int k) {
  Picture out = blurred;
  const int band = kH / kLayers;
  for (int y = kMargin + k * band; y < kMargin + (k + 1) * band; ++y)
    for (int x = 0; x < out.width(); ++x)
      for (int c = 0; c < 3; ++c) out.pixel(x, y)[c] = sharp.pixel(x, y)[c];
  return out;
}

// The kW x kH frame of the canvas seen through a camera that drifted by `d` steps: content moved
// by (1.5 d, -d) pixels, enlarged by 0.4 % and turned by 0.15 degrees per step about the centre.
Picture photograph(const Picture& canvas, double d) {
  const double th = 0.15 * d * std::numbers::pi / 180.0, s = 1.0 + 0.004 * d;
  const double c = std::cos(th), sn = std::sin(th), cx = kW / 2.0, cy = kH / 2.0;
  Picture out(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const double qx_ = x - cx - 1.5 * d, qy = y - cy + d;
      const double px = kMargin + cx + (c * qx_ + sn * qy) / s, py = kMargin + cy + (-sn * qx_ + c * qy) / s;
      const int ix = static_cast<int>(std::floor(px)), iy = static_cast<int>(std::floor(py));
      const double fx = px - ix, fy = py - iy;
      for (int k = 0; k < 3; ++k) {
        const double v = (canvas.pixel(ix, iy)[k] * (1 - fx) + canvas.pixel(ix + 1, iy)[k] * fx) * (1 - fy) +
                         (canvas.pixel(ix, iy + 1)[k] * (1 - fx) + canvas.pixel(ix + 1, iy + 1)[k] * fx) * fy;
        out.pixel(x, y)[k] = static_cast<std::uint8_t>(std::lround(v));
      }
    }
  return out;
}

double psnr(const Picture& a, const Picture& b, int margin) {
  double sum = 0;
  long long n = 0;
  for (int y = margin; y < a.height() - margin; ++y)
    for (int x = margin; x < a.width() - margin; ++x)
      for (int k = 0; k < 3; ++k, ++n) {
        const double d = double(a.pixel(x, y)[k]) - double(b.pixel(x, y)[k]);
        sum += d * d;
      }
  return 10.0 * std::log10(255.0 * 255.0 / (sum / n));
}
}  // namespace

TEST(AlignedStack, AlignmentOnTheFlyRecoversTheSharpScene) {
  const Picture photo = readImage((qxtest::sourceDir() / "samples" / "pcb_004.jpg").string());
  Picture sharp(kW + 2 * kMargin, kH + 2 * kMargin);
  for (int y = 0; y < sharp.height(); ++y)
    for (int x = 0; x < sharp.width(); ++x)
      for (int c = 0; c < 3; ++c) sharp.pixel(x, y)[c] = photo.pixel(800 + x, 560 + y)[c];
  const Picture blurred = boxBlur(sharp, 3);
  Picture truth(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      for (int c = 0; c < 3; ++c) truth.pixel(x, y)[c] = sharp.pixel(kMargin + x, kMargin + y)[c];

  // The stack is aligned to its last layer (the first one loaded), so that one is undrifted.
  std::vector<Picture> layers;
  for (int k = 0; k < kLayers; ++k) layers.push_back(photograph(sceneLayer(sharp, blurred, k), kLayers - 1 - k));

  auto stackWith = [&](AlignMode mode, const std::string& name) {
    const fs::path folder = qxtest::scratchDir("stacking/aligned_" + name);
    Session session;
    qxtest::TestHost host;
    qxtest::listSeries(session, folder, qxtest::writeSeries(folder, layers));
    StackParameters p;
    p.alignMode = mode;
    StackRunOptions o;
    o.workerCount = 2;
    const StackReport r = DoStacking(session, host, p, o);
    EXPECT_EQ(r.outcome, StackOutcome::Done) << r.error;
    return session.stack.resultImage;
  };
  const double off = psnr(stackWith(AlignMode::Off, "off"), truth, 30);
  const double once = psnr(stackWith(AlignMode::Once, "1x"), truth, 30);
  // 2x first aligns the files to the middle layer (the align command's reference), so its stack
  // lies in that layer's frame.
  const double twice = psnr(stackWith(AlignMode::Twice, "2x"), photograph(sharp, (kLayers - 1) / 2), 30);
  std::printf("PSNR against the sharp scene: Off %.2f dB, 1x %.2f dB, 2x %.2f dB\n", off, once, twice);
  EXPECT_GT(once, off + 4.0);
  EXPECT_GT(twice, off + 4.0);
}

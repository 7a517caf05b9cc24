// How long one screen of a 24-megapixel picture takes to draw at typical zooms (the image and
// result windows redraw only what is visible, so this is the cost of a pan or zoom step).
#include <benchmark/benchmark.h>

#include <vector>

#include "windows/StereoInterlace.h"
#include "windows/ViewportRender.h"
#include "windows/ZoomRules.h"

namespace {

const qx::Picture& picture24MP() {
  static const qx::Picture p = [] {
    qx::Picture pic(6000, 4000);
    for (int y = 0; y < pic.height(); ++y) {
      std::uint8_t* row = pic.row(y);
      for (int x = 0; x < pic.width() * 3; ++x) row[x] = static_cast<std::uint8_t>(x * 7 + y * 3);
    }
    return pic;
  }();
  return p;
}

// One 1900 × 1000 screen at the given zoom (percent), from the middle of the picture.
void BM_RenderViewport24MP(benchmark::State& state) {
  const qx::Picture& p = picture24MP();
  const double zoom = static_cast<double>(state.range(0));
  const int dw = qx::displayExtent(p.width(), zoom), dh = qx::displayExtent(p.height(), zoom);
  const int w = 1900, h = 1000;
  std::vector<std::uint32_t> screen(static_cast<std::size_t>(w) * h);
  const int x0 = std::max(0, dw / 2 - w / 2), y0 = std::max(0, dh / 2 - h / 2);
  for (auto _ : state) {
    qx::renderViewport(p, dw, dh, x0, y0, w, h, reinterpret_cast<std::uint8_t*>(screen.data()), w * 4u);
    benchmark::DoNotOptimize(screen.data());
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_RenderViewport24MP)->Arg(24)->Arg(50)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// Scaling one eye of a 24-megapixel stereo pair to a 1900-pixel-wide interlaced display.
void BM_StereoEyeScale24MP(benchmark::State& state) {
  const qx::Picture& p = picture24MP();
  for (auto _ : state) benchmark::DoNotOptimize(qx::scaleAreaAverage(p, 1900, 1267));
}
BENCHMARK(BM_StereoEyeScale24MP)->Unit(benchmark::kMillisecond);

}  // namespace

// The interactive 3D window's relief model: building it from a 24-megapixel result at the default
// grid step (8: a 750 x 500 grid, each point the median of a 9 x 9 window), and the depth
// smoothing at radius 5 and 20 on that grid.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "viewer3d/ReliefModel.h"

namespace {

// A dome-shaped depth record with a score that leaves a ring of pixels below the threshold, and a
// textured picture.
struct Scene {
  qx::Picture colour, record, background;
};

const Scene& scene24MP() {
  static const Scene s = [] {
    const int w = 6000, h = 4000;
    Scene s{qx::Picture(w, h), qx::Picture(w, h), qx::Picture(w, h)};
    for (int y = 0; y < h; ++y) {
      std::uint8_t* c = s.colour.row(y);
      std::uint8_t* r = s.record.row(y);
      std::uint8_t* b = s.background.row(y);
      for (int x = 0; x < w; ++x) {
        const double dx = (x - w / 2.0) / w, dy = (y - h / 2.0) / h;
        const double d2 = dx * dx + dy * dy;
        c[3 * x] = static_cast<std::uint8_t>(x * 7 + y);
        c[3 * x + 1] = static_cast<std::uint8_t>(y * 5);
        c[3 * x + 2] = static_cast<std::uint8_t>(x + y * 3);
        r[3 * x] = d2 > 0.2 ? 5 : static_cast<std::uint8_t>(20 + (x * 13 + y * 29) % 200);  // score
        r[3 * x + 2] = static_cast<std::uint8_t>(255 * std::max(0.0, 1 - 3 * d2) + (x * 31 + y * 17) % 23);
        b[3 * x] = b[3 * x + 1] = b[3 * x + 2] = 128;
      }
    }
    return s;
  }();
  return s;
}

void BM_ReliefModel24MP(benchmark::State& state) {
  const Scene& s = scene24MP();
  qx::ReliefModel model;
  for (auto _ : state) {
    qx::buildReliefModel(s.colour, s.record, &s.background, 15, qx::ReliefSettings{}, model);
    benchmark::DoNotOptimize(model.indices.data());
  }
  state.counters["triangles"] = model.triangleCount();
}
BENCHMARK(BM_ReliefModel24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

// Range 0: smoothing radius.
void BM_ReliefSmoothing24MP(benchmark::State& state) {
  const Scene& s = scene24MP();
  qx::ReliefModel model;
  qx::buildReliefModel(s.colour, s.record, &s.background, 15, qx::ReliefSettings{}, model);
  const int radius = static_cast<int>(state.range(0));
  for (auto _ : state) {
    qx::applySmoothing(model, radius);
    benchmark::DoNotOptimize(model.colour.data());
  }
}
BENCHMARK(BM_ReliefSmoothing24MP)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The depth-map projection of the 3D views: one view of a 24-megapixel result, a stereo pair, and
// a stepwise series of 36 views of a 6-megapixel result (the dialog's "Stepwise rotation").
#include <benchmark/benchmark.h>

#include <cmath>

#include "views3d/Projection.h"

namespace {

// A stacked picture and a depth record shaped like a dome, with a score that leaves some pixels
// below the threshold.
struct Scene {
  qx::Picture colour, record, background;
};

Scene makeScene(int w, int h) {
  Scene s{qx::Picture(w, h), qx::Picture(w, h), qx::Picture(w, h)};
  for (int y = 0; y < h; ++y) {
    std::uint8_t* c = s.colour.row(y);
    std::uint8_t* r = s.record.row(y);
    std::uint8_t* b = s.background.row(y);
    for (int x = 0; x < w; ++x) {
      const double dx = (x - w / 2.0) / w, dy = (y - h / 2.0) / h;
      const int d = static_cast<int>(255 * std::max(0.0, 1 - 3 * (dx * dx + dy * dy)));
      c[3 * x] = static_cast<std::uint8_t>(x * 7 + y);
      c[3 * x + 1] = static_cast<std::uint8_t>(y * 5);
      c[3 * x + 2] = static_cast<std::uint8_t>(x + y * 3);
      r[3 * x] = static_cast<std::uint8_t>((x * 13 + y * 29) % 60);  // score
      r[3 * x + 2] = static_cast<std::uint8_t>(d);
      b[3 * x] = b[3 * x + 1] = b[3 * x + 2] = 128;
    }
  }
  return s;
}

const Scene& scene24MP() {
  static const Scene s = makeScene(6000, 4000);
  return s;
}
const Scene& scene6MP() {
  static const Scene s = makeScene(3000, 2000);
  return s;
}

qx::ProjectionSettings turned(bool stereo) {
  qx::ProjectionSettings p;
  p.xAngle = 20;
  p.yAngle = 30;
  p.stereo = stereo;
  p.seam = 1;
  p.threshold = 15;
  p.stackImageCount = 40;
  return p;
}

// Range 0: one view; 1: a stereo pair.
void BM_Projection24MP(benchmark::State& state) {
  const Scene& s = scene24MP();
  const qx::ProjectionSettings settings = turned(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(qx::renderProjection(s.colour, s.record, s.background, settings));
}
BENCHMARK(BM_Projection24MP)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 36 views turned in steps of 10 degrees about the y axis.
void BM_ProjectionSeries36x6MP(benchmark::State& state) {
  const Scene& s = scene6MP();
  for (auto _ : state) {
    for (int step = 0; step < 36; ++step) {
      qx::ProjectionSettings settings = turned(false);
      settings.yAngle = step * 10;
      benchmark::DoNotOptimize(qx::renderProjection(s.colour, s.record, s.background, settings));
    }
  }
}
BENCHMARK(BM_ProjectionSeries36x6MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

// Kernels of the stacking engine on a 24-megapixel picture, beside the JPEG decode of the same size
// they are measured against. ns/px = nanoseconds per pixel of the full picture.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

#include "imaging/Picture.h"
#include "imaging/TaskPool.h"
#include "imaging/codecs/ImageIO.h"
#include "imaging/pixel/BackgroundStats.h"
#include "stacking/CombineResult.h"
#include "stacking/Compositing.h"
#include "stacking/ContrastMap.h"
#include "stacking/MergeLayer.h"
#include "stacking/Overlay.h"
#include "stacking/PatchResize.h"
#include "stacking/SmoothDepthByScore.h"
#include "stacking/SuppressLowScores.h"

using namespace qx;

namespace {

constexpr int kW = 6000, kH = 4000;

// Multi-octave value noise: smooth areas, edges and fine texture, so both the contrast map and
// the JPEG entropy decoder see realistic work.
Picture makeScene(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  auto grid = [&](int cell) {
    const int gw = w / cell + 2, gh = h / cell + 2;
    std::vector<float> g(static_cast<std::size_t>(gw) * gh);
    for (float& v : g) v = static_cast<float>(rng() % 256);
    return std::pair{g, gw};
  };
  const int cells[] = {400, 97, 23, 5};
  const float amp[] = {0.5f, 0.25f, 0.15f, 0.1f};
  std::vector<std::pair<std::vector<float>, int>> grids;
  for (int c : cells) grids.push_back(grid(c));
  Picture p(w, h);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = p.row(y);
    for (int x = 0; x < w; ++x) {
      float v = 0;
      for (int o = 0; o < 4; ++o) {
        const int c = cells[o];
        const int gx = x / c, gy = y / c;
        const float fx = static_cast<float>(x % c) / c, fy = static_cast<float>(y % c) / c;
        const auto& [g, gw] = grids[o];
        const float a = g[gy * gw + gx], b = g[gy * gw + gx + 1], cc = g[(gy + 1) * gw + gx], d = g[(gy + 1) * gw + gx + 1];
        v += amp[o] * ((a * (1 - fx) + b * fx) * (1 - fy) + (cc * (1 - fx) + d * fx) * fy);
      }
      const int n = static_cast<int>(rng() % 9) - 4;
      row[3 * x] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(v * 0.8f) + n, 0, 255));
      row[3 * x + 1] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(v) + n, 0, 255));
      row[3 * x + 2] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(255 - v * 0.6f) + n, 0, 255));
    }
  }
  return p;
}

const Picture& scene() {
  static const Picture p = makeScene(kW, kH, 1);
  return p;
}

const Picture& scene2() {
  static const Picture p = makeScene(kW, kH, 2);
  return p;
}

std::vector<unsigned char> jpegOf(const Picture& p, int subsampling) {
  tjhandle h = tjInitCompress();
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  if (tjCompress2(h, p.data(), p.width(), static_cast<int>(p.stride()), p.height(), TJPF_BGR, &buf, &size, subsampling,
                  90, TJFLAG_ACCURATEDCT) != 0)
    throw std::runtime_error(tjGetErrorStr2(h));
  std::vector<unsigned char> out(buf, buf + size);
  tjFree(buf);
  tjDestroy(h);
  return out;
}

void perPixel(benchmark::State& state) {
  state.counters["ns/px"] =
      benchmark::Counter(static_cast<double>(kW) * kH * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

void BM_DecodeJpeg(benchmark::State& state) {
  const auto bytes = jpegOf(scene(), state.range(0) == 420 ? TJSAMP_420 : TJSAMP_444);
  for (auto _ : state) {
    Picture p = decodeImage(bytes.data(), bytes.size(), "bench.jpg");
    benchmark::DoNotOptimize(p.data());
  }
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
  perPixel(state);
}
BENCHMARK(BM_DecodeJpeg)->Arg(420)->Arg(444)->Unit(benchmark::kMillisecond);

void BM_ContrastScores(benchmark::State& state) {
  Grey8 scores;
  for (auto _ : state) ComputeContrastScores(scene(), scores, 1.015, static_cast<int>(state.range(0)));
  perPixel(state);
}
BENCHMARK(BM_ContrastScores)->Arg(1)->Arg(3)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_ContrastScoresPool(benchmark::State& state) {
  TaskPool pool(2);
  Grey8 scores;
  for (auto _ : state) ComputeContrastScores(scene(), scores, 1.015, static_cast<int>(state.range(0)), &pool);
  perPixel(state);
}
BENCHMARK(BM_ContrastScoresPool)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ContrastMap24(benchmark::State& state) {
  Picture map;
  for (auto _ : state) ComputeContrastMap(scene(), map, 1.015, 3, true);
  perPixel(state);
}
BENCHMARK(BM_ContrastMap24)->Unit(benchmark::kMillisecond);

void BM_MergeLayer(benchmark::State& state) {
  Grey8 scores1, scores2;
  ComputeContrastScores(scene(), scores1, 1.015, 3);
  ComputeContrastScores(scene2(), scores2, 1.0, 3);
  Picture run = scene(), rec(kW, kH), top = scene(), topRec(kW, kH);
  MergeTargets t{run, rec, top, topRec};
  MergeLayer(scene(), scores1, 255, 15, t);
  int k = 0;
  for (auto _ : state) {
    // alternate two layers so that about half the pixels change owner each time
    if (k++ % 2) MergeLayer(scene(), scores1, 255, 15, t);
    else MergeLayer(scene2(), scores2, 128, 15, t);
  }
  perPixel(state);
}
BENCHMARK(BM_MergeLayer)->Unit(benchmark::kMillisecond);

// One layer added to the background statistics, serially as the layer tasks do it. The argument
// is the group divisor: 1 up to 255 layers, 2 up to 509, 4 at 1000; a layer must cost the same.
void BM_AccumulateBackground(benchmark::State& state) {
  const int divisor = static_cast<int>(state.range(0));
  Picture lo, hi;
  BackgroundSums sums;
  AccumulateBackground(scene(), lo, hi, sums, 0, divisor);
  for (auto _ : state) AccumulateBackground(scene2(), lo, hi, sums, 1, divisor);
  perPixel(state);
}
BENCHMARK(BM_AccumulateBackground)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// A depth record like a real stack's: scores from the contrast map, depths on a smooth surface
// with a few units of noise from pixel to pixel (noisy = true) or in flat steps (noisy = false).
Picture depthRecordFor(bool noisy = true) {
  Grey8 s;
  ComputeContrastScores(scene(), s, 1.0, 3);
  Picture rec(kW, kH);
  std::mt19937 rng(3);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      rec.pixel(x, y)[0] = s.at(x, y);
      const int base = noisy ? 40 + (x + 2 * y) / 70 + static_cast<int>(rng() % 9) - 4 : (x / 50 + y / 70) * 7;
      rec.pixel(x, y)[2] = static_cast<std::uint8_t>(base % 256);
    }
  return rec;
}

void BM_SmoothDepthByScore(benchmark::State& state) {
  const Picture rec = depthRecordFor(state.range(2) != 0);
  TaskPool pool(2);
  for (auto _ : state) {
    state.PauseTiming();
    Picture r = rec;
    state.ResumeTiming();
    SmoothDepthByScore(r, 15, static_cast<int>(state.range(0)), state.range(1) ? &pool : nullptr);
  }
  perPixel(state);
}
// radius, pool of 2 (0/1), noisy depths (0/1)
BENCHMARK(BM_SmoothDepthByScore)
    ->Args({9, 0, 1})
    ->Args({9, 0, 0})
    ->Args({9, 1, 1})
    ->Args({36, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The once-per-stack work after the layers with the default parameters (minimum score 15, smoothing
// 3 x radius 3, no patch, no mix-in): combine, suppression, FinishStack, overlay.
void BM_AfterLayers(benchmark::State& state) {
  const Picture rec = depthRecordFor();
  const Picture bg = scene2();
  Picture topRec(kW, kH), topImg = scene();
  TaskPool pool(2);
  for (auto _ : state) {
    Picture result, depth, map;
    CombineResult(scene(), rec, -0.03, result, depth);
    SuppressLowScores(depth, 15);
    FinishStack({15, 3, 3, 0}, depth, result, bg, topRec, topImg, map, state.range(0) ? &pool : nullptr);
    Picture overlay = result;
    makeOverlay(overlay, map);
    benchmark::DoNotOptimize(overlay.data());
  }
  perPixel(state);
}
BENCHMARK(BM_AfterLayers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PatchResize(benchmark::State& state) {
  const Picture rec = depthRecordFor();
  for (auto _ : state) {
    state.PauseTiming();
    Picture r = rec;
    state.ResumeTiming();
    PatchResize(r, static_cast<int>(state.range(0)), 15);
  }
  perPixel(state);
}
BENCHMARK(BM_PatchResize)->Arg(-5)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

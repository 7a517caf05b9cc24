// Helpers for the codec tests: the fixture folder, small synthetic pictures, file bytes.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/Picture.h"
#include "support/TestPaths.h"

namespace qxtest {

inline std::filesystem::path codecFixture(const std::string& name) {
  return sourceDir() / "tests" / "fixtures" / "codecs" / name;
}

// The 8-bit pixels (red, green, blue; rows from the top) every 4 x 3 fixture decodes to; the
// 16-bit fixtures hold values whose rounding differs from dropping the low byte.
using Rgb = std::array<int, 3>;
inline const std::vector<Rgb> kFixtureRgb = {
    {0, 0, 0},    {255, 255, 255}, {255, 0, 0},     {0, 255, 0},   {0, 0, 255}, {128, 1, 2},
    {4, 117, 233}, {17, 34, 51},   {48, 211, 3},    {0, 1, 0},     {254, 254, 254}, {156, 78, 39}};
// The GIF and TIFF palette fixtures differ in two pixels (see make_fixtures.sh).
inline std::vector<Rgb> paletteFixtureRgb() {
  auto v = kFixtureRgb;
  v[9] = {90, 60, 30};
  v[10] = {10, 200, 100};
  return v;
}
// The grey fixtures: round(v / 257) of 0 65535 386 129 / 1000 32896 65406 383 / 12345 40000 20000 257.
inline const std::vector<int> kFixtureGrey = {0, 255, 2, 1, 4, 128, 254, 1, 48, 156, 78, 1};

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A picture with a smooth gradient and a few hard edges; deterministic.
inline qx::Picture testPattern(int w, int h) {
  qx::Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = p.pixel(x, y);
      px[0] = static_cast<std::uint8_t>((x * 255) / (w > 1 ? w - 1 : 1));
      px[1] = static_cast<std::uint8_t>((y * 255) / (h > 1 ? h - 1 : 1));
      px[2] = static_cast<std::uint8_t>(((x / 4 + y / 4) % 2) ? 220 : 30);
    }
  return p;
}

inline int maxDifference(const qx::Picture& a, const qx::Picture& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width() * 3; ++x) {
      const int d = std::abs(int(a.row(y)[x]) - int(b.row(y)[x]));
      if (d > worst) worst = d;
    }
  return worst;
}

}  // namespace qxtest

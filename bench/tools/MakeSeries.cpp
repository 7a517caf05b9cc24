// quarnex-make-series: renders a synthetic focus series from one sharp JPEG, for benchmarks.
//
//   quarnex-make-series SOURCE.jpg OUTDIR COUNT [WIDTH HEIGHT]
//
// The source is scaled to WIDTH x HEIGHT (default 6000 x 4000, 24 megapixels) and given a depth
// surface that rises from left to right with a gentle wave; layer k is sharp where the surface
// meets its focus plane and increasingly blurred away from it. Files are OUTDIR/layer_001.jpg ...
// (JPEG quality 90), the first layer focused nearest. A little sensor-like noise (a fixed
// pseudo-random sequence) keeps the files as large and as slow to decode as camera pictures.
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Rgb {
  int w = 0, h = 0;
  std::vector<unsigned char> px;  // BGR, tightly packed
  unsigned char* row(int y) { return px.data() + std::size_t(y) * w * 3; }
  const unsigned char* row(int y) const { return px.data() + std::size_t(y) * w * 3; }
};

Rgb readJpeg(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.empty()) throw std::runtime_error(path + ": cannot read");
  tjhandle tj = tjInitDecompress();
  int w, h, sub, cs;
  if (tjDecompressHeader3(tj, bytes.data(), bytes.size(), &w, &h, &sub, &cs) != 0)
    throw std::runtime_error(path + ": not a JPEG file");
  Rgb img{w, h, std::vector<unsigned char>(std::size_t(w) * h * 3)};
  if (tjDecompress2(tj, bytes.data(), bytes.size(), img.px.data(), w, 0, h, TJPF_BGR, 0) != 0)
    throw std::runtime_error(path + ": " + tjGetErrorStr2(tj));
  tjDestroy(tj);
  return img;
}

void writeJpeg(const Rgb& img, const std::string& path) {
  tjhandle tj = tjInitCompress();
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  if (tjCompress2(tj, img.px.data(), img.w, 0, img.h, TJPF_BGR, &buf, &size, TJSAMP_420, 90, TJFLAG_ACCURATEDCT) != 0)
    throw std::runtime_error(path + ": " + tjGetErrorStr2(tj));
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(buf), std::streamsize(size));
  tjFree(buf);
  tjDestroy(tj);
}

Rgb scaled(const Rgb& src, int w, int h) {
  Rgb out{w, h, std::vector<unsigned char>(std::size_t(w) * h * 3)};
  for (int y = 0; y < h; ++y) {
    double sy = (y + 0.5) * src.h / h - 0.5;
    int y0 = std::clamp(int(std::floor(sy)), 0, src.h - 1), y1 = std::min(y0 + 1, src.h - 1);
    double fy = std::clamp(sy - y0, 0.0, 1.0);
    unsigned char* o = out.row(y);
    for (int x = 0; x < w; ++x) {
      double sx = (x + 0.5) * src.w / w - 0.5;
      int x0 = std::clamp(int(std::floor(sx)), 0, src.w - 1), x1 = std::min(x0 + 1, src.w - 1);
      double fx = std::clamp(sx - x0, 0.0, 1.0);
      for (int c = 0; c < 3; ++c) {
        double top = src.row(y0)[3 * x0 + c] * (1 - fx) + src.row(y0)[3 * x1 + c] * fx;
        double bot = src.row(y1)[3 * x0 + c] * (1 - fx) + src.row(y1)[3 * x1 + c] * fx;
        o[3 * x + c] = static_cast<unsigned char>(top * (1 - fy) + bot * fy + 0.5);
      }
    }
  }
  return out;
}

// One horizontal and one vertical running-sum box pass of radius r, clamped at the borders.
Rgb boxBlur(const Rgb& src, int r) {
  if (r == 0) return src;
  Rgb tmp = src, out = src;
  const int n = 2 * r + 1;
  std::vector<int> line;
  for (int y = 0; y < src.h; ++y) {
    const unsigned char* s = src.row(y);
    unsigned char* t = tmp.row(y);
    for (int c = 0; c < 3; ++c) {
      int sum = 0;
      for (int k = -r; k <= r; ++k) sum += s[3 * std::clamp(k, 0, src.w - 1) + c];
      for (int x = 0; x < src.w; ++x) {
        t[3 * x + c] = static_cast<unsigned char>(sum / n);
        sum += s[3 * std::min(x + r + 1, src.w - 1) + c] - s[3 * std::max(x - r, 0) + c];
      }
    }
  }
  line.assign(std::size_t(src.w) * 3, 0);
  for (int y = -r; y <= r; ++y) {
    const unsigned char* t = tmp.row(std::clamp(y, 0, src.h - 1));
    for (int i = 0; i < src.w * 3; ++i) line[i] += t[i];
  }
  for (int y = 0; y < src.h; ++y) {
    unsigned char* o = out.row(y);
    const unsigned char* add = tmp.row(std::min(y + r + 1, src.h - 1));
    const unsigned char* sub = tmp.row(std::max(y - r, 0));
    for (int i = 0; i < src.w * 3; ++i) {
      o[i] = static_cast<unsigned char>(line[i] / n);
      line[i] += add[i] - sub[i];
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr, "usage: quarnex-make-series SOURCE.jpg OUTDIR COUNT [WIDTH HEIGHT]\n");
    return 2;
  }
  try {
    const std::string outDir = argv[2];
    const int count = std::atoi(argv[3]);
    const int width = argc == 6 ? std::atoi(argv[4]) : 6000;
    const int height = argc == 6 ? std::atoi(argv[5]) : 4000;
    if (count < 2 || width < 16 || height < 16) throw std::runtime_error("COUNT must be 2 or more, the size 16 or more");
    std::filesystem::create_directories(outDir);

    const Rgb sharp = scaled(readJpeg(argv[1]), width, height);
    // Blur levels: box radius r applied twice approximates a Gaussian of sigma ~ 0.8 r.
    const std::vector<int> radii = {0, 1, 2, 3, 5, 8, 12};
    std::vector<Rgb> levels;
    for (int r : radii) levels.push_back(boxBlur(boxBlur(sharp, r), r));

    std::vector<float> depth(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        depth[std::size_t(y) * width + x] =
            float(std::clamp(0.1 + 0.8 * x / (width - 1) + 0.1 * std::sin(6.2832 * 2 * y / height), 0.0, 1.0));

    Rgb layer{width, height, std::vector<unsigned char>(sharp.px.size())};
    std::uint32_t noise = 12345;
    const double maxLevel = double(radii.size() - 1);
    for (int k = 0; k < count; ++k) {
      const double focus = double(k) / (count - 1);
      for (int y = 0; y < height; ++y) {
        unsigned char* o = layer.row(y);
        for (int x = 0; x < width; ++x) {
          // Blur grows with the distance from the focus plane: the full range of levels over
          // 40 % of the depth range.
          double level = std::min(maxLevel, std::fabs(depth[std::size_t(y) * width + x] - focus) * maxLevel / 0.4);
          int l0 = int(level), l1 = std::min(l0 + 1, int(maxLevel));
          double f = level - l0;
          const unsigned char* a = levels[l0].row(y) + 3 * x;
          const unsigned char* b = levels[l1].row(y) + 3 * x;
          for (int c = 0; c < 3; ++c) {
            noise = noise * 1664525u + 1013904223u;  // sum of two uniform steps: a triangular +-8
            const int n = int((noise >> 24) % 9) + int((noise >> 16) % 9) - 8;
            o[3 * x + c] = static_cast<unsigned char>(std::clamp(int(a[c] * (1 - f) + b[c] * f + 0.5) + n, 0, 255));
          }
        }
      }
      char name[32];
      std::snprintf(name, sizeof name, "layer_%03d.jpg", k + 1);
      writeJpeg(layer, (std::filesystem::path(outDir) / name).string());
      std::fprintf(stderr, "\r%d/%d", k + 1, count);
    }
    std::fprintf(stderr, "\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarnex-make-series: %s\n", e.what());
    return 1;
  }
  return 0;
}

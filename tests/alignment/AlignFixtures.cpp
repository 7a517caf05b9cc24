/*
 * Makes and compares pictures for the alignment tests. A sample JPEG is decoded once through
 * libjpeg-turbo, and plain or warped crops are cut out of it. Two pictures are scored by mean
 * absolute difference or PSNR over a central region. The comparison loops take their bounds from
 * `a` alone.
 */
#include "AlignFixtures.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <vector>

#include <turbojpeg.h>

#include "support/TestPaths.h"

namespace qxtest {

namespace {
// Reads the whole file into memory. A missing or empty file throws before turbojpeg is touched,
// and a bad header destroys the handle before throwing.
qx::Picture decodeJpeg(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) throw std::runtime_error("cannot read " + path);
  tjhandle tj = tjInitDecompress();
  int w = 0, h = 0, sub = 0, cs = 0;
  if (tjDecompressHeader3(tj, bytes.data(), bytes.size(), &w, &h, &sub, &cs) != 0) {
    tjDestroy(tj);
    throw std::runtime_error("bad JPEG " + path);
  }
  qx::Picture pic(w, h);
  // Decodes as BGR with the picture's stride as the row pitch, so any row padding in the picture
  // is kept.
  const int rc = tjDecompress2(tj, bytes.data(), bytes.size(), pic.data(), w, static_cast<int>(pic.stride()), h,
                               TJPF_BGR, TJFLAG_ACCURATEDCT);
  tjDestroy(tj);
  if (rc != 0) throw std::runtime_error("bad JPEG " + path);
  return pic;
}
}  // namespace

// A function-local static: it is decoded on the first call, and every later call returns the same
// picture.
const qx::Picture& samplePhoto() {
  static const qx::Picture photo = decodeJpeg((sourceDir() / "samples" / "pcb_004.jpg").string());
  return photo;
}

qx::Picture crop(const qx::Picture& src, int x0, int y0, int w, int h) {
  qx::Picture out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) out.pixel(x, y)[c] = src.pixel(x0 + x, y0 + y)[c];
  return out;
}

qx::Picture warpedCrop(const qx::Picture& src, int x0, int y0, int w, int h, double tx, double ty, double sigma,
                       double thetaDegrees) {
  // Maps backwards: each output pixel finds its source by undoing the shift, then the rotation and
  // scale about the centre. With sigma 0, theta 0 and tx 4, output x = 10 samples crop x = 6.
  const double th = thetaDegrees * std::numbers::pi / 180.0;
  const double c = std::cos(th), s = std::sin(th);
  const double cx = w / 2.0, cy = h / 2.0;
  qx::Picture out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // p = c + R(-theta) (q - c - t) / (1 + sigma)
      const double qx_ = x - cx - tx, qy = y - cy - ty;
      const double px = cx + (c * qx_ + s * qy) / (1.0 + sigma);
      const double py = cy + (-s * qx_ + c * qy) / (1.0 + sigma);
      const double sxp = x0 + px, syp = y0 + py;
      const int ix = static_cast<int>(std::floor(sxp)), iy = static_cast<int>(std::floor(syp));
      // Bilinear sampling needs the pixel to the right and the one below. Out-of-range samples
      // throw rather than clamp, so the warp plus the crop offset must stay inside the source.
      if (ix < 0 || iy < 0 || ix + 1 >= src.width() || iy + 1 >= src.height())
        throw std::runtime_error("warpedCrop leaves the source");
      const double fx = sxp - ix, fy = syp - iy;
      for (int k = 0; k < 3; ++k) {
        const double v = (src.pixel(ix, iy)[k] * (1 - fx) + src.pixel(ix + 1, iy)[k] * fx) * (1 - fy) +
                         (src.pixel(ix, iy + 1)[k] * (1 - fx) + src.pixel(ix + 1, iy + 1)[k] * fx) * fy;
        out.pixel(x, y)[k] = static_cast<std::uint8_t>(std::lround(v));
      }
    }
  }
  return out;
}

// The margin is cut on every side. For 320 x 240 with margin 40, that is 240 x 160 x 3 = 115200
// samples. A margin that leaves nothing gives 0.
double meanAbsDiff(const qx::Picture& a, const qx::Picture& b, int margin) {
  double sum = 0;
  long long n = 0;
  for (int y = margin; y < a.height() - margin; ++y)
    for (int x = margin; x < a.width() - margin; ++x)
      for (int k = 0; k < 3; ++k, ++n) sum += std::abs(int(a.pixel(x, y)[k]) - int(b.pixel(x, y)[k]));
  return n ? sum / n : 0.0;
}

double psnr(const qx::Picture& a, const qx::Picture& b, int margin) {
  double sum = 0;
  long long n = 0;
  for (int y = margin; y < a.height() - margin; ++y)
    for (int x = margin; x < a.width() - margin; ++x)
      for (int k = 0; k < 3; ++k, ++n) {
        const double d = double(a.pixel(x, y)[k]) - double(b.pixel(x, y)[k]);
        sum += d * d;
      }
  const double mse = n ? sum / n : 0.0;
  // Identical pictures give 99 dB instead of infinity. For example, mse 65.025 gives 10
  // log10(1000) = 30 dB.
  return mse == 0.0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace qxtest

/*
 * Bilinear interpolation in two forms. In-place enlargement spreads a small map from the top-left
 * corner over the whole buffer, writing rows from the bottom up. Resampling fills a new buffer,
 * and ResizeBitmap chains two resamplings when the width changes by more than 3.01 times. Both
 * read a channel through a byte stride, so one body serves 24-bit and 8-bit pictures.
 */
#include "imaging/pixel/Resample.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "imaging/Arith.h"

namespace qx {

namespace {

// Factor 2 with integer arithmetic: the fractions are 0 or 1/2, so the double expression is exact
// and equals (sum of 1, 2 or 4 values) / (1, 2 or 4) rounded half to even.
inline std::uint8_t mix2(unsigned a, unsigned b, unsigned c, unsigned d, bool halfX, bool halfY) {
  unsigned sum, shift;
  if (halfX && halfY) { sum = a + b + c + d; shift = 2; }
  else if (halfX) { sum = a + b; shift = 1; }
  else if (halfY) { sum = a + c; shift = 1; }
  else return static_cast<std::uint8_t>(a);
  // Example: with both halves set and values 1, 2, 2, 2, the sum is 7, q is 1 and rem is 3 > 2, so
  // the result is 2 (7 / 4 = 1.75).
  const unsigned q = sum >> shift, rem = sum & ((1u << shift) - 1), half = 1u << (shift - 1);
  return static_cast<std::uint8_t>(q + (rem > half || (rem == half && (q & 1))));
}

// Shared body: `base(row)` gives the row address, `step` the bytes per pixel.
template <class RowFn>
void enlargeGeneric(int w, int h, int factor, int step, RowFn base) {
  if (factor < 1) throw std::invalid_argument("EnlargeChannelInPlace: factor must be at least 1");
  // Row n reads rows n / factor and n / factor + 1. For factor >= 2 and n >= 2, these are at or
  // above row n, and going bottom up, no row above n has been overwritten yet.
  for (int n = h - 2; n >= 0; --n) {
    const int y = n / factor;
    std::uint8_t* out = base(n);
    const std::uint8_t* r0 = base(y);
    const std::uint8_t* r1 = base(y + 1);
    if (factor == 2) {
      // For factor 2, each fraction is 0 or exactly 1/2, decided by the parity of n and i, so mix2
      // replaces the double arithmetic.
      const bool halfY = (n & 1) != 0;
      for (int i = 1; i <= w - 2; ++i) {
        // Example: i = 5 gives x = 2 and an odd i, so the value mixes columns 2 and 3 equally.
        const int x = i >> 1;
        out[i * step] = mix2(r0[x * step], r0[(x + 1) * step], r1[x * step], r1[(x + 1) * step], (i & 1) != 0, halfY);
      }
      continue;
    }
    const double ny = static_cast<double>(n) / factor;
    const double fy = ny - std::floor(ny);
    for (int i = 1; i <= w - 2; ++i) {
      const int x = i / factor;
      const double nx = static_cast<double>(i) / factor;
      const double fx = nx - std::floor(nx);
      const double v = (r0[x * step] * (1 - fx) + r0[(x + 1) * step] * fx) * (1 - fy) +
                       (r1[x * step] * (1 - fx) + r1[(x + 1) * step] * fx) * fy;
      // v is a weighted mean of four bytes, so it rounds into 0..255 before the cast.
      out[i * step] = static_cast<std::uint8_t>(roundHalfEven(v));
    }
  }
}

template <class Pic>
void resampleImpl(const Pic& source, Pic& target, int newWidth, int newHeight, int channels) {
  if (newWidth <= 0 || newHeight <= 0 || source.empty()) {
    // A non-positive size is clamped to 0 for reset.
    target.reset(std::max(0, newWidth), std::max(0, newHeight));
    return;
  }
  const int w = source.width(), h = source.height();
  // The result is built in a separate picture and moved in at the end, which lets source and
  // target be the same object.
  Pic out(newWidth, newHeight);
  // For h = 1 the division by zero only yields an infinite scale, which is never used because yi
  // is then fixed at 0.
  const double sy = static_cast<double>(newHeight) / (h - 1);
  const double sx = static_cast<double>(newWidth) / (w - 1);
  std::vector<int> x0(newWidth), x1(newWidth);
  std::vector<double> fxs(newWidth);
  // Column positions and fractions are computed once for all rows and stored as byte offsets.
  // Example: w = 3 and newWidth = 4 give sx = 2, and j = 3 samples x = 1.5, between columns 1 and
  // 2 with fx = 0.5.
  for (int j = 0; j < newWidth; ++j) {
    // Target column j maps to j (w - 1) / newWidth, so the last target column stays short of the
    // source's last column.
    const double xj = w > 1 ? j / sx : 0.0;
    const int xi = std::min(static_cast<int>(std::floor(xj)), w - 1);
    x0[j] = xi * channels;
    x1[j] = std::min(xi + 1, w - 1) * channels;
    fxs[j] = xj - xi;
  }
  for (int i = 0; i < newHeight; ++i) {
    const double yi = h > 1 ? i / sy : 0.0;
    const int y0 = std::min(static_cast<int>(std::floor(yi)), h - 1);
    const double fy = yi - y0;
    const std::uint8_t* r0 = source.row(y0);
    const std::uint8_t* r1 = source.row(std::min(y0 + 1, h - 1));
    std::uint8_t* o = out.row(i);
    for (int j = 0; j < newWidth; ++j) {
      const double fx = fxs[j];
      for (int c = 0; c < channels; ++c) {
        const double v = (r0[x0[j] + c] * (1 - fx) + r0[x1[j] + c] * fx) * (1 - fy) +
                         (r1[x0[j] + c] * (1 - fx) + r1[x1[j] + c] * fx) * fy;
        o[j * channels + c] = clampByte(roundHalfEven64(v));
      }
    }
  }
  target = std::move(out);
}

}  // namespace

void EnlargeChannelInPlace(Picture& bitmap, int factor, int channel) {
  if (channel < 0 || channel > 2) throw std::invalid_argument("EnlargeChannelInPlace: channel must be 0, 1 or 2");
  enlargeGeneric(bitmap.width(), bitmap.height(), factor, 3, [&](int y) { return bitmap.row(y) + channel; });
}

void EnlargeInPlace(Grey8& bitmap, int factor) {
  enlargeGeneric(bitmap.width(), bitmap.height(), factor, 1, [&](int y) { return bitmap.row(y); });
}

void ResampleBilinear(const Picture& source, Picture& target, int newWidth, int newHeight) {
  resampleImpl(source, target, newWidth, newHeight, 3);
}

void ResampleBilinear(const Grey8& source, Grey8& target, int newWidth, int newHeight) {
  resampleImpl(source, target, newWidth, newHeight, 1);
}

void ResizeBitmap(const Picture& source, Picture& target, int newWidth, int newHeight) {
  const double w0 = source.width(), w1 = newWidth;
  // Only the width ratio picks the path. Example: enlarging 100 to 400 wide gives a ratio of 4 >
  // 3.01, so the first step goes to 200 wide.
  if (w0 > 0 && w1 > 0 && w1 / w0 > 3.01) {
    Picture mid;
    ResampleBilinear(source, mid, (newWidth + 1) / 2, (newHeight + 1) / 2);
    ResampleBilinear(mid, target, newWidth, newHeight);
  } else if (w0 > 0 && w1 > 0 && w0 / w1 > 3.01) {
    Picture mid;
    ResampleBilinear(source, mid, 2 * newWidth, 2 * newHeight);
    ResampleBilinear(mid, target, newWidth, newHeight);
  } else {
    ResampleBilinear(source, target, newWidth, newHeight);
  }
}

}  // namespace qx

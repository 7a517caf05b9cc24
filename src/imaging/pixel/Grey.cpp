/*
 * Converts BGR pictures to 8-bit grey with fixed-point weights, and shrinks grey buffers by
 * averaging 2 x 2 or 3 x 3 blocks, rounding each mean to the nearest value.
 */
#include "imaging/pixel/Grey.h"

#include <algorithm>
#include <stdexcept>

namespace qx {

void GreyRow(const std::uint8_t* bgr, std::uint8_t* grey, int width) {
  for (int x = 0; x < width; ++x) {
    const std::uint32_t b = bgr[3 * x], g = bgr[3 * x + 1], r = bgr[3 * x + 2];
    // White gives (255 x 65535 + 32639) >> 16 = 255 and black gives 0, so the result always fits
    // in a byte.
    grey[x] = static_cast<std::uint8_t>((20817u * r + 30840u * g + 13878u * b + 32639u) >> 16);
  }
}

void ToGrey8(const Picture& source, Grey8& target) {
  target.reset(source.width(), source.height());
  for (int y = 0; y < source.height(); ++y) GreyRow(source.row(y), target.row(y), source.width());
}

void HalveGrey8(const Grey8& source, Grey8& target, int factor) {
  if (factor != 2 && factor != 3) throw std::invalid_argument("HalveGrey8: factor must be 2 or 3");
  // The trailing - 1 drops the last block, which may be partial, so every read stays inside the
  // source. For W = 7 and factor 2, tw = 3, and the reads reach column 5 at most.
  const int tw = std::max(0, (source.width() + factor - 1) / factor - 1);
  const int th = std::max(0, (source.height() + factor - 1) / factor - 1);
  target.reset(tw, th);
  for (int y = 0; y < th; ++y) {
    std::uint8_t* out = target.row(y);
    if (factor == 2) {
      const std::uint8_t* a = source.row(2 * y);
      const std::uint8_t* b = source.row(2 * y + 1);
      for (int x = 0; x < tw; ++x) {
        const unsigned sum = a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1];
        // sum / 4.0 rounded, halves (remainder 2) to the even quotient
        const unsigned q = sum >> 2, rem = sum & 3;
        // Example: sum 10 gives q 2 and rem 2, and stays at the even 2. Sum 14 gives q 3 and rem
        // 2, and rounds up to 4.
        out[x] = static_cast<std::uint8_t>(q + (rem > 2 || (rem == 2 && (q & 1))));
      }
    } else {
      const std::uint8_t* a = source.row(3 * y);
      const std::uint8_t* b = source.row(3 * y + 1);
      const std::uint8_t* c = source.row(3 * y + 2);
      for (int x = 0; x < tw; ++x) {
        const int i = 3 * x;
        const unsigned sum = a[i] + a[i + 1] + a[i + 2] + b[i] + b[i + 1] + b[i + 2] + c[i] + c[i + 1] + c[i + 2];
        out[x] = static_cast<std::uint8_t>((sum + 4) / 9);  // a ninth is never exactly half-way
      }
    }
  }
}

}  // namespace qx

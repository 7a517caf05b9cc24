/*
 * Turns a 24-bit picture into the grey buffers the alignment search compares, either at full size
 * or halved. Each function first sets the output's w and h and resizes its vector to match, then
 * fills it row by row. HalfGreyFromBitmap lets the AVX2 row kernel fill the leading outputs of a
 * row, and finishes the rest of the row with the same scalar formula.
 */
#include "alignment/GreyBuf.h"

#include "alignment/GreyKernels.h"
#include "imaging/CpuFeatures.h"

namespace qx {

namespace {
inline std::uint8_t greyOf(const std::uint8_t* p) {
  // p[2] is weighted as R and p[0] as B. The sum stays at most 65152, so for white 255 gives
  // (65152 * 257) >> 16 = 255.
  const std::uint32_t t = 81u * p[2] + 120u * p[1] + 54u * p[0] + 127u;
  return static_cast<std::uint8_t>((t * 257u) >> 16);
}
}  // namespace

void GreyFromBitmap(const Picture& bitmap, GreyBuffer& grey) {
  grey.w = bitmap.width();
  grey.h = bitmap.height();
  grey.pix.resize(static_cast<std::size_t>(grey.w) * grey.h);
  std::uint8_t* out = grey.pix.data();
  for (int y = 0; y < grey.h; ++y) {
    const std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < grey.w; ++x, p += 3) *out++ = greyOf(p);
  }
}

void HalveGrey(const GreyBuffer& grey, GreyBuffer& half) {
  half.w = grey.w / 2;
  half.h = grey.h / 2;
  half.pix.resize(static_cast<std::size_t>(half.w) * half.h);
  std::uint8_t* out = half.pix.data();
  for (int y = 0; y < half.h; ++y) {
    const std::uint8_t* r0 = grey.pix.data() + static_cast<std::size_t>(2 * y) * grey.w;
    const std::uint8_t* r1 = r0 + grey.w;
    // r0 and r1 step two bytes for each output value. Because half.w is grey.w / 2, an odd last
    // column is never read.
    for (int x = 0; x < half.w; ++x, r0 += 2, r1 += 2)
      *out++ = static_cast<std::uint8_t>((r0[0] + r0[1] + r1[0] + r1[1]) >> 2);
  }
}

void HalfGreyFromBitmap(const Picture& bitmap, GreyBuffer& half) {
  half.w = bitmap.width() / 2;
  half.h = bitmap.height() / 2;
  half.pix.resize(static_cast<std::size_t>(half.w) * half.h);
  const bool avx2 = useAvx2Kernels();
  for (int y = 0; y < half.h; ++y) {
    const std::uint8_t* r0 = bitmap.row(2 * y);
    const std::uint8_t* r1 = bitmap.row(2 * y + 1);
    std::uint8_t* out = half.pix.data() + static_cast<std::size_t>(y) * half.w;
    // The kernel returns the first output it did not write. With half.w = 13 it writes 0 .. 7, so
    // the scalar loop does 8 .. 12.
    int x = avx2 ? detail::HalfGreyRowAvx2(r0, r1, out, half.w) : 0;
    // Each output covers two 3-byte pixels, so the tail starts at byte 6x of both rows.
    for (const std::uint8_t *p0 = r0 + 6 * x, *p1 = r1 + 6 * x; x < half.w; ++x, p0 += 6, p1 += 6)
      out[x] = static_cast<std::uint8_t>((greyOf(p0) + greyOf(p0 + 3) + greyOf(p1) + greyOf(p1 + 3)) >> 2);
  }
}

}  // namespace qx

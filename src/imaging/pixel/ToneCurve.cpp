/*
 * Builds a contrast lookup table from the strength, then for each row rewrites the target bytes
 * lying in the chosen half with the table entry of the source byte at the same offset.
 */
#include "imaging/pixel/ToneCurve.h"

#include <stdexcept>

#include "imaging/Arith.h"

namespace qx {

void ToneCurve(const Picture& source, Picture& target, int strength, int half) {
  if (strength == 0 || (half != 1 && half != 2)) return;
  if (source.width() != target.width() || source.height() != target.height())
    throw std::invalid_argument("ToneCurve: source and target differ in size");
  std::uint8_t t[256];
  // Example s = 10, i = 200: (730 + 63) / 127 = 6, so t = 206.
  for (int i = 0; i < 256; ++i) t[i] = clampByte(i + (static_cast<long long>(strength) * (i - 127) + 63) / 127);
  const int n = 3 * source.width();
  for (int y = 0; y < source.height(); ++y) {
    const std::uint8_t* s = source.row(y);
    std::uint8_t* d = target.row(y);
    if (half == 1) {
      for (int k = 0; k < n; ++k)
        if (d[k] >= 128) d[k] = t[s[k]];
    } else {
      for (int k = 0; k < n; ++k)
        if (d[k] < 127) d[k] = t[s[k]];
    }
  }
}

}  // namespace qx

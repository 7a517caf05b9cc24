// The rounding and clamping rules every pixel routine uses, in one place. Integer division is
// C++'s own '/', which truncates toward zero (-7 / 2 = -3), as the formulas expect.
#pragma once
#include <cmath>
#include <cstdint>

namespace qx {

// "round": nearest integer, halves to even, on a double (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// nearbyint follows the current rounding mode, which this program never changes from
// round-to-nearest-even.
inline long long roundHalfEven64(double v) { return static_cast<long long>(std::nearbyint(v)); }
inline int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Clamp to 0..255 and store as a byte.
constexpr std::uint8_t clampByte(long long v) {
  return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

}  // namespace qx

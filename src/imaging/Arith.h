// The two rounding rules every pixel routine uses, in one place.
#pragma once
#include <cmath>
#include <cstdint>

namespace qx {

// "round": nearest integer, halves to even, on a double (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// nearbyint follows the current rounding mode, which this program never changes from
// round-to-nearest-even.
inline long long roundHalfEven64(double v) { return static_cast<long long>(std::nearbyint(v)); }
inline int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// "div": integer division truncating toward zero, which is C++'s own '/'; named so that
// formulas read like their description (-7 div 2 = -3).
constexpr long long divTrunc(long long a, long long b) { return a / b; }

// Clamp to 0..255 and store as a byte.
constexpr std::uint8_t clampByte(long long v) {
  return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

}  // namespace qx

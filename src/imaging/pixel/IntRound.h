// Integer forms of "round(n / d)" (half to even) that give the same result as rounding the
// double quotient, for the pixel loops that must not go through floating point.
#pragma once
#include <cstdint>

namespace qx {

// round(n / d), halves to even, for n >= 0 and d > 0. Equal to roundHalfEven(double(n) / d)
// whenever n and d are below 2^26 (the quotient is then never misjudged at a half).
inline std::int64_t roundDivHalfEven(std::int64_t n, std::int64_t d) {
  std::int64_t q = n / d;
  const std::int64_t twiceRem = 2 * (n - q * d);
  if (twiceRem > d || (twiceRem == d && (q & 1))) ++q;
  return q;
}

// roundHalfEven for |v| < 2^51 without a library call: adding and subtracting 1.5 x 2^52 leaves
// v rounded to an integer by the current (nearest, halves to even) rounding mode. The compiler
// keeps both operations, since it may not assume v + c - c == v without fast-math.
inline long long roundHalfEvenSmall(double v) {
  constexpr double shift = 6755399441055744.0;  // 1.5 x 2^52
  const double t = (v + shift) - shift;
  return static_cast<long long>(t);
}

}  // namespace qx

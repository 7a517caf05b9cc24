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

// The same for signed n (d > 0): symmetric, so -2.5 gives -2.
inline std::int64_t roundDivHalfEvenSigned(std::int64_t n, std::int64_t d) {
  return n < 0 ? -roundDivHalfEven(-n, d) : roundDivHalfEven(n, d);
}

}  // namespace qx

// The AVX2 row of the half-size grey conversion (internal to src/alignment).
#pragma once
#include <cstdint>

namespace qx::detail {

// Output pixels 0 .. n-1 of one half-size row from the two source rows, eight a step; returns the
// first output pixel it did not write (the caller finishes the row).
int HalfGreyRowAvx2(const std::uint8_t* row0, const std::uint8_t* row1, std::uint8_t* out, int halfWidth);

}  // namespace qx::detail

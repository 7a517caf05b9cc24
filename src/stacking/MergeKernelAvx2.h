// The AVX2 form of MergeLayer's row loop (16 pixels a step), for processors that have it.
#pragma once
#include <cstdint>

namespace qx::detail {

// Merges columns x0 .. x1-1 of one row in steps of 16 pixels and returns the first column it did
// not handle (the caller finishes the row with the portable loop). Arguments as MergeLayer's row:
// img, run, rec, top, topRec are BGR rows, scores the contrast scores, t the depth value, ms the
// minimum score.
int MergeRowAvx2(const std::uint8_t* img, const std::uint8_t* scores, std::uint8_t* run, std::uint8_t* rec,
                 std::uint8_t* top, std::uint8_t* topRec, int x0, int x1, int t, int ms);

}  // namespace qx::detail

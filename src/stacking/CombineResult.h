// The end of the per-layer pass: the result picture and the depth record with prefer weighting.
#pragma once
#include <cstdint>
#include <vector>

#include "imaging/Picture.h"

namespace qx {
class TaskPool;
}

namespace qx {

// Prefer table T[i][j] at index i x 256 + j (depth i, score j): T[i][0] = 0; for j >= 1 with
// wd = max(0.05, 1 - preferFactor (i - 127) / 255) and e = (128 j / (256 - j)) / wd,
// T = min(255, round(256 e / (e + 128))).
std::vector<std::uint8_t> PreferTable(double preferFactor);

// resultImage = runningResult; depthRecord (same size): red = red of scoreRecord,
// blue = T[red][blue of scoreRecord], green = 0.
// `pool` (nullptr = serial) may split the rows.
void CombineResult(const Picture& runningResult, const Picture& scoreRecord, double preferFactor, Picture& resultImage,
                   Picture& depthRecord, TaskPool* pool = nullptr);

}  // namespace qx

// Post-processing step 3: pixels with good neighbours take their neighbours' mean depth.
#pragma once
#include "imaging/Picture.h"

namespace qx {
class TaskPool;
}

namespace qx {

// Reads a copy of the depth record, writes the record, rows and columns 10 .. size - 11. For every
// pixel, whatever its own score, the depths of good samples (score > minScore) of the copy are
// collected ring by ring, whole rings, going on only while fewer than 3 were found:
//   1: (±2,0) (0,±2) (±1,±1)   2: (±3,0) (0,±3) (±2,±2)   3: (±6,0) (0,±6) (±4,±4)
//   4: (±9,0) (0,±9) (±6,±6)
// With at least 2 samples the pixel becomes score minScore + 1 (low byte) and depth = sum / count.
// Called only when minScore > 5. `pool` (nullptr = serial) may split the rows.
void FillDepthGaps(Picture& depthRecord, int minScore, TaskPool* pool = nullptr);

}  // namespace qx

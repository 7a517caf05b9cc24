// Merging one measured layer into the running composite, the score record and the top pixels.
#pragma once
#include "imaging/Picture.h"

namespace qx {

class TaskPool;

// The per-stack pictures MergeLayer updates (all of the first processed image's size):
// runningResult starts as a copy of the first processed image, scoreRecord black (blue = best
// score, red = depth of the owner), topPixelImage a copy of the first image, topPixelRecord black
// (blue = score compared against, red = depth of the last top pixel, 0 = none).
struct MergeTargets {
  Picture& runningResult;
  Picture& scoreRecord;
  Picture& topPixelImage;
  Picture& topPixelRecord;
};

// Merges image I with its contrast scores (w per pixel) and depth value t, minimum score ms, for
// rows 3 .. H-3 and columns 3 .. W-4:
//  - if stored score s < w: o = round(64 s / w), nw = 255 - o; each byte of runningResult
//    R = (o R + nw I + 127) / 255; score = (o s + nw w + 127) / 255; depth = (o r + nw t + 127) / 255;
//  - top pixel: D = w; if D > ms and D > topPixelRecord blue: topPixelImage pixel = I, its red = t;
//    topPixelRecord blue = D in every case.
// Sizes must match runningResult (std::invalid_argument otherwise). Pixels are independent, so
// `pool` (nullptr = serial) may split the rows without changing the result.
void MergeLayer(const Picture& image, const Grey8& scores, int depthValue, int minScore, const MergeTargets& targets,
                TaskPool* pool = nullptr);

// The same with a 24-bit contrast map: w is its blue byte and the top-pixel score is
// D = round((2 blue + green) / 3) (equal to w for a replicated map).
void MergeLayer(const Picture& image, const Picture& contrastMap, int depthValue, int minScore,
                const MergeTargets& targets, TaskPool* pool = nullptr);

}  // namespace qx

/*
 * Plans the stack's layers from the last marked entry down to the first, with a skip countdown,
 * and names exported step files.
 */
#include "stacking/LayerPlan.h"

#include <cstdio>

#include "stacking/DepthScale.h"

namespace qx {

int groupDivisor(int n) { return n <= 255 ? 1 : n / 255 + 1; }

std::vector<PlannedLayer> planLayers(const std::vector<int>& markedIndices, int skipCount) {
  const int n = static_cast<int>(markedIndices.size());
  std::vector<PlannedLayer> plan;
  plan.reserve(markedIndices.size());
  int countdown = 0;
  for (int k = n; k >= 1; --k) {
    PlannedLayer layer{markedIndices[static_cast<std::size_t>(k - 1)], k, LayerDepthValue(k, n), countdown == 0};
    // With skipCount 2 and n = 6: k = 6 loads, 5 and 4 are skipped, 3 loads, and 2 and 1 are
    // skipped.
    countdown = layer.loaded ? skipCount : countdown - 1;
    plan.push_back(layer);
  }
  return plan;
}

std::string stepFileName(int stepNumber) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "step_%03d.bmp", stepNumber);
  return buf;
}

}  // namespace qx

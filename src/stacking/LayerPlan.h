// Which marked entries a stack loads, in which order, with which depth value and layer weight.
#pragma once
#include <string>
#include <vector>

namespace qx {

// One marked entry visited by the layer loop. Layers are visited from the last marked entry
// (k = n) up to the first (k = 1); skipped layers keep their k and depth value but are not loaded.
struct PlannedLayer {
  int listIndex = 0;   // position in the image list
  int k = 0;           // rank among the marked entries, 1 = first marked entry
  int depth = 0;       // t(k) = LayerDepthValue(k, n)
  bool loaded = true;  // false when skipping passes this layer over
};

// GroupDivisor of the background sums: 1 up to 255 layers, else n / 255 + 1.
int groupDivisor(int n);

// The visiting order for marked list positions (in list order) and a SkipCount: after each loaded
// layer the next `skipCount` layers are passed over.
std::vector<PlannedLayer> planLayers(const std::vector<int>& markedIndices, int skipCount);

// "step_" + step number (at least three digits) + ".bmp"; step 1 is the first processed layer.
std::string stepFileName(int stepNumber);

}  // namespace qx

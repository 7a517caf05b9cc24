// The layers of a hologram run: which marked images make up each layer (one image, or a bunch of
// neighbouring images merged by sharpness), in the order the run visits them, and the loading.
#pragma once
#include <cstdint>
#include <vector>

#include "app/Session.h"
#include "imaging/Picture.h"

namespace qx {

// The run's split of the marked entries into layers.
class HologramLayerPlan {
 public:
  // markedIndices: the list indices of the marked entries in list order. bunch: images per layer
  // (1..30); a plan that would give fewer than three layers falls back to one image per layer.
  // backwards: the layers are visited from the last one, the list searched from its end.
  HologramLayerPlan(std::vector<int> markedIndices, int bunch, bool backwards);

  int layerCount() const { return layers_; }       // G
  int bunch() const { return bunch_; }             // b after the fallback
  bool backwards() const { return backwards_; }
  // The layer index k of the visit-th layer handled (0-based visit).
  int layerIndex(int visit) const { return backwards_ ? layers_ - 1 - visit : visit; }
  // The list indices of that layer's images, in loading order (the run's direction).
  std::vector<int> imagesOf(int visit) const;
  // Position of the i-th loaded image (of n) within its bunch, counted in list order.
  int bunchPosition(int i, int n) const { return backwards_ ? n - i - 1 : i; }

 private:
  std::vector<int> marked_;
  int bunch_ = 1;
  int layers_ = 0;
  bool backwards_ = false;
};

// One layer of the sliding window.
struct HologramLayer {
  Picture picture;                        // the layer (a bunch merged by sharpness)
  Grey8 scores;                           // its score per pixel
  std::vector<std::uint8_t> bunchPosition;  // which image of the bunch supplied each pixel (bunched only)
  int listIndex = -1;                     // list index of the layer's last image loaded
};

// Sharpness of every pixel for merging a bunch: grey g = (2 green + blue + red) div 4, gradient
// D = |g(x+1,y) - g(x-1,y)| + |g(x,y+1) - g(x,y-1)| (0 on the outermost pixels), summed over the
// 5 x 5 window around the pixel (clipped at the borders). `sharpness` gets width x height values,
// row after row.
void measureSharpness(const Picture& picture, std::vector<std::uint16_t>& sharpness);

// Loads the layer made of the list entries `images` (in loading order) into `layer`. Each image
// goes through CurrentImage; the first is taken whole, every later one replaces the pixels where it
// is sharper than the best so far (ties keep the earlier image). Throws ImageError when an image
// cannot be loaded, std::runtime_error when its size differs from `width` x `height` (0 x 0: the
// first image sets it).
void loadHologramLayer(Session& session, const HologramLayerPlan& plan, const std::vector<int>& images,
                       HologramLayer& layer, int& width, int& height);

}  // namespace qx

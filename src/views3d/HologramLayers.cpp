/*
 * Plans and loads the layers of a hologram run. HologramLayerPlan splits the marked list indices
 * into layers of `bunch` neighbouring images, maps each visit to a layer index and lists that
 * layer's images. loadHologramLayer loads those images in turn; for bunches it keeps, per pixel,
 * the image that measureSharpness rates highest and records its bunch position. The width and
 * height passed by reference are shared by every layer of a run, so the first image fixes the size
 * all later ones must match.
 */
#include "views3d/HologramLayers.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/ImageFiles.h"

namespace qx {

HologramLayerPlan::HologramLayerPlan(std::vector<int> markedIndices, int bunch, bool backwards)
    : marked_(std::move(markedIndices)), bunch_(std::clamp(bunch, 1, 30)), backwards_(backwards) {
  const int marked = static_cast<int>(marked_.size());
  // Ceiling division: 10 images in bunches of 4 give 3 layers, the last holding 2.
  layers_ = (marked + bunch_ - 1) / bunch_;
  // Fewer than three layers leave nothing between a first and a last layer to compare with.
  if (layers_ < 3) {
    bunch_ = 1;
    layers_ = marked;
  }
}

std::vector<int> HologramLayerPlan::imagesOf(int visit) const {
  const int marked = static_cast<int>(marked_.size());
  const int k = layerIndex(visit);
  const int first = k * bunch_;
  // The last layer may be short: with 10 images and bunch 4, k 2 starts at 8 and holds 2.
  const int n = std::min(bunch_, marked - first);
  std::vector<int> images;
  images.reserve(static_cast<std::size_t>(std::max(n, 0)));
  // Backwards runs load a layer from its end, 9 then 8 in that example.
  for (int i = 0; i < n; ++i) images.push_back(marked_[static_cast<std::size_t>(backwards_ ? first + n - 1 - i : first + i)]);
  return images;
}

void measureSharpness(const Picture& picture, std::vector<std::uint16_t>& sharpness) {
  const int w = picture.width();
  const int h = picture.height();
  const std::size_t size = std::size_t(w) * h;
  std::vector<std::uint8_t> grey(size);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* p = picture.row(y);
    std::uint8_t* g = grey.data() + std::size_t(y) * w;
    for (int x = 0; x < w; ++x, p += 3) g[x] = static_cast<std::uint8_t>((2 * p[1] + p[0] + p[2]) / 4);
  }
  // Gradient, then the 5 x 5 sum as a row pass and a column pass (both clipped at the borders).
  std::vector<std::uint16_t> across(size, 0);
  {
    std::vector<std::uint16_t> d(static_cast<std::size_t>(w), 0);
    for (int y = 0; y < h; ++y) {
      // Rows zeroed here keep gradient 0 on the top and bottom rows and the outer columns.
      std::fill(d.begin(), d.end(), 0);
      if (y > 0 && y < h - 1) {
        const std::uint8_t* g = grey.data() + std::size_t(y) * w;
        const std::uint8_t* up = g - w;
        const std::uint8_t* down = g + w;
        for (int x = 1; x < w - 1; ++x)
          d[std::size_t(x)] = static_cast<std::uint16_t>(std::abs(g[x + 1] - g[x - 1]) + std::abs(down[x] - up[x]));
      }
      std::uint16_t* out = across.data() + std::size_t(y) * w;
      for (int x = 0; x < w; ++x) {
        int sum = 0;
        // Clipped window: at x 0 only columns 0 to 2 are summed.
        for (int i = std::max(0, x - 2); i <= std::min(w - 1, x + 2); ++i) sum += d[std::size_t(i)];
        out[x] = static_cast<std::uint16_t>(sum);
      }
    }
  }
  sharpness.assign(size, 0);
  for (int y = 0; y < h; ++y) {
    std::uint16_t* out = sharpness.data() + std::size_t(y) * w;
    // Adding up to five clipped row sums gives the 5 x 5 total.
    for (int j = std::max(0, y - 2); j <= std::min(h - 1, y + 2); ++j) {
      const std::uint16_t* in = across.data() + std::size_t(j) * w;
      for (int x = 0; x < w; ++x) out[x] = static_cast<std::uint16_t>(out[x] + in[x]);
    }
  }
}

namespace {

void checkSize(const Session& session, int index, const Picture& picture, int& width, int& height) {
  // 0 x 0 means no picture yet, so the first one sets the size.
  if (width == 0 && height == 0) {
    width = picture.width();
    height = picture.height();
    return;
  }
  if (picture.width() != width || picture.height() != height)
    throw std::runtime_error("The pictures differ in size: " + session.list.name(index) + " is " +
                             std::to_string(picture.width()) + " x " + std::to_string(picture.height()) +
                             ", the first layer " + std::to_string(width) + " x " + std::to_string(height) +
                             ".");
}

}  // namespace

void loadHologramLayer(Session& session, const HologramLayerPlan& plan, const std::vector<int>& images,
                       HologramLayer& layer, int& width, int& height) {
  const int n = static_cast<int>(images.size());
  Picture& current = session.loaded.currentImage;
  std::vector<std::uint16_t> best, candidate;
  for (int i = 0; i < n; ++i) {
    const int index = images[static_cast<std::size_t>(i)];
    loadPicture(session, session.list.name(index));
    checkSize(session, index, current, width, height);
    layer.listIndex = index;
    // Backwards runs load a bunch from its end, so positions are converted back to list order.
    const auto position = static_cast<std::uint8_t>(plan.bunchPosition(i, n));
    if (i == 0) {
      layer.picture = current;
      // A single-image layer needs no sharpness map.
      if (n > 1) measureSharpness(current, best);
      // Only bunched runs need to know which image supplied a pixel.
      if (plan.bunch() > 1)
        layer.bunchPosition.assign(std::size_t(width) * height, position);
      else
        layer.bunchPosition.clear();
      continue;
    }
    measureSharpness(current, candidate);
    for (int y = 0; y < height; ++y) {
      const std::size_t at = std::size_t(y) * width;
      const std::uint16_t* s = candidate.data() + at;
      std::uint16_t* b = best.data() + at;
      std::uint8_t* pos = layer.bunchPosition.data() + at;
      const std::uint8_t* from = current.row(y);
      std::uint8_t* to = layer.picture.row(y);
      for (int x = 0; x < width; ++x) {
        // Ties keep the earlier pixel; only a strictly sharper one replaces it, together with its
        // bunch position.
        if (s[x] <= b[x]) continue;
        b[x] = s[x];
        pos[x] = position;
        to[3 * x] = from[3 * x];
        to[3 * x + 1] = from[3 * x + 1];
        to[3 * x + 2] = from[3 * x + 2];
      }
    }
  }
}

}  // namespace qx

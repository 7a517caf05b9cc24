/*
 * Builds the 3D window's point cloud and the numbers it is drawn with. buildCloudView checks the
 * cloud, copies its picture size and layers, then calls rebuildCloudPoints to keep the points
 * inside the edge and applyCloudHeight to turn each kept point's depth into z. Those two can later
 * run alone when the edge or height changes, rebuild first, because the height step reads the
 * count and depths the rebuild leaves in the view. The remaining functions derive the background
 * colour, caption, drawing parameters and slider labels from plain numbers.
 */
#include "viewer3d/CloudView.h"

#include <algorithm>

#include "app/DecimalText.h"
#include "imaging/Arith.h"
#include "viewer3d/Camera.h"

namespace qx {

const char* cloudViewMessage(CloudViewStatus status) {
  return status == CloudViewStatus::NoPoints ? "No hologram points found. Try a lower minimum contrast." : "";
}

CloudViewStatus buildCloudView(const HoloCloud* cloud, float edgePercent, int heightPercent, CloudView& view) {
  // The null and empty checks come before the size check, so an empty cloud of any size reports
  // NoPoints.
  if (!cloud || cloud->count <= 0) return CloudViewStatus::NoPoints;
  // Returns before any field is written, which is what leaves the view unchanged.
  if (cloud->width < 2 || cloud->height < 2) return CloudViewStatus::Ignored;
  view.width = cloud->width;
  view.height = cloud->height;
  view.layers = cloud->layers;
  view.radius = modelRadiusFor(cloud->width, cloud->height);
  // Must run before applyCloudHeight, which walks view.count entries of depths and writes z into
  // positions.
  rebuildCloudPoints(*cloud, edgePercent, view);
  applyCloudHeight(view, heightPercent);
  return CloudViewStatus::Shown;
}

CloudBorder cloudBorder(int width, int height, double edgePercent) {
  // Example: width 1000 at edge 2.5 gives ex = round(25.0) = 25, so x runs 25..974.
  return {roundHalfEven(width * edgePercent / 100), roundHalfEven(height * edgePercent / 100), width, height};
}

void rebuildCloudPoints(const HoloCloud& cloud, float edgePercent, CloudView& view) {
  const int w = cloud.width, h = cloud.height;
  const CloudBorder border = cloudBorder(w, h, edgePercent);
  view.positions.clear();
  view.colours.clear();
  view.depths.clear();
  // Centres the picture on the origin: with w = 100, x = 0 maps to -50 and x = 99 to 49; y is
  // flipped so picture rows that grow downward go upward in the view.
  const float halfW = w / 2.0f, halfH = h / 2.0f;
  int shown = 0;
  for (int i = 0; i < cloud.count; ++i) {
    const int x = cloud.x[i], y = cloud.y[i];
    if (!border.inside(x, y)) continue;
    // z is left at 0 here and set by applyCloudHeight.
    view.positions.insert(view.positions.end(), {static_cast<float>(x) - halfW, halfH - static_cast<float>(y), 0.0f});
    view.colours.insert(view.colours.end(), cloud.colour.begin() + 3 * i, cloud.colour.begin() + 3 * i + 3);
    view.depths.push_back(cloud.depth[i]);
    ++shown;
  }
  view.count = shown;
}

void applyCloudHeight(CloudView& view, int heightPercent) {
  const float zs = static_cast<float>(view.height * static_cast<double>(heightPercent) / 100);
  view.depthScale = zs;
  // b is the z distance between neighbouring layers; 0 with a single layer avoids dividing by
  // zero.
  const double b = view.layers >= 2 ? static_cast<double>(zs) / (view.layers - 1) : 0.0;
  // Example: height 600 at 50 percent gives Zs = 300; with 31 layers b = 10, so depth 0 lands at z
  // = 150 and depth 480 (layer 30) at 150 - 30 x 10 = -150.
  for (int i = 0; i < view.count; ++i)
    view.positions[3 * static_cast<std::size_t>(i) + 2] = static_cast<float>(zs / 2.0 - (view.depths[i] / 16.0) * b);
}

Rgb cloudBackgroundColour(const Picture* stackBackground) {
  if (!stackBackground || stackBackground->width() < 9 || stackBackground->height() < 9) return kMidGrey;
  std::uint64_t sum[3] = {0, 0, 0};
  std::uint64_t n = 0;
  // With both sides at least 9 the loops visit at least one pixel, so n is never 0 at the
  // division.
  for (int y = 0; y < stackBackground->height(); y += 7) {
    const std::uint8_t* row = stackBackground->row(y);
    for (int x = 0; x < stackBackground->width(); x += 7) {
      for (int c = 0; c < 3; ++c) sum[c] += row[3 * x + c];
      ++n;
    }
  }
  auto mean = [&](int c) { return clampByte(roundHalfEven64(static_cast<double>(sum[c]) / n)); };
  // Picture rows store blue, green, red, so the sums are reversed into the red, green, blue order
  // of Rgb.
  return {mean(2), mean(1), mean(0)};
}

std::string cloudCaption(int pointCount, int stride, bool truncated) {
  std::string s = "QUARNEX - Interactive hologram (" + std::to_string(pointCount) + " points";
  // A stride below 2 samples every pixel, so no note is added.
  if (stride >= 2) s += ", every " + std::to_string(stride) + ". pixel";
  if (truncated) s += ", limit reached - raise Minimum contrast";
  s += ")  (drag = rotate, right-drag = move, wheel = zoom, double-click = reset)";
  return s;
}

CloudDrawing cloudDrawing(int thicknessSlider, int pointSlider, float depthScale, int layers) {
  CloudDrawing d;
  const double t = thicknessSlider / 20.0;
  // Example: slider 30 gives t = 1.5 and round(6) + 1 = 7 copies; slider 50 gives 11, capped to 9.
  d.copies = std::min(9, roundHalfEven(4 * t) + 1);
  // Spreads the copies over t layer heights (depthScale / (layers - 1) each) with copies - 1 gaps;
  // one copy or fewer than 2 layers gives 0 instead of dividing by zero.
  d.spacing = d.copies >= 2 && layers >= 2
                  ? static_cast<float>(static_cast<double>(depthScale) / (layers - 1) * t / (d.copies - 1))
                  : 0.0f;
  d.pointSize = static_cast<float>(pointSlider / 4.0 + 1);
  return d;
}

std::string thicknessText(int thicknessSlider, bool decimalComma) {
  // Example: slider 20 gives "1.0 L", or "1,0 L" with decimalComma.
  return decimalText(thicknessSlider / 20.0, 1, decimalComma) + " L";
}

std::string pointSizeText(int pointSlider, bool decimalComma) {
  // Same formula as pointSize in cloudDrawing: slider 2 gives "1.5 px".
  return decimalText(pointSlider / 4.0 + 1, 1, decimalComma) + " px";
}

}  // namespace qx

// The point cloud as the interactive 3D window shows it: the points inside the edge with their
// positions and depths, the stack-background colour, the caption, and how thick and large the
// points are drawn.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/Picture.h"
#include "viewer3d/ReliefBackground.h"
#include "views3d/HoloCloud.h"

namespace qx {

// What an edge of `edgePercent` per side leaves of a cloud's picture: ex <= x < width - ex and
// ey <= y < height - ey, ex = round(width x edge / 100), ey likewise. The window shows and the PLY
// file saves the same points.
struct CloudBorder {
  int ex = 0, ey = 0, width = 0, height = 0;
  bool inside(int x, int y) const { return ex <= x && x < width - ex && ey <= y && y < height - ey; }
};
CloudBorder cloudBorder(int width, int height, double edgePercent);

struct CloudView {
  int width = 0, height = 0;  // the cloud's picture size
  int layers = 0;
  int count = 0;              // points shown
  std::vector<float> positions;         // x, y, z per shown point
  std::vector<std::uint8_t> colours;    // red, green, blue per shown point
  std::vector<std::uint16_t> depths;    // layer x 16 per shown point
  float depthScale = 0;                 // height of the depth axis in pixels
  float radius = 0;
};

enum class CloudViewStatus { Shown, NoPoints, Ignored };

// "No hologram points found. Try a lower minimum contrast." for NoPoints, else "".
const char* cloudViewMessage(CloudViewStatus status);

// Builds the shown points of `cloud` (null = no cloud): NoPoints without a cloud or with 0 points,
// Ignored (view unchanged, nothing said) when its picture is below 2 on a side. A point is shown when
// ex <= x < width - ex and ey <= y < height - ey, ex = round(width x edge / 100), ey likewise.
CloudViewStatus buildCloudView(const HoloCloud* cloud, float edgePercent, int heightPercent, CloudView& view);
// The shown points again, for a new edge (the cloud must be the one the view was built from).
void rebuildCloudPoints(const HoloCloud& cloud, float edgePercent, CloudView& view);
// Depths for a new height: Zs = height x percent / 100, b = Zs / (layers - 1) (0 with fewer than 2
// layers), z = Zs / 2 - (L / 16) b, so the first image is at the top.
void applyCloudHeight(CloudView& view, int heightPercent);

// The cloud's stack-background colour: the rounded mean of the background picture's pixels on every
// 7th row and column from 0 when it is at least 9 x 9, else grey 128.
Rgb cloudBackgroundColour(const Picture* stackBackground);

// "QUARNEX - Interactive hologram (N points[, every S. pixel][, limit reached - raise Minimum
// contrast])  (drag = rotate, right-drag = move, wheel = zoom, double-click = reset)".
std::string cloudCaption(int pointCount, int stride, bool truncated);

// How the points are drawn for the thickness and point-size sliders.
struct CloudDrawing {
  int copies = 1;        // k = round(4 t) + 1, at most 9, t = thickness / 20 layers
  float spacing = 0;     // z step between copies
  float pointSize = 1;   // point slider / 4 + 1 pixels
  // The z shift of copy i: (i - (k - 1) / 2) x spacing.
  float copyOffset(int i) const { return (i - (copies - 1) / 2.0f) * spacing; }
};
CloudDrawing cloudDrawing(int thicknessSlider, int pointSlider, float depthScale, int layers);

// The slider labels in cloud mode: thickness in layers ("1.0 L") and point size ("1.5 px").
std::string thicknessText(int thicknessSlider, bool decimalComma = false);
std::string pointSizeText(int pointSlider, bool decimalComma = false);

}  // namespace qx

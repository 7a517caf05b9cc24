#include "views3d/Projection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "imaging/Arith.h"

namespace qx {

namespace {

double wrapDegrees(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360.0;
  return a;
}

bool angleInRange(double a) { return std::isfinite(a) && a >= 0 && a < 360; }

// The largest picture the projection handles: 16-bit row numbers and byte offsets within a row.
constexpr int kMaxWidth = 21845;
constexpr int kMaxHeight = 65535;

}  // namespace

double CosDeg(double degrees) { return std::cos(wrapDegrees(degrees) * std::numbers::pi / 180); }
double SinDeg(double degrees) { return CosDeg(degrees - 90); }

ProjectionRun makeProjectionRun(const ProjectionSettings& settings, int width, int height) {
  ProjectionRun run;
  run.width = width;
  run.height = height;
  run.zAxis = (height * settings.zAxisPercent + 50) / 100;
  run.cx = (width + 1) / 2;
  run.cy = (height + 1) / 2;
  run.stereo = settings.stereo;
  if (settings.stereo) {
    run.theta1 = settings.yAngle - settings.viewingAngle / 2;
    run.theta2 = settings.yAngle + settings.viewingAngle / 2;
  } else {
    run.theta1 = run.theta2 = settings.yAngle;
  }
  run.delta = (run.theta2 - run.theta1) * std::numbers::pi / 180;
  run.cosX = CosDeg(settings.xAngle);
  run.sinX = SinDeg(settings.xAngle);
  run.cosZ = CosDeg(settings.zAngle);
  run.sinZ = SinDeg(settings.zAngle);
  run.cosY = CosDeg(run.theta1);
  run.sinY = SinDeg(run.theta1);
  run.perspective = settings.perspectivePercent / 100;
  run.shift = settings.shift;
  run.seam = settings.seam;
  const int s = settings.seam;
  run.seamExtent =
      s > 0 ? roundHalfEven(s / 3 + 2 + s * std::max(std::fabs(run.sinX), std::fabs(run.sinY))) : 0;
  return run;
}

namespace {

struct Rotated {
  double x3, y2, z3;
};

Rotated rotate(const ProjectionRun& run, int x, int r, int z) {
  const double u = x - run.cx;
  const double v = r - run.cy;
  const double x1 = u * run.cosZ + v * run.sinZ;
  const double y1 = v * run.cosZ - u * run.sinZ;
  const double y2 = y1 * run.cosX + z * run.sinX;
  const double z2 = z * run.cosX - y1 * run.sinX;
  const double x3 = x1 * run.cosY - z2 * run.sinY;
  const double z3 = z2 * run.cosY + x1 * run.sinY;
  return {x3, y2, z3};
}

}  // namespace

double RotatedDepthAt(const ProjectionRun& run, int x, int r, int z) { return rotate(run, x, r, z).z3; }

ProjectedPoint ProjectPoint(const ProjectionRun& run, int x, int r, int z) {
  const Rotated p = rotate(run, x, r, z);
  ProjectedPoint out;
  out.t = roundHalfEven(run.cy - p.y2);
  out.c1 = roundHalfEven(run.cx + p.x3);
  out.c2 = roundHalfEven(run.cx + p.x3 - run.delta * p.z3);
  if (run.perspective > 0.001) {
    const double f = 1 - run.perspective * p.z3 / run.zAxis;
    out.t = roundHalfEven(run.cy + (out.t - run.cy) * f);
    out.c1 = roundHalfEven(run.cx + (out.c1 - run.cx) * f);
    out.c2 = roundHalfEven(run.cx + (out.c2 - run.cx) * f);
  }
  out.c1 += run.shift;
  out.c2 -= run.shift;
  return out;
}

PaintingOrder paintingOrder(const ProjectionRun& run, int stackImageCount) {
  const int z = stackImageCount / 2;
  const int s = run.seam;
  PaintingOrder order;
  if (RotatedDepthAt(run, run.cx + 5, run.cy, z) > RotatedDepthAt(run, run.cx - 5, run.cy, z)) {
    order.firstColumn = run.width - s - 6;
    order.colStep = -1;
  } else {
    order.firstColumn = s + 6;
    order.colStep = 1;
  }
  if (RotatedDepthAt(run, run.cx, run.cy + 5, z) > RotatedDepthAt(run, run.cx, run.cy - 5, z)) {
    order.firstRow = run.height - s - 6;
    order.rowStep = -1;
  } else {
    order.firstRow = s + 6;
    order.rowStep = 1;
  }
  return order;
}

void writeEnlargementBlock(const Picture& source, Picture& target, int x, int r, int t, int c, int n,
                           int colStep, int rowStep) {
  const int width = target.width();
  const int height = target.height();
  const std::uint8_t* from = source.row(r);
  for (int k = 0; k < n; ++k, t -= rowStep) {
    const int row = height - t;
    if (row < 0 || row >= height) continue;
    std::uint8_t* to = target.row(row);
    for (int j = 0; j < n; ++j) {
      const int sx = x - colStep + j;
      const int tx = c - colStep + j;
      if (sx < 0 || sx >= source.width() || tx < 0 || tx >= width) continue;
      std::memcpy(to + 3 * tx, from + 3 * sx, 3);
    }
  }
}

ProjectionViews renderProjection(const Picture& colourSource, const Picture& depthRecord,
                                 const Picture& backgroundImage, const ProjectionSettings& settings) {
  ProjectionViews views;
  const int width = colourSource.width();
  const int height = colourSource.height();
  if (colourSource.empty()) {
    views.error = "There is no stacked picture to project.";
    return views;
  }
  if (depthRecord.width() != width || depthRecord.height() != height) {
    views.error = "The depth record (" + std::to_string(depthRecord.width()) + " x " +
                  std::to_string(depthRecord.height()) + ") does not match the stacked picture (" +
                  std::to_string(width) + " x " + std::to_string(height) + ").";
    return views;
  }
  if (settings.background != ProjectionBackground::Colour &&
      (backgroundImage.width() != width || backgroundImage.height() != height)) {
    views.error = "The background picture does not match the stacked picture.";
    return views;
  }
  if (width > kMaxWidth || height > kMaxHeight) {
    views.error = "The projection handles pictures up to 21845 pixels wide and 65535 rows high.";
    return views;
  }
  const struct {
    const char* name;
    double value;
  } angles[] = {{"X", settings.xAngle}, {"Y", settings.yAngle}, {"Z", settings.zAngle}};
  for (const auto& a : angles) {
    if (!angleInRange(a.value)) {
      views.error = std::string("The ") + a.name + " angle must be at least 0 and below 360 degrees.";
      return views;
    }
  }
  if (settings.stereo && !(std::isfinite(settings.viewingAngle) && std::fabs(settings.viewingAngle) < 360)) {
    views.error = "The viewing angle must lie between -360 and 360 degrees.";
    return views;
  }
  if (settings.seam < 0) {
    views.error = "The pixel enlargement must not be negative.";
    return views;
  }
  if (!std::isfinite(settings.perspectivePercent)) {
    views.error = "The perspective must be a number.";
    return views;
  }
  const ProjectionRun run = makeProjectionRun(settings, width, height);
  if (run.perspective > 0.001 && run.zAxis == 0) {
    views.error = "Perspective needs a Z axis of at least one pixel.";
    return views;
  }

  // The canvas.
  if (settings.background == ProjectionBackground::Colour) {
    views.right.reset(width, height);
    views.right.fill(settings.colourB, settings.colourG, settings.colourR);
  } else {
    views.right = backgroundImage;
  }
  if (run.stereo) views.left = views.right;

  const PaintingOrder order = paintingOrder(run, settings.stackImageCount);
  const int s = run.seam;
  const int n = run.seamExtent;
  const bool drawAll = settings.background == ProjectionBackground::Mean;
  for (int r = order.firstRow; s + 5 < r && r < height - s - 5; r += order.rowStep) {
    const std::uint8_t* colourRow = colourSource.row(r);
    const std::uint8_t* depthRow = depthRecord.row(r);
    for (int x = order.firstColumn; s + 5 < x && x < width - s - 5; x += order.colStep) {
      const std::uint8_t* rec = depthRow + 3 * x;
      if (!(rec[0] > settings.threshold || drawAll)) continue;
      const int d = rec[2];
      const int z = roundHalfEven(run.zAxis * (d - 127) / 255.0);
      const ProjectedPoint p = ProjectPoint(run, x, r, z);
      if (!(s + 1 < p.t && p.t < height - s - 2 && s < p.c1 && p.c1 < width - s - 1)) continue;
      const std::uint8_t* colour = colourRow + 3 * x;
      std::memcpy(views.right.pixel(p.c1, height - p.t), colour, 3);
      if (n > 0) writeEnlargementBlock(colourSource, views.right, x, r, p.t, p.c1, n, order.colStep, order.rowStep);
      if (run.stereo && s < p.c2 && p.c2 < width - s - 1) {
        std::memcpy(views.left.pixel(p.c2, height - p.t), colour, 3);
        if (n > 0) writeEnlargementBlock(colourSource, views.left, x, r, p.t, p.c2, n, order.colStep, order.rowStep);
      }
    }
  }
  return views;
}

}  // namespace qx

#include "views3d/Projection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "imaging/Arith.h"
#include "imaging/TaskPool.h"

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

namespace {

// Round half to even of a value that is a picture coordinate or far outside the picture. Inside
// +-2^30 the sum with 1.5 * 2^52 rounds in the FPU's default mode exactly as nearbyint does,
// without a library call; anything beyond (or not a number) becomes a column or row that every
// bound test rejects.
constexpr int kFarOutside = -(1 << 30);
inline int roundCoordinate(double v) {
  if (!(v > -1073741824.0 && v < 1073741824.0)) return kFarOutside;
  constexpr double magic = 6755399441055744.0;  // 1.5 * 2^52
  return static_cast<int>((v + magic) - magic);
}

// Where the drawn pixels of one source row land: target row and the two columns, in scan order;
// a skipped pixel has row kFarOutside.
struct RowTargets {
  std::vector<int> t, c1, c2;
  void resize(int n) {
    t.resize(n);
    c1.resize(n);
    c2.resize(n);
  }
};

// Target rows first .. last - 1 of a view.
struct Band {
  int first, last;
};

// The projection of a whole picture, a batch of source rows at a time: first the targets of every
// pixel of the batch, then the painting in painting order, since later pixels must cover earlier
// ones.
class PaintScan {
 public:
  PaintScan(const ProjectionRun& run, const PaintingOrder& order, const ProjectionSettings& settings,
            const Picture& colour, const Picture& record)
      : run_(run), order_(order), colour_(colour), record_(record) {
    const int s = run.seam;
    // Rows and columns the scan visits: s + 6 .. size - s - 6, from the first in the order's direction.
    const int lo = s + 6;
    columns_ = std::max(0, run.width - s - 6 - lo + 1);
    rows_ = std::max(0, run.height - s - 6 - lo + 1);
    threshold_ = settings.threshold;
    drawAll_ = settings.background == ProjectionBackground::Mean;
    for (int d = 0; d < 256; ++d) {
      const int z = roundHalfEven(run.zAxis * (d - 127) / 255.0);
      zSinX_[d] = z * run.sinX;
      zCosX_[d] = z * run.cosX;
    }
    uCosZ_.resize(columns_);
    uSinZ_.resize(columns_);
    for (int i = 0; i < columns_; ++i) {
      const double u = column(i) - run.cx;
      uCosZ_[i] = u * run.cosZ;
      uSinZ_[i] = u * run.sinZ;
    }
  }

  int rows() const { return rows_; }
  int columns() const { return columns_; }

  void paint(ProjectionViews& views) {
    // Each batch of rows is done in two steps, both shared among the threads: the targets of its
    // rows, then the painting. Painting keeps the order by giving each thread a band of target
    // rows (of one view) to which it alone writes, while it walks all pixels in painting order.
    TaskPool pool(std::max(1, TaskPool::hardwareThreads() - 1), true);
    const int threads = pool.workerCount();
    const int bands = threads;
    const int batchRows = std::max(1, (1 << 18) / std::max(1, columns_));
    std::vector<RowTargets> batch(std::min(batchRows, rows_));
    for (RowTargets& row : batch) row.resize(columns_);
    const int views_ = run_.stereo ? 2 : 1;
    for (int first = 0; first < rows_; first += batchRows) {
      const int count = std::min(batchRows, rows_ - first);
      pool.parallelFor(0, count, [&](int lo, int hi) {
        for (int k = lo; k < hi; ++k) computeRow(first + k, batch[k]);
      }, std::max(1, count / (4 * threads)));
      pool.parallelFor(0, bands * views_, [&](int lo, int hi) {
        for (int job = lo; job < hi; ++job) {
          const int band = job % bands;
          const Band rows{band * run_.height / bands, (band + 1) * run_.height / bands};
          for (int k = 0; k < count; ++k) {
            if (job < bands) paintRow(first + k, batch[k], views.right, false, rows);
            else paintRow(first + k, batch[k], views.left, true, rows);
          }
        }
      });
    }
  }

 private:
  int column(int i) const { return order_.firstColumn + i * order_.colStep; }
  int row(int k) const { return order_.firstRow + k * order_.rowStep; }

  void computeRow(int k, RowTargets& out) const {
    const ProjectionRun& run = run_;
    const int r = row(k);
    const double v = r - run.cy;
    const double vSinZ = v * run.sinZ, vCosZ = v * run.cosZ;
    const std::uint8_t* rec = record_.row(r);
    const bool perspective = run.perspective > 0.001;
    for (int i = 0; i < columns_; ++i) {
      const std::uint8_t* p = rec + 3 * column(i);
      if (!(p[0] > threshold_ || drawAll_)) {
        out.t[i] = kFarOutside;
        continue;
      }
      // The same products and sums, in the same order, as ProjectPoint.
      const double x1 = uCosZ_[i] + vSinZ;
      const double y1 = vCosZ - uSinZ_[i];
      const double y2 = y1 * run.cosX + zSinX_[p[2]];
      const double z2 = zCosX_[p[2]] - y1 * run.sinX;
      const double x3 = x1 * run.cosY - z2 * run.sinY;
      const double z3 = z2 * run.cosY + x1 * run.sinY;
      int t = roundCoordinate(run.cy - y2);
      int c1 = roundCoordinate(run.cx + x3);
      int c2 = run.stereo ? roundCoordinate(run.cx + x3 - run.delta * z3) : kFarOutside;
      if (perspective && t != kFarOutside) {
        const double f = 1 - run.perspective * z3 / run.zAxis;
        t = roundCoordinate(run.cy + (t - run.cy) * f);
        if (c1 != kFarOutside) c1 = roundCoordinate(run.cx + (c1 - run.cx) * f);
        if (c2 != kFarOutside) c2 = roundCoordinate(run.cx + (c2 - run.cx) * f);
      }
      out.t[i] = t;
      out.c1[i] = c1 + run.shift;
      out.c2[i] = c2 - run.shift;
    }
  }

  // The enlargement block, cut to the picture once per row instead of per pixel.
  void block(const std::uint8_t* sourceRow, Picture& view, int x, int t, int c, Band rows) const {
    const int n = run_.seamExtent;
    const int width = run_.width, height = run_.height;
    const int sx = x - order_.colStep, tx = c - order_.colStep;
    const int jlo = std::max({0, -sx, -tx});
    const int jhi = std::min({n, width - sx, width - tx});
    if (jhi <= jlo) return;
    const int pixels = jhi - jlo;
    const std::uint8_t* from = sourceRow + 3 * (sx + jlo);
    for (int k = 0; k < n; ++k, t -= order_.rowStep) {
      const int targetRow = height - t;
      if (targetRow < rows.first || targetRow >= rows.last || targetRow < 0 || targetRow >= height) continue;
      copyPixels(view.row(targetRow) + 3 * (tx + jlo), from, pixels);
    }
  }

  // A few pixels at a time: fixed-size copies the compiler turns into plain moves, where a
  // memcpy of a run-time length would be a library call for every block row.
  static void copyPixels(std::uint8_t* to, const std::uint8_t* from, int pixels) {
    for (; pixels >= 2; pixels -= 2, to += 6, from += 6) std::memcpy(to, from, 6);
    if (pixels) std::memcpy(to, from, 3);
  }

  // Paints one source row into one view, writing only the target rows of `rows`. The second
  // view gets a pixel only where the first did.
  void paintRow(int k, const RowTargets& targets, Picture& view, bool secondView, Band rows) const {
    const ProjectionRun& run = run_;
    const int r = row(k);
    const int s = run.seam, n = run.seamExtent;
    const int width = run.width, height = run.height;
    const std::uint8_t* colourRow = colour_.row(r);
    const std::vector<int>& columnsOfView = secondView ? targets.c2 : targets.c1;
    // Block rows reach n - 1 rows beyond the pixel's own, in the direction of the row scan.
    const int reachBefore = order_.rowStep < 0 && n > 1 ? n - 1 : 0;
    const int reachAfter = order_.rowStep > 0 && n > 1 ? n - 1 : 0;
    for (int i = 0; i < columns_; ++i) {
      const int t = targets.t[i];
      const int own = height - t;
      if (own + reachAfter < rows.first || own - reachBefore >= rows.last) continue;
      const int c1 = targets.c1[i];
      if (!(s + 1 < t && t < height - s - 2 && s < c1 && c1 < width - s - 1)) continue;
      const int c = columnsOfView[i];
      if (secondView && !(s < c && c < width - s - 1)) continue;
      const int x = column(i);
      if (own >= rows.first && own < rows.last) std::memcpy(view.row(own) + 3 * c, colourRow + 3 * x, 3);
      if (n > 0) block(colourRow, view, x, t, c, rows);
    }
  }

  const ProjectionRun& run_;
  const PaintingOrder& order_;
  const Picture& colour_;
  const Picture& record_;
  int rows_ = 0, columns_ = 0;
  int threshold_ = 0;
  bool drawAll_ = false;
  double zSinX_[256], zCosX_[256];
  std::vector<double> uCosZ_, uSinZ_;
};

}  // namespace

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
  PaintScan scan(run, order, settings, colourSource, depthRecord);
  if (scan.rows() == 0 || scan.columns() == 0) return views;
  scan.paint(views);
  return views;
}
}  // namespace qx

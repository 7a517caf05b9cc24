// The depth-map projection: the stacked picture lifted to the height of its depth values, turned
// about the three axes, put into perspective and painted back far parts first, into one view or
// the two views of a stereo pair.
#pragma once
#include <cstdint>
#include <string>

#include "imaging/Picture.h"

namespace qx {

// Cosine and sine of an angle in degrees; the angle is wrapped into 0..360 first. The sine is the
// cosine of the angle less 90 degrees (the true sine).
double CosDeg(double degrees);
double SinDeg(double degrees);

enum class ProjectionBackground { Mean, Colour };

// The 3D views dialog's fields as the projection reads them.
struct ProjectionSettings {
  double xAngle = 0;          // alpha, degrees, 0 <= angle < 360
  double yAngle = 0;          // degrees, 0 <= angle < 360
  double zAngle = 0;          // gamma, degrees, 0 <= angle < 360
  bool stereo = false;
  double viewingAngle = 3;    // a: the views are turned to y - a/2 and y + a/2
  int zAxisPercent = 40;      // "Length of Z axis" in percent of the picture height
  int seam = 1;               // "Enlarge pixel depth"
  double perspectivePercent = 0;
  int shift = 0;              // "Distance" in pixels
  int threshold = 0;          // pixels with a score up to this are skipped with the Colour background
  ProjectionBackground background = ProjectionBackground::Mean;
  std::uint8_t colourB = 0, colourG = 0, colourR = 0;  // the Colour background
  int stackImageCount = 0;
};

// The values one pass works with, derived from the settings and the picture size.
struct ProjectionRun {
  int width = 0, height = 0;
  int zAxis = 0;
  int cx = 0, cy = 0;
  double cosX = 1, sinX = 0;        // alpha
  double cosZ = 1, sinZ = 0;        // gamma
  double cosY = 1, sinY = 0;        // theta1
  double theta1 = 0, theta2 = 0;
  double delta = 0;                 // (theta2 - theta1) pi / 180, from the angles before wrapping
  double perspective = 0;           // p
  int shift = 0;
  int seam = 0;                     // s
  int seamExtent = 0;               // n
  bool stereo = false;
};

ProjectionRun makeProjectionRun(const ProjectionSettings& settings, int width, int height);

struct ProjectedPoint {
  int t = 0;   // target row, counted from the bottom (painted at row height - t)
  int c1 = 0;  // column in the first view
  int c2 = 0;  // column in the second view
};

// Target row and columns of the source position (x, r) lifted to depth z.
ProjectedPoint ProjectPoint(const ProjectionRun& run, int x, int r, int z);
// The rotated depth coordinate Z3 of (x, r) at depth z; it grows away from the viewer.
double RotatedDepthAt(const ProjectionRun& run, int x, int r, int z);

// The scan order that paints far parts first.
struct PaintingOrder {
  int firstColumn = 0, colStep = 1;
  int firstRow = 0, rowStep = 1;
};
PaintingOrder paintingOrder(const ProjectionRun& run, int stackImageCount);

// Writes the enlargement block of a pixel projected from (x, r) to target row t, column c: n rows
// of n pixels, copied ascending from source columns x - colStep on into target columns c - colStep
// on, the rows going target rows height - t, height - t + rowStep, ... Rows and pixels outside the
// pictures are dropped.
void writeEnlargementBlock(const Picture& source, Picture& target, int x, int r, int t, int c, int n,
                           int colStep, int rowStep);

struct ProjectionViews {
  Picture right;       // the first view (theta1)
  Picture left;        // the second view (theta2), with stereo only
  std::string error;   // set when the input was refused; the views are then empty
};

// Renders the views. colourSource: the stacked picture (relief-shaded when wanted); depthRecord:
// red byte the depth value, blue byte the score, of the same size; backgroundImage: the canvas
// for the Mean background (same size; not read for Colour).
ProjectionViews renderProjection(const Picture& colourSource, const Picture& depthRecord,
                                 const Picture& backgroundImage, const ProjectionSettings& settings);

}  // namespace qx

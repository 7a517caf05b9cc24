// The depth-map projection: point placement, painting order, enlargement blocks, whole views.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "support/RandomPictures.h"
#include "views3d/Projection.h"

namespace qx {
namespace {

// Every pixel a different colour, so a misplaced copy shows.
Picture numbered(int w, int h) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = p.pixel(x, y);
      px[0] = static_cast<std::uint8_t>(x * 7 + 1);
      px[1] = static_cast<std::uint8_t>(y * 11 + 2);
      px[2] = static_cast<std::uint8_t>(x + y * 3 + 3);
    }
  return p;
}

Picture flat(int w, int h, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  Picture p(w, h);
  p.fill(b, g, r);
  return p;
}

// Depth record: blue = score, red = depth value.
Picture depthRecord(int w, int h, std::uint8_t score, std::uint8_t depth) { return flat(w, h, score, 0, depth); }

bool samePixel(const Picture& a, int ax, int ay, const Picture& b, int bx, int by) {
  const std::uint8_t* p = a.pixel(ax, ay);
  const std::uint8_t* q = b.pixel(bx, by);
  return p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
}

TEST(Projection, CosDegWrapsAndTheSineIsTheTrueSine) {
  EXPECT_DOUBLE_EQ(CosDeg(0), 1.0);
  EXPECT_DOUBLE_EQ(CosDeg(360), 1.0);
  EXPECT_DOUBLE_EQ(CosDeg(-300), CosDeg(60));
  EXPECT_DOUBLE_EQ(CosDeg(420), CosDeg(60));
  EXPECT_NEAR(SinDeg(30), 0.5, 1e-15);
  EXPECT_NEAR(SinDeg(-20), -0.3420201433256687, 1e-15);
  EXPECT_NEAR(SinDeg(90), 1.0, 1e-15);
  EXPECT_NEAR(SinDeg(270), -1.0, 1e-15);
}

TEST(Projection, RunValues) {
  ProjectionSettings s;
  s.xAngle = 30;
  s.yAngle = 0;
  s.stereo = true;
  s.viewingAngle = 40;
  s.zAxisPercent = 40;
  s.seam = 4;
  const ProjectionRun run = makeProjectionRun(s, 21, 15);
  EXPECT_EQ(run.zAxis, 6);  // (15 * 40 + 50) div 100
  EXPECT_EQ(run.cx, 11);
  EXPECT_EQ(run.cy, 8);
  EXPECT_DOUBLE_EQ(run.theta1, -20);
  EXPECT_DOUBLE_EQ(run.theta2, 20);
  EXPECT_DOUBLE_EQ(run.delta, 40 * 3.141592653589793 / 180);
  // n = round(4 div 3 + 2 + 4 * max(|sin 30|, |sin -20|)) = round(1 + 2 + 2) = 5
  EXPECT_EQ(run.seamExtent, 5);
  s.seam = 0;
  EXPECT_EQ(makeProjectionRun(s, 21, 15).seamExtent, 0);
}

// Hand-worked points. Columns: picture size, angles, source point and depth value, then t, c1, c2.
TEST(Projection, ProjectPointHandWorked) {
  struct Case {
    int w, h, zf;
    double x, y, z, a;
    double perspective;
    int shift;
    int px, pr, d;
    int t, c1, c2;
  };
  const Case cases[] = {
      // z = round(8 * 128 / 255) = 4; u = 6, v = 4; Y2 = 4 cos 30 + 4 sin 30 = 5.4641, t = round(4.5359);
      // theta1 = -20: X3 = 6.1389, Z3 = -0.6763, c2 = round(16.1389 + 0.6981 * 0.6763) = round(16.611)
      {20, 20, 40, 30, 0, 0, 40, 0, 0, 16, 14, 255, 5, 16, 17},
      // the mirror point: every coordinate changes sign
      {20, 20, 40, 30, 0, 0, 40, 0, 0, 4, 6, 0, 15, 4, 3},
      {20, 20, 40, 30, 0, 0, 40, 0, 0, 14, 13, 255, 5, 14, 14},
      {20, 20, 40, 30, 0, 0, 40, 0, 0, 7, 8, 0, 14, 6, 7},
      // perspective 25 %: f = 1 + 0.25 * 0.1725 / 8; raw t, c1, c2 = 13.572, 4.979, 5.009 -> 14, 5, 5
      // -> 14.0216, 4.9730, 4.9730 -> 14, 5, 5; distance 2 -> c1 = 7, c2 = 3
      {20, 20, 40, 20, 50, 70, 10, 25, 2, 13, 5, 200, 14, 7, 3},
      // odd size, angles wrapped below 0 (theta1 = 7)
      {21, 15, 60, 300, 10, 45, 6, 0, 0, 7, 11, 30, 3, 10, 10},
  };
  for (const Case& c : cases) {
    ProjectionSettings s;
    s.xAngle = c.x;
    s.yAngle = c.y;
    s.zAngle = c.z;
    s.stereo = true;
    s.viewingAngle = c.a;
    s.zAxisPercent = c.zf;
    s.perspectivePercent = c.perspective;
    s.shift = c.shift;
    const ProjectionRun run = makeProjectionRun(s, c.w, c.h);
    const int z = static_cast<int>(std::nearbyint(run.zAxis * (c.d - 127) / 255.0));
    const ProjectedPoint p = ProjectPoint(run, c.px, c.pr, z);
    EXPECT_EQ(p.t, c.t) << c.px << "," << c.pr;
    EXPECT_EQ(p.c1, c.c1) << c.px << "," << c.pr;
    EXPECT_EQ(p.c2, c.c2) << c.px << "," << c.pr;
  }
}

TEST(Projection, RotatedDepthGrowsAwayFromTheViewer) {
  ProjectionSettings s;
  s.yAngle = 90;  // turned a quarter: the right side goes away
  const ProjectionRun run = makeProjectionRun(s, 20, 20);
  EXPECT_NEAR(RotatedDepthAt(run, 15, 10, 0), 5.0, 1e-12);
  EXPECT_NEAR(RotatedDepthAt(run, 5, 10, 0), -5.0, 1e-12);
}

// The far side is painted first: one row per quadrant of the x and y angles.
TEST(Projection, PaintingOrderInEachQuadrant) {
  struct Case {
    double x, y;
    int firstColumn, colStep, firstRow, rowStep;
  };
  // 30 x 20 picture, seam 2: columns from 30 - 2 - 6 = 22 down or from 8 up; rows from 12 up or 8 down.
  const Case cases[] = {
      {30, 30, 22, -1, 8, 1},
      {30, 330, 8, 1, 8, 1},
      {330, 30, 22, -1, 12, -1},
      {330, 330, 8, 1, 12, -1},
  };
  for (const Case& c : cases) {
    ProjectionSettings s;
    s.xAngle = c.x;
    s.yAngle = c.y;
    s.seam = 2;
    const PaintingOrder order = paintingOrder(makeProjectionRun(s, 30, 20), 6);
    EXPECT_EQ(order.firstColumn, c.firstColumn) << c.x << " " << c.y;
    EXPECT_EQ(order.colStep, c.colStep) << c.x << " " << c.y;
    EXPECT_EQ(order.firstRow, c.firstRow) << c.x << " " << c.y;
    EXPECT_EQ(order.rowStep, c.rowStep) << c.x << " " << c.y;
  }
}

TEST(Projection, EnlargementBlockCopiesAscending) {
  const Picture source = numbered(10, 10);
  struct Case {
    int x, r, t, c, n, colStep, rowStep;
    int firstSourceColumn, firstTargetColumn;
    int targetRows[3];
  };
  const Case cases[] = {
      // colStep -1: source columns 6, 7, 8 into 7, 8, 9; rowStep +1: t = 3, 2, 1 -> rows 7, 8, 9
      {5, 4, 3, 6, 3, -1, 1, 6, 7, {7, 8, 9}},
      // colStep +1: source columns 4, 5, 6 into 5, 6, 7; rowStep -1: t = 3, 4, 5 -> rows 7, 6, 5
      {5, 4, 3, 6, 3, 1, -1, 4, 5, {7, 6, 5}},
  };
  for (const Case& c : cases) {
    Picture target = flat(10, 10, 0, 0, 0);
    writeEnlargementBlock(source, target, c.x, c.r, c.t, c.c, c.n, c.colStep, c.rowStep);
    Picture expected = flat(10, 10, 0, 0, 0);
    for (int k = 0; k < c.n; ++k)
      for (int j = 0; j < c.n; ++j) {
        const std::uint8_t* from = source.pixel(c.firstSourceColumn + j, c.r);
        std::uint8_t* to = expected.pixel(c.firstTargetColumn + j, c.targetRows[k]);
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
      }
    EXPECT_TRUE(target == expected) << c.colStep << " " << c.rowStep;
  }
}

TEST(Projection, EnlargementBlockDropsWhatFallsOutside) {
  const Picture source = numbered(10, 10);
  Picture target = flat(10, 10, 0, 0, 0);
  // Target rows 9, 10, 11 (two outside), target columns 8, 9, 10 (one outside).
  writeEnlargementBlock(source, target, 3, 2, 1, 9, 3, 1, 1);
  Picture expected = flat(10, 10, 0, 0, 0);
  for (int j = 0; j < 2; ++j) {
    const std::uint8_t* from = source.pixel(2 + j, 2);
    std::uint8_t* to = expected.pixel(8 + j, 9);
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
  }
  EXPECT_TRUE(target == expected);
}

// All angles 0, no perspective, no distance, no enlargement: each pixel stays in place (even
// height) or moves up one row (odd height), inside a margin of 6 that keeps the background.
TEST(Projection, AllZeroAnglesGiveTheIdentity) {
  for (int h : {20, 21}) {
    const int w = 19;
    const Picture colour = numbered(w, h);
    const Picture record = depthRecord(w, h, 100, 60);
    const Picture background = flat(w, h, 9, 8, 7);
    ProjectionSettings s;
    s.seam = 0;
    s.stereo = false;
    const ProjectionViews views = renderProjection(colour, record, background, s);
    ASSERT_EQ(views.error, "");
    ASSERT_EQ(views.right.width(), w);
    ASSERT_EQ(views.right.height(), h);
    EXPECT_TRUE(views.left.empty());
    const int up = h % 2;  // odd height moves the picture up by one row
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int r = y + up;  // source row painted here
        const bool inside = x > 5 && x < w - 5 && r > 5 && r < h - 5;
        if (inside)
          EXPECT_TRUE(samePixel(views.right, x, y, colour, x, r)) << h << ": " << x << "," << y;
        else
          EXPECT_TRUE(samePixel(views.right, x, y, background, x, y)) << h << ": " << x << "," << y;
      }
  }
}

// The same with enlargement 1 (blocks of n = 2). With all angles 0 the computed sine of 0 (the
// cosine of 270 degrees) is a hair below 0, so the columns run left to right and the rows upwards;
// a block copies the pixel and its left neighbour of the same source row into its own row and the
// row above. Later pixels cover all of that again except the first column and the top row: the
// painted area is columns 6 .. w - 7 in place, rows 7 .. h - 7 in place and row 6 a copy of row 7.
TEST(Projection, AllZeroAnglesWithEnlargementStayInPlace) {
  for (int h : {20, 21}) {
    const int w = 19;
    const Picture colour = numbered(w, h);
    const Picture record = depthRecord(w, h, 100, 200);
    const Picture background = flat(w, h, 9, 8, 7);
    ProjectionSettings s;
    s.seam = 1;
    s.stackImageCount = 0;
    const PaintingOrder order = paintingOrder(makeProjectionRun(s, w, h), s.stackImageCount);
    EXPECT_EQ(order.colStep, 1);
    EXPECT_EQ(order.rowStep, -1);
    const ProjectionViews views = renderProjection(colour, record, background, s);
    ASSERT_EQ(views.error, "");
    const int up = h % 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int r = y + up;
        const bool inside = x >= 6 && x <= w - 7 && r >= 6 && r <= h - 7;
        const int from = r == 6 ? 7 : r;
        if (inside)
          EXPECT_TRUE(samePixel(views.right, x, y, colour, x, from)) << h << ": " << x << "," << y;
        else
          EXPECT_TRUE(samePixel(views.right, x, y, background, x, y)) << h << ": " << x << "," << y;
      }
  }
}

TEST(Projection, ViewingAngleZeroGivesTwoEqualViews) {
  const int w = 24, h = 18;
  const Picture colour = numbered(w, h);
  Picture record(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = record.pixel(x, y);
      px[0] = 200;
      px[2] = static_cast<std::uint8_t>((x * 37 + y * 53) % 256);
    }
  ProjectionSettings s;
  s.xAngle = 20;
  s.yAngle = 15;
  s.zAngle = 10;
  s.stereo = true;
  s.viewingAngle = 0;
  s.seam = 1;
  s.perspectivePercent = 10;
  const ProjectionViews views = renderProjection(colour, record, flat(w, h, 1, 2, 3), s);
  ASSERT_EQ(views.error, "");
  ASSERT_FALSE(views.left.empty());
  EXPECT_TRUE(views.right == views.left);
  EXPECT_FALSE(views.right == flat(w, h, 1, 2, 3));
}

// Two pixels above the threshold land where ProjectPoint puts them (rows counted from the bottom);
// a pixel whose score equals the threshold is not drawn on the Colour background.
TEST(Projection, RotatedStereoPairHandWorkedPixels) {
  const int w = 20, h = 20;
  const Picture colour = numbered(w, h);
  Picture record = depthRecord(w, h, 0, 127);
  record.pixel(14, 13)[0] = 200;
  record.pixel(14, 13)[2] = 255;
  record.pixel(7, 8)[0] = 200;
  record.pixel(7, 8)[2] = 0;
  record.pixel(10, 10)[0] = 10;
  ProjectionSettings s;
  s.xAngle = 30;
  s.yAngle = 0;
  s.stereo = true;
  s.viewingAngle = 40;
  s.seam = 0;
  s.threshold = 10;
  s.background = ProjectionBackground::Colour;
  s.colourB = 0;
  s.colourG = 0;
  s.colourR = 0;
  const ProjectionViews views = renderProjection(colour, record, Picture(), s);
  ASSERT_EQ(views.error, "");
  Picture right = flat(w, h, 0, 0, 0);
  Picture left = flat(w, h, 0, 0, 0);
  auto put = [&](Picture& p, int x, int y, int sx, int sy) {
    const std::uint8_t* from = colour.pixel(sx, sy);
    std::uint8_t* to = p.pixel(x, y);
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
  };
  put(right, 14, 15, 14, 13);  // t = 5, c1 = 14
  put(left, 14, 15, 14, 13);   // c2 = 14
  put(right, 6, 6, 7, 8);      // t = 14, c1 = 6
  put(left, 7, 6, 7, 8);       // c2 = 7
  EXPECT_TRUE(views.right == right);
  EXPECT_TRUE(views.left == left);

  // With the Mean background every pixel is drawn, the one at the threshold too.
  s.background = ProjectionBackground::Mean;
  const ProjectionViews mean = renderProjection(colour, record, flat(w, h, 0, 0, 0), s);
  ASSERT_EQ(mean.error, "");
  EXPECT_FALSE(mean.right == right);
}

// The renderer pixel by pixel from the public point functions, as the painting is described: the
// scan in painting order, one ProjectPoint per drawn pixel, the first view's pixel and block, then
// the second view's. The renderer's row-batched, threaded loop must give the same bytes.
ProjectionViews referenceRender(const Picture& colour, const Picture& record, const Picture& background,
                                const ProjectionSettings& settings) {
  const int w = colour.width(), h = colour.height();
  const ProjectionRun run = makeProjectionRun(settings, w, h);
  ProjectionViews views;
  if (settings.background == ProjectionBackground::Colour) {
    views.right = Picture(w, h);
    views.right.fill(settings.colourB, settings.colourG, settings.colourR);
  } else {
    views.right = background;
  }
  if (run.stereo) views.left = views.right;
  const PaintingOrder order = paintingOrder(run, settings.stackImageCount);
  const int s = run.seam, n = run.seamExtent;
  for (int r = order.firstRow; s + 5 < r && r < h - s - 5; r += order.rowStep)
    for (int x = order.firstColumn; s + 5 < x && x < w - s - 5; x += order.colStep) {
      const std::uint8_t* rec = record.pixel(x, r);
      if (!(rec[0] > settings.threshold || settings.background == ProjectionBackground::Mean)) continue;
      const int z = static_cast<int>(std::nearbyint(run.zAxis * (rec[2] - 127) / 255.0));
      const ProjectedPoint p = ProjectPoint(run, x, r, z);
      if (!(s + 1 < p.t && p.t < h - s - 2 && s < p.c1 && p.c1 < w - s - 1)) continue;
      std::memcpy(views.right.pixel(p.c1, h - p.t), colour.pixel(x, r), 3);
      if (n > 0) writeEnlargementBlock(colour, views.right, x, r, p.t, p.c1, n, order.colStep, order.rowStep);
      if (run.stereo && s < p.c2 && p.c2 < w - s - 1) {
        std::memcpy(views.left.pixel(p.c2, h - p.t), colour.pixel(x, r), 3);
        if (n > 0) writeEnlargementBlock(colour, views.left, x, r, p.t, p.c2, n, order.colStep, order.rowStep);
      }
    }
  return views;
}

TEST(Projection, RendererMatchesThePixelByPixelReference) {
  std::mt19937 rng(20261213);
  std::uniform_real_distribution<double> angle(0, 359.99);
  // The wide picture spans two row batches of the renderer (about 262,000 pixels each).
  const struct {
    int w, h;
  } sizes[] = {{97, 301}, {1100, 260}, {64, 700}};
  for (int round = 0; round < 24; ++round) {
    const auto size = sizes[round % 3];
    const Picture colour = qxtest::randomPicture(size.w, size.h, rng);
    const Picture record = qxtest::randomPicture(size.w, size.h, rng);
    const Picture background = qxtest::randomPicture(size.w, size.h, rng);
    ProjectionSettings s;
    // Every fourth run keeps the axis angles at 0 (identity, ties in the order); the others turn.
    if (round % 4 != 0) {
      s.xAngle = angle(rng);
      s.yAngle = angle(rng);
      s.zAngle = angle(rng);
    }
    s.stereo = round % 2 == 1;
    s.viewingAngle = round % 3 == 0 ? 0 : 3 + round % 5;
    s.zAxisPercent = 10 + round * 7;
    s.seam = round % 4;
    s.perspectivePercent = round % 3 == 2 ? 40 : 0;
    s.shift = round % 5 - 2;
    s.threshold = 100;
    s.background = round % 2 == 0 ? ProjectionBackground::Colour : ProjectionBackground::Mean;
    s.colourB = 1, s.colourG = 2, s.colourR = 3;
    s.stackImageCount = round;
    const ProjectionViews want = referenceRender(colour, record, background, s);
    const ProjectionViews got = renderProjection(colour, record, background, s);
    ASSERT_EQ(got.error, "");
    EXPECT_TRUE(got.right.samePixels(want.right)) << "round " << round;
    EXPECT_TRUE(got.left.samePixels(want.left)) << "round " << round;
  }
}

TEST(Projection, BadInputIsRefused) {
  const Picture colour = numbered(20, 16);
  const Picture record = depthRecord(20, 16, 100, 127);
  const Picture background = flat(20, 16, 0, 0, 0);
  struct Case {
    const char* what;
    Picture record;
    double x, y, z, a;
    const char* message;
  };
  const Case cases[] = {
      {"record of another size", depthRecord(20, 15, 100, 127), 0, 0, 0, 3,
       "The depth record (20 x 15) does not match the stacked picture (20 x 16)."},
      {"x angle 360", record, 360, 0, 0, 3, "The X angle must be at least 0 and below 360 degrees."},
      {"y angle below 0", record, 0, -1, 0, 3, "The Y angle must be at least 0 and below 360 degrees."},
      {"z angle not a number", record, 0, 0, std::nan(""), 3,
       "The Z angle must be at least 0 and below 360 degrees."},
      {"viewing angle 400", record, 0, 0, 0, 400, "The viewing angle must lie between -360 and 360 degrees."},
  };
  for (const Case& c : cases) {
    ProjectionSettings s;
    s.xAngle = c.x;
    s.yAngle = c.y;
    s.zAngle = c.z;
    s.stereo = true;
    s.viewingAngle = c.a;
    const ProjectionViews views = renderProjection(colour, c.record, background, s);
    EXPECT_EQ(views.error, c.message) << c.what;
    EXPECT_TRUE(views.right.empty()) << c.what;
    EXPECT_TRUE(views.left.empty()) << c.what;
  }
  ProjectionSettings s;
  EXPECT_EQ(renderProjection(colour, record, flat(19, 16, 0, 0, 0), s).error,
            "The background picture does not match the stacked picture.");
}

}  // namespace
}  // namespace qx

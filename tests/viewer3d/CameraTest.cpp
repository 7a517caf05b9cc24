// The camera maths of the interactive 3D window and its text fields.
#include <gtest/gtest.h>

#include "viewer3d/Camera.h"
#include "viewer3d/CameraFields.h"
#include "viewer3d/CameraStereo.h"

namespace qx {
namespace {

TEST(Camera, PerspectiveZeroActsLikeOneAndAQuarterPercent) {
  // 25 and 100 give 100 / p, while 0 and 1 both give 80 = 100 / 1.25, as if the percentage were
  // 1.25.
  EXPECT_DOUBLE_EQ(perspectiveFactor(0), 80.0);
  EXPECT_DOUBLE_EQ(perspectiveFactor(1), 80.0);
  EXPECT_DOUBLE_EQ(perspectiveFactor(25), 4.0);
  EXPECT_DOUBLE_EQ(perspectiveFactor(100), 1.0);
  // The picture keeps its size: the near plane and the camera's distance scale alike.
  Camera cam = defaultCamera(100);
  for (int p : {0, 1, 10, 25, 60, 100}) {
    const double P = perspectiveFactor(p);
    const Frustum f = frustumFor(800, 400, P, 100, cam.distance);
    const ModelView mv = modelViewFor(cam, P, 0, 0, 0, 0, 1);
    // defaultCamera(100) has distance 220. The near plane and the camera's distance grow with the
    // same factor, so their ratio stays 0.2 / 220 whatever the perspective.
    EXPECT_DOUBLE_EQ(f.nearPlane / -mv.translateZ, 0.2 / 220) << p;
    // The 800 x 400 area gives a 2:1 frustum, 0.16 by 0.08, for every factor.
    EXPECT_DOUBLE_EQ(f.right, 0.16);
    EXPECT_DOUBLE_EQ(f.top, 0.08);
    EXPECT_DOUBLE_EQ(f.farPlane, 1000 + 220 * P);
  }
}

TEST(Camera, ModelViewValues) {
  Camera cam;
  cam.panX = 3;
  cam.panY = -4;
  cam.distance = 50;
  cam.yaw = 10;
  cam.pitch = 20;
  cam.roll = 30;
  // The expected values trace back to the arguments: translateZ = -(50 x 4), yaw = 10 + 1.5,
  // centreX = -7, and centreZ = -(0.25 x 150).
  const ModelView mv = modelViewFor(cam, 4, 1.5, 7, 8, 0.25f, 150);
  EXPECT_DOUBLE_EQ(mv.translateX, 3);
  EXPECT_DOUBLE_EQ(mv.translateY, -4);
  EXPECT_DOUBLE_EQ(mv.translateZ, -200);
  EXPECT_DOUBLE_EQ(mv.yaw, 11.5);
  EXPECT_DOUBLE_EQ(mv.pitch, 20);
  EXPECT_DOUBLE_EQ(mv.roll, 30);
  EXPECT_DOUBLE_EQ(mv.centreX, -7);
  EXPECT_DOUBLE_EQ(mv.centreZ, -37.5);
}

TEST(Camera, DefaultsAndDoubleClick) {
  EXPECT_FLOAT_EQ(modelRadiusFor(800, 600), 560.0f);
  Camera cam = defaultCamera(10);
  // 22 = 2.2 x 10, the same ratio as 220 for a radius of 100.
  EXPECT_FLOAT_EQ(cam.distance, 22.0f);
  EXPECT_EQ(cam.yaw, 0.0f);
  EXPECT_EQ(cam.panX, 0.0f);
  cam.yaw = 40;
  cam.panX = 5;
  cam.distance = 70;
  // resetView brings back pan and distance but leaves the rotation as it was.
  resetView(cam, 10);
  EXPECT_EQ(cam.panX, 0.0f);
  EXPECT_FLOAT_EQ(cam.distance, 22.0f);
  EXPECT_EQ(cam.yaw, 40.0f);
}

TEST(Camera, DragRotatesWithinThePitchLimit) {
  Camera cam;
  // The drag is halved: a drag of 10 by 6 turns yaw by 5 and pitch by 3.
  rotateByDrag(cam, 10, 6);
  EXPECT_FLOAT_EQ(cam.yaw, 5);
  EXPECT_FLOAT_EQ(cam.pitch, 3);
  // Pitch is clamped to plus or minus 89, while yaw goes on adding up: 5 + 1000 / 2 = 505.
  rotateByDrag(cam, 0, 1000);
  EXPECT_FLOAT_EQ(cam.pitch, 89);
  rotateByDrag(cam, 0, -3000);
  EXPECT_FLOAT_EQ(cam.pitch, -89);
  rotateByDrag(cam, 1000, 0);
  EXPECT_FLOAT_EQ(cam.yaw, 505);  // yaw is not limited; the field shows it wrapped
}

TEST(Camera, DragMovesWithinThreeRadii) {
  Camera cam = defaultCamera(100);  // distance 220
  // The sign of y is flipped: 10 x 0.4 = 4, and 5 x 0.4 gives -2.
  moveByDrag(cam, 10, 5, 440, 100);  // k = 220 x 0.8 / 440 = 0.4
  EXPECT_FLOAT_EQ(cam.panX, 4);
  EXPECT_FLOAT_EQ(cam.panY, -2);
  // Pan is clamped to three radii, 3 x 100 = 300, on each axis.
  moveByDrag(cam, 100000, -100000, 440, 100);
  EXPECT_FLOAT_EQ(cam.panX, 300);
  EXPECT_FLOAT_EQ(cam.panY, 300);
  moveByDrag(cam, -100000, 100000, 0, 100);  // an area of no height counts as one row
  EXPECT_FLOAT_EQ(cam.panX, -300);
  EXPECT_FLOAT_EQ(cam.panY, -300);
}

TEST(Camera, WheelZoomStaysWithinLimitsAndKeepsThePointUnderTheCursor) {
  Camera cam = defaultCamera(100);
  zoomByWheel(cam, 120, 0, 0, 500, 100);
  // In these cases a step of 120 changes the distance by 10 (220 to 210), and 360 changes it by 30
  // (220 to 190).
  EXPECT_FLOAT_EQ(cam.distance, 210);
  for (int i = 0; i < 100; ++i) zoomByWheel(cam, 120, 0, 0, 500, 100);
  // The distance is held between 30 and 800 for a radius of 100.
  EXPECT_FLOAT_EQ(cam.distance, 30);
  for (int i = 0; i < 200; ++i) zoomByWheel(cam, -240, 0, 0, 500, 100);
  EXPECT_FLOAT_EQ(cam.distance, 800);

  // A scene point shows at (q + pan) / k pixels from the centre, k = distance x 0.8 / height.
  cam = defaultCamera(100);
  cam.panX = 12;
  cam.panY = -7;
  const double cursorX = 150, cursorY = -60, height = 500;
  const double k0 = cam.distance * 0.8 / height;
  // This inverts the formula above to find the scene point now under the cursor.
  const double qx = cursorX * k0 - cam.panX, qy = cursorY * k0 - cam.panY;
  zoomByWheel(cam, 360, cursorX, cursorY, 500, 100);
  EXPECT_FLOAT_EQ(cam.distance, 190);
  const double k1 = cam.distance * 0.8 / height;
  // After the zoom, pan has been moved so that the same scene point still maps to the cursor.
  EXPECT_NEAR((qx + cam.panX) / k1, cursorX, 1e-3);
  EXPECT_NEAR((qy + cam.panY) / k1, cursorY, 1e-3);
}

TEST(CameraFields, RotationFields) {
  struct Case {
    double yaw, wrapped;
  } yaws[] = {{45, 45}, {190, -170}, {-190, 170}, {360, 0}, {540, 180}, {-725, -5}};
  for (const Case& c : yaws) EXPECT_DOUBLE_EQ(wrappedYaw(c.yaw), c.wrapped) << c.yaw;
  // The field shows a whole number, and -0.4 shows as "0" with no minus sign.
  EXPECT_EQ(angleFieldText(-0.4), "0");
  EXPECT_EQ(angleFieldText(12.6), "13");
  EXPECT_EQ(angleFieldText(-170), "-170");
  // The text is trimmed and a comma is read as a decimal point; unreadable or empty text returns
  // the fallback given as the second argument.
  EXPECT_DOUBLE_EQ(readAngleField(" 12,5 ", 3), 12.5);
  EXPECT_DOUBLE_EQ(readAngleField("-30", 3), -30);
  EXPECT_DOUBLE_EQ(readAngleField("abc", 3), 3);
  EXPECT_DOUBLE_EQ(readAngleField("", 3), 3);
}

TEST(CameraFields, EdgeField) {
  struct Case {
    const char* text;
    float read;
  } cases[] = {{"2,5", 2.5f}, {"2.5", 2.5f}, {"60", 49}, {"-3", 0}, {"x", 7}, {"", 7}, {"49", 49}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(readEdgeField(c.text, 7), c.read) << c.text;
  EXPECT_EQ(edgeFieldText(3), "3");
  // One decimal place is kept, a trailing .0 is dropped, and passing true uses a decimal comma;
  // 48.96 rounds to "49".
  EXPECT_EQ(edgeFieldText(2.5f), "2.5");
  EXPECT_EQ(edgeFieldText(2.5f, true), "2,5");
  EXPECT_EQ(edgeFieldText(0), "0");
  EXPECT_EQ(edgeFieldText(12.34f), "12.3");
  EXPECT_EQ(edgeFieldText(48.96f), "49");
}

TEST(CameraFields, HeightTakenFromTheZAxisField) {
  // Whole numbers are clamped to 0..200; "4.5" and empty text fall back to the second argument.
  EXPECT_EQ(heightFromZAxisText("40", 25), 40);
  EXPECT_EQ(heightFromZAxisText(" 250", 25), 200);
  EXPECT_EQ(heightFromZAxisText("-5", 25), 0);
  EXPECT_EQ(heightFromZAxisText("4.5", 25), 25);
  EXPECT_EQ(heightFromZAxisText("", 30), 30);
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

TEST(CameraStereo, EyeOffsetsOfThePasses) {
  struct Case {
    bool anaglyph, swap;
    double first, second;
  } cases[] = {{true, false, 1.5, -1.5}, {true, true, -1.5, 1.5}, {false, false, -1.5, 1.5}, {false, true, 1.5, -1.5}};
  for (const Case& c : cases) {
    const EyeOffsets o = c.anaglyph ? anaglyphOffsets(3, c.swap) : interlacedOffsets(3, c.swap);
    EXPECT_DOUBLE_EQ(o.first, c.first) << c.anaglyph << c.swap;
    EXPECT_DOUBLE_EQ(o.second, c.second) << c.anaglyph << c.swap;
  }
  // Unreadable text gives 3.
  EXPECT_DOUBLE_EQ(stereoAngleFromText("4,5"), 4.5);
  EXPECT_DOUBLE_EQ(stereoAngleFromText("?"), 3);
}

TEST(CameraStereo, InterlaceParityFollowsTheScreenPosition) {
  // These numbers match the parity of first + second - 1: 100 + 401 - 1 = 500 gives 0, and -101
  // gives 1 rather than a negative remainder.
  EXPECT_EQ(interlaceParity(100, 401), 0);
  EXPECT_EQ(interlaceParity(101, 401), 1);
  EXPECT_EQ(interlaceParity(-300, 200), 1);  // -101: odd, on a monitor left of or above the origin
  EXPECT_EQ(interlaceParity(-300, 201), 0);
  // Parity 0 sets row 0 but not row 31; parity 1 sets row 31.
  EXPECT_TRUE(stippleRowSet(0, 0));
  EXPECT_FALSE(stippleRowSet(0, 31));
  EXPECT_TRUE(stippleRowSet(1, 31));
}

TEST(CameraStereo, CaptureViewportIsEvenAndAtLeastTwo) {
  struct Case {
    int w, h;
    double scale;
    int vw, vh;
  } cases[] = {{801, 601, 1, 800, 600}, {800, 600, 1.5, 1200, 900}, {333, 3, 0.5, 166, 2}, {1, 1, 1, 2, 2}};
  for (const Case& c : cases) {
    const ViewportSize v = captureViewport(c.w, c.h, c.scale);
    EXPECT_EQ(v.width, c.vw) << c.w;
    EXPECT_EQ(v.height, c.vh) << c.h;
  }
}

}  // namespace
}  // namespace qx

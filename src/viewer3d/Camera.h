// The interactive 3D window's camera as numbers: the perspective, the frustum and model-view values
// the window hands to OpenGL, and what the mouse does to the camera. Nothing here draws.
#pragma once

namespace qx {

struct Camera {
  float yaw = 0, pitch = 0, roll = 0;  // degrees about y, x and z
  float distance = 300;                // from the viewer to the model's centre (before perspective)
  float panX = 0, panY = 0;
};

// The camera a new model or cloud starts with: distance 2.2 x radius, no pan, no rotation.
Camera defaultCamera(float modelRadius);
// max(width, height) x 0.5 x 1.4.
float modelRadiusFor(int width, int height);

// P = 1 / max(perspective / 100, 0.0125): 0 % acts like 1.25 %.
double perspectiveFactor(int perspectivePercent);

struct Frustum {
  double left, right, bottom, top, nearPlane, farPlane;
};
// x from -0.08 a to 0.08 a (a = width / height of the drawing area), y from -0.08 to 0.08, near
// 0.2 P, far radius x 10 + distance x P. Near plane and distance both scale with P, so the picture
// keeps its size and only its depth effect changes.
Frustum frustumFor(int areaWidth, int areaHeight, double perspective, float modelRadius, float distance);

// The model view, applied in this order: translate(translate*), the lights (fixed to the viewer),
// rotate roll about z, pitch about x, yaw + eye offset about y, translate(centre*).
struct ModelView {
  double translateX, translateY, translateZ;
  double roll, pitch, yaw;
  double centreX, centreY, centreZ;
};
// `meanDepth`: the model's mean depth (0 for a cloud); `depthScale`: grid height x height / 100.
ModelView modelViewFor(const Camera& camera, double perspective, double eyeOffset, float centreX, float centreY,
                       float meanDepth, double depthScale);

// Light directions (w = 0: directional), fixed to the viewer.
inline constexpr float kLight0Direction[4] = {-0.6f, 0.6f, 0.75f, 0.0f};
inline constexpr float kLight1Direction[4] = {-0.6f, 0.6f, -0.75f, 0.0f};

// A drag that rotates: yaw += dx / 2, pitch += dy / 2 within -89..89.
void rotateByDrag(Camera& camera, int dx, int dy);
// A drag that moves: k = distance x 0.8 / area height; pan x += dx k, pan y -= dy k, each within
// +-3 radius.
void moveByDrag(Camera& camera, int dx, int dy, int areaHeight, float modelRadius);
// The wheel: distance -= (delta / 120) x radius x 0.1 within 0.3..8 radius, and the point under the
// cursor stays where it is: (cursorX, cursorY) is the cursor's offset from the area's centre in
// pixels, y upwards (0, 0 when the cursor is outside the area).
void zoomByWheel(Camera& camera, int wheelDelta, double cursorX, double cursorY, int areaHeight, float modelRadius);
// Double-click: no pan, distance 2.2 x radius; the rotation stays.
void resetView(Camera& camera, float modelRadius);

}  // namespace qx

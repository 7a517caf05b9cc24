/*
 * Functions that set up and change a Camera value: a start view from the model radius, the frustum
 * and model-view numbers used for drawing, and the mouse's rotate, pan and zoom. Panning and
 * zooming share panPerPixel, so the zoom's cursor correction uses the same pixel size as a drag.
 * Each call clamps only the values it changes and keeps no other state.
 */
#include "viewer3d/Camera.h"

#include <algorithm>

namespace qx {
namespace {

// Pixels to scene units at the model: a drawing area less than a row high counts as one row.
double panPerPixel(float distance, int areaHeight) { return distance * 0.8 / std::max(1, areaHeight); }

}  // namespace

Camera defaultCamera(float modelRadius) {
  Camera c;
  resetView(c, modelRadius);
  return c;
}

// Example: a 1000 x 600 picture gives 1000 x 0.5 x 1.4 = 700.
float modelRadiusFor(int width, int height) { return static_cast<float>(std::max(width, height) * 0.5 * 1.4); }

// Example: 25 % gives 4; 0 % is raised to 0.0125 and gives 80.
double perspectiveFactor(int perspectivePercent) { return 1.0 / std::max(perspectivePercent / 100.0, 0.0125); }

Frustum frustumFor(int areaWidth, int areaHeight, double perspective, float modelRadius, float distance) {
  // A height below 1 counts as 1, so a collapsed area cannot divide by zero.
  const double a = static_cast<double>(areaWidth) / std::max(1, areaHeight);
  return {-0.08 * a, 0.08 * a, -0.08, 0.08, 0.2 * perspective,
          static_cast<double>(modelRadius) * 10 + static_cast<double>(distance) * perspective};
}

ModelView modelViewFor(const Camera& camera, double perspective, double eyeOffset, float centreX, float centreY,
                       float meanDepth, double depthScale) {
  return {camera.panX, camera.panY, -static_cast<double>(camera.distance) * perspective,
          camera.roll, camera.pitch, camera.yaw + eyeOffset,
          -static_cast<double>(centreX), -static_cast<double>(centreY), -meanDepth * depthScale};
}

void rotateByDrag(Camera& camera, int dx, int dy) {
  camera.yaw += dx * 0.5f;
  // Only pitch is limited; yaw is not wrapped here and can grow without bound.
  camera.pitch = std::clamp(camera.pitch + dy * 0.5f, -89.0f, 89.0f);
}

void moveByDrag(Camera& camera, int dx, int dy, int areaHeight, float modelRadius) {
  const double k = panPerPixel(camera.distance, areaHeight);
  const double limit = 3.0 * modelRadius;
  camera.panX = static_cast<float>(std::clamp(camera.panX + dx * k, -limit, limit));
  camera.panY = static_cast<float>(std::clamp(camera.panY - dy * k, -limit, limit));
}

void zoomByWheel(Camera& camera, int wheelDelta, double cursorX, double cursorY, int areaHeight, float modelRadius) {
  const double oldK = panPerPixel(camera.distance, areaHeight);
  // Example: one notch (delta 120) at radius 700 moves the camera 70 closer, always within
  // 210..5600.
  const double d = camera.distance - (wheelDelta / 120.0) * modelRadius * 0.1;
  camera.distance = static_cast<float>(std::clamp(d, 0.3 * modelRadius, 8.0 * modelRadius));
  const double newK = panPerPixel(camera.distance, areaHeight);
  // The pan shifts by the cursor's offset times the change in pixel size, so the point under the
  // cursor stays put; a cursor at (0, 0) leaves the pan unchanged.
  camera.panX = static_cast<float>(camera.panX + cursorX * (newK - oldK));
  camera.panY = static_cast<float>(camera.panY + cursorY * (newK - oldK));
}

void resetView(Camera& camera, float modelRadius) {
  camera.panX = camera.panY = 0;
  camera.distance = static_cast<float>(modelRadius * 2.2);
}

}  // namespace qx

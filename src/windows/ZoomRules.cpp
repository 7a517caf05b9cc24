// Zoom, fit and scroll arithmetic shared by the image window and the result window.
#include "windows/ZoomRules.h"

#include <algorithm>
#include <cctype>

#include "imaging/Arith.h"

namespace qx {

// Steps grow with the zoom, so from 25 one step reaches 30, from 90 it reaches 100, and from 100
// it reaches 125.
int zoomInDelta(double zoom) {
  if (zoom < 30) return 5;
  if (zoom < 100) return 10;
  return 25;
}

// From 100 the steps run 90, 80 … 40, 30, then 25, 20 … 5. At 5 or below the step is 0, which
// leaves both the zoom and the scroll position unchanged in zoomStep.
int zoomOutDelta(double zoom) {
  if (zoom > 100) return -25;
  if (zoom > 30) return -10;
  if (zoom > 5) return -5;
  return 0;
}

// Example: 6000 pixels at 24 % give 6000 × 24 / 100 = 1440 display pixels.
int displayExtent(int pixels, double zoom) { return roundHalfEven(pixels * zoom / 100.0); }

// A zero or negative zoom returns 1 instead of dividing by zero. Example: zoom 50 gives 200 / 50 =
// 4; zoom 1000 gives round(0.2) = 0, which max lifts to 1.
int penWidthForZoom(double zoom) {
  if (zoom <= 0) return 1;
  return std::max(1, roundHalfEven(200.0 / zoom));
}

// Example: control position 300 at 50 % is image pixel 600. A zoom of 0 or less gives 0 rather
// than dividing by zero.
int imageWindowCoordinate(int controlPos, double zoom) {
  return zoom > 0 ? roundHalfEven(controlPos * 100.0 / zoom) : 0;
}

int resultWindowCoordinate(int controlPos, double zoom) {
  return zoom > 0 ? roundHalfEven(controlPos / (zoom * 0.01)) : 0;
}

namespace {

// The height rule both fits share: a zoom whose picture would be taller than the window less its
// frame is replaced by the zoom that fits the height.
double limitByHeight(double zoom, int windowH, int pictureH) {
  // Example: window height 900, picture height 4000, zoom 25: round(1000) = 1000 > 830, so the
  // zoom becomes round(83000 / 4000) = round(20.75) = 21.
  if (roundHalfEven(zoom * pictureH / 100.0) > windowH - 70)
    zoom = roundHalfEven((windowH - 70) * 100.0 / pictureH);
  return std::max(1.0, zoom);
}

}  // namespace

double fitToggleZoom(int windowW, int windowH, int pictureW, int pictureH) {
  // The 2800 is 28 window pixels times 100. Example: window 1280 wide, picture 6000 wide: (128000
  // − 2800) / 6000 = 20.87, rounded to 21, then checked against the height.
  double zoom = roundHalfEven((windowW * 100.0 - 2800.0) / pictureW);
  return limitByHeight(zoom, windowH, pictureH);
}

double afterloadingFitZoom(int windowW, int windowH, int pictureW, int pictureH) {
  // Example: window 1280, picture 800 wide: 1252 is not below 800, so the zoom stays 100, though
  // the height rule can still lower it.
  double zoom = windowW - 28 < pictureW ? roundHalfEven((windowW - 28) * 100.0 / pictureW) : 100.0;
  return limitByHeight(zoom, windowH, pictureH);
}

std::string zoomCaption(double zoom) { return std::to_string(roundHalfEven(zoom)) + "%"; }

// The test is exact, so only a zoom of exactly 100 shows the fit caption.
std::string fitItemCaption(double zoom) { return zoom != 100 ? "[Set to 100%]" : "[Fit to window]"; }

std::string afterloadingFitCaption(double zoom) {
  return zoom != 100 ? "[Set to 100%]" : "[Fit to screen]";
}

std::optional<int> parseExactZoom(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  std::size_t i = b;
  bool negative = false;
  // A leading sign is consumed here; a text that is only a sign is then empty and rejected on the
  // next line.
  if (i < e && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == e) return std::nullopt;
  long long value = 0;
  for (; i < e; ++i) {
    // Any character other than a digit rejects the whole text, so "1e3", "50%" and "5 0" give
    // nothing. "-5" and "0" pass the parse but fail the range check below.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > 1000000) return std::nullopt;  // far out of range; stop before overflowing
  }
  if (negative) value = -value;
  if (value < kMinExactZoom || value > kMaxExactZoom) return std::nullopt;
  return static_cast<int>(value);
}

namespace {

// Both windows step alike; they differ in the scroll position and the size they start from.
ZoomStep zoomStep(double zoom, int delta, ScrollPos from, int w, int h) {
  ZoomStep step;
  // The shift is half the size growth: growth is delta × size / 100, and half of it is delta ×
  // size × 0.005. Example: delta 25, size 6000 gives round(750) = 750.
  step.scroll.h = from.h + roundHalfEven(delta * w * 0.005);
  step.scroll.v = from.v + roundHalfEven(delta * h * 0.005);
  step.zoom = zoom + delta;
  return step;
}

}  // namespace

ZoomStep imageWindowZoomStep(double zoom, int delta, ScrollPos saved, int pictureW, int pictureH) {
  return zoomStep(zoom, delta, saved, pictureW, pictureH);
}

ZoomStep resultWindowZoomStep(double zoom, int delta, ScrollPos current, int displayW, int displayH) {
  return zoomStep(zoom, delta, current, displayW, displayH);
}

FitToggle imageWindowFitToggle(double zoom, ScrollPos saved, int windowW, int windowH, int pictureW,
                               int pictureH) {
  FitToggle fit;
  if (zoom != 100) {
    fit.zoom = 100;
    fit.scroll = ScrollPos{roundHalfEven(saved.h * 100.0 / zoom), roundHalfEven(saved.v * 100.0 / zoom)};
  } else if (pictureW > 0 && pictureH > 0) {
    fit.zoom = fitToggleZoom(windowW, windowH, pictureW, pictureH);
  }
  return fit;
}

// Returns `zoom` unchanged only when it is already 100 and the picture is empty.
double resultWindowFitToggle(double zoom, int windowW, int windowH, int pictureW, int pictureH) {
  if (zoom != 100) return 100;
  if (pictureW > 0 && pictureH > 0) return fitToggleZoom(windowW, windowH, pictureW, pictureH);
  return zoom;
}

}  // namespace qx

// Zoom, fit and scroll arithmetic shared by the image window and the result window.
#pragma once
#include <optional>
#include <string>

namespace qx {

// Zoom percentages are doubles (whole numbers in practice), the same for both axes.
constexpr double kMinExactZoom = 1;
constexpr double kMaxExactZoom = 1600;

// Step of "[+]" / mouse wheel forward: +5 below 30 %, +10 below 100 %, else +25.
int zoomInDelta(double zoom);
// Step of "[ - ]" / mouse wheel back: -25 above 100 %, -10 above 30 %, -5 above 5 %, else 0.
int zoomOutDelta(double zoom);

// The displayed extent of `pixels` image pixels at `zoom` percent: round(pixels × zoom / 100).
int displayExtent(int pixels, double zoom);
// Canvas pen width that keeps outlines about two screen pixels wide: max(1, round(200 / zoom)).
int penWidthForZoom(double zoom);

// Image coordinate under a control position, image window: round(X × 100 / zoom).
int imageWindowCoordinate(int controlPos, double zoom);
// The same for the result window, which divides by (zoom × 0.01): round(X / (zoom × 0.01)).
int resultWindowCoordinate(int controlPos, double zoom);

// Fit toggle of both windows when the zoom is 100: the zoom that shows the picture (w × h) in a
// window of W × H, leaving room for the frame and the menu: round((W × 100 − 2800) / w), or, when
// that is too tall, round((H − 70) × 100 / h). Never below 1 (a window narrower than its frame
// would otherwise give a zero or negative zoom). Needs w, h > 0.
double fitToggleZoom(int windowW, int windowH, int pictureW, int pictureH);

// The fit after files were added: like fitToggleZoom, but a picture that is narrower than the window
// stays at 100 % (never enlarged by the width rule). Needs w, h > 0; never below 1.
double afterloadingFitZoom(int windowW, int windowH, int pictureW, int pictureH);

// Captions of the zoom item ("24%") and of the fit item of both windows.
std::string zoomCaption(double zoom);
std::string fitItemCaption(double zoom);          // "[Set to 100%]" unless 100, then "[Fit to window]"
std::string afterloadingFitCaption(double zoom);  // "[Set to 100%]" unless 100, then "[Fit to screen]"

// The exact zoom dialog's text: after trimming, a whole number from 1 to 1600; anything else is
// nothing (the dialog then shows kExactZoomMessage and the zoom stays).
std::optional<int> parseExactZoom(const std::string& text);
inline constexpr const char* kExactZoomMessage = "Please enter a whole number between 1 and 1600.";

struct ScrollPos {
  int h = 0;
  int v = 0;
  friend bool operator==(const ScrollPos&, const ScrollPos&) = default;
};

// A zoom step: the new zoom and where the scroll bars go (they are moved by half the growth of the
// displayed picture so that the view stays about where it was).
struct ZoomStep {
  double zoom = 100;
  ScrollPos scroll;
};

// Image window (`zoomStepAt`): the shift is taken from the saved scroll position and the picture's size
// in image pixels: saved + round(delta × size × 0.005).
ZoomStep imageWindowZoomStep(double zoom, int delta, ScrollPos saved, int pictureW, int pictureH);
// Result window: the shift is taken from the current scroll position and the displayed size.
ZoomStep resultWindowZoomStep(double zoom, int delta, ScrollPos current, int displayW, int displayH);

// Fit toggle of the image window. Away from 100 it goes to 100 and scales the saved scroll
// position to it (round(saved × 100 / zoom)); at 100 it fits the picture and leaves the scroll
// bars alone (no scroll value). An empty picture at 100 keeps 100.
struct FitToggle {
  double zoom = 100;
  std::optional<ScrollPos> scroll;
};
FitToggle imageWindowFitToggle(double zoom, ScrollPos saved, int windowW, int windowH, int pictureW,
                               int pictureH);
// Fit toggle of the result window: to 100 without moving the scroll bars, or from 100 to the fit.
double resultWindowFitToggle(double zoom, int windowW, int windowH, int pictureW, int pictureH);

}  // namespace qx

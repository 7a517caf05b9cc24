// What the 3D views generator asks of the windows beyond the Host: how the result window shows a
// view (caption and zoom), the live interlaced display, and the interactive 3D window.
// The desktop program implements it on its result and image windows; quarnex-cli and the tests
// use the do-nothing base (or record the calls).
#pragma once
#include <string>

#include "imaging/Picture.h"

namespace qx {

class HoloCloud;

// How the result window's zoom is set for a picture it is given.
enum class ResultZoomRule {
  Keep,          // leave the zoom as it is (single views)
  FitIfSmaller,  // fit formula when the window is narrower or lower than the view size, else 100
  Fit,           // always the fit formula (side by side, three panels)
  Full,          // always 100 (over/under)
};

class Views3dDisplay {
 public:
  virtual ~Views3dDisplay() = default;
  // The result window shows `picture`; an empty caption leaves the caption as it is. viewWidth and
  // viewHeight are W x H of one view (for FitIfSmaller).
  virtual void showResultView(const Picture& picture, const std::string& caption, ResultZoomRule zoom,
                              int viewWidth, int viewHeight) {}
  // The image window shows `picture` under `caption`.
  virtual void showImageView(const Picture& picture, const std::string& caption) {}
  // The image window's caption only (the rocking GIF's name).
  virtual void setImageCaption(const std::string& caption) {}
  // The result window takes the image window's zoom and comes to the front ("[R]+[ L]").
  virtual void resultTakesImageZoom() {}
  // The result window's live line-interlaced display of two views.
  virtual void startInterlaced(const Picture& first, const Picture& second, const std::string& caption) {}
  // Brings the result window to the front after a pass.
  virtual void bringResultToFront() {}
  // Hands the stacked picture and its depth record to the interactive 3D window (heightPercent:
  // its initial depth scale). False when there is no such window; the generator then says so.
  virtual bool openInteractive3D(const Picture& result, const Picture& depthRecord, int heightPercent) {
    return false;
  }
  // Shows the point cloud of an interactive hologram run in the interactive 3D window.
  virtual bool showCloud(const HoloCloud& cloud) { return false; }
};

}  // namespace qx

// Connects the 3D views dialog to the program: the result window's "Make 3D images" opens it,
// its "Go" runs the generator on the result and image windows, its hologram group mirrors the
// expert panel's preference and patch, and its colour panels take colours from the colour window,
// right clicks in the picture windows and the larger-frame dialog.
#pragma once
#include "gui/ProgramContext.h"
#include "views3d/Views3dDisplay.h"

namespace qx::ui {

class ImageWindow;
class ResultWindow;
class Viewer3dWindow;

// The generator's views shown in the program's result and image windows.
class Views3dWindowsDisplay : public qx::Views3dDisplay {
 public:
  Views3dWindowsDisplay(qx::Session& session, ResultWindow& result, ImageWindow& image)
      : session_(session), result_(result), image_(image) {}
  // With the program's context the interactive 3D window is offered too.
  explicit Views3dWindowsDisplay(ProgramContext& ctx);

  void showResultView(const qx::Picture& picture, const std::string& caption, qx::ResultZoomRule zoom,
                      int viewWidth, int viewHeight) override;
  void showImageView(const qx::Picture& picture, const std::string& caption) override;
  void setImageCaption(const std::string& caption) override;
  void resultTakesImageZoom() override;
  void startInterlaced(const qx::Picture& first, const qx::Picture& second, const std::string& caption) override;
  void bringResultToFront() override;
  bool openInteractive3D(const qx::Picture& result, const qx::Picture& depthRecord, int heightPercent) override;
  bool showCloud(const qx::HoloCloud& cloud) override;

 private:
  void applyRule(qx::ResultZoomRule zoom, int pictureWidth, int viewWidth, int viewHeight);

  qx::Session& session_;
  ResultWindow& result_;
  ImageWindow& image_;
  ProgramContext* ctx_ = nullptr;
};

// The interactive 3D window, made on first use and kept, with its links to the 3D views dialog
// (Z axis length, background colour, window stacking) and the expert panel (minimum contrast).
Viewer3dWindow& interactive3DWindow(ProgramContext& ctx);

void connectViews3d(ProgramContext& ctx);

}  // namespace qx::ui

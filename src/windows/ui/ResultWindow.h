// The result window: shows the stacked picture or, flipped, its depth map; zooms and pans like the
// image window and can follow it (synopsis); declares what it shows to be the 3D input; and shows
// interlaced stereo pairs for row-interleaved 3D monitors.
#pragma once
#include <QPointer>
#include <QStringList>

#include "app/Host.h"
#include "app/Session.h"
#include "windows/ResultWindowRules.h"
#include "windows/StereoDisplay.h"
#include "windows/ZoomRules.h"
#include "windows/ui/PictureView.h"
#include "windows/ui/PictureWindow.h"
#include "windows/ui/RedrawLock.h"

class QAction;
class QMenu;
class QStackedWidget;
class QTimer;

namespace qx::ui {

class ImageWindow;

class ResultWindow : public PictureWindow {
  Q_OBJECT

 public:
  static constexpr const char* kDefaultCaption = "QUARNEX  -  R e s u l t";

  ResultWindow(qx::Session& session, qx::Host& host, QWidget* parent = nullptr);
  ~ResultWindow() override;

  void setImageWindow(ImageWindow* imageWindow);

  // --- showing pictures
  // `Image0` receives the picture (the caption is set when given). Apply the zoom with applyZoom.
  void showPicture(const qx::Picture& picture, const QString& caption = {});
  void showPicture(qx::Picture&& picture, const QString& caption = {});
  // Shows ResultImage (caption "QUARNEX: Result") or DepthMapImage at ResultZoom.
  void showResult();
  void showDepthMap();
  // The second control, normally hidden, brought to the front while the 3D views dialog works.
  PictureView* secondImageControl() const { return secondView_; }
  void bringSecondControlToFront();
  void bringMainControlToFront();

  // Back to the empty window of the start: no picture, the default caption, the flip item on
  // "Result".
  void clearPicture();
  // The list entries whose pictures are on show (the files of the stacked result, the entry
  // shown); empty for a picture that is no list file. The main window empties the window when
  // they leave the list.
  const QStringList& shownFiles() const { return shownFiles_; }
  void setShownFiles(const QStringList& names) { shownFiles_ = names; }
  // A stack put its result on show: the flip item reads "[&Flip view=] Result" again.
  void resultShown();

  // While a job runs the commands that change the result, the depth map, CurrentImage or what
  // the window shows for the job rest; zooming and copying to the clipboard stay.
  void setJobRunning(bool running);

  // --- zoom (ResultZoom lives in the session's view state)
  double zoom() const { return session_.view.resultZoom; }
  void setZoom(double zoom);
  void applyZoom();
  void zoomStep(int delta);
  void zoomIn();
  void zoomOut();
  void toggleFit();
  void askExactZoom();
  // Used by the image window when synopsis is on: zoom caption, display size, pen width.
  void followImageWindow(double zoom, QSize displaySize, int penWidth);

  // --- flip and synopsis
  qx::ResultView view() const;
  void flipView();  // flip between result and depth map
  bool synopsis() const { return session_.view.synopsis; }
  void setSynopsis(bool on);
  void toggleSynopsis() { setSynopsis(!synopsis()); }
  // One tick of the synopsis timer (Timer2): re-couple when the scroll positions differ.
  void synopsisTick();

  // --- edit menu
  void useFor3DView();
  void useAsDepthMap();
  void copyToImageWindow();            // "Copy to image window"
  void copyToClipboard();
  void make3DImages();         // "Make 3D images"
  // `showInteractive3D`: asks for the interactive 3D window on ResultImage and DepthRecord, or says
  // that one of them is missing.
  void showInteractive3D();
  void updateMake3D();

  // --- interlaced stereo
  void startStereoView(const qx::Picture& first, const qx::Picture& second);
  void setInterlaced(bool value);
  bool stereoActive() const { return stereo_.on(); }
  const qx::StereoDisplay& stereo() const { return stereo_; }
  void swapStereo();
  void stereoTick();  // one tick of the 120 ms check
  void stopStereo();

  QString helpTopic() const;

 Q_SIGNALS:
  void make3DImagesRequested();     // open the 3D views dialog
  void interactive3DRequested();    // open the interactive 3D window
  void printResultAvailable();
  // A right click outside the clone tool picked this colour (the brush dialog's R, G, B fields).
  void colourPicked(const QColor& colour);
  // The interlaced display switched on or off (the 3D dialog's "Interlaced" box follows it).
  void interlacedChanged(bool on);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildMenus();
  void onPress(const ViewMouse& m);
  void onMove(const ViewMouse& m);
  void onRelease(const ViewMouse& m);
  void onDoubleClick(bool secondImage);
  void rightClickAt(QPoint controlPos);
  void updateStereoMenu();
  void rebuildStereo();
  int screenParity() const;
  RedrawLock* redrawLock() const;
  int pictureX(int controlX) const { return qx::resultWindowCoordinate(controlX, zoom()); }
  int pictureY(int controlY) const { return qx::resultWindowCoordinate(controlY, zoom()); }

  QStackedWidget* stack_;
  PictureView* resultView_;
  PictureView* secondView_;
  QPointer<ImageWindow> imageWindow_;
  QTimer* synopsisTimer_;
  QTimer* stereoTimer_;
  qx::StereoDisplay stereo_;
  RedrawLock ownLock_;  // used until the image window is linked
  bool jobRunning_ = false;
  QStringList shownFiles_;

 public:
  QAction* fullScreenAction = nullptr;
  QAction* fitAction = nullptr;
  QAction* fullSizeAction = nullptr;
  QAction* exactZoomAction = nullptr;
  QAction* zoomInAction = nullptr;
  QAction* flipAction = nullptr;
  QAction* synopsisAction = nullptr;
  QMenu* editMenu = nullptr;
  QAction* useFor3DAction = nullptr;
  QAction* useAsDepthMapAction = nullptr;
  QAction* copyToImageAction = nullptr;
  QAction* copyToClipboardAction = nullptr;
  QAction* make3DAction = nullptr;
  QAction* stereoOffAction = nullptr;
  QAction* stereoSwapAction = nullptr;
};

// Couples the image window and the result window (each learns the other).
void linkWindows(ImageWindow* imageWindow, ResultWindow* resultWindow);

}  // namespace qx::ui

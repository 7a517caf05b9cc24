// The result window: shows the stacked picture or, flipped, its depth map; zooms and pans like the
// image window and can follow it (synopsis); declares what it shows to be the 3D input; and shows
// interlaced stereo pairs for row-interleaved 3D monitors.
#pragma once
#include <QPointer>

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

class TForm3;

class TForm4 : public PictureWindow {
  Q_OBJECT

 public:
  static constexpr const char* kDefaultCaption = "QUARNEX  -  R e s u l t";

  TForm4(qx::Session& session, qx::Host& host, QWidget* parent = nullptr);
  ~TForm4() override;

  void setImageWindow(TForm3* imageWindow);

  // --- showing pictures
  // `Image0` receives the picture (the caption is set when given). Apply the zoom with grosskleinr.
  void showPicture(const qx::Picture& picture, const QString& caption = {});
  void showPicture(qx::Picture&& picture, const QString& caption = {});
  // Shows ResultImage (caption "QUARNEX: Result") or DepthMapImage at ResultZoom.
  void showResult();
  void showDepthMap();
  // The second control, normally hidden, brought to the front while the 3D views dialog works.
  PictureView* secondImageControl() const { return image1_; }
  void bringImage1ToFront();
  void bringImage0ToFront();

  // --- zoom (ResultZoom lives in the session's view state)
  double zoom() const { return session_.view.resultZoom; }
  void setZoom(double zoom);
  void grosskleinr();
  void zoomStep(int delta);
  void zoomIn();
  void zoomOut();
  void Fittoscreen1Click();
  void N1001Click();
  // Used by the image window when synopsis is on: zoom caption, display size, pen width.
  void followImageWindow(double zoom, QSize displaySize, int penWidth);

  // --- flip and synopsis
  qx::ResultView view() const;
  void Showcomposition1Click();  // flip between result and depth map
  bool synopsis() const { return session_.view.synopsis; }
  void setSynopsis(bool on);
  void Synchrwimagewindow1Click() { setSynopsis(!synopsis()); }
  // One tick of the synopsis timer (Timer2): re-couple when the scroll positions differ.
  void synopsisTick();

  // --- edit menu
  void Usethisfor3Dview1Click();
  void Usethisimageasdepthmap1Click();
  void Copy1Click();            // "Copy to image window"
  void Copytoclipboard1Click();
  void N3Dview1Click();         // "Make 3D images"
  // `ShowInteractive3D`: asks for the interactive 3D window on ResultImage and DepthRecord, or says
  // that one of them is missing.
  void ShowInteractive3D();
  void updateMake3D();

  // --- interlaced stereo
  void StartStereoView(const qx::Picture& first, const qx::Picture& second);
  void SetInterlaced(bool value);
  bool StereoActive() const { return stereo_.on(); }
  const qx::StereoDisplay& stereo() const { return stereo_; }
  void StereoSwap1Click();
  void stereoTick();  // one tick of the 120 ms check
  void stopStereo();

  QString helpTopic() const;

 Q_SIGNALS:
  void make3DImagesRequested();     // open the 3D views dialog
  void interactive3DRequested();    // open the interactive 3D window (`ShowModel`)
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
  PictureView* image0_;
  PictureView* image1_;
  QPointer<TForm3> imageWindow_;
  QTimer* timer2_;
  QTimer* stereoTimer_;
  qx::StereoDisplay stereo_;
  RedrawLock ownLock_;  // used until the image window is linked

 public:
  QAction* Fullscreen1 = nullptr;
  QAction* Fittoscreen1 = nullptr;
  QAction* Showfullsize1 = nullptr;
  QAction* N1001 = nullptr;
  QAction* N1 = nullptr;
  QAction* Showcomposition1 = nullptr;
  QAction* Synchrwimagewindow1 = nullptr;
  QMenu* Edit1 = nullptr;
  QAction* Usethisfor3Dview1 = nullptr;
  QAction* Usethisimageasdepthmap1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* Copytoclipboard1 = nullptr;
  QAction* N3Dview1 = nullptr;
  QAction* StereoOff1 = nullptr;
  QAction* StereoSwap1 = nullptr;
};

// Couples the image window and the result window (each learns the other).
void linkWindows(TForm3* imageWindow, TForm4* resultWindow);

}  // namespace qx::ui

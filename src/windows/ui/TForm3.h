// The image window: shows the list entry selected in the main window, zooms and pans it, reads out
// pixels, selects, copies, pastes and crops, walks the list, keeps a ten-step undo ring and hosts the
// mouse tools.
#pragma once
#include <QPointer>
#include <functional>
#include <map>

#include "app/Host.h"
#include "app/Session.h"
#include "windows/MouseTools.h"
#include "windows/Selection.h"
#include "windows/UndoRing.h"
#include "windows/ZoomRules.h"
#include "windows/ui/PictureView.h"
#include "windows/ui/PictureWindow.h"
#include "windows/ui/RedrawLock.h"

class QAction;
class QMenu;

namespace qx::ui {

class TForm4;

class TForm3 : public PictureWindow {
  Q_OBJECT

 public:
  static constexpr const char* kDefaultCaption = "QUARNEX - Selected  I m a g e";

  TForm3(qx::Session& session, qx::Host& host, QWidget* parent = nullptr);
  ~TForm3() override;

  // Couples the two windows (synopsis, redraw lock, copy to the result window). Call once after
  // both exist; see linkWindows().
  void setResultWindow(TForm4* resultWindow);
  RedrawLock& redrawLock() { return redrawLock_; }

  // --- showing pictures
  // `showImage1`: the window's picture receives CurrentImage (and any animation stops).
  void showImage1();
  // The window's picture receives `picture`; the caption is set when given. The zoom is not applied.
  void showPicture(const qx::Picture& picture, const QString& caption = {});
  void showPicture(qx::Picture&& picture, const QString& caption = {});
  // `ShowGIF`: plays the GIF file (full path) as an animation; CurrentImage keeps its first frame.
  void ShowGIF(const QString& path);

  // --- zoom (ImageZoom lives in the session's view state)
  double zoom() const { return session_.view.imageZoom; }
  void malgrossklein(double zoom);          // apply a zoom
  void applyImageZoom() { malgrossklein(session_.view.imageZoom); }
  void malpos(int delta);                   // zoom step with scroll shift
  void zoomIn();                            // "[+]"
  void zoomOut();                           // "[ - ]"
  void Fitscreen1Click();                   // fit toggle
  void N1001Click();                        // exact zoom dialog
  // `afterloading` step 6: ImageZoom fits CurrentImage into this window; the fit item's caption
  // becomes "[Set to 100%]" or "[Fit to screen]". The zoom is not applied.
  void fitAfterLoading();
  void keepmidpoint();
  qx::ScrollPos savedScroll() const { return saved_; }

  // --- selection, clipboard, crop
  const qx::Selection& selection() const { return selection_; }
  void setSelection(const qx::Selection& s);
  // The end of the rubber band: erase it and forget the corners.
  void endRubberBand();
  // `Copyselection`: to the clipboard (false) or the clip image (true).
  void Copyselection(bool toClipImage);
  void Copyselection1Click();      // "Copy to clipboard"
  void Paste1Click();
  void Cropselection1Click();
  void C1Click();                  // "Crop all marked images"
  void Copytoresultwindow1Click(); // "Copy to right window (= stacked image) "
  void Prev1Click();
  void Next1Click();
  void refreshMenuStates();

  // --- undo and the editing buffers shared with the retouch tools and enhancement
  void pushUndo(const qx::Picture& first, const qx::Picture* second = nullptr, bool resultWindow = false);
  void UndoCtrlZ1Click();
  const qx::UndoRing& undoRing() const { return undo_; }
  qx::EditBuffers& editBuffers() { return buffers_; }

  // --- mouse tools
  qx::MouseTool mouseTool() const { return tool_; }
  // Sets the code (the tool's own choosing logic belongs to the tool). Choosing the rectangle hides
  // "Undo" without emptying the ring.
  void setMouseTool(qx::MouseTool tool);
  // Handlers of tools 1..10; the window does not own them.
  void setToolHandler(qx::MouseTool tool, qx::MouseToolHandler* handler);
  qx::MouseToolHandler* toolHandler(qx::MouseTool tool) const;
  // `kreisweg`: erase the current tool's brush outline.
  void kreisweg();

  // Help topic of this window, "form3_" + language letter + ".htm".
  QString helpTopic() const;

 Q_SIGNALS:
  // The main window should show list entry `index` (`ListBox1Click`); the list selection is set.
  void listEntrySelected(int index);
  void slideShowToggleRequested();  // space bar (`Slideshow1Click`)
  void slideShowStopRequested();    // a click on the picture stops the slide show
  void exportDepthMapAsGreyRequested();  // `Setdepthmaptogreyscale1Click`
  // "Mount 2 marked images Side-By-Side" / "Split all marked SBS images": list commands of the
  // main window.
  void mountSideBySideRequested();
  void splitSideBySideRequested();
  void saveResultAvailable();            // paste enables "Save result"
  void printResultAvailable();           // copy to the result window enables printing
  // A right click of the rectangle or paintbrush tool picked this colour (for the 3D views panels,
  // the background dialog, the larger-frame dialog and the brush dialog's R, G, B fields).
  void colourPicked(const QColor& colour);
  // A picture was pasted or cropped into CurrentImage / the list changed.
  void listChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildMenus();
  // Selects and shows the next or previous list entry, wrapping around at either end.
  void walkList(bool forward);
  void onPress(const ViewMouse& m);
  void onMove(const ViewMouse& m);
  void onRelease(const ViewMouse& m);
  void rightClickAt(QPoint controlPos);
  void pickColourAt(int x, int y);
  void syncResultScroll();
  void showRubberBand();
  int pictureX(int controlX) const { return qx::imageWindowCoordinate(controlX, zoom()); }
  int pictureY(int controlY) const { return qx::imageWindowCoordinate(controlY, zoom()); }

  PictureView* image1_;
  QPointer<TForm4> result_;
  RedrawLock redrawLock_;

  qx::ScrollPos saved_;
  qx::Selection selection_;
  int rubberPen_ = 1;
  qx::MouseTool tool_ = qx::MouseTool::Rectangle;
  std::map<qx::MouseTool, qx::MouseToolHandler*> handlers_;

  qx::UndoRing undo_;
  qx::EditBuffers buffers_;

 public:
  // Menu items, named as the window's controls (also their objectName).
  QAction* Fullscreen1 = nullptr;
  QAction* Fitscreen1 = nullptr;
  QAction* Showfullsize1 = nullptr;
  QAction* N1001 = nullptr;
  QAction* N1 = nullptr;
  QAction* Prev1 = nullptr;
  QAction* Next1 = nullptr;
  QMenu* Edit1 = nullptr;
  QAction* Copyselection1 = nullptr;
  QAction* Paste1 = nullptr;
  QAction* Cropselection1 = nullptr;
  QAction* C1 = nullptr;
  QAction* Copytoresultwindow1 = nullptr;
  QAction* Copyto2Dmap1 = nullptr;
  QAction* ransformtodepthmap1 = nullptr;
  QAction* Exportdepthmapasgreyimage1 = nullptr;
  QAction* Copyintolargerframes1 = nullptr;
  QAction* Mount2markedimagessidebyside1 = nullptr;
  QAction* SplitallmarkedLRimages1 = nullptr;
  QAction* Enhanceimage1 = nullptr;
  QMenu* MouseRectangle1 = nullptr;
  QAction* UndoCtrlZ1 = nullptr;
};

}  // namespace qx::ui

// The image window: shows the list entry selected in the main window, zooms and pans it, reads out
// pixels, selects, copies, pastes and crops, walks the list, keeps a ten-step undo ring and hosts the
// mouse tools, with a status line below the picture naming the tool and its brush width.
#pragma once
#include <QPointer>
#include <QStringList>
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
class QLabel;
class QMenu;

namespace qx::ui {

class ResultWindow;

class ImageWindow : public PictureWindow {
  Q_OBJECT

 public:
  static constexpr const char* kDefaultCaption = "QUARNEX - Selected  I m a g e";

  ImageWindow(qx::Session& session, qx::Host& host, QWidget* parent = nullptr);
  ~ImageWindow() override;

  // Couples the two windows (synopsis, redraw lock, copy to the result window). Call once after
  // both exist; see linkWindows().
  void setResultWindow(ResultWindow* resultWindow);
  RedrawLock& redrawLock() { return redrawLock_; }

  // --- showing pictures
  // `showCurrentImage`: the window's picture receives CurrentImage (and any animation stops).
  void showCurrentImage();
  // The window's picture receives `picture`; the caption is set when given. The zoom is not applied.
  void showPicture(const qx::Picture& picture, const QString& caption = {});
  void showPicture(qx::Picture&& picture, const QString& caption = {});
  // `showGif`: plays the GIF file (full path) as an animation; CurrentImage keeps its first frame.
  void showGif(const QString& path);

  // --- zoom (ImageZoom lives in the session's view state)
  double zoom() const { return session_.view.imageZoom; }
  void applyZoom(double zoom);          // apply a zoom
  void applyImageZoom() { applyZoom(session_.view.imageZoom); }
  void zoomStepAt(int delta);                   // zoom step with scroll shift
  void zoomIn();                            // "[+]"
  void zoomOut();                           // "[ - ]"
  void toggleFit();                   // fit toggle
  void askExactZoom();                        // exact zoom dialog
  // `finishLoading` step 6: ImageZoom fits CurrentImage into this window; the fit item's caption
  // becomes "[Set to 100%]" or "[Fit to screen]". The zoom is not applied.
  void fitAfterLoading();
  void keepMidpoint();
  qx::ScrollPos savedScroll() const { return saved_; }

  // --- selection, clipboard, crop
  const qx::Selection& selection() const { return selection_; }
  void setSelection(const qx::Selection& s);
  // The end of the rubber band: erase it and forget the corners.
  void endRubberBand();
  // `copySelection`: to the clipboard (false) or the clip image (true).
  void copySelection(bool toClipImage);
  void copySelectionToClipboard();      // "Copy to clipboard"
  void paste();
  void cropSelection();
  void cropAllMarked();                  // "Crop all marked images"
  void copyToResultWindow(); // "Copy to right window (= stacked image) "
  void showPrevious();
  void showNext();
  void refreshMenuStates();

  // While a job runs (a stack, an alignment, a crop of all marked images ...) the commands that
  // change the list, CurrentImage or the result rest; viewing stays possible.
  void setJobRunning(bool running);
  // Runs the job of "Crop all marked images"; the program puts its guard around it (no command of
  // any window while the job lets window messages run). By default the job simply runs.
  std::function<void(const std::function<void()>&)> runLongCommand = [](const std::function<void()>& job) { job(); };

  // The list entries whose pictures are on show (the entry shown, or the result files of the
  // overlay); empty for a picture that is no list file (pasted, ...). The main window refreshes
  // the window when they leave the list.
  const QStringList& shownFiles() const { return shownFiles_; }
  void setShownFiles(const QStringList& names) { shownFiles_ = names; }
  // Back to the empty window of the start: no picture, the default caption.
  void clearPicture();
  // The overlay after a stack: `picture` with `label` written onto it at (5, 5), black on a
  // silver box; the caption stays.
  void showLabelledPicture(const qx::Picture& picture, const QString& label);

  // --- undo and the editing buffers shared with the retouch tools and enhancement
  void pushUndo(const qx::Picture& first, const qx::Picture* second = nullptr, bool resultWindow = false);
  void undo();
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
  // `eraseBrushOutline`: erase the current tool's brush outline.
  void eraseBrushOutline();
  // The brush width the status line shows while a brush tool is chosen (the tools tell it).
  void showBrushWidth(int width);

  // Help topic of this window, "form3_" + language letter + ".htm".
  QString helpTopic() const;

 Q_SIGNALS:
  // The main window should show list entry `index` (`chooseListEntry`); the list selection is set.
  void listEntrySelected(int index);
  void slideShowToggleRequested();  // space bar
  void slideShowStopRequested();    // a click on the picture stops the slide show
  void exportDepthMapAsGreyRequested();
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
  // Files or folders were dropped on the window: to be added as "Add image(s)" adds files.
  void filesDropped(const QStringList& paths);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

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
  void refreshToolStatus();
  int pictureX(int controlX) const { return qx::imageWindowCoordinate(controlX, zoom()); }
  int pictureY(int controlY) const { return qx::imageWindowCoordinate(controlY, zoom()); }

  PictureView* pictureView_;
  QPointer<ResultWindow> result_;
  RedrawLock redrawLock_;

  qx::ScrollPos saved_;
  qx::Selection selection_;
  int rubberPen_ = 1;
  qx::MouseTool tool_ = qx::MouseTool::Rectangle;
  std::map<qx::MouseTool, qx::MouseToolHandler*> handlers_;
  QLabel* toolStatus_ = nullptr;  // the status line: tool and brush width
  int brushWidth_ = 0;

  qx::UndoRing undo_;
  qx::EditBuffers buffers_;
  bool jobRunning_ = false;
  QStringList shownFiles_;

 public:
  // Menu items, named as the window's controls (also their objectName).
  QAction* fullScreenAction = nullptr;
  QAction* fitAction = nullptr;
  QAction* fullSizeAction = nullptr;
  QAction* exactZoomAction = nullptr;
  QAction* zoomInAction = nullptr;
  QAction* previousAction = nullptr;
  QAction* nextAction = nullptr;
  QMenu* editMenu = nullptr;
  QAction* copySelectionAction = nullptr;
  QAction* pasteAction = nullptr;
  QAction* cropSelectionAction = nullptr;
  QAction* cropAllAction = nullptr;
  QAction* copyToResultAction = nullptr;
  QAction* copyToDepthMapAction = nullptr;
  QAction* transformToDepthMapAction = nullptr;
  QAction* exportGreyDepthMapAction = nullptr;
  QAction* largerFramesAction = nullptr;
  QAction* mountSideBySideAction = nullptr;
  QAction* splitSideBySideAction = nullptr;
  QAction* enhanceAction = nullptr;
  QMenu* mouseToolMenu = nullptr;
  QAction* undoAction = nullptr;
};

}  // namespace qx::ui

// The image window.
#include "windows/ui/ImageWindow.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "app/ui/DropPaths.h"
#include "imaging/Arith.h"
#include "windows/ui/QtPicture.h"
#include "windows/ui/ResultWindow.h"

namespace qx::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The view is created before buildMenus because refreshMenuStates, called at the end of
// buildMenus, reads the view's display size.
ImageWindow::ImageWindow(qx::Session& session, qx::Host& host, QWidget* parent)
    : PictureWindow(session, host, qx::ScreenSide::Left, parent) {
  setObjectName("Form3");
  setWindowTitle(kDefaultCaption);
  pictureView_ = new PictureView(this);
  pictureView_->setObjectName("Image1");
  pictureView_->setPenWidth(4);  // the canvas pen before the first zoom
  setMainView(pictureView_);
  setCentralWidget(pictureView_);
  setAcceptDrops(true);

  connect(pictureView_, &PictureView::mousePressed, this, &ImageWindow::onPress);
  connect(pictureView_, &PictureView::mouseMoved, this, &ImageWindow::onMove);
  connect(pictureView_, &PictureView::mouseReleased, this, &ImageWindow::onRelease);
  // A positive wheel direction zooms in; any other value zooms out.
  connect(pictureView_, &PictureView::wheelTurned, this, [this](int dir) { dir > 0 ? zoomIn() : zoomOut(); });
  buildMenus();
  // The status line sits below the central widget, so it never covers the picture.
  toolStatus_ = new QLabel(this);
  toolStatus_->setObjectName("ToolStatus");
  statusBar()->setObjectName("StatusBar1");
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addWidget(toolStatus_, 1);
  refreshToolStatus();
  // Until setResultWindow is called, the lock knows only this window.
  redrawLock_.setWindows(this, nullptr);
}

ImageWindow::~ImageWindow() = default;

void ImageWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  addBarItem(fullScreenAction, "Fullscreen1", "[Full/half screen]");
  addBarItem(fitAction, "Fitscreen1", "[Fit to window]");
  addBarItem(fullSizeAction, "Showfullsize1", "[ - ]");
  // "0%" stands until the first applyZoom writes the real percentage.
  addBarItem(exactZoomAction, "N1001", "0%");
  exactZoomAction->setToolTip("Click to enter an exact zoom percentage");
  addBarItem(zoomInAction, "N1", "[+]");
  addBarItem(previousAction, "Prev1", "<- prev.");
  addBarItem(nextAction, "Next1", "next->");

  editMenu = bar->addMenu("Edit");
  editMenu->setObjectName("Edit1");
  editMenu->setToolTipsVisible(true);
  // `action` is taken by reference, so each call fills the member pointer passed in.
  const auto sub = [&](QMenu* menu, QAction*& action, const char* name, const QString& caption) {
    action = menu->addAction(caption);
    action->setObjectName(name);
  };
  sub(editMenu, copySelectionAction, "Copyselection1", "Copy to clipboard");
  copySelectionAction->setShortcut(QKeySequence("Ctrl+C"));
  sub(editMenu, pasteAction, "Paste1", "Paste");
  pasteAction->setShortcut(QKeySequence("Ctrl+V"));
  sub(editMenu, cropSelectionAction, "Cropselection1", "Crop selection");
  sub(editMenu, cropAllAction, "C1", "Crop all marked images");
  sub(editMenu, copyToResultAction, "Copytoresultwindow1", "Copy to right window (= stacked image) ");
  sub(editMenu, copyToDepthMapAction, "Copyto2Dmap1", "Use as depth map (grey -> no detail)");
  sub(editMenu, transformToDepthMapAction, "ransformtodepthmap1", "Transform darkness -> depth map");
  sub(editMenu, exportGreyDepthMapAction, "Exportdepthmapasgreyimage1", "Export depth map as grey bitmap");
  sub(editMenu, largerFramesAction, "Copyintolargerframes1", "Draw image(s)  into a larger frame");
  sub(editMenu, mountSideBySideAction, "Mount2markedimagessidebyside1", "Mount 2 marked images Side-By-Side");
  sub(editMenu, splitSideBySideAction, "SplitallmarkedLRimages1", "Split all marked SBS images");
  splitSideBySideAction->setToolTip("vertically in the middle to L+R ");

  addBarItem(enhanceAction, "Enhanceimage1", "Enhance");
  enhanceAction->setEnabled(false);

  mouseToolMenu = bar->addMenu("[Mouse =] Rectangle");
  mouseToolMenu->setObjectName("MouseRectangle1");
  static const char* const toolNames[] = {"Rectangle1",  "Paintbrush1",        "Clonetoresultimage1",
                                          "Clonewithinimage1", "Inserttext1", "Drawscalebar1",
                                          "Blur1",       "Sharpen1",           "Drawclipboardonimage1",
                                          "Cleanbackground1",  "MergestitchLRimage1"};
  // `code` both indexes the 11 entries of toolNames and is cast to MouseTool, so the names must
  // stay in the same order as the tool codes. Only the rectangle starts enabled.
  for (int code = 0; code <= 10; ++code) {
    const auto tool = static_cast<qx::MouseTool>(code);
    QAction* a = mouseToolMenu->addAction(mouseToolItemCaption(tool));
    a->setObjectName(toolNames[code]);
    a->setEnabled(tool == qx::MouseTool::Rectangle);
    // A rubber band that is still shown is ended, and the old tool's brush outline is erased,
    // before the tool changes. Only a tool that has a registered handler is told it was chosen.
    connect(a, &QAction::triggered, this, [this, tool] {
      if (selection_.exists()) endRubberBand();
      eraseBrushOutline();
      setMouseTool(tool);
      if (qx::MouseToolHandler* h = toolHandler(tool)) h->chosen();
    });
  }
  // Opening the tool menu erases a drawn brush outline.
  connect(mouseToolMenu, &QMenu::aboutToShow, this, &ImageWindow::eraseBrushOutline);

  addBarItem(undoAction, "UndoCtrlZ1", "Undo");
  undoAction->setShortcut(QKeySequence("Ctrl+Z"));
  // Undo stays hidden until pushUndo stores a step.
  undoAction->setVisible(false);

  connect(fullScreenAction, &QAction::triggered, this, &ImageWindow::toggleFullScreen);
  connect(fitAction, &QAction::triggered, this, &ImageWindow::toggleFit);
  connect(fullSizeAction, &QAction::triggered, this, &ImageWindow::zoomOut);
  connect(exactZoomAction, &QAction::triggered, this, &ImageWindow::askExactZoom);
  connect(zoomInAction, &QAction::triggered, this, &ImageWindow::zoomIn);
  connect(previousAction, &QAction::triggered, this, &ImageWindow::showPrevious);
  connect(nextAction, &QAction::triggered, this, &ImageWindow::showNext);
  // Paste availability is checked again each time the menu opens, because the clipboard can change
  // while the window is open.
  connect(editMenu, &QMenu::aboutToShow, this, [this] { pasteAction->setEnabled(!jobRunning_ && clipboardHasPicture()); });
  connect(copySelectionAction, &QAction::triggered, this, &ImageWindow::copySelectionToClipboard);
  connect(pasteAction, &QAction::triggered, this, &ImageWindow::paste);
  connect(cropSelectionAction, &QAction::triggered, this, &ImageWindow::cropSelection);
  connect(cropAllAction, &QAction::triggered, this, &ImageWindow::cropAllMarked);
  connect(copyToResultAction, &QAction::triggered, this, &ImageWindow::copyToResultWindow);
  connect(exportGreyDepthMapAction, &QAction::triggered, this, &ImageWindow::exportDepthMapAsGreyRequested);
  connect(mountSideBySideAction, &QAction::triggered, this, &ImageWindow::mountSideBySideRequested);
  connect(splitSideBySideAction, &QAction::triggered, this, &ImageWindow::splitSideBySideRequested);
  connect(undoAction, &QAction::triggered, this, &ImageWindow::undo);
  refreshMenuStates();
}

// result_ is a QPointer, so it becomes null if the result window is destroyed. Every use below
// checks it first.
void ImageWindow::setResultWindow(ResultWindow* resultWindow) {
  result_ = resultWindow;
  redrawLock_.setWindows(this, resultWindow);
}

// --- showing pictures

void ImageWindow::showCurrentImage() {
  pictureView_->stopMovie();
  pictureView_->setPicture(session_.loaded.currentImage);
}

void ImageWindow::clearPicture() {
  pictureView_->stopMovie();
  // The rubber band is ended while the old picture is still shown.
  endRubberBand();
  pictureView_->setPicture(qx::Picture());
  // Not through the zoom: with synopsis on it would empty the result window as well.
  pictureView_->setDisplaySize(QSize(0, 0));
  shownFiles_.clear();
  setWindowTitle(kDefaultCaption);
  refreshMenuStates();
}

void ImageWindow::showLabelledPicture(const qx::Picture& picture, const QString& label) {
  // The label is drawn on a copy, so the caller's picture stays untouched. The copy is then moved
  // into the view.
  qx::Picture labelled = picture;
  writeLabel(labelled, label, QPoint(5, 5));
  showPicture(std::move(labelled));
}

void ImageWindow::showPicture(const qx::Picture& picture, const QString& caption) {
  pictureView_->stopMovie();
  pictureView_->setPicture(picture);
  if (!caption.isEmpty()) setWindowTitle(caption);
}

void ImageWindow::showPicture(qx::Picture&& picture, const QString& caption) {
  pictureView_->stopMovie();
  pictureView_->setPicture(std::move(picture));
  if (!caption.isEmpty()) setWindowTitle(caption);
}

void ImageWindow::showGif(const QString& path) {
  pictureView_->setPicture(session_.loaded.currentImage);
  pictureView_->playMovie(path);
}

// --- zoom

void ImageWindow::keepMidpoint() { saved_ = pictureView_->scroll(); }

// Example: a 6000 × 4000 picture at 24 % gets a 1440 × 960 display and pen width round(200 / 24) =
// 8. The stored ImageZoom is rounded to a whole number. The redraw lock is taken only when the
// display size really changes. keepMidpoint runs after the resize, so the saved scroll matches the
// new range. In synopsis, unless stereo is active, the result window takes the same zoom, display
// size, pen width and scroll.
void ImageWindow::applyZoom(double z) {
  session_.view.imageZoom = qx::roundHalfEven(z);
  exactZoomAction->setText(qs(qx::zoomCaption(z)));
  fitAction->setText(qs(qx::fitItemCaption(z)));
  const QSize display(qx::displayExtent(picture().width(), z), qx::displayExtent(picture().height(), z));
  const bool resizing = display != pictureView_->displaySize();
  if (resizing) redrawLock_.lock();
  pictureView_->setDisplaySize(display);
  keepMidpoint();
  pictureView_->setPenWidth(qx::penWidthForZoom(z));
  if (session_.view.synopsis && result_ && !result_->stereoActive()) {
    result_->followImageWindow(z, display, pictureView_->penWidth());
    result_->setScroll(pictureView_->scroll());
  }
  if (resizing) redrawLock_.unlock();
}

void ImageWindow::zoomStepAt(int delta) {
  keepMidpoint();
  RedrawLock::Guard guard(redrawLock_);
  const qx::ZoomStep step =
      qx::imageWindowZoomStep(zoom(), delta, saved_, picture().width(), picture().height());
  applyZoom(step.zoom);
  // The shift is applied after the resize so that the larger scroll range can take it.
  pictureView_->setScroll(step.scroll);
  // The result window is synced only after the final scroll is set, so it copies the shifted
  // position.
  syncResultScroll();
}

void ImageWindow::zoomIn() { zoomStepAt(qx::zoomInDelta(zoom())); }
void ImageWindow::zoomOut() { zoomStepAt(qx::zoomOutDelta(zoom())); }

void ImageWindow::toggleFit() {
  keepMidpoint();
  // The outer frame size is used, which includes the window frame and menu bar allowed for in the
  // fit rules.
  const QRect frame = frameGeometry();
  const qx::FitToggle fit = qx::imageWindowFitToggle(zoom(), saved_, frame.width(), frame.height(),
                                                     picture().width(), picture().height());
  RedrawLock::Guard guard(redrawLock_);
  applyZoom(fit.zoom);
  // Only the step to 100 carries a scroll position; fitting keeps whatever scroll the resize
  // leaves.
  if (fit.scroll) pictureView_->setScroll(*fit.scroll);
  syncResultScroll();
  // Records the scroll position after the toggle for the next zoom step.
  keepMidpoint();
}

void ImageWindow::fitAfterLoading() {
  const qx::Picture& p = session_.loaded.currentImage;
  // An empty picture keeps the old zoom, since the fit rule needs positive sizes.
  if (p.width() <= 0 || p.height() <= 0) return;
  const QRect frame = frameGeometry();
  const double z = qx::afterloadingFitZoom(frame.width(), frame.height(), p.width(), p.height());
  // Only ImageZoom and the fit caption change here; the zoom caption and the display wait for the
  // next applyZoom.
  session_.view.imageZoom = qx::roundHalfEven(z);
  fitAction->setText(qs(qx::afterloadingFitCaption(z)));
}

void ImageWindow::askExactZoom() {
  const std::optional<int> z = askZoom(zoom());
  // A cancelled or invalid entry leaves the zoom as it is.
  if (!z) return;
  keepMidpoint();
  applyZoom(*z);
}

void ImageWindow::syncResultScroll() {
  if (session_.view.synopsis && result_ && !result_->stereoActive()) result_->setScroll(pictureView_->scroll());
}

void ImageWindow::showPrevious() { walkList(false); }
void ImageWindow::showNext() { walkList(true); }

void ImageWindow::walkList(bool forward) {
  const int n = session_.list.count();
  if (n == 0 || jobRunning_) return;
  const int current = session_.list.selected();
  // The walk wraps around. With n = 5, forward from 4 goes to 0 and back from 0 goes to 4. A
  // current index below 0 steps forward to 0 or back to n − 1.
  const int target = forward ? (current >= n - 1 ? 0 : current + 1) : (current <= 0 ? n - 1 : current - 1);
  session_.list.select(target);
  Q_EMIT listEntrySelected(target);
  // Focus goes to the picture so that keys such as the space bar reach this window.
  activateWindow();
  pictureView_->setFocus();
}

void ImageWindow::refreshMenuStates() {
  const bool free = !jobRunning_;
  pasteAction->setEnabled(free && clipboardHasPicture());
  // Copying does not depend on a running job, only on a non-empty display.
  copySelectionAction->setEnabled(pictureView_->displaySize().width() > 0);
  cropSelectionAction->setEnabled(free && selection_.exists());
  for (QAction* a : {cropAllAction, copyToResultAction, exportGreyDepthMapAction, mountSideBySideAction,
                     splitSideBySideAction, previousAction, nextAction, undoAction, copyToDepthMapAction,
                     transformToDepthMapAction, largerFramesAction})
    a->setEnabled(free);
}

void ImageWindow::setJobRunning(bool running) {
  jobRunning_ = running;
  refreshMenuStates();
}

// --- undo

void ImageWindow::pushUndo(const qx::Picture& first, const qx::Picture* second, bool resultWindow) {
  undo_.push(buffers_, first, second, resultWindow);
  undoAction->setVisible(true);
}

void ImageWindow::undo() {
  // Nothing happens with an empty ring or while a job runs.
  if (undo_.empty() || jobRunning_) return;
  eraseBrushOutline();
  // The size before the undo tells whether the step undid a crop or a paste.
  const QSize before = QSize(picture().width(), picture().height());
  qx::UndoTargets targets;
  targets.imageWindowPicture = &pictureView_->picture();
  targets.currentImage = &session_.loaded.currentImage;
  targets.resultImage = &session_.stack.resultImage;
  targets.depthMapImage = &session_.stack.depthMapImage;
  if (result_) targets.resultWindowPicture = &result_->picture();
  // undoStep restores into the targets and reports which window's picture changed.
  const auto undone = qx::undoStep(undo_, targets);
  if (undone == qx::UndoneWindow::ImageWindow) {
    pictureView_->pictureEdited();
    if (QSize(picture().width(), picture().height()) != before) {
      // A crop or paste undone: CurrentImage has its old size again, a rubber band drawn on the
      // other size goes.
      endRubberBand();
      session_.loaded.width = static_cast<std::uint16_t>(picture().width());
      session_.loaded.height = static_cast<std::uint16_t>(picture().height());
      // Reapplying the current zoom recomputes the display for the restored size.
      applyZoom(zoom());
      refreshMenuStates();
    }
  } else if (undone == qx::UndoneWindow::ResultWindow && result_) {
    result_->pictureEdited();
  }
  // Undo is hidden again once the ring runs empty.
  if (undo_.empty()) undoAction->setVisible(false);
}

QString ImageWindow::helpTopic() const { return QString("form3_%1.htm").arg(QChar(session_.locale.helpLanguage)); }

// --- window events

void ImageWindow::keyPressEvent(QKeyEvent* event) {
  // The space bar toggles the slide show and is not passed on to the base class.
  if (event->key() == Qt::Key_Space) {
    Q_EMIT slideShowToggleRequested();
    return;
  }
  PictureWindow::keyPressEvent(event);
}

void ImageWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Not accepting the drag means no drop arrives while a job runs.
  if (!jobRunning_ && !droppedPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void ImageWindow::dropEvent(QDropEvent* event) {
  const QStringList paths = droppedPaths(event->mimeData());
  // The job state is checked again, because a job may have started between the drag entering and
  // the drop.
  if (jobRunning_ || paths.isEmpty()) return;
  event->acceptProposedAction();
  Q_EMIT filesDropped(paths);
}

void ImageWindow::showEvent(QShowEvent* event) {
  // Menu states are refreshed on showing, so they match the job state and the clipboard at that
  // moment.
  refreshMenuStates();
  QMainWindow::showEvent(event);
}

void ImageWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The base class runs first, so the new size is in effect. In synopsis the zoom is reapplied so
  // that the result window follows.
  if (session_.view.synopsis && result_) applyImageZoom();
}

void ImageWindow::changeEvent(QEvent* event) {
  // On activation the saved position is reset to the picture's centre in image pixels. Example: a
  // 6000 × 4000 picture gives (3000, 2000).
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    saved_ = {qx::roundHalfEven(picture().width() / 2.0), qx::roundHalfEven(picture().height() / 2.0)};
  QMainWindow::changeEvent(event);
}

}  // namespace qx::ui

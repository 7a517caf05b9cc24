// The image window.
#include "windows/ui/TForm3.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>

#include "imaging/Arith.h"
#include "windows/CropCommands.h"
#include "windows/ResultWindowRules.h"
#include "windows/ui/QtPicture.h"
#include "windows/ui/TForm4.h"

namespace qx::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// True only when the clipboard offers MIME data holding an image; no data counts as no picture.
bool clipboardHasPicture() {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  return mime && mime->hasImage();
}

}  // namespace

// Sets up the single view and its mouse wiring; the redraw lock covers only this window until
// setResultWindow adds the result window.
TForm3::TForm3(qx::Session& session, qx::Host& host, QWidget* parent)
    : PictureWindow(session, host, qx::ScreenSide::Left, parent) {
  setObjectName("Form3");
  setWindowTitle(kDefaultCaption);
  image1_ = new PictureView(this);
  image1_->setObjectName("Image1");
  image1_->setPenWidth(4);  // the canvas pen before the first zoom
  setMainView(image1_);
  setCentralWidget(image1_);

  connect(image1_, &PictureView::mousePressed, this, &TForm3::onPress);
  connect(image1_, &PictureView::mouseMoved, this, &TForm3::onMove);
  connect(image1_, &PictureView::mouseReleased, this, &TForm3::onRelease);
  // A positive wheel direction zooms in; zero or negative zooms out.
  connect(image1_, &PictureView::wheelTurned, this, [this](int dir) { dir > 0 ? zoomIn() : zoomOut(); });
  buildMenus();
  redrawLock_.setWindows(this, nullptr);
}

TForm3::~TForm3() = default;

void TForm3::buildMenus() {
  QMenuBar* bar = menuBar();
  addBarItem(Fullscreen1, "Fullscreen1", "[Full/half screen]");
  addBarItem(Fitscreen1, "Fitscreen1", "[Fit to window]");
  addBarItem(Showfullsize1, "Showfullsize1", "[ - ]");
  addBarItem(N1001, "N1001", "0%");
  N1001->setToolTip("Click to enter an exact zoom percentage");
  addBarItem(N1, "N1", "[+]");
  addBarItem(Prev1, "Prev1", "<- prev.");
  addBarItem(Next1, "Next1", "next->");

  Edit1 = bar->addMenu("Edit");
  Edit1->setObjectName("Edit1");
  Edit1->setToolTipsVisible(true);
  const auto sub = [&](QMenu* menu, QAction*& action, const char* name, const QString& caption) {
    action = menu->addAction(caption);
    action->setObjectName(name);
  };
  sub(Edit1, Copyselection1, "Copyselection1", "Copy to clipboard");
  Copyselection1->setShortcut(QKeySequence("Ctrl+C"));
  sub(Edit1, Paste1, "Paste1", "Paste");
  Paste1->setShortcut(QKeySequence("Ctrl+V"));
  sub(Edit1, Cropselection1, "Cropselection1", "Crop selection");
  sub(Edit1, C1, "C1", "Crop all marked images");
  sub(Edit1, Copytoresultwindow1, "Copytoresultwindow1", "Copy to right window (= stacked image) ");
  sub(Edit1, Copyto2Dmap1, "Copyto2Dmap1", "Use as depth map (grey -> no detail)");
  sub(Edit1, ransformtodepthmap1, "ransformtodepthmap1", "Transform darkness -> depth map");
  sub(Edit1, Exportdepthmapasgreyimage1, "Exportdepthmapasgreyimage1", "Export depth map as grey bitmap");
  sub(Edit1, Copyintolargerframes1, "Copyintolargerframes1", "Draw image(s)  into a larger frame");
  sub(Edit1, Mount2markedimagessidebyside1, "Mount2markedimagessidebyside1", "Mount 2 marked images Side-By-Side");
  sub(Edit1, SplitallmarkedLRimages1, "SplitallmarkedLRimages1", "Split all marked SBS images");
  SplitallmarkedLRimages1->setToolTip("vertically in the middle to L+R ");
  // Entries whose commands belong to the depth-map and frame tools stay disabled until those
  // tools are connected.
  for (QAction* a : {Copyto2Dmap1, ransformtodepthmap1, Copyintolargerframes1}) a->setEnabled(false);

  addBarItem(Enhanceimage1, "Enhanceimage1", "Enhance");
  Enhanceimage1->setEnabled(false);

  MouseRectangle1 = bar->addMenu("[Mouse =] Rectangle");
  MouseRectangle1->setObjectName("MouseRectangle1");
  static const char* const toolNames[] = {"Rectangle1",  "Paintbrush1",        "Clonetoresultimage1",
                                          "Clonewithinimage1", "Inserttext1", "Drawscalebar1",
                                          "Blur1",       "Sharpen1",           "Drawclipboardonimage1",
                                          "Cleanbackground1",  "MergestitchLRimage1"};
  // Codes 0 to 10 index toolNames and are cast to MouseTool, so item i stands for tool i, the
  // order setToolHandler relies on; only Rectangle starts enabled.
  for (int code = 0; code <= 10; ++code) {
    const auto tool = static_cast<qx::MouseTool>(code);
    QAction* a = MouseRectangle1->addAction(mouseToolItemCaption(tool));
    a->setObjectName(toolNames[code]);
    a->setEnabled(tool == qx::MouseTool::Rectangle);
    // Choosing a tool ends a selection, erases the old tool's outline, then switches and tells the
    // new tool's handler, if any, that it was chosen.
    connect(a, &QAction::triggered, this, [this, tool] {
      if (selection_.exists()) endRubberBand();
      kreisweg();
      setMouseTool(tool);
      if (qx::MouseToolHandler* h = toolHandler(tool)) h->chosen();
    });
  }
  // Opening the tool menu erases a drawn brush outline.
  connect(MouseRectangle1, &QMenu::aboutToShow, this, &TForm3::kreisweg);

  addBarItem(UndoCtrlZ1, "UndoCtrlZ1", "Undo");
  UndoCtrlZ1->setShortcut(QKeySequence("Ctrl+Z"));
  UndoCtrlZ1->setVisible(false);

  connect(Fullscreen1, &QAction::triggered, this, &TForm3::Fullscreen1Click);
  connect(Fitscreen1, &QAction::triggered, this, &TForm3::Fitscreen1Click);
  connect(Showfullsize1, &QAction::triggered, this, &TForm3::zoomOut);
  connect(N1001, &QAction::triggered, this, &TForm3::N1001Click);
  connect(N1, &QAction::triggered, this, &TForm3::zoomIn);
  connect(Prev1, &QAction::triggered, this, &TForm3::Prev1Click);
  connect(Next1, &QAction::triggered, this, &TForm3::Next1Click);
  // Paste is re-checked against the clipboard each time the Edit menu opens.
  connect(Edit1, &QMenu::aboutToShow, this, [this] { Paste1->setEnabled(clipboardHasPicture()); });
  connect(Copyselection1, &QAction::triggered, this, &TForm3::Copyselection1Click);
  connect(Paste1, &QAction::triggered, this, &TForm3::Paste1Click);
  connect(Cropselection1, &QAction::triggered, this, &TForm3::Cropselection1Click);
  connect(C1, &QAction::triggered, this, &TForm3::C1Click);
  connect(Copytoresultwindow1, &QAction::triggered, this, &TForm3::Copytoresultwindow1Click);
  connect(Exportdepthmapasgreyimage1, &QAction::triggered, this, &TForm3::exportDepthMapAsGreyRequested);
  connect(Mount2markedimagessidebyside1, &QAction::triggered, this, &TForm3::mountSideBySideRequested);
  connect(SplitallmarkedLRimages1, &QAction::triggered, this, &TForm3::splitSideBySideRequested);
  connect(UndoCtrlZ1, &QAction::triggered, this, &TForm3::UndoCtrlZ1Click);
  refreshMenuStates();
}

// Stores the result window and widens the redraw lock to cover both windows.
void TForm3::setResultWindow(TForm4* resultWindow) {
  result_ = resultWindow;
  redrawLock_.setWindows(this, resultWindow);
}

// --- showing pictures

void TForm3::showImage1() {
  image1_->stopMovie();
  image1_->setPicture(session_.loaded.currentImage);
}

void TForm3::showPicture(const qx::Picture& picture, const QString& caption) {
  image1_->stopMovie();
  image1_->setPicture(picture);
  if (!caption.isEmpty()) setWindowTitle(caption);
}

void TForm3::showPicture(qx::Picture&& picture, const QString& caption) {
  image1_->stopMovie();
  image1_->setPicture(std::move(picture));
  if (!caption.isEmpty()) setWindowTitle(caption);
}

// Sets CurrentImage on the view first, then plays the animation from path.
void TForm3::ShowGIF(const QString& path) {
  image1_->setPicture(session_.loaded.currentImage);
  image1_->playMovie(path);
}

// --- zoom

void TForm3::keepmidpoint() { saved_ = image1_->scroll(); }

// Stores the rounded zoom, updates both captions and resizes the view to the zoomed picture size,
// locking redraw only when that size changes; with synopsis on and the result window not
// interlaced, it gets the same zoom, size, pen width and scroll.
void TForm3::malgrossklein(double z) {
  session_.view.imageZoom = qx::roundHalfEven(z);
  N1001->setText(qs(qx::zoomCaption(z)));
  Fitscreen1->setText(qs(qx::fitItemCaption(z)));
  const QSize display(qx::displayExtent(picture().width(), z), qx::displayExtent(picture().height(), z));
  const bool resizing = display != image1_->displaySize();
  if (resizing) redrawLock_.lock();
  image1_->setDisplaySize(display);
  // saved_ is refreshed after the resize, so it holds the scroll the resized view really has.
  keepmidpoint();
  image1_->setPenWidth(qx::penWidthForZoom(z));
  if (session_.view.synopsis && result_ && !result_->StereoActive()) {
    result_->followImageWindow(z, display, image1_->penWidth());
    result_->setScroll(image1_->scroll());
  }
  if (resizing) redrawLock_.unlock();
}

// saved_ is taken before the step is computed; the guard spans the resize and the shifted scroll,
// and malgrossklein's own lock nests inside, so the windows repaint once.
void TForm3::malpos(int delta) {
  keepmidpoint();
  RedrawLock::Guard guard(redrawLock_);
  const qx::ZoomStep step =
      qx::imageWindowZoomStep(zoom(), delta, saved_, picture().width(), picture().height());
  malgrossklein(step.zoom);
  // The shift is applied after the resize so that the larger scroll range can take it.
  image1_->setScroll(step.scroll);
  syncResultScroll();
}

void TForm3::zoomIn() { malpos(qx::zoomInDelta(zoom())); }
void TForm3::zoomOut() { malpos(qx::zoomOutDelta(zoom())); }

void TForm3::Fitscreen1Click() {
  keepmidpoint();
  const QRect frame = frameGeometry();
  // The toggle returns the new zoom and optionally a scroll; without one the scroll stays as the
  // resize left it.
  const qx::FitToggle fit = qx::imageWindowFitToggle(zoom(), saved_, frame.width(), frame.height(),
                                                     picture().width(), picture().height());
  RedrawLock::Guard guard(redrawLock_);
  malgrossklein(fit.zoom);
  if (fit.scroll) image1_->setScroll(*fit.scroll);
  syncResultScroll();
  // Records the final scroll as the new reference point.
  keepmidpoint();
}

// An empty picture changes nothing; otherwise only the zoom and the fit caption are set, the
// view's display size is not touched here.
void TForm3::fitAfterLoading() {
  const qx::Picture& p = session_.loaded.currentImage;
  if (p.width() <= 0 || p.height() <= 0) return;
  const QRect frame = frameGeometry();
  const double z = qx::afterloadingFitZoom(frame.width(), frame.height(), p.width(), p.height());
  session_.view.imageZoom = qx::roundHalfEven(z);
  Fitscreen1->setText(qs(qx::afterloadingFitCaption(z)));
}

// A cancelled prompt leaves the zoom unchanged; no guard is needed, as malgrossklein locks by
// itself when the size changes.
void TForm3::N1001Click() {
  const std::optional<int> z = askZoom(zoom());
  if (!z) return;
  keepmidpoint();
  malgrossklein(*z);
}

// Scroll is mirrored only with synopsis on, a result window linked and that window not interlaced.
void TForm3::syncResultScroll() {
  if (session_.view.synopsis && result_ && !result_->StereoActive()) result_->setScroll(image1_->scroll());
}

// --- selection, clipboard and crop

void TForm3::setSelection(const qx::Selection& s) {
  selection_ = s;
  showRubberBand();
  refreshMenuStates();
}

void TForm3::showRubberBand() {
  if (selection_.exists())
    image1_->setRubberBand(selection_, rubberPen_);
  else
    image1_->clearRubberBand();
}

void TForm3::endRubberBand() {
  image1_->clearRubberBand();
  selection_.clear();
}

// With toClipImage the copy goes to the internal clipImage buffer instead of the system clipboard;
// an empty copy is dropped, yet the selection is collapsed either way.
void TForm3::Copyselection(bool toClipImage) {
  if (!selection_.exists()) return;
  image1_->clearRubberBand();
  qx::Picture clip = qx::copySelection(picture(), selection_);
  if (!clip.empty()) {
    if (toClipImage) {
      buffers_.clipImage = std::move(clip);
    } else {
      QGuiApplication::clipboard()->clear();
      QGuiApplication::clipboard()->setImage(toQImage(clip));
    }
  }
  selection_.collapse();
  refreshMenuStates();
}

// With a selection only that area is copied; otherwise any band is removed and the whole picture,
// if not empty, goes to the clipboard.
void TForm3::Copyselection1Click() {
  if (selection_.exists()) {
    Copyselection(false);
    return;
  }
  endRubberBand();
  if (!picture().empty()) {
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setImage(toQImage(picture()));
  }
}

// Nothing happens when the clipboard has no image or it converts to an empty picture; otherwise
// the paste replaces CurrentImage and its size, is shown at the current zoom and titled with its
// size, e.g. "W/H: 640/480".
void TForm3::Paste1Click() {
  if (!clipboardHasPicture()) return;
  qx::Picture pasted = fromQImage(QGuiApplication::clipboard()->image());
  if (pasted.empty()) return;
  endRubberBand();
  session_.loaded.gif = false;  // a pasted picture is no animation: the mouse works again
  session_.loaded.currentImage = pasted;
  session_.loaded.width = static_cast<std::uint16_t>(pasted.width());
  session_.loaded.height = static_cast<std::uint16_t>(pasted.height());
  image1_->stopMovie();
  image1_->setPicture(std::move(pasted));
  malgrossklein(zoom());
  Q_EMIT saveResultAvailable();
  setWindowTitle(QString("W/H: %1/%2").arg(picture().width()).arg(picture().height()));
  refreshMenuStates();
}

// If cropSelection fails the rubber band comes back and nothing else changes; on success the
// selection collapses, CurrentImage is shown at the current zoom and the list is reported changed.
void TForm3::Cropselection1Click() {
  if (!selection_.exists()) return;
  image1_->clearRubberBand();
  if (!qx::cropSelection(session_, host_, picture(), selection_, buffers_.clipImage)) {
    showRubberBand();
    return;
  }
  selection_.collapse();
  showImage1();
  malgrossklein(zoom());
  host_.listChanged();
  Q_EMIT listChanged();
  refreshMenuStates();
}

void TForm3::C1Click() {
  // The callback lets cropAllMarked show CurrentImage and re-apply the zoom whenever it calls it;
  // a negative return means no entry to select and no list notice.
  const int select = qx::cropAllMarked(session_, host_, selection_, buffers_.clipImage, [this] {
    showImage1();
    malgrossklein(zoom());
  });
  showRubberBand();
  refreshMenuStates();
  if (select >= 0) {
    host_.listChanged();
    Q_EMIT listChanged();
    Q_EMIT listEntrySelected(select);
  }
}

// Nothing is stored without a result window; otherwise the result gets the shown picture at the
// image window's zoom and is raised, and Showcomposition1Click runs when it reports a depth map
// view.
void TForm3::Copytoresultwindow1Click() {
  if (!result_) return;
  qx::useAsStackingResult(session_.stack, picture());
  result_->showPicture(picture());
  session_.view.resultZoom = session_.view.imageZoom;
  result_->grosskleinr();
  result_->show();
  result_->raise();
  Q_EMIT printResultAvailable();
  if (result_->view() == qx::ResultView::DepthMap) result_->Showcomposition1Click();
  result_->updateMake3D();
}

void TForm3::Prev1Click() { walkList(false); }
void TForm3::Next1Click() { walkList(true); }

// Walks the list with wrap-around: with 5 entries, forward from 4 gives 0 and back from 0 gives 4;
// from -1, forward gives 0 and back gives 4; an empty list does nothing.
void TForm3::walkList(bool forward) {
  const int n = session_.list.count();
  if (n == 0) return;
  const int current = session_.list.selected();
  const int target = forward ? (current >= n - 1 ? 0 : current + 1) : (current <= 0 ? n - 1 : current - 1);
  session_.list.select(target);
  Q_EMIT listEntrySelected(target);
  activateWindow();
  image1_->setFocus();
}

void TForm3::refreshMenuStates() {
  Paste1->setEnabled(clipboardHasPicture());
  // Copy needs a view with a nonzero display width, that is, something shown.
  Copyselection1->setEnabled(image1_->displaySize().width() > 0);
  Cropselection1->setEnabled(selection_.exists());
}

// --- undo

void TForm3::pushUndo(const qx::Picture& first, const qx::Picture* second, bool resultWindow) {
  undo_.push(buffers_, first, second, resultWindow);
  UndoCtrlZ1->setVisible(true);
}

// undoStep writes back into whichever target it restores and reports the window; the image window
// re-applies its zoom only when the picture size changed, e.g. 800 x 600 restored over 400 x 300.
void TForm3::UndoCtrlZ1Click() {
  if (undo_.empty()) return;
  kreisweg();
  const QSize before = QSize(picture().width(), picture().height());
  qx::UndoTargets targets;
  targets.imageWindowPicture = &image1_->picture();
  targets.currentImage = &session_.loaded.currentImage;
  targets.resultImage = &session_.stack.resultImage;
  targets.depthMapImage = &session_.stack.depthMapImage;
  // Without a linked result window this target stays unset.
  if (result_) targets.resultWindowPicture = &result_->picture();
  const auto undone = qx::undoStep(undo_, targets);
  if (undone == qx::UndoneWindow::ImageWindow) {
    image1_->pictureEdited();
    if (QSize(picture().width(), picture().height()) != before) malgrossklein(zoom());
  } else if (undone == qx::UndoneWindow::ResultWindow && result_) {
    result_->pictureEdited();
  }
  if (undo_.empty()) UndoCtrlZ1->setVisible(false);
}

// --- mouse tools

void TForm3::setMouseTool(qx::MouseTool tool) {
  tool_ = tool;
  const qx::MouseToolCaptions captions = qx::mouseToolCaptions(tool);
  if (captions.menuTitle) MouseRectangle1->setTitle(captions.menuTitle);
  if (captions.windowCaption) setWindowTitle(captions.windowCaption);
  if (tool == qx::MouseTool::Rectangle) UndoCtrlZ1->setVisible(false);
}

// A null handler disables the tool's item unless it is Rectangle; a code past the item count only
// records the handler.
void TForm3::setToolHandler(qx::MouseTool tool, qx::MouseToolHandler* handler) {
  handlers_[tool] = handler;
  const auto code = static_cast<int>(tool);
  const QList<QAction*> items = MouseRectangle1->actions();
  if (code < items.size()) items[code]->setEnabled(tool == qx::MouseTool::Rectangle || handler != nullptr);
}

// Returns nullptr for a tool never registered.
qx::MouseToolHandler* TForm3::toolHandler(qx::MouseTool tool) const {
  auto it = handlers_.find(tool);
  return it == handlers_.end() ? nullptr : it->second;
}

// Erases through the current tool's handler; with no handler nothing happens.
void TForm3::kreisweg() {
  if (qx::MouseToolHandler* h = toolHandler(tool_)) h->eraseOutline();
}

QString TForm3::helpTopic() const { return QString("form3_%1.htm").arg(QChar(session_.locale.helpLanguage)); }

// --- mouse

void TForm3::onPress(const ViewMouse& m) {
  if (session_.loaded.gif) return;  // the picture may be an animation
  Q_EMIT slideShowStopRequested();
  if (pan_.press(m, image1_->scroll())) return;
  if (session_.view.synopsis) applyImageZoom();
  if (m.button == Qt::RightButton) {  // with Ctrl: the right click at once, no panning
    rightClickAt(m.pos);
    return;
  }
  if (m.button != Qt::LeftButton) return;
  const int x = pictureX(m.pos.x()), y = pictureY(m.pos.y());
  if (tool_ == qx::MouseTool::Rectangle) {
    if (selection_.exists()) endRubberBand();
    selection_.start(x, y);
    setWindowTitle(qs(qx::selectionStartCaption(selection_)));
    refreshMenuStates();
  } else if (qx::MouseToolHandler* h = toolHandler(tool_)) {
    h->leftPress(x, y);
  }
}

void TForm3::onMove(const ViewMouse& m) {
  if (session_.loaded.gif) return;
  // While panning the scroll follows the drag and the result window is kept in step.
  if (const std::optional<qx::ScrollPos> panned = pan_.move(m)) {
    image1_->setScroll(*panned);
    syncResultScroll();
    return;
  }
  const int x = pictureX(m.pos.x()), y = pictureY(m.pos.y());
  const qx::Picture& p = picture();
  int r = 0, g = 0, b = 0;
  // The title shows the position and the pixel colour, read in blue, green, red byte order;
  // outside the tested range it shows 0/0/0.
  if (x > 0 && x < p.width() && y > 0 && y < p.height()) {
    const std::uint8_t* px = p.pixel(x, y);
    b = px[0];
    g = px[1];
    r = px[2];
  }
  setWindowTitle(QString("Q U A R N E X  Image window X/Y: %1/%2 R/G/B: %3/%4/%5").arg(x).arg(y).arg(r).arg(g).arg(b));
  // A drag acts while the left button is held or Ctrl is down.
  const bool acting = (m.buttons & Qt::LeftButton) || (m.modifiers & Qt::ControlModifier);
  if (tool_ == qx::MouseTool::Rectangle) {
    if (!acting) return;
    // The session's crop ratio constrains the dragged rectangle, and the band is drawn with the
    // pen width of the current zoom.
    selection_.drag(x, y, static_cast<qx::CropRatio>(session_.options.cropRatio));
    rubberPen_ = image1_->penWidth();
    showRubberBand();
    setWindowTitle(qs(qx::selectionDragCaption(selection_)));
    refreshMenuStates();
  } else if (qx::MouseToolHandler* h = toolHandler(tool_)) {
    h->move(x, y, acting);
  }
}

void TForm3::onRelease(const ViewMouse& m) {
  if (session_.loaded.gif) return;
  switch (pan_.release()) {
    case PanDrag::Release::RightClick: rightClickAt(pan_.pressPos()); return;  // the cursor stayed within 3 pixels
    case PanDrag::Release::PanEnded: return;
    case PanDrag::Release::None: break;
  }
  // Releases in Rectangle mode are ignored; other tools get the release in picture coordinates.
  if (tool_ == qx::MouseTool::Rectangle) return;
  if (qx::MouseToolHandler* h = toolHandler(tool_)) h->release(pictureX(m.pos.x()), pictureY(m.pos.y()));
}

void TForm3::rightClickAt(QPoint controlPos) {
  const int x = pictureX(controlPos.x()), y = pictureY(controlPos.y());
  // Tools that pick colours on a right click read the pixel; any other tool's handler gets the
  // click.
  if (qx::picksColourOnRightClick(tool_)) {
    pickColourAt(x, y);
    return;
  }
  if (qx::MouseToolHandler* h = toolHandler(tool_)) h->rightClick(x, y);
}

// Positions outside the picture are ignored; the pixel bytes are blue, green, red, reordered for
// QColor.
void TForm3::pickColourAt(int x, int y) {
  const qx::Picture& p = picture();
  if (x < 0 || y < 0 || x >= p.width() || y >= p.height()) return;
  const std::uint8_t* px = p.pixel(x, y);
  Q_EMIT colourPicked(QColor(px[2], px[1], px[0]));
}

// --- window events

void TForm3::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    Q_EMIT slideShowToggleRequested();
    return;
  }
  PictureWindow::keyPressEvent(event);
}

void TForm3::showEvent(QShowEvent* event) {
  refreshMenuStates();
  QMainWindow::showEvent(event);
}

// With synopsis on and a result window linked, the zoom is re-applied after the base resize.
void TForm3::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (session_.view.synopsis && result_) applyImageZoom();
}

// On activation saved_ becomes the picture centre, e.g. 800 x 600 gives 400/300.
void TForm3::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    saved_ = {qx::roundHalfEven(picture().width() / 2.0), qx::roundHalfEven(picture().height() / 2.0)};
  QMainWindow::changeEvent(event);
}

}  // namespace qx::ui

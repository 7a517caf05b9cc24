// The result window.
#include "windows/ui/ResultWindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTimer>

#include "imaging/Arith.h"
#include "windows/MouseTools.h"
#include "windows/ui/QtPicture.h"
#include "windows/ui/ImageWindow.h"

namespace qx::ui {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Builds the two stacked views, wires their mouse signals and creates both timers stopped; the own
// redraw lock covers only this window until an image window is linked.
ResultWindow::ResultWindow(qx::Session& session, qx::Host& host, QWidget* parent)
    : PictureWindow(session, host, qx::ScreenSide::Right, parent) {
  setObjectName("Form4");
  setWindowTitle(kDefaultCaption);

  // Image0 and Image1 share one stack, so only the current one is seen; resultView_ is registered
  // as the main view, and the zoom and stereo code below size only resultView_.
  stack_ = new QStackedWidget(this);
  resultView_ = new PictureView(stack_);
  resultView_->setObjectName("Image0");
  resultView_->setToolTip("Quarnex resulting image");
  resultView_->setPenWidth(2);
  setMainView(resultView_);
  secondView_ = new PictureView(stack_);
  secondView_->setObjectName("Image1");
  stack_->addWidget(resultView_);
  stack_->addWidget(secondView_);
  stack_->setCurrentWidget(resultView_);
  setCentralWidget(stack_);

  // Both views feed the same press, move and release handlers, so panning and right clicks work
  // the same whichever control is in front.
  for (PictureView* v : {resultView_, secondView_}) {
    connect(v, &PictureView::mousePressed, this, &ResultWindow::onPress);
    connect(v, &PictureView::mouseMoved, this, &ResultWindow::onMove);
    connect(v, &PictureView::mouseReleased, this, &ResultWindow::onRelease);
    // A positive wheel direction zooms in; zero or negative zooms out.
    connect(v, &PictureView::wheelTurned, this, [this](int dir) { dir > 0 ? zoomIn() : zoomOut(); });
  }
  connect(resultView_, &PictureView::mouseDoubleClicked, this, [this] { onDoubleClick(false); });
  connect(secondView_, &PictureView::mouseDoubleClicked, this, [this] { onDoubleClick(true); });
  // Scrolling moves the picture's rows on the screen: interleave again at once when the parity
  // changed (the 120 ms check catches window moves).
  connect(resultView_, &PictureView::scrolled, this, [this] {
    if (stereo_.on() && screenParity() != stereo_.parity()) stereoTick();
  });

  // Timer2 drives synopsisTick every 100 ms and runs only between setSynopsis(true) and
  // setSynopsis(false).
  synopsisTimer_ = new QTimer(this);
  synopsisTimer_->setObjectName("Timer2");
  synopsisTimer_->setInterval(100);
  connect(synopsisTimer_, &QTimer::timeout, this, &ResultWindow::synopsisTick);
  // The stereo check ticks every 120 ms from startStereoView until stereoTick gets StopTimer or
  // stopStereo runs.
  stereoTimer_ = new QTimer(this);
  stereoTimer_->setObjectName("FStereoTimer");
  stereoTimer_->setInterval(120);
  connect(stereoTimer_, &QTimer::timeout, this, &ResultWindow::stereoTick);

  // Until setImageWindow links an image window, redrawLock() returns this lock, which freezes only
  // this window.
  ownLock_.setWindows(nullptr, this);
  buildMenus();
}

ResultWindow::~ResultWindow() = default;

// Each addBarItem call fills the action member it is given, which the tool tips and connects below
// rely on; the make-3D item starts disabled and both stereo items hidden until updateMake3D and
// updateStereoMenu change them.
void ResultWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  addBarItem(fullScreenAction, "Fullscreen1", "[Full/half screen]");
  addBarItem(fitAction, "Fittoscreen1", "[Fit to window]");
  addBarItem(fullSizeAction, "Showfullsize1", "[ - ]");
  fullSizeAction->setToolTip("640 x 480 ");
  addBarItem(exactZoomAction, "N1001", "0%");
  exactZoomAction->setToolTip("Click to enter an exact zoom percentage");
  addBarItem(zoomInAction, "N1", "[ + ]");
  addBarItem(flipAction, "Showcomposition1", "[&Flip view=] Result");
  flipAction->setToolTip("Show pixel origin");
  addBarItem(synopsisAction, "Synchrwimagewindow1", "[Synopsis =] OFF");
  editMenu = bar->addMenu("Edit");
  editMenu->setObjectName("Edit1");
  // Adds a plain Edit menu entry and stores it in the given member, as addBarItem does for bar
  // items.
  const auto sub = [&](QAction*& action, const char* name, const QString& caption) {
    action = editMenu->addAction(caption);
    action->setObjectName(name);
  };
  sub(useFor3DAction, "Usethisfor3Dview1", "Use this as stacking result for 3D ...");
  sub(useAsDepthMapAction, "Usethisimageasdepthmap1", "Use this as depth map for 3D ...");
  sub(copyToImageAction, "Copy1", "Copy to image window");
  sub(copyToClipboardAction, "Copytoclipboard1", "Copy to clipboard");
  addBarItem(make3DAction, "N3Dview1", "Make 3D images");
  make3DAction->setEnabled(false);
  addBarItem(stereoOffAction, "StereoOff1", "[Interlaced]= ON");
  stereoOffAction->setVisible(false);
  addBarItem(stereoSwapAction, "StereoSwap1", "[Swap L/R]");
  stereoSwapAction->setVisible(false);

  connect(fullScreenAction, &QAction::triggered, this, &ResultWindow::toggleFullScreen);
  connect(fitAction, &QAction::triggered, this, &ResultWindow::toggleFit);
  connect(fullSizeAction, &QAction::triggered, this, &ResultWindow::zoomOut);
  connect(exactZoomAction, &QAction::triggered, this, &ResultWindow::askExactZoom);
  connect(zoomInAction, &QAction::triggered, this, &ResultWindow::zoomIn);
  connect(flipAction, &QAction::triggered, this, &ResultWindow::flipView);
  connect(synopsisAction, &QAction::triggered, this, &ResultWindow::toggleSynopsis);
  connect(useFor3DAction, &QAction::triggered, this, &ResultWindow::useFor3DView);
  connect(useAsDepthMapAction, &QAction::triggered, this, &ResultWindow::useAsDepthMap);
  connect(copyToImageAction, &QAction::triggered, this, &ResultWindow::copyToImageWindow);
  connect(copyToClipboardAction, &QAction::triggered, this, &ResultWindow::copyToClipboard);
  connect(make3DAction, &QAction::triggered, this, &ResultWindow::make3DImages);
  // The item toggles between interlaced and the single eye; setInterlaced ignores it while no pair
  // is loaded.
  connect(stereoOffAction, &QAction::triggered, this, [this] { setInterlaced(!stereo_.on()); });
  connect(stereoSwapAction, &QAction::triggered, this, &ResultWindow::swapStereo);
}

void ResultWindow::setImageWindow(ImageWindow* imageWindow) { imageWindow_ = imageWindow; }

// Each window stores a pointer to the other; the result side's pointer is what makes redrawLock()
// switch to the image window's lock.
void linkWindows(ImageWindow* imageWindow, ResultWindow* resultWindow) {
  imageWindow->setResultWindow(resultWindow);
  resultWindow->setImageWindow(imageWindow);
}

// With an image window linked its lock is used, so both windows share one nesting counter; the
// cast only lets this const method hand out the own lock.
RedrawLock* ResultWindow::redrawLock() const {
  return imageWindow_ ? &imageWindow_->redrawLock() : const_cast<RedrawLock*>(&ownLock_);
}

// --- showing pictures

void ResultWindow::showPicture(const qx::Picture& picture, const QString& caption) {
  // Anything shown replaces an interlaced pair for good.
  if (stereo_.available()) stopStereo();
  resultView_->setPicture(picture);
  if (!caption.isEmpty()) setWindowTitle(caption);
}

void ResultWindow::showPicture(qx::Picture&& picture, const QString& caption) {
  if (stereo_.available()) stopStereo();
  resultView_->setPicture(std::move(picture));
  if (!caption.isEmpty()) setWindowTitle(caption);
}

// The flip caption is set along with the picture because view() reads the shown side from that
// text.
void ResultWindow::showResult() {
  showPicture(session_.stack.resultImage, "QUARNEX: Result");
  flipAction->setText("[&Flip view=] Result");
  applyZoom();
}

void ResultWindow::showDepthMap() {
  showPicture(session_.stack.depthMapImage, "QUARNEX: Depth map");
  flipAction->setText("[&Flip view=] Depth map");
  applyZoom();
}

// Shows an empty picture under the default caption, forgets the shown list entries and puts the
// flip caption back on Result.
void ResultWindow::clearPicture() {
  showPicture(qx::Picture(), kDefaultCaption);
  // Not through the zoom: with synopsis on it would size the image window's picture to nothing.
  resultView_->setDisplaySize(QSize(0, 0));
  shownFiles_.clear();
  resultShown();
}

void ResultWindow::resultShown() { flipAction->setText(qs(qx::flipItemCaption(qx::ResultView::Result))); }

// The four listed items rest while a job runs; make3DAction is re-checked because updateMake3D
// also depends on jobRunning_.
void ResultWindow::setJobRunning(bool running) {
  jobRunning_ = running;
  for (QAction* a : {useFor3DAction, useAsDepthMapAction, copyToImageAction, flipAction}) a->setEnabled(!running);
  updateMake3D();
}

void ResultWindow::bringSecondControlToFront() { stack_->setCurrentWidget(secondView_); }
void ResultWindow::bringMainControlToFront() { stack_->setCurrentWidget(resultView_); }

// --- zoom

void ResultWindow::setZoom(double zoom) { session_.view.resultZoom = qx::roundHalfEven(zoom); }

// Computes the display size from the picture size and zoom; interlaced stereo is rebuilt at 1:1
// instead, otherwise Image0 is resized and, with synopsis on and an image window linked, that
// window gets the same zoom, captions, size, pen and scroll.
void ResultWindow::applyZoom() {
  const double z = zoom();
  const qx::Picture& p = picture();
  const QSize display(qx::displayExtent(p.width(), z), qx::displayExtent(p.height(), z));
  // Locks only when not interlaced and the size will change; the flag is kept so the final unlock
  // matches exactly one lock.
  const bool lock = !stereo_.on() && display != resultView_->displaySize();
  if (lock) redrawLock()->lock();
  exactZoomAction->setText(qs(qx::zoomCaption(z)));
  fitAction->setText(qs(qx::fitItemCaption(z)));
  if (stereo_.on()) {
    rebuildStereo();
  } else {
    resultView_->setDisplaySize(display);
    resultView_->setPenWidth(qx::penWidthForZoom(z));
    // Synopsis sets the image window's zoom, captions and control directly rather than through its
    // zoom commands.
    if (session_.view.synopsis && imageWindow_) {
      session_.view.imageZoom = qx::roundHalfEven(z);
      imageWindow_->exactZoomAction->setText(qs(qx::zoomCaption(z)));
      imageWindow_->fitAction->setText(qs(qx::fitItemCaption(z)));
      imageWindow_->imageControl()->setDisplaySize(display);
      imageWindow_->imageControl()->setPenWidth(qx::penWidthForZoom(z));
      imageWindow_->setScroll(scroll());
    }
  }
  if (lock) redrawLock()->unlock();
}

// Takes zoom, display size and pen width as given; it neither locks redraw nor touches the scroll.
void ResultWindow::followImageWindow(double zoom, QSize displaySize, int penWidth) {
  setZoom(zoom);
  exactZoomAction->setText(qs(qx::zoomCaption(zoom)));
  fitAction->setText(qs(qx::fitItemCaption(zoom)));  // kept true to the zoom it follows
  resultView_->setDisplaySize(displaySize);
  resultView_->setPenWidth(penWidth);
}

// The guard spans the resize and the scroll move; applyZoom's own lock nests inside it at depth 2,
// so the covered windows repaint once when the guard releases.
void ResultWindow::zoomStep(int delta) {
  RedrawLock::Guard guard(*redrawLock());
  const QSize shown = resultView_->displaySize();
  // The rule gets the old zoom, the step, the current scroll and the shown size, and returns the
  // new zoom with the scroll that goes with it.
  const qx::ZoomStep step = qx::resultWindowZoomStep(zoom(), delta, scroll(), shown.width(), shown.height());
  setZoom(step.zoom);
  applyZoom();
  // Set after applyZoom has resized the view, so the new scroll range can hold the position.
  setScroll(step.scroll);
  if (session_.view.synopsis && imageWindow_ && !stereo_.on()) imageWindow_->setScroll(scroll());
}

void ResultWindow::zoomIn() { zoomStep(qx::zoomInDelta(zoom())); }
void ResultWindow::zoomOut() { zoomStep(qx::zoomOutDelta(zoom())); }

void ResultWindow::toggleFit() {
  // The fit measures what is shown (the result, its depth map or a stereo eye), so that any picture
  // in this window fits.
  const qx::Picture& p = stereo_.available() ? stereo_.eyeA() : picture();
  // The fit rule measures against the frame geometry, border included.
  const QRect frame = frameGeometry();
  setZoom(qx::resultWindowFitToggle(zoom(), frame.width(), frame.height(), p.width(), p.height()));
  applyZoom();
}

void ResultWindow::askExactZoom() {
  const std::optional<int> z = askZoom(zoom());
  if (!z) return;
  setZoom(*z);
  applyZoom();
}

// --- flip and synopsis

qx::ResultView ResultWindow::view() const {
  // The flip caption records the shown side: "[&Flip view=] Depth map" contains "map" and yields
  // DepthMap, any other text Result.
  return flipAction->text().contains("map") ? qx::ResultView::DepthMap : qx::ResultView::Result;
}

void ResultWindow::flipView() {
  if (jobRunning_) return;
  // The scroll is saved before the picture swap and restored after applyZoom has sized the new
  // picture.
  const qx::ScrollPos kept = scroll();
  if (view() == qx::ResultView::DepthMap) {
    showPicture(session_.stack.resultImage, qs(qx::flipWindowCaption(qx::ResultView::Result)));
    flipAction->setText(qs(qx::flipItemCaption(qx::ResultView::Result)));
  } else {
    // Retouching done with "Clone to result image" is kept in the result.
    if (imageWindow_ && imageWindow_->mouseTool() == qx::MouseTool::CloneToResult)
      session_.stack.resultImage = picture();
    showPicture(session_.stack.depthMapImage, qs(qx::flipWindowCaption(qx::ResultView::DepthMap)));
    flipAction->setText(qs(qx::flipItemCaption(qx::ResultView::DepthMap)));
  }
  applyZoom();
  setScroll(kept);
}

// Off stops Timer2; on starts it and has the image window re-apply its zoom so the two couple at
// once; pending events are then processed.
void ResultWindow::setSynopsis(bool on) {
  if (!on) {
    session_.view.synopsis = false;
    synopsisAction->setText(qx::synopsisItemCaption(false));
    synopsisTimer_->stop();
  } else {
    session_.view.synopsis = true;
    synopsisTimer_->start();
    synopsisAction->setText(qx::synopsisItemCaption(true));
    if (imageWindow_) imageWindow_->applyImageZoom();
  }
  host_.processEvents();
}

// Runs every 100 ms and re-couples only when the two scroll positions differ.
void ResultWindow::synopsisTick() {
  if (!session_.view.synopsis || !imageWindow_) return;
  if (scroll() != imageWindow_->scroll()) imageWindow_->applyImageZoom();
}

// --- edit menu

void ResultWindow::useFor3DView() {
  // Stores the shown picture as the stacking result, adopts the image window's zoom and brings the
  // window forward; when the flip caption says depth map, flipView then shows resultImage, the
  // picture just stored.
  if (jobRunning_) return;
  qx::useAsStackingResult(session_.stack, picture());
  setZoom(session_.view.imageZoom);
  applyZoom();
  show();
  bringMainControlToFront();
  raise();
  Q_EMIT printResultAvailable();
  if (view() == qx::ResultView::DepthMap) flipView();
  updateMake3D();
}

// Like useFor3DView but stores the shown picture as the depth map and neither shows nor raises the
// window.
void ResultWindow::useAsDepthMap() {
  if (jobRunning_) return;
  qx::useAsDepthMap(session_.stack, picture());
  setZoom(session_.view.imageZoom);
  applyZoom();
  updateMake3D();
}

// CurrentImage is replaced and its gif flag cleared even with no image window linked; only the
// display steps need that window.
void ResultWindow::copyToImageWindow() {
  if (jobRunning_) return;
  session_.loaded.currentImage = picture();
  session_.loaded.gif = false;
  if (!imageWindow_) return;
  imageWindow_->showCurrentImage();
  imageWindow_->setShownFiles(shownFiles_);
  imageWindow_->applyImageZoom();
  imageWindow_->show();
  imageWindow_->raise();
}

void ResultWindow::copyToClipboard() {
  if (picture().empty()) return;
  QGuiApplication::clipboard()->setImage(toQImage(picture()));
}

// The second control comes to the front first, and a Result view is flipped to the depth map
// before the 3D dialog is asked for.
void ResultWindow::make3DImages() {
  if (jobRunning_) return;
  bringSecondControlToFront();
  if (view() == qx::ResultView::Result) flipView();
  Q_EMIT make3DImagesRequested();
}

// Both the result and the depth map must exist; otherwise the host shows a message and no signal
// is emitted.
void ResultWindow::showInteractive3D() {
  if (!session_.stack.resultExists || !session_.stack.depthMapExists) {
    host_.information("Stacked image and/or depth map not defined");
    return;
  }
  Q_EMIT interactive3DRequested();
}

void ResultWindow::updateMake3D() {
  // Offered when both inputs exist and a 3D views dialog listens.
  make3DAction->setEnabled(!jobRunning_ && qx::make3DEnabled(session_.stack) &&
                           isSignalConnected(QMetaMethod::fromSignal(&ResultWindow::make3DImagesRequested)));
}

// --- interlaced stereo

int ResultWindow::screenParity() const {
  // Screen coordinates can be negative, so the +2 keeps the parity 0 or 1: y = -3 gives -3 % 2 =
  // -1, then (-1 + 2) % 2 = 1.
  const int y = resultView_->pictureTopLeftOnScreen().y();
  return ((y % 2) + 2) % 2;
}

// Any earlier pair is stopped first, so its interlacedChanged(false) comes before the true for the
// new pair.
void ResultWindow::startStereoView(const qx::Picture& first, const qx::Picture& second) {
  stopStereo();
  stereo_.start(first, second);
  stereoTimer_->start();
  updateStereoMenu();
  Q_EMIT interlacedChanged(true);
}

// prepare may adjust the zoom, which is then stored and captioned, and returns no size when
// nothing can be shown; otherwise a blank picture of that size is interleaved at the current
// parity and remembered with its generation for later ticks.
void ResultWindow::rebuildStereo() {
  double z = zoom();
  const std::optional<qx::StereoSize> size = stereo_.prepare(z);
  if (!size) return;
  if (z != zoom()) {
    setZoom(z);
    exactZoomAction->setText(qs(qx::zoomCaption(z)));
    fitAction->setText(qs(qx::fitItemCaption(z)));
  }
  // Shown 1:1: every picture row lands on one screen row.
  resultView_->setPicture(qx::Picture(size->w, size->h));
  resultView_->setDisplaySize(QSize(size->w, size->h));
  stereo_.interleave(screenParity(), resultView_->picture());
  resultView_->pictureEdited();
  stereo_.remember(resultView_->picture(), resultView_->generation());
}

// The display decides from the shown picture, its generation and the parity; Reinterleave rewrites
// the rows in place, while Stop drops the pair.
void ResultWindow::stereoTick() {
  switch (stereo_.tick(picture(), resultView_->generation(), screenParity())) {
    case qx::StereoDisplay::TickAction::None: break;
    case qx::StereoDisplay::TickAction::StopTimer: stereoTimer_->stop(); break;
    case qx::StereoDisplay::TickAction::Reinterleave:
      stereo_.interleave(screenParity(), resultView_->picture());
      resultView_->pictureEdited();
      break;
    case qx::StereoDisplay::TickAction::Stop: stopStereo(); break;
  }
}

// interlacedChanged(false) is sent only if a pair was loaded, so repeated stops stay silent.
void ResultWindow::stopStereo() {
  const bool wasAvailable = stereo_.available();
  stereoTimer_->stop();
  stereo_.stop();
  updateStereoMenu();
  if (wasAvailable) Q_EMIT interlacedChanged(false);
}

// Does nothing without a pair or when already in the asked state; switching on lets applyZoom take
// the rebuildStereo path, switching off drops the scaled picture and shows eye A at the normal
// zoom.
void ResultWindow::setInterlaced(bool value) {
  if (!stereo_.available() || value == stereo_.on()) return;
  if (value) {
    stereo_.setOn(true);
    applyZoom();
  } else {
    stereo_.setOn(false);
    stereo_.dropScaled();
    resultView_->setPicture(stereo_.eyeA());
    applyZoom();
    // The pair stays loaded as long as this picture is shown.
    stereo_.remember(picture(), resultView_->generation());
  }
  updateStereoMenu();
  Q_EMIT interlacedChanged(stereo_.on());
}

void ResultWindow::swapStereo() {
  stereo_.toggleSwap();
  // Re-interleaved only while interlaced, and repainted only when interleave reports a change.
  if (stereo_.on() && stereo_.interleave(screenParity(), resultView_->picture())) resultView_->pictureEdited();
}

void ResultWindow::updateStereoMenu() {
  stereoOffAction->setVisible(stereo_.interlacedItemVisible());
  stereoOffAction->setText(stereo_.interlacedItemCaption());
  stereoSwapAction->setVisible(stereo_.swapItemVisible());
}

// The help language character is appended, so a language 'e' gives "form4_e.htm".
QString ResultWindow::helpTopic() const { return QString("form4_%1.htm").arg(QChar(session_.locale.helpLanguage)); }

// --- mouse

void ResultWindow::onPress(const ViewMouse& m) {
  // A press taken by the pan drag ends here; otherwise synopsis re-couples the image window and a
  // right button reaches rightClickAt at once.
  if (pan_.press(m, scroll())) return;
  if (session_.view.synopsis && imageWindow_) imageWindow_->applyImageZoom();
  if (m.button == Qt::RightButton) rightClickAt(m.pos);
}

// pan_.move yields a scroll only during a pan; under synopsis the image window follows it.
void ResultWindow::onMove(const ViewMouse& m) {
  const std::optional<qx::ScrollPos> panned = pan_.move(m);
  if (!panned) return;
  setScroll(*panned);
  if (session_.view.synopsis && imageWindow_) imageWindow_->setScroll(scroll());
}

// Only a release the pan drag reports as a right click acts: the click is handled at the press
// position, and the clone and merge tools also get the release position in picture coordinates.
void ResultWindow::onRelease(const ViewMouse& m) {
  if (pan_.release() != PanDrag::Release::RightClick) return;
  rightClickAt(pan_.pressPos());
  if (!imageWindow_) return;
  const qx::MouseTool tool = imageWindow_->mouseTool();
  if (tool == qx::MouseTool::CloneToResult || tool == qx::MouseTool::MergePoint)
    if (qx::MouseToolHandler* h = imageWindow_->toolHandler(tool))
      h->resultRightRelease(pictureX(m.pos.x()), pictureY(m.pos.y()));
}

// With the clone-to-result tool the click goes to its handler; otherwise a pixel inside the
// picture, stored blue, green, red, is sent as the picked colour.
void ResultWindow::rightClickAt(QPoint controlPos) {
  const int x = pictureX(controlPos.x()), y = pictureY(controlPos.y());
  if (imageWindow_ && imageWindow_->mouseTool() == qx::MouseTool::CloneToResult) {
    if (qx::MouseToolHandler* h = imageWindow_->toolHandler(qx::MouseTool::CloneToResult)) h->resultRightClick(x, y);
    return;
  }
  const qx::Picture& p = picture();
  if (x < 0 || y < 0 || x >= p.width() || y >= p.height()) return;
  const std::uint8_t* px = p.pixel(x, y);
  Q_EMIT colourPicked(QColor(px[2], px[1], px[0]));
}

void ResultWindow::onDoubleClick(bool secondImage) {
  if (qx::doubleClickFlips(secondImage, session_.currentOperation)) flipView();
}

// --- window events

void ResultWindow::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    copyToClipboard();
    return;
  }
  PictureWindow::keyPressEvent(event);
}

void ResultWindow::showEvent(QShowEvent* event) {
  updateMake3D();
  QMainWindow::showEvent(event);
}

}  // namespace qx::ui

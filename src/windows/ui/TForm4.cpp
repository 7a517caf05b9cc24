// The result window.
#include "windows/ui/TForm4.h"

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
#include "windows/ui/TForm3.h"

namespace qx::ui {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The constructor stacks two views. image0_ is the main view and shows the result, the depth map
// or an interlaced pair. image1_ stays behind it until N3Dview1Click brings it forward. Both
// timers are only created here: timer2_ starts with synopsis and stereoTimer_ with
// StartStereoView.
TForm4::TForm4(qx::Session& session, qx::Host& host, QWidget* parent)
    : PictureWindow(session, host, qx::ScreenSide::Right, parent) {
  setObjectName("Form4");
  setWindowTitle(kDefaultCaption);

  stack_ = new QStackedWidget(this);
  image0_ = new PictureView(stack_);
  image0_->setObjectName("Image0");
  image0_->setToolTip("Quarnex resulting image");
  // This width applies only until the first grosskleinr, which sets the pen width from the zoom.
  image0_->setPenWidth(2);
  setMainView(image0_);
  image1_ = new PictureView(stack_);
  image1_->setObjectName("Image1");
  stack_->addWidget(image0_);
  stack_->addWidget(image1_);
  stack_->setCurrentWidget(image0_);
  setCentralWidget(stack_);

  // Both views feed the same press, move and release handlers, so panning and colour picking
  // behave alike whichever view is in front.
  for (PictureView* v : {image0_, image1_}) {
    connect(v, &PictureView::mousePressed, this, &TForm4::onPress);
    connect(v, &PictureView::mouseMoved, this, &TForm4::onMove);
    connect(v, &PictureView::mouseReleased, this, &TForm4::onRelease);
    // Any direction that is not positive, zero included, zooms out.
    connect(v, &PictureView::wheelTurned, this, [this](int dir) { dir > 0 ? zoomIn() : zoomOut(); });
  }
  connect(image0_, &PictureView::mouseDoubleClicked, this, [this] { onDoubleClick(false); });
  // The flag tells onDoubleClick which view was clicked; qx::doubleClickFlips decides from it and
  // the current operation whether to flip.
  connect(image1_, &PictureView::mouseDoubleClicked, this, [this] { onDoubleClick(true); });
  // Scrolling moves the picture's rows on the screen: interleave again at once when the parity
  // changed (the 120 ms check catches window moves).
  connect(image0_, &PictureView::scrolled, this, [this] {
    if (stereo_.on() && screenParity() != stereo_.parity()) stereoTick();
  });

  timer2_ = new QTimer(this);
  timer2_->setObjectName("Timer2");
  // At 100 ms this polls the synopsis; setSynopsis starts and stops it.
  timer2_->setInterval(100);
  connect(timer2_, &QTimer::timeout, this, &TForm4::synopsisTick);
  stereoTimer_ = new QTimer(this);
  stereoTimer_->setObjectName("FStereoTimer");
  // At 120 ms stereoTick catches window moves that change the screen parity, and pictures that
  // replace the interlaced one.
  stereoTimer_->setInterval(120);
  connect(stereoTimer_, &QTimer::timeout, this, &TForm4::stereoTick);

  // The own lock has no image window; redrawLock() uses it only while no image window is linked.
  ownLock_.setWindows(nullptr, this);
  buildMenus();
}

TForm4::~TForm4() = default;

void TForm4::buildMenus() {
  QMenuBar* bar = menuBar();
  addBarItem(Fullscreen1, "Fullscreen1", "[Full/half screen]");
  addBarItem(Fittoscreen1, "Fittoscreen1", "[Fit to window]");
  addBarItem(Showfullsize1, "Showfullsize1", "[ - ]");
  Showfullsize1->setToolTip("640 x 480 ");
  // "0%" is a placeholder until grosskleinr writes the real zoom caption.
  addBarItem(N1001, "N1001", "0%");
  N1001->setToolTip("Click to enter an exact zoom percentage");
  addBarItem(N1, "N1", "[ + ]");
  addBarItem(Showcomposition1, "Showcomposition1", "[&Flip view=] Result");
  Showcomposition1->setToolTip("Show pixel origin");
  addBarItem(Synchrwimagewindow1, "Synchrwimagewindow1", "[Synopsis =] OFF");
  Edit1 = bar->addMenu("Edit");
  Edit1->setObjectName("Edit1");
  const auto sub = [&](QAction*& action, const char* name, const QString& caption) {
    action = Edit1->addAction(caption);
    action->setObjectName(name);
  };
  sub(Usethisfor3Dview1, "Usethisfor3Dview1", "Use this as stacking result for 3D ...");
  sub(Usethisimageasdepthmap1, "Usethisimageasdepthmap1", "Use this as depth map for 3D ...");
  sub(Copy1, "Copy1", "Copy to image window");
  sub(Copytoclipboard1, "Copytoclipboard1", "Copy to clipboard");
  addBarItem(N3Dview1, "N3Dview1", "Make 3D images");
  // Make3D stays disabled until updateMake3D finds both inputs and a listener.
  N3Dview1->setEnabled(false);
  addBarItem(StereoOff1, "StereoOff1", "[Interlaced]= ON");
  // The stereo items stay hidden until updateStereoMenu runs for a loaded pair.
  StereoOff1->setVisible(false);
  addBarItem(StereoSwap1, "StereoSwap1", "[Swap L/R]");
  StereoSwap1->setVisible(false);

  connect(Fullscreen1, &QAction::triggered, this, &TForm4::Fullscreen1Click);
  connect(Fittoscreen1, &QAction::triggered, this, &TForm4::Fittoscreen1Click);
  // The "[ - ]" item triggers zoomOut, and "[ + ]" below triggers zoomIn.
  connect(Showfullsize1, &QAction::triggered, this, &TForm4::zoomOut);
  connect(N1001, &QAction::triggered, this, &TForm4::N1001Click);
  connect(N1, &QAction::triggered, this, &TForm4::zoomIn);
  connect(Showcomposition1, &QAction::triggered, this, &TForm4::Showcomposition1Click);
  connect(Synchrwimagewindow1, &QAction::triggered, this, &TForm4::Synchrwimagewindow1Click);
  connect(Usethisfor3Dview1, &QAction::triggered, this, &TForm4::Usethisfor3Dview1Click);
  connect(Usethisimageasdepthmap1, &QAction::triggered, this, &TForm4::Usethisimageasdepthmap1Click);
  connect(Copy1, &QAction::triggered, this, &TForm4::Copy1Click);
  connect(Copytoclipboard1, &QAction::triggered, this, &TForm4::Copytoclipboard1Click);
  connect(N3Dview1, &QAction::triggered, this, &TForm4::N3Dview1Click);
  // SetInterlaced ignores the toggle when no pair is loaded.
  connect(StereoOff1, &QAction::triggered, this, [this] { SetInterlaced(!stereo_.on()); });
  connect(StereoSwap1, &QAction::triggered, this, &TForm4::StereoSwap1Click);
}

void TForm4::setImageWindow(TForm3* imageWindow) { imageWindow_ = imageWindow; }

// Each window keeps a pointer to the other; after this call the result window shares the image
// window's redraw lock.
void linkWindows(TForm3* imageWindow, TForm4* resultWindow) {
  imageWindow->setResultWindow(resultWindow);
  resultWindow->setImageWindow(imageWindow);
}

RedrawLock* TForm4::redrawLock() const {
  // Once linked, both windows use the image window's lock, so a lock taken here also holds that
  // window's redraws. The const_cast is only there because the method is const.
  return imageWindow_ ? &imageWindow_->redrawLock() : const_cast<RedrawLock*>(&ownLock_);
}

// --- showing pictures

void TForm4::showPicture(const qx::Picture& picture, const QString& caption) {
  // Anything shown replaces an interlaced pair for good.
  if (stereo_.available()) stopStereo();
  image0_->setPicture(picture);
  if (!caption.isEmpty()) setWindowTitle(caption);
}

// This does the same as the const overload, but the picture is moved into the view.
void TForm4::showPicture(qx::Picture&& picture, const QString& caption) {
  if (stereo_.available()) stopStereo();
  image0_->setPicture(std::move(picture));
  if (!caption.isEmpty()) setWindowTitle(caption);
}

void TForm4::showResult() {
  showPicture(session_.stack.resultImage, "QUARNEX: Result");
  // view() reads this caption, so setting it keeps the flip state in step with the picture shown.
  Showcomposition1->setText("[&Flip view=] Result");
  grosskleinr();
}

void TForm4::showDepthMap() {
  showPicture(session_.stack.depthMapImage, "QUARNEX: Depth map");
  Showcomposition1->setText("[&Flip view=] Depth map");
  grosskleinr();
}

void TForm4::bringImage1ToFront() { stack_->setCurrentWidget(image1_); }
void TForm4::bringImage0ToFront() { stack_->setCurrentWidget(image0_); }

// --- zoom

void TForm4::setZoom(double zoom) { session_.view.resultZoom = qx::roundHalfEven(zoom); }

// Applies resultZoom to image0_. While interlaced, rebuildStereo builds the 1:1 picture instead of
// resizing. With synopsis on and an image window linked, the image window gets the same rounded
// zoom, captions, display size, pen width and this window's scroll.
void TForm4::grosskleinr() {
  const double z = zoom();
  const qx::Picture& p = picture();
  const QSize display(qx::displayExtent(p.width(), z), qx::displayExtent(p.height(), z));
  // The lock is taken only when not interlaced and the display size actually changes; it is
  // released at the end of this same call.
  const bool lock = !stereo_.on() && display != image0_->displaySize();
  if (lock) redrawLock()->lock();
  N1001->setText(qs(qx::zoomCaption(z)));
  Fittoscreen1->setText(qs(qx::fitItemCaption(z)));
  if (stereo_.on()) {
    rebuildStereo();
  } else {
    image0_->setDisplaySize(display);
    image0_->setPenWidth(qx::penWidthForZoom(z));
    if (session_.view.synopsis && imageWindow_) {
      session_.view.imageZoom = qx::roundHalfEven(z);
      imageWindow_->N1001->setText(qs(qx::zoomCaption(z)));
      imageWindow_->Fitscreen1->setText(qs(qx::fitItemCaption(z)));
      imageWindow_->imageControl()->setDisplaySize(display);
      imageWindow_->imageControl()->setPenWidth(qx::penWidthForZoom(z));
      imageWindow_->setScroll(scroll());
    }
  }
  if (lock) redrawLock()->unlock();
}

// Called when the image window drives the zoom. It does not call grosskleinr, so nothing is pushed
// back to the image window.
void TForm4::followImageWindow(double zoom, QSize displaySize, int penWidth) {
  setZoom(zoom);
  N1001->setText(qs(qx::zoomCaption(zoom)));
  Fittoscreen1->setText(qs(qx::fitItemCaption(zoom)));  // kept true to the zoom it follows
  image0_->setDisplaySize(displaySize);
  image0_->setPenWidth(penWidth);
}

void TForm4::zoomStep(int delta) {
  // The guard holds the lock for the whole step, so the resize and the scroll change are redrawn
  // together.
  RedrawLock::Guard guard(*redrawLock());
  const QSize shown = image0_->displaySize();
  // The new zoom and scroll come from the current zoom, the step and the size shown now.
  const qx::ZoomStep step = qx::resultWindowZoomStep(zoom(), delta, scroll(), shown.width(), shown.height());
  setZoom(step.zoom);
  grosskleinr();
  // The scroll is set after grosskleinr so that it applies to the new display size.
  setScroll(step.scroll);
  // Scroll sync is skipped while interlaced, because the shown picture is then the 1:1 interleave.
  if (session_.view.synopsis && imageWindow_ && !stereo_.on()) imageWindow_->setScroll(scroll());
}

void TForm4::zoomIn() { zoomStep(qx::zoomInDelta(zoom())); }
void TForm4::zoomOut() { zoomStep(qx::zoomOutDelta(zoom())); }

void TForm4::Fittoscreen1Click() {
  // The fit measures what is shown (the result, its depth map or a stereo eye), so that any picture
  // in this window fits.
  const qx::Picture& p = stereo_.available() ? stereo_.eyeA() : picture();
  // The outer frame, not the client area, is passed to the fit rule.
  const QRect frame = frameGeometry();
  setZoom(qx::resultWindowFitToggle(zoom(), frame.width(), frame.height(), p.width(), p.height()));
  grosskleinr();
}

void TForm4::N1001Click() {
  const std::optional<int> z = askZoom(zoom());
  // A cancelled dialog leaves the zoom unchanged.
  if (!z) return;
  setZoom(*z);
  grosskleinr();
}

// --- flip and synopsis

qx::ResultView TForm4::view() const {
  // The state is read from the flip item's caption: any caption containing "map" counts as the
  // depth map. Whatever sets that caption must therefore use the flipItemCaption texts.
  return Showcomposition1->text().contains("map") ? qx::ResultView::DepthMap : qx::ResultView::Result;
}

void TForm4::Showcomposition1Click() {
  // The scroll is kept across the flip and restored after grosskleinr has sized the other picture.
  const qx::ScrollPos kept = scroll();
  if (view() == qx::ResultView::DepthMap) {
    showPicture(session_.stack.resultImage, qs(qx::flipWindowCaption(qx::ResultView::Result)));
    Showcomposition1->setText(qs(qx::flipItemCaption(qx::ResultView::Result)));
  } else {
    // Retouching done with "Clone to result image" is kept in the result.
    if (imageWindow_ && imageWindow_->mouseTool() == qx::MouseTool::CloneToResult)
      session_.stack.resultImage = picture();
    // Without the clone tool, the picture shown is replaced without being stored back into the
    // result.
    showPicture(session_.stack.depthMapImage, qs(qx::flipWindowCaption(qx::ResultView::DepthMap)));
    Showcomposition1->setText(qs(qx::flipItemCaption(qx::ResultView::DepthMap)));
  }
  grosskleinr();
  setScroll(kept);
}

void TForm4::setSynopsis(bool on) {
  if (!on) {
    session_.view.synopsis = false;
    // Turning off only stops the polling; the zooms stay as they are.
    Synchrwimagewindow1->setText(qx::synopsisItemCaption(false));
    timer2_->stop();
  } else {
    session_.view.synopsis = true;
    timer2_->start();
    Synchrwimagewindow1->setText(qx::synopsisItemCaption(true));
    // Turning on makes the image window apply its zoom at once, rather than waiting for the first
    // tick.
    if (imageWindow_) imageWindow_->applyImageZoom();
  }
  host_.processEvents();
}

void TForm4::synopsisTick() {
  if (!session_.view.synopsis || !imageWindow_) return;
  // The image window reapplies its zoom whenever its scroll differs from this window's.
  if (scroll() != imageWindow_->scroll()) imageWindow_->applyImageZoom();
}

// --- edit menu

void TForm4::Usethisfor3Dview1Click() {
  qx::useAsStackingResult(session_.stack, picture());
  // The result adopts the image window's zoom.
  setZoom(session_.view.imageZoom);
  grosskleinr();
  show();
  bringImage0ToFront();
  raise();
  Q_EMIT printResultAvailable();
  // If the depth map is shown, the flip shows the stacking result that was just set.
  if (view() == qx::ResultView::DepthMap) Showcomposition1Click();
  updateMake3D();
}

void TForm4::Usethisimageasdepthmap1Click() {
  qx::useAsDepthMap(session_.stack, picture());
  setZoom(session_.view.imageZoom);
  grosskleinr();
  updateMake3D();
}

void TForm4::Copy1Click() {
  // The shown picture becomes CurrentImage and the GIF flag is cleared. Without a linked image
  // window only the session changes.
  session_.loaded.currentImage = picture();
  session_.loaded.gif = false;
  if (!imageWindow_) return;
  imageWindow_->showImage1();
  imageWindow_->applyImageZoom();
  imageWindow_->show();
  imageWindow_->raise();
}

void TForm4::Copytoclipboard1Click() {
  // An empty picture leaves the clipboard untouched.
  if (picture().empty()) return;
  QGuiApplication::clipboard()->setImage(toQImage(picture()));
}

void TForm4::N3Dview1Click() {
  bringImage1ToFront();
  // The depth map must be in image0_ before the request goes out, so a shown result is flipped
  // first.
  if (view() == qx::ResultView::Result) Showcomposition1Click();
  Q_EMIT make3DImagesRequested();
}

void TForm4::ShowInteractive3D() {
  // Both flags must be set; otherwise the user is told and no signal is sent.
  if (!session_.stack.resultExists || !session_.stack.depthMapExists) {
    host_.information("Stacked image and/or depth map not defined");
    return;
  }
  Q_EMIT interactive3DRequested();
}

void TForm4::updateMake3D() {
  // Offered when both inputs exist and a 3D views dialog listens.
  N3Dview1->setEnabled(qx::make3DEnabled(session_.stack) && isSignalConnected(QMetaMethod::fromSignal(&TForm4::make3DImagesRequested)));
}

// --- interlaced stereo

int TForm4::screenParity() const {
  const int y = image0_->pictureTopLeftOnScreen().y();
  // Wrapping y into 0..1 also holds for negative screen rows: y = -3 gives -3 % 2 = -1, and (-1 +
  // 2) % 2 = 1.
  return ((y % 2) + 2) % 2;
}

void TForm4::StartStereoView(const qx::Picture& first, const qx::Picture& second) {
  // Any earlier pair is stopped first, so interlacedChanged(false) may come right before true.
  stopStereo();
  stereo_.start(first, second);
  stereoTimer_->start();
  updateStereoMenu();
  Q_EMIT interlacedChanged(true);
}

void TForm4::rebuildStereo() {
  double z = zoom();
  // prepare may change z. When it returns nothing, the window is left as it is.
  const std::optional<qx::StereoSize> size = stereo_.prepare(z);
  if (!size) return;
  if (z != zoom()) {
    setZoom(z);
    N1001->setText(qs(qx::zoomCaption(z)));
    Fittoscreen1->setText(qs(qx::fitItemCaption(z)));
  }
  // Shown 1:1: every picture row lands on one screen row.
  image0_->setPicture(qx::Picture(size->w, size->h));
  image0_->setDisplaySize(QSize(size->w, size->h));
  stereo_.interleave(screenParity(), image0_->picture());
  image0_->pictureEdited();
  // The picture and its generation are remembered so that stereoTick can tell when something else
  // replaces it.
  stereo_.remember(image0_->picture(), image0_->generation());
}

void TForm4::stereoTick() {
  // The stereo state picks the action from the shown picture, its generation and the screen parity
  // now.
  switch (stereo_.tick(picture(), image0_->generation(), screenParity())) {
    case qx::StereoDisplay::TickAction::None: break;
    case qx::StereoDisplay::TickAction::StopTimer: stereoTimer_->stop(); break;
    case qx::StereoDisplay::TickAction::Reinterleave:
      stereo_.interleave(screenParity(), image0_->picture());
      image0_->pictureEdited();
      break;
    case qx::StereoDisplay::TickAction::Stop: stopStereo(); break;
  }
}

void TForm4::stopStereo() {
  // The flag is read before stop() clears it, so interlacedChanged(false) is sent only when a pair
  // was actually loaded.
  const bool wasAvailable = stereo_.available();
  stereoTimer_->stop();
  stereo_.stop();
  updateStereoMenu();
  if (wasAvailable) Q_EMIT interlacedChanged(false);
}

void TForm4::SetInterlaced(bool value) {
  // Nothing happens without a pair, or when the state already matches.
  if (!stereo_.available() || value == stereo_.on()) return;
  if (value) {
    stereo_.setOn(true);
    // With stereo on, grosskleinr goes through rebuildStereo.
    grosskleinr();
  } else {
    stereo_.setOn(false);
    stereo_.dropScaled();
    // Turning off shows the first eye at the normal zoom.
    image0_->setPicture(stereo_.eyeA());
    grosskleinr();
    // The pair stays loaded as long as this picture is shown.
    stereo_.remember(picture(), image0_->generation());
  }
  updateStereoMenu();
  Q_EMIT interlacedChanged(stereo_.on());
}

void TForm4::StereoSwap1Click() {
  stereo_.toggleSwap();
  // Rows are re-interleaved only while interlaced, and the view is told only when interleave
  // reports a change.
  if (stereo_.on() && stereo_.interleave(screenParity(), image0_->picture())) image0_->pictureEdited();
}

void TForm4::updateStereoMenu() {
  StereoOff1->setVisible(stereo_.interlacedItemVisible());
  StereoOff1->setText(stereo_.interlacedItemCaption());
  StereoSwap1->setVisible(stereo_.swapItemVisible());
}

// For example, the letter c gives "form4_c.htm".
QString TForm4::helpTopic() const { return QString("form4_%1.htm").arg(QChar(session_.locale.helpLanguage)); }

// --- mouse

void TForm4::onPress(const ViewMouse& m) {
  // A press taken by the pan drag goes no further; otherwise synopsis realigns the image window
  // and a right press picks.
  if (pan_.press(m, scroll())) return;
  if (session_.view.synopsis && imageWindow_) imageWindow_->applyImageZoom();
  if (m.button == Qt::RightButton) rightClickAt(m.pos);
}

void TForm4::onMove(const ViewMouse& m) {
  const std::optional<qx::ScrollPos> panned = pan_.move(m);
  // Only a move that pans yields a scroll position.
  if (!panned) return;
  setScroll(*panned);
  if (session_.view.synopsis && imageWindow_) imageWindow_->setScroll(scroll());
}

void TForm4::onRelease(const ViewMouse& m) {
  // Only a release that pan_ classifies as a right click does anything.
  if (pan_.release() != PanDrag::Release::RightClick) return;
  rightClickAt(pan_.pressPos());
  if (!imageWindow_) return;
  const qx::MouseTool tool = imageWindow_->mouseTool();
  if (tool == qx::MouseTool::CloneToResult || tool == qx::MouseTool::MergePoint)
    if (qx::MouseToolHandler* h = imageWindow_->toolHandler(tool))
      h->resultRightRelease(pictureX(m.pos.x()), pictureY(m.pos.y()));
}

void TForm4::rightClickAt(QPoint controlPos) {
  const int x = pictureX(controlPos.x()), y = pictureY(controlPos.y());
  // With the clone tool, the right click goes to its handler and no colour is picked.
  if (imageWindow_ && imageWindow_->mouseTool() == qx::MouseTool::CloneToResult) {
    if (qx::MouseToolHandler* h = imageWindow_->toolHandler(qx::MouseTool::CloneToResult)) h->resultRightClick(x, y);
    return;
  }
  const qx::Picture& p = picture();
  // Clicks outside the picture are ignored.
  if (x < 0 || y < 0 || x >= p.width() || y >= p.height()) return;
  const std::uint8_t* px = p.pixel(x, y);
  // The pixel bytes are ordered blue, green, red, so px[2] is red.
  Q_EMIT colourPicked(QColor(px[2], px[1], px[0]));
}

void TForm4::onDoubleClick(bool secondImage) {
  if (qx::doubleClickFlips(secondImage, session_.currentOperation)) Showcomposition1Click();
}

// --- window events

void TForm4::keyPressEvent(QKeyEvent* event) {
  // The copy shortcut copies the shown picture; every other key goes to the base window.
  if (event->matches(QKeySequence::Copy)) {
    Copytoclipboard1Click();
    return;
  }
  PictureWindow::keyPressEvent(event);
}

void TForm4::showEvent(QShowEvent* event) {
  // Refreshed on each show, since a 3D views dialog may have connected since the last check.
  updateMake3D();
  QMainWindow::showEvent(event);
}

}  // namespace qx::ui

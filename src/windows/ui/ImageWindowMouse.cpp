// The image window's mouse: the rectangle tool's rubber band, panning, colour picking, and the
// hand-over to the retouch tools' handlers.
#include "windows/ui/ImageWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>


namespace qx::ui {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Captions the tool does not supply leave the current menu title or window title as they are, and
// choosing the rectangle tool hides the Undo item.
void ImageWindow::setMouseTool(qx::MouseTool tool) {
  tool_ = tool;
  const qx::MouseToolCaptions captions = qx::mouseToolCaptions(tool);
  if (captions.menuTitle) mouseToolMenu->setTitle(captions.menuTitle);
  if (captions.windowCaption) setWindowTitle(captions.windowCaption);
  if (tool == qx::MouseTool::Rectangle) undoAction->setVisible(false);
  refreshToolStatus();
}

void ImageWindow::showBrushWidth(int width) {
  brushWidth_ = width;
  refreshToolStatus();
}

void ImageWindow::refreshToolStatus() { toolStatus_->setText(qs(qx::mouseToolStatus(tool_, brushWidth_))); }

// The tool's enum value is used as the index of its item in the mouse-tool menu; an index beyond
// the menu changes no item.
void ImageWindow::setToolHandler(qx::MouseTool tool, qx::MouseToolHandler* handler) {
  handlers_[tool] = handler;
  const auto code = static_cast<int>(tool);
  const QList<QAction*> items = mouseToolMenu->actions();
  // The rectangle tool works without a handler, so its item stays enabled; every other tool is
  // enabled only while it has one.
  if (code < items.size()) items[code]->setEnabled(tool == qx::MouseTool::Rectangle || handler != nullptr);
}

qx::MouseToolHandler* ImageWindow::toolHandler(qx::MouseTool tool) const {
  auto it = handlers_.find(tool);
  // Tools that were never registered give nullptr, so callers skip them.
  return it == handlers_.end() ? nullptr : it->second;
}

void ImageWindow::eraseBrushOutline() {
  if (qx::MouseToolHandler* h = toolHandler(tool_)) h->eraseOutline();
}

// --- mouse

void ImageWindow::onPress(const ViewMouse& m) {
  // While an animation plays, the window does nothing with the mouse; paste clears this flag.
  if (session_.loaded.gif) return;  // the picture may be an animation
  Q_EMIT slideShowStopRequested();
  // Right presses without Ctrl, Shift+left and the middle button end here, so the right-button
  // branch below is reached only with Ctrl held.
  if (pan_.press(m, pictureView_->scroll())) return;
  if (session_.view.synopsis) applyImageZoom();
  if (m.button == Qt::RightButton) {  // with Ctrl: the right click at once, no panning
    rightClickAt(m.pos);
    return;
  }
  if (m.button != Qt::LeftButton) return;
  // Control coordinates are turned into picture pixels before any tool sees them.
  const int x = pictureX(m.pos.x()), y = pictureY(m.pos.y());
  if (tool_ == qx::MouseTool::Rectangle) {
    // A new press drops the previous selection and its rubber band before starting again at the
    // press point.
    if (selection_.exists()) endRubberBand();
    selection_.start(x, y);
    setWindowTitle(qs(qx::selectionStartCaption(selection_)));
    refreshMenuStates();
  } else if (qx::MouseToolHandler* h = toolHandler(tool_)) {
    h->leftPress(x, y);
  }
}

void ImageWindow::onMove(const ViewMouse& m) {
  if (session_.loaded.gif) return;
  // During a pan, the result window is scrolled along with this one, and no tool sees the move.
  if (const std::optional<qx::ScrollPos> panned = pan_.move(m)) {
    pictureView_->setScroll(*panned);
    syncResultScroll();
    return;
  }
  const int x = pictureX(m.pos.x()), y = pictureY(m.pos.y());
  const qx::Picture& p = picture();
  int r = 0, g = 0, b = 0;
  if (x > 0 && x < p.width() && y > 0 && y < p.height()) {
    // The picture stores each pixel as B, G, R, so the bytes are read in reverse to fill r, g and
    // b.
    const std::uint8_t* px = p.pixel(x, y);
    b = px[0];
    g = px[1];
    r = px[2];
  }
  setWindowTitle(QString("Q U A R N E X  Image window X/Y: %1/%2 R/G/B: %3/%4/%5").arg(x).arg(y).arg(r).arg(g).arg(b));
  // A tool acts on a move when the left button is held or Ctrl is down; otherwise only the title
  // readout changes.
  const bool acting = (m.buttons & Qt::LeftButton) || (m.modifiers & Qt::ControlModifier);
  if (tool_ == qx::MouseTool::Rectangle) {
    if (!acting) return;
    // The crop ratio option constrains the drag; the pen width is read each time so that the band
    // follows the view's current pen.
    selection_.drag(x, y, static_cast<qx::CropRatio>(session_.options.cropRatio));
    rubberPen_ = pictureView_->penWidth();
    showRubberBand();
    setWindowTitle(qs(qx::selectionDragCaption(selection_)));
    refreshMenuStates();
  } else if (qx::MouseToolHandler* h = toolHandler(tool_)) {
    h->move(x, y, acting);
  }
}

void ImageWindow::onRelease(const ViewMouse& m) {
  if (session_.loaded.gif) return;
  switch (pan_.release()) {
    // The click uses the press position, not the release position.
    case PanDrag::Release::RightClick: rightClickAt(pan_.pressPos()); return;  // the cursor stayed within 3 pixels
    case PanDrag::Release::PanEnded: return;
    case PanDrag::Release::None: break;
  }
  // For the rectangle tool, the selection stays as the last drag left it.
  if (tool_ == qx::MouseTool::Rectangle) return;
  if (qx::MouseToolHandler* h = toolHandler(tool_)) h->release(pictureX(m.pos.x()), pictureY(m.pos.y()));
}

void ImageWindow::rightClickAt(QPoint controlPos) {
  const int x = pictureX(controlPos.x()), y = pictureY(controlPos.y());
  // Tools that pick colour on a right click do so instead of passing the click to their handler.
  if (qx::picksColourOnRightClick(tool_)) {
    pickColourAt(x, y);
    return;
  }
  if (qx::MouseToolHandler* h = toolHandler(tool_)) h->rightClick(x, y);
}

void ImageWindow::pickColourAt(int x, int y) {
  const qx::Picture& p = picture();
  // A point outside the picture picks nothing and emits no signal.
  if (x < 0 || y < 0 || x >= p.width() || y >= p.height()) return;
  const std::uint8_t* px = p.pixel(x, y);
  // Bytes B, G, R are reordered for QColor's red, green, blue arguments.
  Q_EMIT colourPicked(QColor(px[2], px[1], px[0]));
}

}  // namespace qx::ui

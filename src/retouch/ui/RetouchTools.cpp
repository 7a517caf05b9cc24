/*
 * Drives the retouch mouse tools on the image and result windows. Each tool's Handler is
 * registered with the image window and forwards every mouse event here, where state_ holds the
 * tool, brush radius, colour and clone points. chosen discards any running edit and prepares the
 * new tool's buffers and dialogs. Presses record undo copies, moves apply strokes to the picture,
 * and finish passes the edit to finishEdit to save, overwrite or discard it. The brush outline is
 * never drawn into pixels; overlays on both views paint it from outline_.
 */
#include "retouch/ui/RetouchTools.h"

#include <QAction>
#include <QPainter>
#include <exception>

#include "retouch/ui/BrushColourDialog.h"
#include "windows/ui/ImageWindow.h"
#include "windows/ui/PictureView.h"
#include "windows/ui/ResultWindow.h"

namespace qx::ui {

using qx::MouseTool;

// One tool's entry in the image window; everything goes to the shared RetouchTools.
class RetouchTools::Handler : public qx::MouseToolHandler {
 public:
  // Holds a reference, so the RetouchTools must outlive every handler; the destructor unregisters
  // them from the image window.
  Handler(RetouchTools& tools, MouseTool tool) : tools_(tools), tool_(tool) {}
  void chosen() override { tools_.chosen(tool_); }
  void leftPress(int x, int y) override { tools_.leftPress(x, y); }
  void move(int x, int y, bool acting) override { tools_.move(x, y, acting); }
  void rightClick(int x, int y) override { tools_.rightClick(x, y); }
  void release(int x, int y) override { tools_.release(x, y); }
  void eraseOutline() override { tools_.eraseOutline(); }
  // A right press and a right release on the result window both go to resultRightClick, told apart
  // by the flag.
  void resultRightClick(int x, int y) override { tools_.resultRightClick(x, y, false); }
  void resultRightRelease(int x, int y) override { tools_.resultRightClick(x, y, true); }

 private:
  RetouchTools& tools_;
  MouseTool tool_;
};

namespace {

// A picture of zero width never counts as the same size, so strokes that need a second buffer skip
// while that buffer is empty.
bool sameSize(const qx::Picture& a, const qx::Picture& b) {
  return a.width() == b.width() && a.height() == b.height() && a.width() > 0;
}

// The outline's ellipse through (x - r - 1, y - r - 1) and (x + r + 1, y + r + 1), drawn in
// not-xor with the canvas pen so it shows on any picture and never touches the picture's bytes.
void drawEllipse(QPainter& painter, double scale, int penWidth, int x, int y, int r) {
  QPen pen(QColor(0x80, 0, 0));
  // The pen scales with the view but never gets thinner than one device pixel.
  pen.setWidthF(std::max(1.0, penWidth * scale));
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  // The box spans 2r + 2 picture pixels. With r = 8, x = 100 and scale 0.5, its left edge lies at
  // 45.5 and its side is 9.
  const double side = (2 * r + 2) * scale;
  painter.drawEllipse(QRectF((x - r - 1) * scale, (y - r - 1) * scale, side, side));
  // Normal compositing is restored so later painting in the same overlay is not xor-ed.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// True when the circle of radius r around (x, y) stays margin pixels inside the picture. For a
// width of 100, r = 8 and margin 2, x may run from 10 to 90. A negative margin lets the circle
// reach past the edge.
bool insideWithMargin(const qx::Picture& p, int x, int y, int r, int margin) {
  return x - r >= margin && x + r <= p.width() - margin && y - r >= margin && y + r <= p.height() - margin;
}

}  // namespace

RetouchTools::RetouchTools(qx::Session& session, qx::Host& host, ImageWindow& imageWindow,
                           ResultWindow& resultWindow, BrushColourDialog& brushDialog)
    : QObject(nullptr),
      session_(session),
      host_(host),
      image_(&imageWindow),
      result_(&resultWindow),
      dialog_(&brushDialog),
      random_(qx::systemRandom()) {
  // Each tool in this list gets its own handler, kept in handlers_ and handed to the image window.
  for (MouseTool t : {MouseTool::Rectangle, MouseTool::Paintbrush, MouseTool::CloneToResult,
                      MouseTool::CloneWithinImage, MouseTool::InsertText, MouseTool::ScaleBar, MouseTool::DrawClipboard,
                      MouseTool::Blur, MouseTool::Sharpen, MouseTool::CleanBackground}) {
    handlers_[t] = std::make_unique<Handler>(*this, t);
    imageWindow.setToolHandler(t, handlers_[t].get());
  }
  // Starts from the dialog's current width and colour, since the dialog only signals later
  // changes.
  state_.brushRadius = brushDialog.brushRadius();
  imageWindow.showBrushWidth(state_.brushRadius);
  const QColor c = brushDialog.selectedColour();
  state_.brushColour = {static_cast<std::uint8_t>(c.blue()), static_cast<std::uint8_t>(c.green()),
                        static_cast<std::uint8_t>(c.red())};

  PictureView* imageView = imageWindow.imageControl();
  // Runs on every repaint of the image view. The generation check drops an outline that was
  // recorded on a picture the view has since replaced.
  imageView->setOverlay([this, imageView](QPainter& painter, double scale) {
    if (!outline_.shown || imageView->generation() != outline_.imageGeneration) return;
    const qx::Picture& p = imageView->picture();
    const int x = outline_.x, y = outline_.y, r = outline_.r;
    if (insideWithMargin(p, x, y, r, 2)) drawEllipse(painter, scale, imageView->penWidth(), x, y, r);
    // Clone within image also circles the source spot, offset by the points' dx and dy, with a
    // margin of -1. While the source is still awaited, it draws a line from the target to the
    // cursor.
    if (state_.tool == MouseTool::CloneWithinImage) {
      const qx::CloneWithinPoints& cw = state_.cloneWithin;
      if (insideWithMargin(p, x - cw.dx(), y - cw.dy(), r, -1))
        drawEllipse(painter, scale, imageView->penWidth(), x - cw.dx(), y - cw.dy(), r);
      if (cw.awaitingSource()) {
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        painter.drawLine(QPointF(cw.targetX() * scale, cw.targetY() * scale), QPointF(x * scale, y * scale));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      }
    }
  });
  PictureView* resultView = resultWindow.imageControl();
  resultView->setOverlay([this, resultView](QPainter& painter, double scale) {
    if (!outline_.shown || resultView->generation() != outline_.resultGeneration) return;
    // Only clone to result, at its offset, and the paintbrush in synopsis view put a circle on the
    // result window.
    const bool shifted = state_.tool == MouseTool::CloneToResult ||
                         (state_.tool == MouseTool::Paintbrush && session_.view.synopsis);
    if (!shifted) return;
    const int dx = state_.tool == MouseTool::CloneToResult ? state_.cloneToResult.dx() : 0;
    const int dy = state_.tool == MouseTool::CloneToResult ? state_.cloneToResult.dy() : 0;
    const qx::Picture& p = resultView->picture();
    if (insideWithMargin(p, outline_.x + dx, outline_.y + dy, outline_.r, 2))
      drawEllipse(painter, scale, resultView->penWidth(), outline_.x + dx, outline_.y + dy, outline_.r);
  });
}

// The overlays capture this, so they are cleared here, and the handlers are unregistered so no
// later event reaches this object.
RetouchTools::~RetouchTools() {
  if (image_) {
    for (auto& [tool, handler] : handlers_) image_->setToolHandler(tool, nullptr);
    image_->imageControl()->setOverlay({});
  }
  if (result_) result_->imageControl()->setOverlay({});
}

// --- the brush and its colour

void RetouchTools::setBrushRadius(int r) {
  if (state_.tool == MouseTool::CleanBackground) return;  // that tool has its own width field
  // The old circle is removed first, so the next outline is drawn with the new radius.
  eraseOutline();
  state_.brushRadius = r;
  image_->showBrushWidth(r);
}

// The width is remembered even while another tool is active, and chosen applies it when clean
// background is picked.
void RetouchTools::setCleanBackgroundRadius(int r) {
  cleanBackgroundRadius_ = r;
  if (state_.tool != MouseTool::CleanBackground) return;
  eraseOutline();
  state_.brushRadius = r;
  image_->showBrushWidth(r);
}

void RetouchTools::setCleanBackground(const qx::CleanBackgroundSettings& settings) {
  state_.cleanBackground = settings;
}

void RetouchTools::setBrushColour(const QColor& colour) {
  state_.brushColour = {static_cast<std::uint8_t>(colour.blue()), static_cast<std::uint8_t>(colour.green()),
                        static_cast<std::uint8_t>(colour.red())};
}

// --- choosing a tool

void RetouchTools::chosen(MouseTool tool) {
  // Rectangle counts as no tool at work; any other tool's edit is ended unsaved and every tool
  // dialog is closed before the new tool starts.
  if (state_.tool != MouseTool::Rectangle) {
    // Another tool was at work: its edit ends unsaved.
    eraseOutline();
    dialog_->hide();
    Q_EMIT cleanBackgroundDialogWanted(false);
    Q_EMIT textDialogWanted(false);
    Q_EMIT scaleBarDialogWanted(false);
    Q_EMIT pasteDialogWanted(false);
    // The result picture is passed only when a result window exists.
    qx::finishEdit(session_, host_, state_, {&image_->picture(), result_ ? &result_->picture() : nullptr},
                   qx::FinishMode::Discard);
  }
  // Choosing Rectangle only hides the brush dialog and returns before any per-tool setup.
  if (tool == MouseTool::Rectangle) {
    dialog_->hide();
    return;
  }
  Q_EMIT toolChosen(tool);
  state_.tool = tool;
  // Clean background uses its own remembered width, and every other tool takes the brush dialog's
  // width.
  state_.brushRadius = tool == MouseTool::CleanBackground ? cleanBackgroundRadius_ : dialog_->brushRadius();
  image_->showBrushWidth(state_.brushRadius);
  qx::Picture& picture = image_->picture();
  dialog_->setNameLabel(QString::fromStdString(session_.loaded.lastLoadedName));
  using Group = BrushColourDialog::Group;
  switch (tool) {
    case MouseTool::Paintbrush:
      dialog_->showGroup(Group::Colour);
      // The paintbrush and blur keep a copy of the picture as it was when the tool was chosen.
      image_->editBuffers().clipImage = picture;
      break;
    case MouseTool::Blur:
      dialog_->showGroup(Group::Blur);
      image_->editBuffers().clipImage = picture;
      break;
    case MouseTool::Sharpen:
      dialog_->showGroup(Group::Sharpen);
      // The sharpened copy is the brush's source.
      session_.stack.resultImage = qx::makeSharpenSource(picture);
      break;
    case MouseTool::CloneToResult:
      // Both clone tools start from fresh points, and the dialog shows them before their page
      // comes to the front; clone within resets with the picture's size.
      state_.cloneToResult.reset();
      dialog_->showCloneToResult(state_.cloneToResult);
      dialog_->showGroup(Group::CloneToResult);
      break;
    case MouseTool::CloneWithinImage:
      state_.cloneWithin.reset(picture.width(), picture.height());
      dialog_->showCloneWithin(state_.cloneWithin);
      dialog_->showGroup(Group::CloneWithin);
      break;
    case MouseTool::InsertText:
    case MouseTool::ScaleBar:
      // Text and bars are drawn over the state the tool was chosen on; "Undo" of their dialogs
      // goes back to it.
      state_.placeX = state_.placeY = -1;
      image_->pushUndo(picture);
      break;
    default: break;
  }
  // Clean background, text and scale bar use their own dialogs rather than the brush dialog.
  if (tool == MouseTool::CleanBackground) {
    Q_EMIT cleanBackgroundDialogWanted(true);
  } else if (tool == MouseTool::InsertText) {
    dialog_->hide();
    Q_EMIT textDialogWanted(true);
  } else if (tool == MouseTool::ScaleBar) {
    dialog_->hide();
    Q_EMIT scaleBarDialogWanted(true);
  } else if (tool == MouseTool::DrawClipboard) {
    state_.placeX = state_.placeY = -1;
    Q_EMIT pasteDialogWanted(true);
    return;  // no undo push, "Undo" as it was
  } else {
    dialog_->show();
    dialog_->raise();
  }
  image_->undoAction->setVisible(true);
}

// --- the mouse

void RetouchTools::leftPress(int x, int y) {
  // Each press first removes the outline. Clone to result then saves the result picture together
  // with the depth map. A clone-within press that pressChoosesSource accepts picks the source and
  // records no undo. Every other press saves the image picture.
  eraseOutline();
  if (state_.tool == MouseTool::CloneToResult) {
    if (result_) image_->pushUndo(result_->picture(), &session_.stack.depthMapImage, true);
  } else if (state_.tool == MouseTool::CloneWithinImage && state_.cloneWithin.pressChoosesSource(x, y)) {
    dialog_->showCloneWithin(state_.cloneWithin);
  } else {
    image_->pushUndo(image_->picture());
  }
  drawOutline(x, y);
}

void RetouchTools::move(int x, int y, bool acting) {
  // The outline follows every move, while the picture changes only when acting is true.
  drawOutline(x, y);
  if (acting) stroke(x, y);
}

// Applies one brush dab at (x, y) with the current radius. Tools that read a second buffer skip
// the dab when its size differs from the picture, and any early return also leaves modified unset.
void RetouchTools::stroke(int x, int y) {
  qx::Picture& picture = image_->picture();
  const qx::Picture& backup = image_->editBuffers().backupImage;
  const int r = state_.brushRadius;
  switch (state_.tool) {
    case MouseTool::Paintbrush: qx::paintStroke(picture, x, y, r, state_.brushColour); break;
    case MouseTool::Blur: qx::blurStroke(picture, x, y, r, random_); break;
    case MouseTool::Sharpen:
      if (!sameSize(picture, session_.stack.resultImage)) return;
      qx::sharpenStroke(picture, session_.stack.resultImage, x, y, r);
      break;
    case MouseTool::CleanBackground:
      if (!sameSize(picture, backup)) return;
      qx::cleanBackgroundStroke(picture, backup, x, y, r, state_.cleanBackground);
      break;
    case MouseTool::CloneWithinImage:
      if (!sameSize(picture, backup)) return;
      qx::cloneWithinStroke(picture, backup, x, y, r, state_.cloneWithin.dx(), state_.cloneWithin.dy());
      break;
    case MouseTool::CloneToResult: {
      if (!result_) return;
      qx::Picture& target = result_->picture();
      qx::Picture& depth = session_.stack.depthMapImage;
      const qx::ImageList& list = session_.list;
      // k counts the marked images up to the selected one, or is 0 when none is selected, and
      // layerDepthColour turns it into the colour passed to the stroke. The depth map is passed
      // only when it matches the result's size.
      const int k = list.selected() >= 0 ? list.markedUpTo(list.selected()) : 0;
      qx::cloneToResultStroke(picture, target, sameSize(depth, target) ? &depth : nullptr,
                              qx::layerDepthColour(session_.stack.stackImageCount, k, list.markedCount()), x, y, r,
                              state_.cloneToResult.dx(), state_.cloneToResult.dy());
      result_->pictureEdited();
      break;
    }
    default: return;
  }
  // Clone to result already refreshed the result window above.
  if (state_.tool != MouseTool::CloneToResult) image_->pictureEdited();
  state_.modified = true;
  Q_EMIT pictureModified();
}

void RetouchTools::rightClick(int x, int y) {
  const qx::Picture& picture = image_->picture();
  switch (state_.tool) {
    case MouseTool::CleanBackground:
      // Clicks outside the picture are ignored.
      if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) return;
      state_.cleanBackground.selected = qx::pixelColour(picture, x, y);
      Q_EMIT cleanBackgroundColourPicked(
          QColor(state_.cleanBackground.selected.r, state_.cleanBackground.selected.g, state_.cleanBackground.selected.b));
      break;
    case MouseTool::CloneWithinImage:
      eraseOutline();
      // The picture is saved before a new target is picked, so that choice can be undone.
      image_->pushUndo(picture);
      state_.cloneWithin.chooseTarget(x, y);
      dialog_->showCloneWithin(state_.cloneWithin);
      break;
    case MouseTool::InsertText:
    case MouseTool::ScaleBar:
    case MouseTool::DrawClipboard: release(x, y); break;  // any button places them
    case MouseTool::CloneToResult: {
      const qx::CloneToResultPoints& p = state_.cloneToResult;
      // Once per choice of the tool: while one of the four labels still reads "0".
      if (p.sourceXLabel() != "0" && p.sourceYLabel() != "0" && p.targetXLabel() != "0" && p.targetYLabel() != "0")
        return;
      eraseOutline();
      state_.cloneToResult.chooseSource(x, y);
      dialog_->showCloneToResult(state_.cloneToResult);
      break;
    }
    default: break;
  }
}

// A right press on the result saves the result picture into backupImage. Press and release both
// set the target, so the release point is the one kept.
void RetouchTools::resultRightClick(int x, int y, bool release) {
  if (state_.tool != MouseTool::CloneToResult || !result_) return;
  if (!release) {
    eraseOutline();
    image_->editBuffers().backupImage = result_->picture();
  }
  state_.cloneToResult.chooseTarget(x, y);
  dialog_->showCloneToResult(state_.cloneToResult);
}

// --- the outline

void RetouchTools::drawOutline(int x, int y) {
  // The generations tie the outline to the pictures shown now, so the overlays drop it once either
  // view changes its picture.
  outline_.shown = true;
  outline_.x = x;
  outline_.y = y;
  outline_.r = state_.brushRadius;
  outline_.imageGeneration = image_->imageControl()->generation();
  if (result_) outline_.resultGeneration = result_->imageControl()->generation();
  repaintOutlines();
}

void RetouchTools::eraseOutline() {
  // Nothing is repainted when no outline is shown.
  if (!outline_.shown) return;
  outline_.shown = false;
  repaintOutlines();
}

void RetouchTools::repaintOutlines() {
  // Only schedules repaints; the overlays paint or leave out the circle on the next paint.
  if (image_) image_->imageControl()->viewport()->update();
  if (result_) result_->imageControl()->viewport()->update();
}

// --- finishing an edit

void RetouchTools::save() {
  // Saving with a new name is skipped when nothing was changed, while overwrite and back always go
  // through finish.
  if (state_.modified) finish(qx::FinishMode::SaveWithNewName);
}

void RetouchTools::overwrite() { finish(qx::FinishMode::Overwrite); }

void RetouchTools::back() { finish(qx::FinishMode::Discard); }

void RetouchTools::finish(qx::FinishMode mode) {
  eraseOutline();
  Q_EMIT cleanBackgroundDialogWanted(false);
  Q_EMIT scaleBarDialogWanted(false);
  // After a save or overwrite with changes, the brush dialog stays open, and its name label is
  // updated below.
  if (mode == qx::FinishMode::Discard || !state_.modified) dialog_->hide();
  qx::FinishOutcome out;
  // If finishEdit throws, the error is shown and nothing further runs, so captions, the name and
  // the tool stay as they were.
  try {
    out = qx::finishEdit(session_, host_, state_, {&image_->picture(), result_ ? &result_->picture() : nullptr}, mode);
  } catch (const std::exception& e) {
    host_.errorBox(e.what());
    return;
  }
  if (out.cancelled) return;
  // The label takes the session's last loaded name rather than savedName itself.
  if (!out.savedName.empty()) {
    const QString name = QString::fromStdString(session_.loaded.lastLoadedName);
    dialog_->setNameLabel(name);
    Q_EMIT editSaved(name);
  }
  if (!out.imageCaption.empty()) image_->setWindowTitle(QString::fromStdString(out.imageCaption));
  if (!out.resultCaption.empty() && result_) result_->setWindowTitle(QString::fromStdString(out.resultCaption));
  // finishEdit's outcome decides whether to return to the rectangle tool and whether to ask for
  // the operation panel.
  if (out.rectangleChosen) image_->setMouseTool(MouseTool::Rectangle);
  if (out.reopenOperationPanel) Q_EMIT operationPanelWanted();
}

}  // namespace qx::ui

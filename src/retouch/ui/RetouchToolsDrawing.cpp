// The text and scale-bar tools of RetouchTools: placing by a click, "Save" for the shown picture
// or every marked image, "Undo" back to the state the tool was chosen on.
#include <QClipboard>
#include <QGuiApplication>
#include <exception>

#include "retouch/SaveDrawing.h"
#include "retouch/ui/RetouchTools.h"
#include "windows/ui/ImageWindow.h"
#include "windows/ui/QtPicture.h"

namespace qx::ui {

using qx::MouseTool;

namespace {
// The clipboard's picture, empty when it holds none.
qx::Picture clipboardPicture() {
  // When the clipboard has no picture, this returns a default Picture, which callers detect with
  // empty().
  return clipboardHasPicture() ? fromQImage(QGuiApplication::clipboard()->image()) : qx::Picture();
}
// The bar, and its label above it (below when there is no room above), in the bar's colour.
void drawBar(qx::Picture& p, int x, int y, const ScaleBarSettings& bar, bool inclusive) {
  qx::drawScaleBar(p, x, y, bar.size, bar.colour, inclusive);
  if (bar.label.empty()) return;
  qx::TextFont font;
  font.colour = bar.colour;
  const qx::TextExtent extent = qx::measureText(bar.label, font);
  // The label sits 2 pixels above the bar. For example, with y = 5 and a 12-pixel text height,
  // above is -9, so the label moves below the bar. With a height of 10 and inclusive set,
  // barHeight is 11 and the label goes at y + 13 = 18.
  const int above = y - extent.height - 2;
  // Counts the extra pixel row of an inclusive bar so that a label placed below it does not
  // overlap the bar.
  const int barHeight = bar.size.height + (inclusive ? 1 : 0);
  qx::drawText(p, x, above >= 0 ? above : y + barHeight + 2, bar.label, font, qx::TextDirection::Horizontal);
}
}  // namespace

void RetouchTools::release(int x, int y) {
  // Pasting is not bounds-checked the way text and bars are. The spot is recorded so that
  // savePaste can draw on marked images at the same place.
  if (state_.tool == MouseTool::DrawClipboard) {
    const qx::Picture clip = clipboardPicture();
    if (clip.empty()) {
      host_.information("The clipboard holds no picture to draw.");
      return;
    }
    state_.placeX = x;
    state_.placeY = y;
    qx::drawPicture(image_->picture(), clip, x, y);
    image_->pictureEdited();
    state_.modified = true;
    Q_EMIT pictureModified();
    return;
  }
  // Release does nothing for tools other than these three.
  if (state_.tool != MouseTool::InsertText && state_.tool != MouseTool::ScaleBar) return;
  qx::Picture& picture = image_->picture();
  // A click outside the picture is ignored and keeps the earlier placement, so Save uses the last
  // click that landed inside.
  if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) return;
  state_.placeX = x;
  state_.placeY = y;
  // placeX and placeY are already set at this point even if drawing throws. In that case modified
  // is left alone and pictureModified is not emitted.
  try {
    if (state_.tool == MouseTool::InsertText)
      qx::drawText(picture, x, y, text_.text, text_.font, text_.direction);
    else
      drawBar(picture, x, y, bar_, true);  // a clicked bar is one pixel larger each way
  } catch (const std::exception& e) {
    host_.errorBox(e.what());
    return;
  }
  image_->pictureEdited();
  state_.modified = true;
  Q_EMIT pictureModified();
}

void RetouchTools::saveDrawing() {
  const bool text = state_.tool == MouseTool::InsertText;
  if (!text && state_.tool != MouseTool::ScaleBar) return;
  // For text nothing happens at all, and the text dialog stays open.
  if (state_.placeX < 0) {  // nothing placed: nothing to save; the scale-bar dialog still closes
    if (!text) scaleBarBack();
    return;
  }
  // The lambda captures these local copies of the position and settings by reference. It draws
  // from them, not from the members.
  const int x = state_.placeX, y = state_.placeY;
  const TextSettings textSettings = text_;
  const ScaleBarSettings bar = bar_;
  try {
    qx::DrawingOutcome out;
    // Each tool uses its own dialog's "all marked" choice. The marked path draws the bar with
    // inclusive false, so it comes out one pixel smaller each way than a clicked bar.
    if (text ? textSettings.allMarked : bar.allMarked) {
      out = qx::drawOnAllMarked(session_, host_, text ? qx::DrawingTool::Text : qx::DrawingTool::ScaleBar,
                                [&](qx::Picture& p) {
                                  if (text)
                                    qx::drawText(p, x, y, textSettings.text, textSettings.font, textSettings.direction);
                                  else
                                    drawBar(p, x, y, bar, false);
                                });
    } else {
      // On the single-picture path the shown picture already carries the click's drawing, so it is
      // saved as it is, without being drawn again.
      out = qx::saveDrawnPicture(session_, host_, image_->picture(),
                                 text ? qx::DrawingTool::Text : qx::DrawingTool::ScaleBar);
    }
    // The caption changes only when the outcome supplies one.
    if (!out.imageCaption.empty()) image_->setWindowTitle(QString::fromStdString(out.imageCaption));
  } catch (const std::exception& e) {
    host_.errorBox(e.what());
    return;
  }
  state_.modified = false;
  // Only text hides its dialog here; a scale bar is finished without emitting
  // scaleBarDialogWanted.
  if (text) Q_EMIT textDialogWanted(false);
  finish(qx::FinishMode::Discard);
}

void RetouchTools::undoDrawing() {
  // A backup of width 0 means there is nothing to undo. Otherwise the backup replaces both the
  // shown picture and the session's current image.
  const qx::Picture& backup = image_->editBuffers().backupImage;
  if (backup.width() == 0) return;
  image_->picture() = backup;
  session_.loaded.currentImage = backup;
  image_->pictureEdited();
}

void RetouchTools::savePaste() {
  // The clipboard is read again here rather than kept from the click. An empty clipboard returns
  // without a message, unlike in release.
  if (state_.tool != MouseTool::DrawClipboard) return;
  const qx::Picture clip = clipboardPicture();
  if (clip.empty()) return;
  const int x = state_.placeX, y = state_.placeY;
  try {
    qx::DrawingOutcome out;
    if (pasteAllMarked_)
      out = qx::drawOnAllMarked(session_, host_, qx::DrawingTool::Clipboard,
                                [&](qx::Picture& p) { qx::drawPicture(p, clip, x, y); });
    else
      out = qx::saveDrawnPicture(session_, host_, image_->picture(), qx::DrawingTool::Clipboard);
    if (!out.imageCaption.empty()) image_->setWindowTitle(QString::fromStdString(out.imageCaption));
  } catch (const std::exception& e) {
    host_.errorBox(e.what());
    return;
  }
  state_.modified = false;
  // pasteBack hides the paste dialog and finishes by discarding, after modified has been cleared.
  pasteBack();
}

void RetouchTools::undoPaste() {
  // Undo for pasting restores from the session's current image, not from the edit buffers' backup.
  // An empty image makes it a no-op.
  if (session_.loaded.currentImage.empty()) return;
  image_->picture() = session_.loaded.currentImage;
  image_->pictureEdited();
}

void RetouchTools::pasteBack() {
  Q_EMIT pasteDialogWanted(false);
  finish(qx::FinishMode::Discard);
}

// Unlike the other ways out, text Back finishes with a new name.
void RetouchTools::textBack() {
  Q_EMIT textDialogWanted(false);
  finish(qx::FinishMode::SaveWithNewName);
}

// The text dialog's close box discards the edit without hiding anything itself.
void RetouchTools::textClosed() { finish(qx::FinishMode::Discard); }

void RetouchTools::scaleBarBack() {
  // Both the scale-bar Back button and the dialog's close box end here and discard the edit.
  Q_EMIT scaleBarDialogWanted(false);
  finish(qx::FinishMode::Discard);
}

}  // namespace qx::ui

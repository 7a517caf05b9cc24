// The image window's rubber-band selection, clipboard, paste and crop commands.
#include "windows/ui/ImageWindow.h"

#include <QClipboard>
#include <QGuiApplication>

#include "windows/CropCommands.h"
#include "windows/ui/QtPicture.h"
#include "windows/ui/ResultWindow.h"

namespace qx::ui {

void ImageWindow::setSelection(const qx::Selection& s) {
  selection_ = s;
  showRubberBand();
  refreshMenuStates();
}

// Keeps the view's band in step with selection_, either drawing it or removing it.
void ImageWindow::showRubberBand() {
  if (selection_.exists())
    pictureView_->setRubberBand(selection_, rubberPen_);
  else
    pictureView_->clearRubberBand();
}

// Clears both the drawn band and the selection, unlike copySelection and cropSelection, which
// collapse it.
void ImageWindow::endRubberBand() {
  pictureView_->clearRubberBand();
  selection_.clear();
}

void ImageWindow::copySelection(bool toClipImage) {
  if (!selection_.exists()) return;
  // The band is removed before copying; if the copy comes back empty, neither the clip buffer nor
  // the clipboard is touched.
  pictureView_->clearRubberBand();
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

void ImageWindow::copySelectionToClipboard() {
  if (selection_.exists()) {
    copySelection(false);
    return;
  }
  // Without a selection the whole picture goes to the clipboard; an empty picture leaves the
  // clipboard as it was.
  endRubberBand();
  if (!picture().empty()) {
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setImage(toQImage(picture()));
  }
}

void ImageWindow::paste() {
  // Paste is refused while a long job runs, and a clipboard image that converts to an empty
  // picture changes nothing.
  if (jobRunning_ || !clipboardHasPicture()) return;
  qx::Picture pasted = fromQImage(QGuiApplication::clipboard()->image());
  if (pasted.empty()) return;
  endRubberBand();
  if (!picture().empty()) pushUndo(picture());  // Undo brings the picture before the paste back
  session_.loaded.gif = false;  // a pasted picture is no animation: the mouse works again
  session_.loaded.currentImage = pasted;
  session_.loaded.width = static_cast<std::uint16_t>(pasted.width());
  session_.loaded.height = static_cast<std::uint16_t>(pasted.height());
  // Any playing animation is stopped so that the view shows the pasted picture.
  pictureView_->stopMovie();
  pictureView_->setPicture(std::move(pasted));
  shownFiles_.clear();  // no list file
  applyZoom(zoom());
  Q_EMIT saveResultAvailable();
  setWindowTitle(QString("W/H: %1/%2").arg(picture().width()).arg(picture().height()));
  refreshMenuStates();
}

void ImageWindow::cropSelection() {
  if (jobRunning_ || !selection_.exists()) return;
  pictureView_->clearRubberBand();
  // When the crop is refused, the band is drawn again and the picture, undo and selection stay as
  // they were.
  if (!qx::cropSelection(session_, host_, picture(), selection_, buffers_.clipImage)) {
    showRubberBand();
    return;
  }
  pushUndo(picture());  // Undo brings the uncropped picture back
  selection_.collapse();
  showCurrentImage();
  // After the crop, the window lists the file that was loaded last as its only shown file.
  shownFiles_ = {QString::fromStdString(session_.loaded.lastLoadedName)};  // the new clip file
  applyZoom(zoom());
  host_.listChanged();
  Q_EMIT listChanged();
  refreshMenuStates();
}

void ImageWindow::cropAllMarked() {
  if (jobRunning_) return;
  int select = -1;
  // The callback redraws the current image each time the crop routine calls it; select remains -1
  // unless it returns an entry to select.
  runLongCommand([&] {
    select = qx::cropAllMarked(session_, host_, selection_, buffers_.clipImage, [this] {
      showCurrentImage();
      applyZoom(zoom());
    });
  });
  showRubberBand();
  refreshMenuStates();
  // List signals go out only when the crop returned an entry to select.
  if (select >= 0) {
    host_.listChanged();
    Q_EMIT listChanged();
    Q_EMIT listEntrySelected(select);
  }
}

void ImageWindow::copyToResultWindow() {
  if (jobRunning_ || !result_) return;
  qx::useAsStackingResult(session_.stack, picture());
  result_->showPicture(picture());
  result_->setShownFiles(shownFiles_);
  // The result window takes over the image window's zoom.
  session_.view.resultZoom = session_.view.imageZoom;
  result_->applyZoom();
  result_->show();
  result_->raise();
  Q_EMIT printResultAvailable();
  // A result window that was showing its depth map is switched to its other view, so the copied
  // picture is visible.
  if (result_->view() == qx::ResultView::DepthMap) result_->flipView();
  result_->updateMake3D();
}

}  // namespace qx::ui

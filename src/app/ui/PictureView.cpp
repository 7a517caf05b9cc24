/*
 * Converts a Picture to a QImage and shows it in a centred label inside a scroll area, reducing it
 * to the viewport when fitToWindow is set. setImage keeps the full-size image and updateScaled
 * rebuilds the shown pixmap from it on each change and, when fitting, on each resize.
 */
#include "app/ui/PictureView.h"

#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <cstring>

namespace qxui {

QImage toQImage(const qx::Picture& picture) {
  if (picture.empty()) return {};
  QImage image(picture.width(), picture.height(), QImage::Format_BGR888);
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width()) * 3;
  // QImage scanlines are padded to 4-byte boundaries, so the rows of width * 3 bytes are copied
  // one by one rather than as one block.
  for (int y = 0; y < picture.height(); ++y) std::memcpy(image.scanLine(y), picture.row(y), rowBytes);
  return image;
}

PictureView::PictureView(QWidget* parent) : QScrollArea(parent) {
  label_ = new QLabel;
  label_->setAlignment(Qt::AlignCenter);
  setWidget(label_);
  setWidgetResizable(false);
  setAlignment(Qt::AlignCenter);
  setBackgroundRole(QPalette::Dark);
}

void PictureView::setPicture(const qx::Picture& picture) { setImage(toQImage(picture)); }

void PictureView::setImage(const QImage& image) {
  image_ = image;
  updateScaled();
}

void PictureView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  if (fitToWindow) updateScaled();
}

void PictureView::updateScaled() {
  if (image_.isNull()) {
    label_->clear();
    // An empty image clears the label and sizes it to the viewport so no old picture stays in
    // view.
    label_->resize(viewport()->size());
    return;
  }
  QPixmap pm = QPixmap::fromImage(image_);
  const QSize room = viewport()->size();
  // Pictures are only reduced, never enlarged: 4000x3000 in an 800x700 viewport becomes 800x600,
  // while 400x300 stays as it is.
  if (fitToWindow && (pm.width() > room.width() || pm.height() > room.height()))
    pm = pm.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  label_->setPixmap(pm);
  label_->resize(pm.size());
}

}  // namespace qxui

/*
 * Copies an engine picture into a QImage and shows it as a pixmap in a label that the scroll area
 * does not resize; fitted mode shrinks a picture larger than the viewport, again on each resize,
 * and otherwise it shows at full size and scrolls.
 */
#include "app/ui/SimplePictureView.h"

#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <cstring>

namespace qx::ui {

QImage pictureCopyAsQImage(const qx::Picture& picture) {
  if (picture.empty()) return {};
  QImage image(picture.width(), picture.height(), QImage::Format_BGR888);
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width()) * 3;
  // Rows are copied one by one because a QImage row is padded to four bytes: width 5 holds 15
  // bytes in a 16-byte line.
  for (int y = 0; y < picture.height(); ++y) std::memcpy(image.scanLine(y), picture.row(y), rowBytes);
  return image;
}

SimplePictureView::SimplePictureView(QWidget* parent) : QScrollArea(parent) {
  label_ = new QLabel;
  label_->setAlignment(Qt::AlignCenter);
  setWidget(label_);
  setWidgetResizable(false);
  setAlignment(Qt::AlignCenter);
  setBackgroundRole(QPalette::Dark);
}

void SimplePictureView::setPicture(const qx::Picture& picture) { setImage(pictureCopyAsQImage(picture)); }

void SimplePictureView::setImage(const QImage& image) {
  image_ = image;
  updateScaled();
}

void SimplePictureView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  if (fitToWindow) updateScaled();
}

void SimplePictureView::updateScaled() {
  if (image_.isNull()) {
    label_->clear();
    label_->resize(viewport()->size());
    return;
  }
  QPixmap pm = QPixmap::fromImage(image_);
  const QSize room = viewport()->size();
  // Only shrinking: 4000 by 3000 in an 800 by 600 viewport becomes 800 by 600, while 400 by 300
  // stays as is.
  if (fitToWindow && (pm.width() > room.width() || pm.height() > room.height()))
    pm = pm.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  label_->setPixmap(pm);
  label_->resize(pm.size());
}

}  // namespace qx::ui

// Moving pictures between the engine's Picture and Qt's QImage.
#include "windows/ui/QtPicture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>

namespace qx::ui {

QImage wrapPicture(const qx::Picture& picture) {
  if (picture.empty()) return {};
  return QImage(picture.data(), picture.width(), picture.height(), static_cast<qsizetype>(picture.stride()),
                QImage::Format_BGR888);
}

QImage toQImage(const qx::Picture& picture) { return wrapPicture(picture).copy(); }

qx::Picture fromQImage(const QImage& image) {
  if (image.isNull()) return {};
  QImage opaque = image;
  // Premultiplying and dropping alpha lays a transparent picture onto black.
  if (opaque.hasAlphaChannel())
    opaque = opaque.convertToFormat(QImage::Format_ARGB32_Premultiplied).convertToFormat(QImage::Format_RGB32);
  const QImage bgr = opaque.convertToFormat(QImage::Format_BGR888);
  qx::Picture out(bgr.width(), bgr.height());
  const std::size_t bytes = static_cast<std::size_t>(bgr.width()) * 3;
  for (int y = 0; y < bgr.height(); ++y) std::memcpy(out.row(y), bgr.constScanLine(y), bytes);
  return out;
}

bool clipboardHasPicture() {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  return mime && mime->hasImage();
}

}  // namespace qx::ui

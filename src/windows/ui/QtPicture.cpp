// Moving pictures between the engine's Picture and Qt's QImage.
#include "windows/ui/QtPicture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>

#include <cstring>

namespace qx::ui {

QImage wrapPicture(const qx::Picture& picture) {
  if (picture.empty()) return {};
  // No copy is made: the image reads the picture's own bytes, with its stride.
  return QImage(picture.data(), picture.width(), picture.height(), static_cast<qsizetype>(picture.stride()),
                QImage::Format_BGR888);
}

// copy() gives the image its own bytes, so it outlives the picture.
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
  // Rows are copied one by one because the QImage's line padding can differ from the picture's
  // stride; each row is 3 bytes per pixel.
  for (int y = 0; y < bgr.height(); ++y) std::memcpy(out.row(y), bgr.constScanLine(y), bytes);
  return out;
}

void writeLabel(qx::Picture& picture, const QString& text, QPoint at) {
  QFont font("Arial");
  font.setPixelSize(19);
  const QFontMetrics metrics(font);
  // The box is clipped to the picture; a label partly off the picture keeps only its visible part,
  // and one wholly outside it draws nothing.
  const QRect box = QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height()))
                        .intersected(QRect(0, 0, picture.width(), picture.height()));
  if (box.isEmpty()) return;
  // Only the box is painted, on a copy of its own, and written back.
  QImage part(box.size(), QImage::Format_RGB32);
  {
    QPainter painter(&part);
    painter.fillRect(part.rect(), QColor(192, 192, 192));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Text is positioned relative to the clipped box, so with at.x = -5 the first 5 pixels of the
    // text fall outside and are cut; the ascent puts the top of the text at `at`.
    painter.drawText(QPoint(at.x() - box.x(), at.y() - box.y() + metrics.ascent()), text);
  }
  const QImage bgr = part.convertToFormat(QImage::Format_BGR888);
  // Each converted row goes back into the picture at byte offset 3 × box.x().
  for (int y = 0; y < box.height(); ++y)
    std::memcpy(picture.row(box.y() + y) + 3 * static_cast<std::size_t>(box.x()), bgr.constScanLine(y),
                3 * static_cast<std::size_t>(box.width()));
}

bool clipboardHasPicture() {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  // A clipboard that reports no MIME data counts as having no picture.
  return mime && mime->hasImage();
}

}  // namespace qx::ui

// The built-in logo is drawn rather than stored: a stack of focus planes in slate blue with one
// sharp plane in lime, and the product name beneath.
#include "gui/Logo.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qx::ui {

QPixmap builtInLogo(int side) {
  QPixmap pm(side, side);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = side / 100.0;

  // Five slanted planes, back to front; the middle one is in focus.
  for (int i = 0; i < 5; ++i) {
    const double y = 14 + i * 11;
    QPainterPath plane;
    plane.moveTo(22 * s, (y + 8) * s);
    plane.lineTo(52 * s, y * s);
    plane.lineTo(82 * s, (y + 8) * s);
    plane.lineTo(52 * s, (y + 16) * s);
    plane.closeSubpath();
    const bool sharp = i == 2;
    QColor fill = sharp ? QColor(120, 230, 90, 235) : QColor(110, 140, 175, 120 + i * 20);
    QColor edge = sharp ? QColor(200, 255, 170) : QColor(170, 190, 215, 160);
    p.setBrush(fill);
    p.setPen(QPen(edge, (sharp ? 1.2 : 0.6) * s));
    p.drawPath(plane);
  }

  QFont f("DejaVu Sans");
  f.setPixelSize(static_cast<int>(13 * s));
  f.setBold(true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5 * s);
  p.setFont(f);
  p.setPen(QColor(220, 228, 238));
  p.drawText(QRectF(0, 74 * s, 100 * s, 16 * s), Qt::AlignCenter, "QUARNEX");
  f.setPixelSize(static_cast<int>(4.2 * s));
  f.setBold(false);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6 * s);
  p.setFont(f);
  p.setPen(QColor(160, 175, 195));
  p.drawText(QRectF(0, 89 * s, 100 * s, 7 * s), Qt::AlignCenter, "focus stacking");
  return pm;
}

QPixmap loadLogo(const QString& folder) {
  const QString path = QDir(folder).filePath(kLogoFileName);
  if (QFileInfo::exists(path)) {
    QImageReader reader(path);
    const QImage image = reader.read();
    if (!image.isNull() && image.width() > 0) return QPixmap::fromImage(image);
  }
  return builtInLogo();
}

}  // namespace qx::ui

/*
 * Shows a colour by setting the Window role of a fixed-size label's palette, and calls an optional
 * callback on left clicks.
 */
#include "app/ui/ColourPanel.h"

#include <QMouseEvent>
#include <QPalette>

namespace qx::ui {

ColourPanel::ColourPanel(const char* name, QColor colour, std::function<void()> clicked, QWidget* parent, QSize size)
    : QLabel(parent), clicked_(std::move(clicked)) {
  setObjectName(name);
  setFixedSize(size);
  // Without auto-fill the label would not paint the palette's Window colour.
  setAutoFillBackground(true);
  showColour(colour);
}

void ColourPanel::showColour(QColor colour) {
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
}

void ColourPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && clicked_) clicked_();
}

}  // namespace qx::ui

// A small coloured panel of the dialogs: it shows a colour and reports left clicks (the colour
// squares that set a colour, and the panels that show the chosen one).
#pragma once
#include <QColor>
#include <QLabel>
#include <QSize>
#include <functional>

namespace qx::ui {

class ColourPanel : public QLabel {
 public:
  // `clicked` may be empty (a panel that only shows its colour).
  ColourPanel(const char* name, QColor colour, std::function<void()> clicked, QWidget* parent,
              QSize size = QSize(22, 22));
  void showColour(QColor colour);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::function<void()> clicked_;
};

}  // namespace qx::ui

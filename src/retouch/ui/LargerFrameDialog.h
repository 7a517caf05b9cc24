// "Draw image(s) into a larger frame": the new width and height (preset 100 pixels larger than
// the shown picture), the frame colour, and "Go", which puts every marked image into such a frame.
#pragma once
#include <QColor>
#include <QDialog>

#include "retouch/BrushGeometry.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qx::ui {

class ColourPanel;

class LargerFrameDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LargerFrameDialog(QWidget* parent = nullptr);

  // Shows the current size and the number of marked images, presets the new size.
  void prepare(int width, int height, int markedCount);
  // Nothing when a field is no whole number.
  bool newSize(int* width, int* height) const;
  qx::Bgr frameColour() const { return colour_; }
  void setFrameColour(const QColor& colour);

 Q_SIGNALS:
  void goRequested();
  // A colour was chosen (the 3D dialog's panels follow it).
  void colourChosen(const QColor& colour);

 private:
  QLineEdit* width_;
  QLineEdit* height_;
  ColourPanel* colourPanel_;
  QLabel* currentX_;
  QLabel* currentY_;
  QLabel* marked_;
  qx::Bgr colour_;

 public:
  QPushButton* goButton = nullptr;
};

}  // namespace qx::ui

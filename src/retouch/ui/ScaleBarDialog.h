// The "Scale bar" dialog: the bar's width and height in pixels, its colour, whether it goes on
// every marked image, and the Save, Undo and Back buttons of the scale-bar tool.
#pragma once
#include <QColor>
#include <QDialog>

#include <string>

#include "retouch/Drawing.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qx::ui {

class ColourPanel;

struct ScaleBarSettings {
  qx::ScaleBarSize size;
  qx::Bgr colour;  // black
  bool allMarked = false;
  std::string label;  // written above the bar when a calibrated bar has a unit ("50 µm")
};

class ScaleBarDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ScaleBarDialog(QWidget* parent = nullptr);
  // A size field that is no whole number keeps its last value.
  ScaleBarSettings settings() const { return settings_; }
  void setColour(const QColor& colour);

 Q_SIGNALS:
  void settingsChanged();
  void saveRequested();
  void undoRequested();
  void backRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void readFields();
  // "Set width": the width of `length` units at `pixels per unit`, and the label with the unit.
  void calibrate();

  QLineEdit* width_;
  QLineEdit* height_;
  ColourPanel* colourPanel_;
  QCheckBox* allMarked_;
  QLineEdit* length_;
  QLineEdit* perUnit_;
  QLineEdit* unit_;
  QLabel* calibration_;
  ScaleBarSettings settings_;

 public:
  QPushButton* saveButton = nullptr;
  QPushButton* undoButton = nullptr;
  QPushButton* backButton = nullptr;
  QPushButton* anotherColourButton = nullptr;
  QPushButton* calibrateButton = nullptr;
};

}  // namespace qx::ui

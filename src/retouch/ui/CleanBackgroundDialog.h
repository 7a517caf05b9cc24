// The "Clean background" dialog: the colour picked with a right click, the background colour that
// replaces it, the brightness and colour ranges, its own brush width, and the buttons that save
// or discard the edit.
#pragma once
#include <QColor>
#include <QDialog>

#include "retouch/Brushes.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qx::ui {

class ColourPanel;

class CleanBackgroundDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CleanBackgroundDialog(QWidget* parent = nullptr);

  // The values the brush uses now; a range field that is no whole number keeps its last value.
  const qx::CleanBackgroundSettings& settings() const { return settings_; }
  int brushRadius() const { return radius_; }

  void setNameLabel(const QString& name);

 public Q_SLOTS:
  // A right click with the tool picked this colour.
  void setSelectedColour(const QColor& colour);

 Q_SIGNALS:
  void settingsChanged(const qx::CleanBackgroundSettings& settings);
  void brushRadiusChanged(int r);
  // A click on either colour panel: the selected colour became the background colour, and the
  // brush dialog's colour takes it too.
  void colourTakenOver(const QColor& colour);
  void saveRequested();
  void overwriteRequested();
  void backRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void recompute();
  void takeOverSelected();

  ColourPanel* selectedPanel_;
  ColourPanel* backgroundPanel_;
  QLineEdit* brightnessRange_;
  QLineEdit* colourRange_;
  QLineEdit* brushField_;
  QLabel* nameLabel_;
  QLabel* brightnessLabel_;
  qx::CleanBackgroundSettings settings_;
  int radius_ = 8;

 public:
  QPushButton* saveButton = nullptr;
  QPushButton* overwriteButton = nullptr;
  QPushButton* backButton = nullptr;
};

}  // namespace qx::ui

Q_DECLARE_METATYPE(qx::CleanBackgroundSettings)

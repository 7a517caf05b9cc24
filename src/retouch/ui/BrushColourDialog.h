// The "Define colour & brush" dialog: the brush colour (R, G, B fields, colour squares and the
// selected-colour panel other windows read), the brush width with its doubling and halving
// arrows, the points of the two clone tools, and the buttons that save or discard an edit.
#pragma once
#include <QColor>
#include <QDialog>

#include "retouch/BrushColour.h"
#include "retouch/ClonePoints.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QGroupBox;

namespace qx::ui {

class ColourPanel;

class BrushColourDialog : public QDialog {
  Q_OBJECT

 public:
  explicit BrushColourDialog(QWidget* parent = nullptr);

  // The group brought to the front for a tool.
  enum class Group { Colour, Blur, Sharpen, CloneToResult, CloneWithin };
  void showGroup(Group group);
  // Only the colour group and "Back": the window as a colour chooser of other dialogs (the 3D
  // views dialog's colour panels), without the brush and the edit's buttons.
  void showColourOnly();

  // "Selected colour" (PnVar): the brush colour.
  QColor selectedColour() const { return selected_; }
  // Sets the R, G, B fields (and so the panel) to `colour`.
  void setColour(const QColor& colour);

  // The brush width field; a text that is no whole number 1..999 leaves the last good width.
  int brushRadius() const { return radius_; }
  void setBrushRadius(int r);

  void showCloneToResult(const qx::CloneToResultPoints& points);
  void showCloneWithin(const qx::CloneWithinPoints& points);
  void setNameLabel(const QString& name);

 Q_SIGNALS:
  void colourChanged(const QColor& colour);
  void brushRadiusChanged(int r);
  void saveRequested();       // "Save with new name"
  void overwriteRequested();  // "Overwrite current image"
  void backRequested();       // "Back", or the dialog was closed

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void fieldsEdited();
  void setFields(const qx::BrushColourFields& fields);
  void brushFieldEdited();

  QLineEdit* red_;
  QLineEdit* green_;
  QLineEdit* blue_;
  ColourPanel* selectedPanel_;
  QWidget* brushRow_;
  QLineEdit* brushField_;
  QStackedWidget* groups_;
  QGroupBox* blurPanel_;
  QLabel* sourceX_;
  QLabel* sourceY_;
  QLabel* targetX_;
  QLabel* targetY_;
  QLabel* leftSourceX_;
  QLabel* leftSourceY_;
  QLabel* rightTargetX_;
  QLabel* rightTargetY_;
  QLabel* deltaX_;
  QLabel* deltaY_;
  QLabel* nameLabel_;
  QPushButton* overwrite_;
  QColor selected_{0, 0, 0};
  int radius_ = 8;
  bool settingFields_ = false;

 public:
  QPushButton* saveButton = nullptr;
  QPushButton* overwriteButton() const { return overwrite_; }
  QPushButton* backButton = nullptr;
};

}  // namespace qx::ui

// The expert panel expertPanel ("Expert focus stacking") of the main window: alignment mode and quick
// test hint, the stacking parameter fields, "Do alignment", "Live preview", "Back", "Do stacking".
#pragma once
#include <QGroupBox>

#include "gui/ProgramContext.h"
#include "stacking/StackParameters.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qx::ui {

class ExpertPanel : public QGroupBox {
  Q_OBJECT

 public:
  ExpertPanel(ProgramContext& ctx, QWidget* parent);

  // Alignment section.
  QLabel* alignmentLabel;       // "Alignment"
  QLabel* quickTestLabel;       // "Quick test:"
  QLabel* alignHintLabel;      // "Shift: ...px (...%)  Size: ...%  Rot: ...deg" in lime
  QLabel* atStackingLabel;      // "At stacking"
  QWidget* alignModePanel;
  QRadioButton* alignOffButton;  // "Off"
  QRadioButton* alignOnceButton;        // "1x"
  QRadioButton* alignTwiceButton;        // "2x"
  QCheckBox* alignOptionsBox;        // hidden; shows the three controls below
  QLabel* correctShiftLabel;    // "Correct Shift" (hidden)
  QCheckBox* resizeAlignBox;  // "+ Size"
  QCheckBox* rotationAlignBox;// "+ Rotation"
  QPushButton* doAlignButton;    // "Do alignment"

  // Stacking parameters.
  QLabel* parametersLabel;  // "Stacking parameters"
  QLabel* radiusLabel;          // "Radius (1 - 12)"
  QLineEdit* radiusEdit;           // "3"
  QLabel* minScoreLabel;            // "Minimum score/noise suppression"
  QLineEdit* minScoreEdit;      // "15"
  QLabel* smoothingLabel;     // "Smoothing (* radius)"
  QLineEdit* smoothingEdit;  // "3"
  QLabel* preferLabel;           // "Prefer (top +/- bottom) %"
  QLineEdit* preferEdit;        // "0"
  QLabel* patchLabel;          // "Patch size (+/-) pixel"
  QLineEdit* patchEdit;       // "0"
  QLabel* mixInLabel;            // "Mix in sharp top pixels %"
  QLineEdit* mixInEdit;  // "0"
  QCheckBox* saveDepthMapBox;     // "Save depth map"

  QPushButton* livePreviewButton; // "Live preview"
  QPushButton* backButton;      // "Back"
  QPushButton* doStackingButton;    // "Do stacking"

  // The field texts as they stand.
  qx::StackParameterTexts texts() const;

  // Change handlers.
  void radiusEdited();
  void minScoreEdited();
  void preferEdited();
  void mixInEdited();
  void saveDepthMapClicked();
  void alignOnceClicked();
  void alignTwiceClicked();
  void alignOffClicked();
  void alignOptionsClicked();
  void resizeAlignClicked();
  void rotationAlignClicked();
  void updateAlignControls();

  // Commands.
  void doStackingClicked();
  void doAlignmentClicked();

  // Selects an alignment mode as if its radio button had been clicked.
  void selectAlignMode(qx::AlignMode mode);
  // Sets "+ Size" / "+ Rotation" as if clicked (their handlers run).
  void setResizeAlign(bool on);
  void setRotationAlign(bool on);

  // Simple mode asks that after the stack the image window shows the first marked image.
  bool showFirstImageAfterStack = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  ProgramContext& ctx_;
  bool editing_ = false;
};

}  // namespace qx::ui

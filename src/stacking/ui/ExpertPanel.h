// The expert panel GBSharp ("Expert focus stacking") of the main window: alignment mode and quick
// test hint, the stacking parameter fields, "Do alignment", "Live preview", "Back", "Do stacking".
#pragma once
#include <QGroupBox>

#include "app/ui/ProgramContext.h"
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
  QLabel* LbAlignment;       // "Alignment"
  QLabel* LbQuickTest;       // "Quick test:"
  QLabel* LblAlignHint;      // "Shift: ...px (...%)  Size: ...%  Rot: ...deg" in lime
  QLabel* LbAtStacking;      // "At stacking"
  QWidget* PnAlignMode;
  QRadioButton* RBAlignOff;  // "Off"
  QRadioButton* RB1x;        // "1x"
  QRadioButton* RB2x;        // "2x"
  QCheckBox* CBalign;        // hidden; shows the three controls below
  QLabel* LbCorrectShift;    // "Correct Shift" (hidden)
  QCheckBox* CBResizeAlign;  // "+ Size"
  QCheckBox* CBRotationAlign;// "+ Rotation"
  QPushButton* BnDoAlign;    // "Do alignment"

  // Stacking parameters.
  QLabel* LbStackingParameters;  // "Stacking parameters"
  QLabel* LbFilter;          // "Radius (1 - 12)"
  QLineEdit* EdWA;           // "3"
  QLabel* Label9;            // "Minimum score/noise suppression"
  QLineEdit* EdMinCont;      // "15"
  QLabel* LbDepthSmooth;     // "Smoothing (* radius)"
  QLineEdit* EdDepthSmooth;  // "3"
  QLabel* LbPrefS;           // "Prefer (top +/- bottom) %"
  QLineEdit* EdPrefS;        // "0"
  QLabel* LbPatchS;          // "Patch size (+/-) pixel"
  QLineEdit* EdPatchS;       // "0"
  QLabel* Label8;            // "Mix in sharp top pixels %"
  QLineEdit* EdWeightedaverage;  // "0"
  QCheckBox* CbAutosave;     // "Save depth map"

  QPushButton* BnRunROITest; // "Live preview"
  QPushButton* BnBack1;      // "Back"
  QPushButton* BnGoStack;    // "Do stacking"

  // The field texts as they stand.
  qx::ExpertPanelTexts texts() const;

  // Change handlers.
  void EdWAChange();
  void EdMinContChange();
  void EdPrefSChange();
  void EdWeightedaverageChange();
  void CbAutosaveClick();
  void RB1xClick();
  void RB2xClick();
  void RBAlignOffClick();
  void CBalignClick();
  void CBResizeAlignClick();
  void CBRotationAlignClick();
  void UpdateMeasureControls();

  // Commands.
  void BnGoStackClick();
  void BnDoAlignClick();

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

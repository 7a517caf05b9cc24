// The F6 confirmation "QUARNEX - Image alignment (F6)": the quick test's result and which
// corrections to apply.
#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qx::ui {

class TFormAlignConfirm : public QDialog {
  Q_OBJECT

 public:
  TFormAlignConfirm();

  QLabel* LbQuickTest;          // "Quick test:"
  QLabel* LblQuickTest;         // the test result, in lime
  QLabel* LbCorrectShift;       // "Correct shift +"
  QCheckBox* CBCorrectSize;     // "Size changes"
  QCheckBox* CBCorrectRotation; // "Rotation "
  QPushButton* BnOK;            // "OK" (default)
  QPushButton* BnCancel;        // "Cancel"
};

}  // namespace qx::ui

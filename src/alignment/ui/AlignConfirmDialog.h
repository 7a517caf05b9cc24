// The F6 confirmation "QUARNEX - Image alignment (F6)": the quick test's result and which
// corrections to apply.
#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qx::ui {

class AlignConfirmDialog : public QDialog {
  Q_OBJECT

 public:
  AlignConfirmDialog();

  QLabel* quickTestLabel;          // "Quick test:"
  QLabel* quickTestResultLabel;         // the test result, in lime
  QLabel* correctShiftLabel;       // "Correct shift +"
  QCheckBox* correctSizeBox;     // "Size changes"
  QCheckBox* correctRotationBox; // "Rotation "
  QPushButton* okButton;            // "OK" (default)
  QPushButton* cancelButton;        // "Cancel"
};

}  // namespace qx::ui

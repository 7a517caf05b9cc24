/*
 * Builds a modal confirmation dialog with no parent; every widget is created as its child and kept
 * in a public member, so the caller fills the result label and reads the two check boxes after
 * exec returns. The result label starts empty. OK ends the dialog with accept and Cancel with
 * reject. Being the default button, OK also answers Enter.
 */
#include "alignment/ui/AlignConfirmDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace qx::ui {

// With a null parent the dialog is a top-level window, and whoever creates it decides when it is
// deleted; its child widgets go with it.
AlignConfirmDialog::AlignConfirmDialog() : QDialog(nullptr) {
  setObjectName("FormAlignConfirm");
  setWindowTitle("QUARNEX - Image alignment (F6)");
  setModal(true);

  quickTestLabel = new QLabel("Quick test:", this);
  quickTestLabel->setObjectName("LbQuickTest");
  quickTestResultLabel = new QLabel(this);
  quickTestResultLabel->setObjectName("LblQuickTest");
  // The style's text colour is overridden for this one label.
  quickTestResultLabel->setStyleSheet("color: lime;");
  correctShiftLabel = new QLabel("Correct shift +", this);
  correctShiftLabel->setObjectName("LbCorrectShift");
  correctSizeBox = new QCheckBox("Size changes", this);
  correctSizeBox->setObjectName("CBCorrectSize");
  correctRotationBox = new QCheckBox("Rotation ", this);
  correctRotationBox->setObjectName("CBCorrectRotation");
  okButton = new QPushButton("OK", this);
  okButton->setObjectName("BnOK");
  okButton->setDefault(true);
  cancelButton = new QPushButton("Cancel", this);
  cancelButton->setObjectName("BnCancel");

  // Passing this installs the grid on the dialog. Row 0 holds the caption and the result across
  // columns 1–2, row 1 the shift caption and both check boxes, and row 2 the button row across all
  // three columns.
  auto* grid = new QGridLayout(this);
  grid->addWidget(quickTestLabel, 0, 0);
  grid->addWidget(quickTestResultLabel, 0, 1, 1, 2);
  grid->addWidget(correctShiftLabel, 1, 0);
  grid->addWidget(correctSizeBox, 1, 1);
  grid->addWidget(correctRotationBox, 1, 2);
  // Created without a parent: addGridLayout's addLayout call below takes it into the grid.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  grid->addLayout(buttons, 2, 0, 1, 3);

  // accept and reject close the dialog and make exec return Accepted or Rejected.
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace qx::ui

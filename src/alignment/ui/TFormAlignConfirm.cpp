/*
 * Creates a modal top-level confirmation dialog whose labels, check boxes and buttons are public
 * child widgets. The caller writes the quick-test text into LblQuickTest and reads CBCorrectSize
 * and CBCorrectRotation once exec returns. BnOK accepts the dialog and BnCancel rejects it.
 */
#include "alignment/ui/TFormAlignConfirm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace qx::ui {

// No parent window, so the caller owns the dialog; all widgets below are parented to it and
// deleted with it.
TFormAlignConfirm::TFormAlignConfirm() : QDialog(nullptr) {
  setObjectName("FormAlignConfirm");
  setWindowTitle("QUARNEX - Image alignment (F6)");
  setModal(true);

  LbQuickTest = new QLabel("Quick test:", this);
  LbQuickTest->setObjectName("LbQuickTest");
  LblQuickTest = new QLabel(this);
  LblQuickTest->setObjectName("LblQuickTest");
  // The style's text colour is overridden for this one label.
  LblQuickTest->setStyleSheet("color: lime;");
  LbCorrectShift = new QLabel("Correct shift +", this);
  LbCorrectShift->setObjectName("LbCorrectShift");
  CBCorrectSize = new QCheckBox("Size changes", this);
  CBCorrectSize->setObjectName("CBCorrectSize");
  CBCorrectRotation = new QCheckBox("Rotation ", this);
  CBCorrectRotation->setObjectName("CBCorrectRotation");
  BnOK = new QPushButton("OK", this);
  BnOK->setObjectName("BnOK");
  // As the default button, OK also fires on Enter.
  BnOK->setDefault(true);
  BnCancel = new QPushButton("Cancel", this);
  BnCancel->setObjectName("BnCancel");

  // Row 0 holds the caption and the result spanning two columns, row 1 the check boxes, and row 2
  // the buttons pushed right by the stretch.
  auto* grid = new QGridLayout(this);
  grid->addWidget(LbQuickTest, 0, 0);
  grid->addWidget(LblQuickTest, 0, 1, 1, 2);
  grid->addWidget(LbCorrectShift, 1, 0);
  grid->addWidget(CBCorrectSize, 1, 1);
  grid->addWidget(CBCorrectRotation, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BnOK);
  buttons->addWidget(BnCancel);
  grid->addLayout(buttons, 2, 0, 1, 3);

  // Either button ends exec, with Accepted or Rejected.
  connect(BnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace qx::ui

/*
 * Sets up a modal dialog without a parent that offers three exits: go accepts, set parameters
 * finishes with SetParameters (2) and back rejects. The value exec() returns is then the only
 * thing a caller needs to learn which path was chosen.
 */
#include "stacking/ui/TFormStackIntro.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace qx::ui {

TFormStackIntro::TFormStackIntro() : QDialog(nullptr) {
  setObjectName("FormStackIntro");
  setWindowTitle("QUARNEX - Simple Focus Stacking");
  setModal(true);

  LbSimpleHint = new QLabel("(let QUARNEX find settings)", this);
  LbSimpleHint->setObjectName("LbSimpleHint");
  LbSimpleHint->setStyleSheet("color: #a0a0a0;");
  BnGo = new QPushButton("Simple stacking  ->  Go", this);
  BnGo->setObjectName("BnGo");
  // Default button: Enter inside the dialog accepts it.
  BnGo->setDefault(true);
  BnGo->setMinimumHeight(40);
  LbExpertHint = new QLabel("(Expert mode)", this);
  LbExpertHint->setObjectName("LbExpertHint");
  LbExpertHint->setStyleSheet("color: #a0a0a0;");
  BnSetParameters = new QPushButton("Set parameters", this);
  BnSetParameters->setObjectName("BnSetParameters");
  BnBack = new QPushButton("Back", this);
  BnBack->setObjectName("BnBack");

  auto* grid = new QGridLayout(this);
  grid->addWidget(BnGo, 0, 0);
  grid->addWidget(LbSimpleHint, 1, 0, Qt::AlignHCenter);
  grid->addWidget(BnSetParameters, 0, 1);
  grid->addWidget(LbExpertHint, 1, 1, Qt::AlignHCenter);
  // The back button fills the bottom row across both the go column and the set parameters column.
  grid->addWidget(BnBack, 2, 0, 1, 2);

  connect(BnGo, &QPushButton::clicked, this, &QDialog::accept);
  // Because 2 differs from both Accepted and Rejected, this choice stays distinct from Escape or
  // closing the window, which reject like back.
  connect(BnSetParameters, &QPushButton::clicked, this, [this] { done(SetParameters); });
  connect(BnBack, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace qx::ui

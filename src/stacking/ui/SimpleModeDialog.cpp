/*
 * Builds a modal dialog with no parent whose three buttons each end exec() with its own result: go
 * accepts, set parameters ends with SetParameters (2) and back rejects. The caller reads exec()'s
 * return value to choose simple stacking, the parameter panel or nothing, so the dialog itself
 * starts no work.
 */
#include "stacking/ui/SimpleModeDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace qx::ui {

SimpleModeDialog::SimpleModeDialog() : QDialog(nullptr) {
  setObjectName("FormStackIntro");
  setWindowTitle("QUARNEX - Simple Focus Stacking");
  setModal(true);

  simpleHintLabel = new QLabel("(let QUARNEX find settings)", this);
  simpleHintLabel->setObjectName("LbSimpleHint");
  simpleHintLabel->setStyleSheet("color: #a0a0a0;");
  goButton = new QPushButton("Simple stacking  ->  Go", this);
  goButton->setObjectName("BnGo");
  // As the default button, go is what Enter presses, so Enter accepts the dialog.
  goButton->setDefault(true);
  goButton->setMinimumHeight(40);
  expertHintLabel = new QLabel("(Expert mode)", this);
  expertHintLabel->setObjectName("LbExpertHint");
  expertHintLabel->setStyleSheet("color: #a0a0a0;");
  setParametersButton = new QPushButton("Set parameters", this);
  setParametersButton->setObjectName("BnSetParameters");
  backButton = new QPushButton("Back", this);
  backButton->setObjectName("BnBack");

  // Go and set parameters sit side by side in row 0 with their grey hints centred beneath them;
  // back spans both columns of row 2.
  auto* grid = new QGridLayout(this);
  grid->addWidget(goButton, 0, 0);
  grid->addWidget(simpleHintLabel, 1, 0, Qt::AlignHCenter);
  grid->addWidget(setParametersButton, 0, 1);
  grid->addWidget(expertHintLabel, 1, 1, Qt::AlignHCenter);
  grid->addWidget(backButton, 2, 0, 1, 2);

  connect(goButton, &QPushButton::clicked, this, &QDialog::accept);
  // done(2) makes exec() return 2, which is neither Accepted (1) nor Rejected (0), so a caller
  // must compare against SetParameters rather than treat every non-Accepted result as back.
  connect(setParametersButton, &QPushButton::clicked, this, [this] { done(SetParameters); });
  connect(backButton, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace qx::ui

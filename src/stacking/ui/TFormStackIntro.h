// The intro window of simple mode, "QUARNEX - Simple Focus Stacking": go, set parameters, back.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace qx::ui {

class TFormStackIntro : public QDialog {
  Q_OBJECT

 public:
  // exec() results beside Accepted ("Simple stacking  ->  Go") and Rejected ("Back").
  static constexpr int SetParameters = 2;

  TFormStackIntro();

  QLabel* LbSimpleHint;       // "(let QUARNEX find settings)"
  QPushButton* BnGo;          // "Simple stacking  ->  Go" (default)
  QLabel* LbExpertHint;       // "(Expert mode)"
  QPushButton* BnSetParameters;  // "Set parameters"
  QPushButton* BnBack;        // "Back" (cancel)
};

}  // namespace qx::ui

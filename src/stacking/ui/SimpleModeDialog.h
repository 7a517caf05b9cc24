// The intro window of simple mode, "QUARNEX - Simple Focus Stacking": go, set parameters, back.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace qx::ui {

class SimpleModeDialog : public QDialog {
  Q_OBJECT

 public:
  // exec() results beside Accepted ("Simple stacking  ->  Go") and Rejected ("Back").
  static constexpr int SetParameters = 2;

  SimpleModeDialog();

  QLabel* simpleHintLabel;       // "(let QUARNEX find settings)"
  QPushButton* goButton;          // "Simple stacking  ->  Go" (default)
  QLabel* expertHintLabel;       // "(Expert mode)"
  QPushButton* setParametersButton;  // "Set parameters"
  QPushButton* backButton;        // "Back" (cancel)
};

}  // namespace qx::ui

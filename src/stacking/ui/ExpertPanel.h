// The expert panel expertPanel ("Expert focus stacking") of the main window: alignment mode and quick
// test hint, the stacking parameter fields, "Do alignment", "Live preview", "Back", "Do stacking".
#pragma once
#include <QGroupBox>

#include "stacking/StackParameters.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qx {
struct Session;
}

namespace qx::ui {

class QtHost;

// The panel keeps the stack options it shows up to date and announces everything else by
// signals; the window that holds it connects them.
class ExpertPanel : public QGroupBox {
  Q_OBJECT

 public:
  // `options`: the stack options the panel switches (save depth map, alignment mode) and shows
  // (the size and rotation corrections beside the mode). `session` has the marks and the stack's
  // validity; `host` shows the panel's one message.
  ExpertPanel(qx::Session& session, QtHost& host, qx::StackParameters& options, QWidget* parent);

  // Alignment section.
  QLabel* alignmentLabel;        // "Alignment"
  QLabel* quickTestLabel;        // "Quick test:"
  QLabel* alignHintLabel;        // "Shift: ...px (...%)  Size: ...%  Rot: ...deg" in lime
  QLabel* atStackingLabel;       // "At stacking"
  QWidget* alignModePanel;
  QRadioButton* alignOffButton;    // "Off"
  QRadioButton* alignOnceButton;   // "1x"
  QRadioButton* alignTwiceButton;  // "2x"
  QCheckBox* alignOptionsBox;      // hidden; shows the three controls below
  QLabel* correctShiftLabel;       // "Correct Shift" (hidden)
  QCheckBox* resizeAlignBox;       // "+ Size"
  QCheckBox* rotationAlignBox;     // "+ Rotation"
  QPushButton* doAlignButton;      // "Do alignment"

  // Stacking parameters: one caption and text field per StackField, from kStackFields.
  QLabel* parametersLabel;  // "Stacking parameters"
  QLabel* radiusLabel;
  QLineEdit* radiusEdit;
  QLabel* minScoreLabel;
  QLineEdit* minScoreEdit;
  QLabel* smoothingLabel;
  QLineEdit* smoothingEdit;
  QLabel* preferLabel;
  QLineEdit* preferEdit;
  QLabel* patchLabel;
  QLineEdit* patchEdit;
  QLabel* mixInLabel;
  QLineEdit* mixInEdit;
  QCheckBox* saveDepthMapBox;  // "Save depth map"

  QPushButton* livePreviewButton;  // "Live preview"
  QPushButton* backButton;         // "Back"
  QPushButton* doStackingButton;   // "Do stacking"

  // The field texts as they stand.
  qx::StackParameterTexts texts() const;

  // Selects an alignment mode as if its radio button had been clicked.
  void selectAlignMode(qx::AlignMode mode);
  // Set "+ Size" / "+ Rotation" / "Save depth map" as if clicked (their handlers run).
  void setResizeAlign(bool on);
  void setRotationAlign(bool on);
  void setSaveDepthMap(bool on);
  // The radius caption with its hint, and a radius text above the range brought down to it.
  void updateAlignControls();

  // "Do stacking" pressed (also Esc in the main window while the panel is open).
  void doStackingClicked();

 Q_SIGNALS:
  // "Do stacking": stack the marked images with the panel's parameters.
  void stackRequested();
  // A double-click on a parameter field: restack at once (the holder ignores it while a slide
  // show runs).
  void restackRequested();
  // "Back": close the panel.
  void backRequested();
  // "Do alignment" with at least two marked images: run the align command. When it completes the
  // holder selects alignment Off, since the list then holds aligned images.
  void alignRequested();
  // "+ Size" / "+ Rotation" switched: the alignment options of the whole program follow.
  void resizeAlignToggled(bool on);
  void rotationAlignToggled(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildAlignmentSection(QBoxLayout* column);
  void buildParameterSection(QBoxLayout* column);
  void buildButtonRow(QBoxLayout* column);
  void connectControls();

  void fieldEdited(qx::StackField field);
  void saveDepthMapClicked();
  void alignModeClicked(qx::AlignMode mode);
  void alignOptionsClicked();
  void doAlignmentClicked();

  qx::Session& session_;
  QtHost& host_;
  qx::StackParameters& options_;
};

}  // namespace qx::ui

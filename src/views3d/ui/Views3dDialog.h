// The 3D views dialog ("QUARNEX 3D display"): depth axis, perspective, the method (projection of
// the depth map or hologram stacking), interactive or pictures, the rotation angles and the
// stepwise series, stereo and relief, the hologram parameters, and "Go". The picture layouts and
// the background sit in a tool window beside it (Views3dOptionsWindow), the relief values in the
// ReliefWindow. The dialog only keeps its controls consistent and announces the rest by signals;
// src/gui runs the generator and connects the windows.
#pragma once
#include <QColor>
#include <QDialog>
#include <functional>

#include "stacking/StackParameters.h"
#include "views3d/Views3dFields.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qx::ui {

class ColourPanel;
class ReliefWindow;
class Views3dOptionsWindow;

class Views3dDialog : public QDialog {
  Q_OBJECT

 public:
  explicit Views3dDialog(QWidget* parent = nullptr);
  ~Views3dDialog() override;

  // Every field as it stands (texts as typed).
  qx::Views3dFields fields() const;
  // Shows `fields` (after a run, which rewrites the angles and may switch the background).
  void setFields(const qx::Views3dFields& fields);

  // The main window's expert fields the hologram group mirrors: read when the dialog is shown and
  // when "Hologram stacking" is chosen; written (one field) when the user changes the group's
  // preference or patch. Without them the group keeps its own values.
  std::function<qx::StackParameterTexts()> stackTexts;
  std::function<void(qx::StackField field, const std::string& text)> writeStackText;
  // The user's decimal separator is "," (the angle and distance fields are rewritten to it).
  bool decimalComma = false;
  // The manual's language letter ('e', 'd', ...): the dialog's help page is "form3d_" + it + ".htm".
  char helpLanguage = 'e';
  QString helpTopic() const { return QString("form3d_%1.htm").arg(QChar(helpLanguage)); }

  // The result window's interlaced display switched on or off: the "Interlaced" box shows it.
  void showInterlaced(bool on);
  // A colour chosen in the colour window or elsewhere: the background panel, or the target panel.
  void setBackgroundColour(const QColor& colour);
  void setTargetColour(const QColor& colour);
  QColor backgroundColour() const;
  QColor targetColour() const;
  // While a job runs Go rests (a run inside a job would pull the pictures from under it).
  void setJobRunning(bool running);

  Views3dOptionsWindow* optionsWindow() const { return options_; }
  ReliefWindow* reliefWindow() const { return relief_; }

  // Controls (objectNames are the control names the tests find them by).
  QLabel* axesIcon;
  QLineEdit* zAxisEdit;         // "Length of Z axis "
  QLabel* seamLabel;
  QLineEdit* seamEdit;          // "Enlarge pixel depth"
  QLineEdit* perspectiveEdit;   // "Perspective (%)"
  QRadioButton* projectionButton;
  QRadioButton* hologramButton;
  QCheckBox* interactiveBox;    // "Interactive 3D"
  QCheckBox* stereoBox;         // "Stereo"
  QLabel* viewingAngleLabel;
  QLineEdit* viewingAngleEdit;  // "Viewing angle "
  QLabel* distanceLabel;
  QLineEdit* distanceEdit;      // "Distance"
  QCheckBox* reliefBox;         // "Relief"
  QPushButton* goButton;        // "Go"
  QPushButton* backButton;      // "Back"

  QGroupBox* rotationGroup;     // "3-D rotation parameters "
  QLineEdit* xEdit;
  QLineEdit* yEdit;
  QLineEdit* zEdit;
  QCheckBox* stepwiseBox;       // "Stepwise rotation"
  QWidget* stepwisePanel;       // axis buttons, feed rate, repeats
  QRadioButton* xAxisButton;
  QRadioButton* yAxisButton;
  QRadioButton* zAxisButton;
  QLineEdit* stepEdit;          // "Feed rate"
  QLineEdit* repeatsEdit;       // "Repeats"

  QGroupBox* hologramGroup;     // "Hologram parameters"
  QRadioButton* sharpAreasButton;
  QRadioButton* targetColourButton;
  QWidget* sharpAreasPanel;     // filter radius, minimum contrast, preference, patches
  QLineEdit* filterRadiusEdit;
  QLineEdit* minContrastEdit;
  QComboBox* preferenceBox;     // "Off", "High", "Low"
  QLineEdit* preferenceEdit;
  QComboBox* patchBox;          // "Off", "Narrow", "Widen"
  QLineEdit* patchEdit;
  QWidget* targetColourPanel;   // target colour and tolerance
  ColourPanel* targetPanel;     // "Click to select colour"
  QLineEdit* toleranceEdit;
  QCheckBox* saveDepthMapBox;
  QCheckBox* exportLayersBox;
  QLabel* bunchLabel;
  QLineEdit* bunchEdit;         // "Bunch (images)"

 Q_SIGNALS:
  void goRequested();
  // Back, Escape or the window's close button: the dialog has closed.
  void closed();
  // A click on the background or target colour panel: the colour window is wanted for it.
  void backgroundColourWanted();
  void targetColourWanted();
  // The user ticked or unticked "Interlaced": the result window's live display follows at once.
  void interlacedToggled(bool on);

 public:
  // The controls follow the options: which groups and fields are visible, and the size.
  void updateControls();
  // Fills the preference and patch controls from the main window (no write-back meanwhile).
  void takeStackPreference();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void done(int result) override;

 private:
  void buildMainColumn();
  void buildRotationGroup();
  void buildHologramGroup();
  void connectControls();
  void hologramChosen();
  void preferenceEdited();
  void patchEdited();
  void repeatsEdited(bool leaving);
  void placeOptionsWindow();

  Views3dOptionsWindow* options_;
  ReliefWindow* relief_;
  bool syncing_ = false;  // the hologram group is being filled from the main window
  bool jobRunning_ = false;
};

}  // namespace qx::ui

// The 3D views dialog's tool window "3D image options": which pictures a stereo run writes and the
// background of the views. It stands at the dialog's right edge, above the other windows, and
// never takes the focus from the dialog.
#pragma once
#include <QColor>
#include <QWidget>

#include "views3d/Views3dFields.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace qx::ui {

class ColourPanel;

class Views3dOptionsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit Views3dOptionsWindow(QWidget* owner);

  qx::StereoLayout layout() const;
  void setLayout(qx::StereoLayout layout);
  QColor backgroundColour() const { return background_; }
  void setBackgroundColour(const QColor& colour);

  // Puts the window's frame at `topLeft`, unless the user has moved it since it was last put there.
  void follow(QPoint topLeft);
  // The next follow puts it whatever happened before (a new showing of the dialog).
  void resetFollowing() { placed_ = false; }

  QGroupBox* layoutGroup;  // "Images to be generated"
  QRadioButton* anaglyphButton;
  QRadioButton* twoFilesButton;
  QRadioButton* rockingGifButton;
  QRadioButton* rlButton;
  QRadioButton* lrButton;
  QRadioButton* rlrButton;
  QRadioButton* lrlButton;
  QRadioButton* panelButton;  // combined panel R-L + L-R
  QCheckBox* overUnderBox;    // "[--]"
  QCheckBox* interlacedBox;   // "Interlaced"
  QGroupBox* backgroundGroup; // "Background"
  QRadioButton* meanButton;
  QRadioButton* colourButton;
  QWidget* colourPanels;      // the colour panel and the white, silver and black squares
  ColourPanel* backgroundPanel;
  QWidget* depthPanel;        // "Mid" / "Bottom"
  QRadioButton* midButton;
  QRadioButton* bottomButton;

 Q_SIGNALS:
  void optionChanged();
  void backgroundColourWanted();
  void interlacedClicked(bool on);

 private:
  QColor background_{192, 192, 192};
  QPoint placedAt_;  // where follow put the window (client position)
  bool placed_ = false;
};

}  // namespace qx::ui

// The animation dialog ("QUARNEX - Animation"): a small tool window beside the interactive 3D
// window with the swing's tilts, time, frame rate and size, "Go" (play in the window) and
// "Save as..." (write GIF, MP4 or a PNG sequence).
#pragma once
#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qx {
struct AnimationSettings;
}

namespace qx::ui {

class Viewer3dWindow;

class AnimationDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AnimationDialog(Viewer3dWindow* window);

  // The fields as read (fallbacks for unreadable texts).
  qx::AnimationSettings settings() const;
  // The fields' check; shows the first problem and returns false.
  bool checkFields(bool withSize);

  void go();
  void saveAs();

  QLineEdit* tiltXEdit;
  QLineEdit* tiltYEdit;
  QLineEdit* timeEdit;
  QLineEdit* fpsEdit;
  QLineEdit* sizeEdit;
  QPushButton* goButton;
  QPushButton* saveAsButton;
  QLabel* hintLabel;

 private:
  void run(bool save);
  QPointer<Viewer3dWindow> window_;
};

}  // namespace qx::ui

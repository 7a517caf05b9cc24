/*
 * Builds the tool dialog that edits the swing animation's settings and starts playback or saving
 * through the owning 3D window. The five line edits are read back as texts, and
 * qx::readAnimationFields turns them into settings. checkFields validates those settings before
 * anything runs. go toggles between playing and stopping, depending on whether the window is
 * already animating, while saveAs starts only when nothing runs. run puts the buttons into their
 * busy state for the blocking call into the window, and restores them only if the dialog still
 * exists afterwards.
 */
#include "viewer3d/ui/AnimationDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "viewer3d/Animation.h"
#include "viewer3d/ui/Viewer3dWindow.h"

namespace qx::ui {

AnimationDialog::AnimationDialog(Viewer3dWindow* window)
    : QDialog(window, Qt::Tool | Qt::WindowStaysOnTopHint), window_(window) {
  setObjectName("FormAnim3D");
  setWindowTitle("QUARNEX - Animation");
  auto* grid = new QGridLayout(this);
  // Each field is a centred edit, 48 pixels wide and parented to the dialog; a tooltip is set only
  // when a hint is given.
  const auto field = [this](const char* name, const QString& text, const QString& hint = {}) {
    auto* e = new QLineEdit(text, this);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignCenter);
    e->setFixedWidth(48);
    if (!hint.isEmpty()) e->setToolTip(hint);
    return e;
  };
  // A default-constructed AnimationFieldTexts supplies the texts the fields start with.
  const qx::AnimationFieldTexts d;
  tiltXEdit = field("EdTiltX", QString::fromStdString(d.tiltX),
                    "x: tilt head over (up/down), total swing in degrees. 0 = no movement in x");
  tiltYEdit = field("EdTiltY", QString::fromStdString(d.tiltY),
                    "y: tilt sideways (left/right), total swing in degrees. 0 = no movement in y");
  timeEdit = field("EdTime", QString::fromStdString(d.time));
  fpsEdit = field("EdFps", QString::fromStdString(d.fps));
  sizeEdit = field("EdSize", QString::fromStdString(d.size));
  auto* tilts = new QHBoxLayout;
  tilts->addWidget(tiltXEdit);
  tilts->addWidget(tiltYEdit);
  grid->addWidget(new QLabel("Tilt x | y (deg):", this), 0, 0);
  grid->addLayout(tilts, 0, 1);
  grid->addWidget(new QLabel("Time (s):", this), 1, 0);
  grid->addWidget(timeEdit, 1, 1, Qt::AlignLeft);
  grid->addWidget(new QLabel("Frames per second:", this), 2, 0);
  grid->addWidget(fpsEdit, 2, 1, Qt::AlignLeft);
  grid->addWidget(new QLabel("Size (% of window):", this), 3, 0);
  grid->addWidget(sizeEdit, 3, 1, Qt::AlignLeft);
  hintLabel = new QLabel("Starts at the current 3D view. Tilt = total swing (deg); 0 = none.", this);
  hintLabel->setObjectName("LbHint");
  hintLabel->setWordWrap(true);
  grid->addWidget(hintLabel, 4, 0, 1, 2);
  goButton = new QPushButton("Go", this);
  goButton->setObjectName("BnGo");
  // Go is the default button, so Enter plays; Save as... has auto-default off, so it never takes
  // Enter.
  goButton->setDefault(true);
  saveAsButton = new QPushButton("Save as...", this);
  saveAsButton->setObjectName("BnSaveAs");
  saveAsButton->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(goButton);
  buttons->addWidget(saveAsButton);
  grid->addLayout(buttons, 5, 0, 1, 2);
  connect(goButton, &QPushButton::clicked, this, &AnimationDialog::go);
  connect(saveAsButton, &QPushButton::clicked, this, &AnimationDialog::saveAs);
}

qx::AnimationSettings AnimationDialog::settings() const {
  qx::AnimationFieldTexts t;
  t.tiltX = tiltXEdit->text().toStdString();
  t.tiltY = tiltYEdit->text().toStdString();
  t.time = timeEdit->text().toStdString();
  t.fps = fpsEdit->text().toStdString();
  t.size = sizeEdit->text().toStdString();
  return qx::readAnimationFields(t);
}

bool AnimationDialog::checkFields(bool withSize) {
  // An empty problem string means the settings passed; withSize is true only when saving, so the
  // size field matters only when a file is written.
  const std::string problem = qx::animationSettingsProblem(settings(), withSize);
  if (problem.empty()) return true;
  const QString text = QString::fromStdString(problem);
  // The message goes through the window's inform callback when one is set, otherwise through a
  // plain message box.
  if (window_ && window_->inform)
    window_->inform(text);
  else
    QMessageBox::information(this, "QUARNEX", text);
  return false;
}

void AnimationDialog::go() {
  if (!window_) return;
  // While an animation runs, Go acts as Stop: it only asks the window to stop, and the run call
  // that is still on the stack puts the button text back.
  if (window_->animating()) {
    window_->stopAnimation();
    return;
  }
  run(false);
}

void AnimationDialog::saveAs() {
  if (!window_ || window_->animating()) return;
  run(true);
}

void AnimationDialog::run(bool save) {
  // The settings are read again after the check, so the values used are exactly the ones that were
  // checked.
  if (!checkFields(save)) return;
  const qx::AnimationSettings s = settings();
  goButton->setText("Stop");
  saveAsButton->setEnabled(false);
  // The window may be closed (and stop) while the animation runs; the buttons come back regardless.
  const QPointer<AnimationDialog> self(this);
  if (save)
    window_->saveAnimation(s);
  else
    window_->playAnimation(s);
  // The window's play and save calls pump the event loop, so the dialog can be deleted meanwhile;
  // the QPointer then turns null and the buttons must not be touched.
  if (!self) return;
  goButton->setText("Go");
  saveAsButton->setEnabled(true);
}

}  // namespace qx::ui

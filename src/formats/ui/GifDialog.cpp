/*
 * Builds the animated GIF dialog and turns its fields into GifGeneratorSettings for MakeGIF. The
 * count label is refilled from the session on every show. Interval edits that parse as whole
 * numbers are forwarded at once as displayTimeChanged, independent of Go. Go checks the marked
 * count, parses the interval again and runs MakeGIF through runLongCommand, turning exceptions
 * into error boxes. setJobRunning only toggles Go's enabled state, which goClicked rechecks.
 */
#include "formats/ui/GifDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "app/Host.h"
#include "app/Session.h"
#include "formats/AnimatedGif.h"
#include "formats/ui/ToolDialogPlacement.h"

namespace qx::ui {

namespace {
// The trimmed text must be a whole int: " 100 " gives 100, while "1.5" or "" fail. toInt writes 0
// into ms on failure, so callers must check the return.
bool parseMilliseconds(const QString& text, int& ms) {
  bool ok = false;
  ms = text.trimmed().toInt(&ok);
  return ok;
}
}  // namespace

GifDialog::GifDialog(Session& session, Host& host, QWidget* parent) : QDialog(parent), session_(session), host_(host) {
  setObjectName("TForm14");
  setWindowTitle("QUARNEX  Animated GIF generator");
  // Called here while the dialog is still hidden, as keepToolDialogOnTop requires.
  keepToolDialogOnTop(*this);

  imageCountLabel = new QLabel(this);
  imageCountLabel->setObjectName("LBImgagecount");
  auto* nameLabel = new QLabel("File name:", this);
  nameEdit = new QLineEdit("animated.gif", this);
  nameEdit->setObjectName("EdGifname");
  nameLabel->setBuddy(nameEdit);
  intervalEdit = new QLineEdit("100", this);
  intervalEdit->setObjectName("edInterval");
  auto* intervalLabel = new QLabel("msec per frame", this);
  intervalLabel->setBuddy(intervalEdit);
  auto* endLabel = new QLabel("From the end of the list:", this);
  goBackwardsButton = new QRadioButton("Go backwards", this);
  goBackwardsButton->setObjectName("RBSlideback");
  // This is the default end-of-list mode. goClicked reads only this button, so "Jump to 1st image"
  // reaches the settings as goBackwards false.
  goBackwardsButton->setChecked(true);
  jumpToFirstButton = new QRadioButton("Jump to 1st image", this);
  jumpToFirstButton->setObjectName("RB1st");
  goButton = new QPushButton("Go", this);
  goButton->setObjectName("BnGo");
  goButton->setDefault(true);
  cancelButton = new QPushButton("Cancel/Back", this);
  cancelButton->setObjectName("BnCancel");

  connect(goButton, &QPushButton::clicked, this, &GifDialog::goClicked);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // textEdited fires on user edits only, so the initial "100" sends nothing. Text that does not
  // parse sends nothing, and the last valid time stays in effect.
  connect(intervalEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    int ms = 0;
    if (parseMilliseconds(text, ms)) Q_EMIT displayTimeChanged(ms);
  });

  auto* fields = new QGridLayout;
  fields->addWidget(nameLabel, 0, 0);
  fields->addWidget(nameEdit, 0, 1);
  fields->addWidget(intervalEdit, 1, 1);
  fields->addWidget(intervalLabel, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cancelButton);
  buttons->addStretch();
  buttons->addWidget(goButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(imageCountLabel);
  layout->addLayout(fields);
  layout->addWidget(endLabel);
  layout->addWidget(goBackwardsButton);
  layout->addWidget(jumpToFirstButton);
  layout->addLayout(buttons);
}

void GifDialog::showEvent(QShowEvent* event) {
  // The count is read at each show, so marks changed while the dialog was hidden appear here.
  imageCountLabel->setText(QString("Generates a  GIF animation of  your marked\n%1 images.").arg(session_.markedCount()));
  QDialog::showEvent(event);
  placeToolDialogAtTop(*this);
}

void GifDialog::setJobRunning(bool running) { goButton->setEnabled(!running); }

void GifDialog::goClicked() {
  if (!goButton->isEnabled()) return;  // Enter while a job runs
  if (enoughImagesForGif(session_, host_)) {
    GifGeneratorSettings settings;
    settings.name = nameEdit->text().toStdString();
    settings.goBackwards = goBackwardsButton->isChecked();
    if (!parseMilliseconds(intervalEdit->text(), settings.displayMs)) {
      host_.errorBox("msec per frame: \"" + intervalEdit->text().toStdString() + "\" is not a whole number.");
    } else {
      // The lambda captures settings and the session by reference, so runLongCommand must run it
      // before returning, as the default does.
      runLongCommand([&] {
        try {
          MakeGIF(session_, host_, settings);
        } catch (const std::exception& e) {
          host_.errorBox(e.what());
        }
      });
    }
  }
  // Reached also after the too-few message or an interval error, so a wrong interval means
  // reopening the dialog.
  accept();
}

}  // namespace qx::ui

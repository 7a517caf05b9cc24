/*
 * Builds an animated GIF dialog with the same fields, object names and flow as GifDialog. The
 * count label is refilled at each show, and whole-number interval edits are forwarded as
 * displayTimeChanged. BnGoClick checks the marked count, parses the interval and runs MakeGIF
 * through runLongCommand, showing exceptions in an error box. There is no job-running state, so Go
 * is never disabled by this class.
 */
#include "formats/ui/TForm14.h"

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
// The trimmed text must be a whole int: "100" passes, "abc" fails and leaves ms at 0, so the
// return must be checked.
bool parseMilliseconds(const QString& text, int& ms) {
  bool ok = false;
  ms = text.trimmed().toInt(&ok);
  return ok;
}
}  // namespace

TForm14::TForm14(Session& session, Host& host, QWidget* parent) : QDialog(parent), session_(session), host_(host) {
  setObjectName("TForm14");
  setWindowTitle("QUARNEX  Animated GIF generator");
  keepToolDialogOnTop(*this);

  LBImgagecount = new QLabel(this);
  LBImgagecount->setObjectName("LBImgagecount");
  auto* nameLabel = new QLabel("File name:", this);
  EdGifname = new QLineEdit("animated.gif", this);
  EdGifname->setObjectName("EdGifname");
  nameLabel->setBuddy(EdGifname);
  edInterval = new QLineEdit("100", this);
  edInterval->setObjectName("edInterval");
  auto* intervalLabel = new QLabel("msec per frame", this);
  intervalLabel->setBuddy(edInterval);
  auto* endLabel = new QLabel("From the end of the list:", this);
  RBSlideback = new QRadioButton("Go backwards", this);
  RBSlideback->setObjectName("RBSlideback");
  // This is the default mode; only this button is read, so RB1st reaches the settings as
  // goBackwards false.
  RBSlideback->setChecked(true);
  RB1st = new QRadioButton("Jump to 1st image", this);
  RB1st->setObjectName("RB1st");
  BnGo = new QPushButton("Go", this);
  BnGo->setObjectName("BnGo");
  BnGo->setDefault(true);
  BnCancel = new QPushButton("Cancel/Back", this);
  BnCancel->setObjectName("BnCancel");

  connect(BnGo, &QPushButton::clicked, this, &TForm14::BnGoClick);
  connect(BnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Only user edits trigger this, and unparsable text keeps the last valid time.
  connect(edInterval, &QLineEdit::textEdited, this, [this](const QString& text) {
    int ms = 0;
    if (parseMilliseconds(text, ms)) Q_EMIT displayTimeChanged(ms);
  });

  auto* fields = new QGridLayout;
  fields->addWidget(nameLabel, 0, 0);
  fields->addWidget(EdGifname, 0, 1);
  fields->addWidget(edInterval, 1, 1);
  fields->addWidget(intervalLabel, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BnCancel);
  buttons->addStretch();
  buttons->addWidget(BnGo);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LBImgagecount);
  layout->addLayout(fields);
  layout->addWidget(endLabel);
  layout->addWidget(RBSlideback);
  layout->addWidget(RB1st);
  layout->addLayout(buttons);
}

void TForm14::showEvent(QShowEvent* event) {
  // The dialog is placed before QDialog::showEvent runs, the reverse of GifDialog's order.
  LBImgagecount->setText(QString("Generates a  GIF animation of  your marked\n%1 images.").arg(session_.markedCount()));
  placeToolDialogAtTop(*this);
  QDialog::showEvent(event);
}

// Without a job guard, Go runs MakeGIF whenever it is clicked or triggered.
void TForm14::BnGoClick() {
  if (enoughImagesForGif(session_, host_)) {
    GifGeneratorSettings settings;
    settings.name = EdGifname->text().toStdString();
    settings.goBackwards = RBSlideback->isChecked();
    if (!parseMilliseconds(edInterval->text(), settings.displayMs)) {
      host_.errorBox("msec per frame: \"" + edInterval->text().toStdString() + "\" is not a whole number.");
    } else {
      // settings is captured by reference, so runLongCommand must finish the job before this call
      // returns.
      runLongCommand([&] {
        try {
          MakeGIF(session_, host_, settings);
        } catch (const std::exception& e) {
          host_.errorBox(e.what());
        }
      });
    }
  }
  // Closes even after the too-few message or an interval error.
  accept();
}

}  // namespace qx::ui

// The "Stack operations" that this window runs: the expert panel (F2), simple mode (F1), the
// align command (F6), "Do stacking", and the two depth-map commands of the Options menu.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "alignment/QuickTest.h"
#include "app/Session.h"
#include "app/ui/QtHost.h"
#include "windows/ui/TForm4.h"
#include "app/ui/TForm1.h"
#include "stacking/DepthMapMenu.h"
#include "stacking/DoStacking.h"
#include "stacking/ui/ExpertPanel.h"
#include "stacking/ui/TFormStackIntro.h"

namespace qx::ui {

// Shows the expert panel at x=406 and closes the other panels. "Go stack" is enabled and focused
// only when at least two files are marked; with one marked file it stays greyed out. The align
// hint is refreshed last, so a measured hint can preset the align controls.
void TForm1::Setstackingparameters1Click() {
  GBSharp->move(406, GBSharp->y());
  GBSharp->setVisible(true);
  GBSharp->raise();
  CloseOtherPanels(GBSharp);
  const bool canStack = ctx_.session.markedCount() >= 2;
  GBSharp->BnGoStack->setEnabled(canStack);
  if (canStack) GBSharp->BnGoStack->setFocus();
  refreshAlignHint();
}

void TForm1::refreshAlignHint() {
  bool ran = false;
  // When the command runner does not complete the refresh, `ran` stays false and the label keeps
  // its old text.
  runCommand([&] { ran = alignHint_.refresh(ctx_.session); });
  if (!ran) return;
  // An unmeasured hint clears the label and leaves the align mode as the user set it.
  if (!alignHint_.measured()) {
    GBSharp->LblAlignHint->clear();
    return;
  }
  GBSharp->LblAlignHint->setText(QString::fromStdString(alignHint_.text()));
  applyAutomaticAlignChoice(alignHint_.choice());
}

void TForm1::applyAutomaticAlignChoice(const qx::AutoAlignChoice& choice) {
  // Only the "align" case touches rotation and size; switching align off leaves both settings as
  // they were.
  if (choice.align) {
    GBSharp->selectAlignMode(qx::AlignMode::Once);
    GBSharp->setRotationAlign(choice.rotation);
    GBSharp->setResizeAlign(choice.size);
  } else {
    GBSharp->selectAlignMode(qx::AlignMode::Off);
  }
}

// Simple mode. The intro dialog either hands over to the expert panel, or, when accepted, runs a
// quick align test, turns autosave off, sets the patch size to "0" and stacks with the first image
// shown.
void TForm1::Selectsharpareas1Click() {
  TFormStackIntro* intro = ctx_.windows.stackIntro;
  if (!intro) return;
  intro->move(x() + 413, y() + 8);
  const int outcome = intro->exec();
  if (outcome == TFormStackIntro::SetParameters) {
    Setstackingparameters1Click();
    return;
  }
  // A rejected dialog does nothing at all.
  if (outcome != QDialog::Accepted) return;

  qx::QuickTestResult measured;
  bool ok = false;
  if (!runCommand([&] { ok = qx::QuickAlignTest(ctx_.session, measured); })) return;
  // A quick test that fails keeps the current align settings, and stacking still goes ahead.
  if (ok) applyAutomaticAlignChoice(qx::AutomaticAlignChoice(measured));

  GBSharp->CbAutosave->setChecked(false);
  GBSharp->CbAutosaveClick();
  GBSharp->EdPatchS->setText("0");
  GBSharp->move(406, GBSharp->y());
  runStacking(/*showFirstImage=*/true);
  // Runs after stacking whatever its outcome, including when runStacking returned early.
  BnBack1Click();
}

void TForm1::runStacking(bool showFirstImage) {
  // Stacking needs at least two marked files; with zero or one it returns before any parameters
  // are read.
  if (ctx_.session.markedCount() <= 1) return;
  qx::StackParameters params;
  // Parameters that cannot be read stop the run before DoStacking is called.
  if (!runCommand([&] { params = qx::readStackParameters(GBSharp->texts(), ctx_.stackOptions); })) return;

  qx::StackRunOptions options;
  options.simpleMode = showFirstImage;
  options.alignCommand = [this] { alignCommand(); };
  qx::StackReport report;
  {
    // The busy scope covers only the DoStacking call, so it has ended before the result commands
    // and the list are updated.
    BusyScope busy(*this);
    runCommand([&] { report = qx::DoStacking(ctx_.session, ctx_.host, params, options); });
  }
  // A stopped stack leaves its composite so far on show; it may be saved or printed as well.
  if (report.outcome == qx::StackOutcome::Done || report.outcome == qx::StackOutcome::Stopped)
    setResultCommandsEnabled(true);
  // After any outcome the first list entry is selected, if the list has files, and the list is
  // redrawn.
  if (ctx_.session.list.hasFiles()) ctx_.session.list.select(0);
  refreshList();
}

void TForm1::Flipdepthmap1Click() {
  bool flipped = false;
  // `flipped` stays false when the flip fails, so the result window is then left alone.
  runCommand([&] { flipped = qx::Flipdepthmap1Click(ctx_.session, ctx_.host); });
  // A result window that shows the depth map shows the flipped one.
  if (flipped && ctx_.windows.form4 && ctx_.windows.form4->view() == qx::ResultView::DepthMap)
    ctx_.windows.form4->showDepthMap();
}

void TForm1::Setdepthmaptogreyscale1Click() {
  runListCommand(qx::Setdepthmaptogreyscale1Click);
}

}  // namespace qx::ui

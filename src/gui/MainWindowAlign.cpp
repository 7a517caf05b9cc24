// The align command from the main window: F6 with its quick test and confirmation, the expert
// panel's "Do alignment", and the run inside a 2x stack.
#include <QCheckBox>
#include <QLabel>

#include "alignment/AlignCommand.h"
#include "alignment/AlignTasks.h"
#include "alignment/ui/AlignConfirmDialog.h"
#include "app/Session.h"
#include "app/ui/QtHost.h"
#include "gui/MainWindow.h"
#include "stacking/ui/ExpertPanel.h"

namespace qx::ui {

namespace {
qx::AlignOptions alignOptionsOf(const qx::StackParameters& p) { return {p.resizeAlign, p.rotationAlign}; }
}  // namespace

// Reached from the F6 item of the Stack operations menu. The command gets the stack options as a
// preset and the confirm callback, which can ask the user to change them. After the command
// returns, whatever resize and rotation flags the local options then hold are written back to the
// window's settings.
void MainWindow::alignMarkedImagesClicked() {
  qx::AlignOptions options = alignOptionsOf(ctx_.stackOptions);
  // Fills the confirmation dialog with the hint text for the quick test and ticks the two boxes
  // from the preset. It then runs the dialog modally. It returns the boxes as the user left them,
  // or nullopt when the dialog is not accepted.
  auto confirm = [this](const qx::QuickTestResult& test,
                        const qx::AlignOptions& preset) -> std::optional<qx::AlignOptions> {
    AlignConfirmDialog* dialog = ctx_.windows.alignConfirmDialog;
    dialog->quickTestResultLabel->setText(QString::fromStdString(qx::AlignHintText(test, ctx_.session.locale.decimalComma)));
    dialog->correctSizeBox->setChecked(preset.resize);
    dialog->correctRotationBox->setChecked(preset.rotation);
    // Rejecting or closing the dialog both give nullopt, which is how the command learns that the
    // user cancelled.
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return qx::AlignOptions{dialog->correctSizeBox->isChecked(), dialog->correctRotationBox->isChecked()};
  };
  qx::AlignCommandResult result;
  {
    // The inner block ends the busy scope before refreshList. refreshList calls updateStackMenu,
    // which does nothing while the window is busy, so the menu would keep stale states.
    BusyScope busy(*this);
    runCommand([&] { result = qx::alignMarkedImagesClicked(ctx_.session, ctx_.host, options, confirm); });
  }
  setResizeDuringAlignment(options.resize);
  setCorrectRotation(options.rotation);
  refreshList();
  // Only a completed run switches the expert panel to aligning once.
  if (result.completed) expertPanel->selectAlignMode(qx::AlignMode::Once);
}

// The expert panel's path has no quick test dialog. It takes the options straight from the stack
// options, never writes them back, and reports whether the run completed.
bool MainWindow::alignCommand() {
  qx::AlignCommandResult result;
  {
    BusyScope busy(*this);
    runCommand([&] { result = qx::alignMarkedImages(ctx_.session, ctx_.host, alignOptionsOf(ctx_.stackOptions)); });
  }
  refreshList();
  if (result.completed) expertPanel->selectAlignMode(qx::AlignMode::Once);
  return result.completed;
}

// Blocks for at most timeoutMs while the host's align tasks finish.
void MainWindow::waitForAlignTasks(int timeoutMs) { qx::WaitForAlignTasks(ctx_.host, timeoutMs); }

}  // namespace qx::ui

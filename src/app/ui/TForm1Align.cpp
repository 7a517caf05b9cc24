// The align command from the main window: F6 with its quick test and confirmation, the expert
// panel's "Do alignment", and the run inside a 2x stack.
#include <QCheckBox>
#include <QLabel>

#include "alignment/AlignCommand.h"
#include "alignment/AlignTasks.h"
#include "alignment/ui/TFormAlignConfirm.h"
#include "app/Session.h"
#include "app/ui/QtHost.h"
#include "app/ui/TForm1.h"
#include "stacking/ui/ExpertPanel.h"

namespace qx::ui {

namespace {
qx::AlignOptions alignOptionsOf(const qx::StackParameters& p) { return {p.resizeAlign, p.rotationAlign}; }
}  // namespace

// The F6 command, which runs the alignment with a confirmation step. The confirm callback fills
// the shared confirmation dialog with the quick-test hint and the preset boxes. It returns no
// options when the dialog is cancelled, and otherwise returns the two boxes as they were left.
void TForm1::Autoadjustxypositions1Click() {
  qx::AlignOptions options = alignOptionsOf(ctx_.stackOptions);
  auto confirm = [this](const qx::QuickTestResult& test,
                        const qx::AlignOptions& preset) -> std::optional<qx::AlignOptions> {
    TFormAlignConfirm* dialog = ctx_.windows.alignConfirm;
    dialog->LblQuickTest->setText(QString::fromStdString(qx::AlignHintText(test, ctx_.session.locale.decimalComma)));
    dialog->CBCorrectSize->setChecked(preset.resize);
    dialog->CBCorrectRotation->setChecked(preset.rotation);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return qx::AlignOptions{dialog->CBCorrectSize->isChecked(), dialog->CBCorrectRotation->isChecked()};
  };
  qx::AlignCommandResult result;
  {
    // The busy scope is closed before refreshList runs, because updateStackMenu returns without
    // doing anything while the window is busy.
    BusyScope busy(*this);
    runCommand([&] { result = qx::Autoadjustxypositions1Click(ctx_.session, ctx_.host, options, confirm); });
  }
  // Writing the options back updates the stack options, the hidden radio items and the F6 caption.
  // It also clears stackValid, even when neither value changed.
  setResizeDuringAlignment(options.resize);
  setCorrectRotation(options.rotation);
  refreshList();
  // Only a completed run switches the expert panel to the Once align mode.
  if (result.completed) GBSharp->selectAlignMode(qx::AlignMode::Once);
}

// The same alignment as F6, with no quick-test dialog and the current stack options as they stand.
// It returns whether the run completed.
bool TForm1::alignCommand() {
  qx::AlignCommandResult result;
  {
    BusyScope busy(*this);
    runCommand([&] { result = qx::Autoadjustxypositions(ctx_.session, ctx_.host, alignOptionsOf(ctx_.stackOptions)); });
  }
  refreshList();
  if (result.completed) GBSharp->selectAlignMode(qx::AlignMode::Once);
  return result.completed;
}

void TForm1::waitForAlignTasks(int timeoutMs) { qx::WaitForAlignTasks(ctx_.host, timeoutMs); }

}  // namespace qx::ui

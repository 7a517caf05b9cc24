// The "Stack operations" that this window runs: the expert panel (F2), simple mode (F1), the
// align command (F6), "Do stacking", and the two depth-map commands of the Options menu.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "alignment/QuickTest.h"
#include "app/FileNames.h"
#include "app/Session.h"
#include "app/ui/QtHost.h"
#include "windows/ui/ImageWindow.h"
#include "windows/ui/ResultWindow.h"
#include "gui/MainWindow.h"
#include "stacking/DepthMapMenu.h"
#include "stacking/DoStacking.h"
#include "stacking/ui/ExpertPanel.h"
#include "stacking/ui/SimpleModeDialog.h"

namespace qx::ui {

void MainWindow::openExpertPanel() {
  expertPanel->move(406, expertPanel->y());
  expertPanel->setVisible(true);
  expertPanel->raise();
  closeOtherPanels(expertPanel);
  const bool canStack = ctx_.session.markedCount() >= 2;
  expertPanel->doStackingButton->setEnabled(canStack);
  if (canStack) expertPanel->doStackingButton->setFocus();
  refreshAlignHint();
}

void MainWindow::refreshAlignHint() {
  bool ran = false;
  runCommand([&] { ran = alignHint_.refresh(ctx_.session); });
  if (!ran) return;
  if (!alignHint_.measured()) {
    expertPanel->alignHintLabel->clear();
    return;
  }
  expertPanel->alignHintLabel->setText(QString::fromStdString(alignHint_.text()));
  applyAutomaticAlignChoice(alignHint_.choice());
}

void MainWindow::applyAutomaticAlignChoice(const qx::AutoAlignChoice& choice) {
  if (choice.align) {
    expertPanel->selectAlignMode(qx::AlignMode::Once);
    expertPanel->setRotationAlign(choice.rotation);
    expertPanel->setResizeAlign(choice.size);
  } else {
    expertPanel->selectAlignMode(qx::AlignMode::Off);
  }
}

void MainWindow::openSimpleMode() {
  SimpleModeDialog* intro = ctx_.windows.simpleModeDialog;
  if (!intro) return;
  intro->move(x() + 413, y() + 8);
  const int outcome = intro->exec();
  if (outcome == SimpleModeDialog::SetParameters) {
    openExpertPanel();
    return;
  }
  if (outcome != QDialog::Accepted) return;

  qx::QuickTestResult measured;
  bool ok = false;
  if (!runCommand([&] { ok = qx::QuickAlignTest(ctx_.session, measured); })) return;
  if (ok) applyAutomaticAlignChoice(qx::AutomaticAlignChoice(measured));

  expertPanel->setSaveDepthMap(false);
  expertPanel->patchEdit->setText("0");
  expertPanel->move(406, expertPanel->y());
  runStacking(/*showFirstImage=*/true);
  backFromPanel();
}

void MainWindow::runStacking(bool showFirstImage) {
  if (busy() || ctx_.session.markedCount() <= 1) return;
  qx::StackParameters params;
  if (!runCommand([&] { params = qx::readStackParameters(expertPanel->texts(), ctx_.stackOptions); })) return;

  qx::StackRunOptions options;
  options.simpleMode = showFirstImage;
  options.alignCommand = [this] { alignCommand(); };
  const QStringList resultFilesBefore =
      ctx_.windows.resultWindow ? ctx_.windows.resultWindow->shownFiles() : QStringList();
  prepareWindowsForStack(showFirstImage);
  qx::StackReport report;
  {
    BusyScope busy(*this);
    runCommand([&] { report = qx::DoStacking(ctx_.session, ctx_.host, params, options); });
  }
  finishWindowsAfterStack(report, showFirstImage, resultFilesBefore);
  // A stopped stack leaves its composite so far on show; it may be saved or printed as well.
  if (report.outcome == qx::StackOutcome::Done || report.outcome == qx::StackOutcome::Stopped)
    setResultCommandsEnabled(true);
  if (!ctx_.session.list.empty()) ctx_.session.list.select(0);
  refreshList();
}

void MainWindow::prepareWindowsForStack(bool simpleMode) {
  ImageWindow* imageWindow = ctx_.windows.imageWindow;
  ResultWindow* resultWindow = ctx_.windows.resultWindow;
  if (!imageWindow || !resultWindow) return;
  if (simpleMode) {
    imageWindow->keepMidpoint();
    imageWindow->fitAfterLoading();
    imageWindow->applyImageZoom();
    imageWindow->keepMidpoint();
  }
  // The result window shows the stack at the image window's zoom and follows it.
  resultWindow->setZoom(ctx_.session.view.imageZoom);
  resultWindow->resultShown();
  if (resultWindow->synopsis())
    imageWindow->applyImageZoom();
  else
    resultWindow->setSynopsis(true);
}

void MainWindow::finishWindowsAfterStack(const qx::StackReport& report, bool simpleMode,
                                         const QStringList& resultFilesBefore) {
  ImageWindow* imageWindow = ctx_.windows.imageWindow;
  ResultWindow* resultWindow = ctx_.windows.resultWindow;
  if (!imageWindow || !resultWindow) return;
  if (report.outcome == qx::StackOutcome::Done) {
    resultWindow->resultShown();
    QStringList written;
    for (const std::string& path : report.written) written << QString::fromStdString(qx::fileNamePart(path));
    resultWindow->setShownFiles(written);
    if (!simpleMode) imageWindow->setShownFiles(written);  // the overlay of that result
  } else if (report.outcome == qx::StackOutcome::Stopped && report.layersLoaded > 0) {
    // The composite so far stays on show; the caption must not say the stack goes on.
    resultWindow->setWindowTitle("QUARNEX: Stacking stopped");
  } else if (report.outcome == qx::StackOutcome::Failed) {
    // The window must not go on saying a stack is in progress: it shows the result it had, or
    // nothing rather than the layer the failed stack began with.
    if (ctx_.session.stack.resultImage.empty()) {
      resultWindow->clearPicture();
    } else {
      resultWindow->showResult();
      resultWindow->setShownFiles(resultFilesBefore);
    }
  }
}

void MainWindow::flipDepthMap() {
  bool flipped = false;
  runCommand([&] { flipped = qx::flipDepthMap(ctx_.session, ctx_.host); });
  // A result window that shows the depth map shows the flipped one.
  if (flipped && ctx_.windows.resultWindow && ctx_.windows.resultWindow->view() == qx::ResultView::DepthMap)
    ctx_.windows.resultWindow->showDepthMap();
}

void MainWindow::exportGreyDepthMap() {
  if (busy()) return;
  runListCommand(qx::exportGreyDepthMap);
}

}  // namespace qx::ui

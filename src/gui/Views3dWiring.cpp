#include "gui/Views3dWiring.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include "app/Session.h"
#include "app/ui/QtHost.h"
#include "app/ui/WindowPlacement.h"
#include "formats/ui/GifDialog.h"
#include "gui/Logo.h"
#include "gui/MainWindow.h"
#include "retouch/ui/BrushColourDialog.h"
#include "retouch/ui/LargerFrameDialog.h"
#include "retouch/ui/RetouchTools.h"
#include "stacking/ui/ExpertPanel.h"
#include "views3d/HoloCloud.h"
#include "views3d/ResultViewZoom.h"
#include "views3d/Views3dGenerator.h"
#include "views3d/ui/Views3dDialog.h"
#include "views3d/ui/Views3dOptionsWindow.h"
#include "viewer3d/ui/Viewer3dWindow.h"
#include "windows/ui/ImageWindow.h"
#include "windows/ui/ResultWindow.h"

namespace qx::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The main window's values the generator reads besides the session.
qx::Views3dContext generatorContext(const ProgramWindows& w) {
  qx::Views3dContext context;
  const qx::StackParameterTexts texts = w.mainWindow->expertPanel->texts();
  context.minContrastText = texts.minScore;
  context.preferValue = qx::fieldValue(qx::StackField::Prefer, texts.prefer);
  context.patchValue = qx::fieldValue(qx::StackField::Patch, texts.patch);
  if (w.gifDialog) {
    bool ok = false;
    const int ms = w.gifDialog->intervalEdit->text().trimmed().toInt(&ok);
    if (ok && ms > 0) context.gifDisplayMs = ms;
  }
  return context;
}

qx::HoloCloud& programCloud(ProgramContext& ctx) {
  if (!ctx.holoCloud) ctx.holoCloud = std::make_shared<qx::HoloCloud>();
  return *ctx.holoCloud;
}

void runGo(ProgramContext& ctx) {
  ProgramWindows& w = ctx.windows;
  MainWindow* main = w.mainWindow;
  Views3dDialog* dialog = w.views3dDialog;
  if (main->busy()) return;
  main->slideShowTimer->stop();
  qx::Views3dFields fields = dialog->fields();
  const qx::Views3dContext context = generatorContext(w);
  Views3dWindowsDisplay display(ctx);
  {
    MainWindow::BusyScope scope(*main);
    main->runCommand([&] { qx::runViews3d(ctx.session, ctx.host, display, fields, context, programCloud(ctx)); });
  }
  // The run rewrote the angles (and may have switched the background); "Interlaced" keeps what
  // the result window's display did meanwhile.
  fields.interlaced = dialog->optionsWindow()->interlacedBox->isChecked();
  dialog->setFields(fields);
  main->refreshList();
}

// Which colour panel of the dialog the colour window is serving, if any.
enum class ColourTarget { None, Background, Target };

struct ColourState {
  ColourTarget serving = ColourTarget::None;
  // A colour was set in the colour window since the start. Until then its colour is only its
  // starting black, which would override the panels' own defaults (silver, green) for nothing.
  bool colourWindowUsed = false;
};

void connectColours(ProgramContext& ctx, const std::shared_ptr<ColourState>& state) {
  ProgramWindows& w = ctx.windows;
  Views3dDialog* dialog = w.views3dDialog;
  BrushColourDialog* colours = w.brushColourDialog;
  if (!colours) return;
  const auto openFor = [dialog, colours, state](ColourTarget target) {
    state->serving = target;
    if (state->colourWindowUsed) {
      const QColor current = colours->selectedColour();
      if (target == ColourTarget::Background)
        dialog->setBackgroundColour(current);
      else
        dialog->setTargetColour(current);
    }
    colours->showColourOnly();
    colours->show();
    colours->raise();
  };
  QObject::connect(dialog, &Views3dDialog::backgroundColourWanted, dialog,
                   [openFor] { openFor(ColourTarget::Background); });
  QObject::connect(dialog, &Views3dDialog::targetColourWanted, dialog, [openFor] { openFor(ColourTarget::Target); });
  QObject::connect(colours, &BrushColourDialog::colourChanged, dialog, [dialog, colours, state](const QColor& c) {
    state->colourWindowUsed = true;
    if (!colours->isVisible() || !dialog->isVisible()) return;
    if (state->serving == ColourTarget::Background) dialog->setBackgroundColour(c);
    if (state->serving == ColourTarget::Target) dialog->setTargetColour(c);
  });
  // The window goes back to the brushes when it is closed or a tool takes it.
  QObject::connect(colours, &BrushColourDialog::backRequested, dialog, [state] { state->serving = ColourTarget::None; });
  // "Save with new name" while the dialog is open also hands the brush colour to the panel in use.
  QObject::connect(colours, &BrushColourDialog::saveRequested, dialog, [dialog, colours] {
    if (!dialog->isVisible()) return;
    if (dialog->targetColourButton->isChecked())
      dialog->setTargetColour(colours->selectedColour());
    else
      dialog->setBackgroundColour(colours->selectedColour());
  });
  // The colour window opened for the dialog goes with it.
  QObject::connect(dialog, &Views3dDialog::closed, colours, [colours, state] {
    if (state->serving == ColourTarget::None) return;
    state->serving = ColourTarget::None;
    colours->hide();
  });
  if (w.retouchTools)
    QObject::connect(w.retouchTools, &RetouchTools::toolChosen, dialog, [state, dialog](qx::MouseTool tool) {
      state->serving = ColourTarget::None;
      // Blur and sharpen work on what is shown and want the picture windows free of the dialog.
      if (tool == qx::MouseTool::Blur || tool == qx::MouseTool::Sharpen) dialog->hide();
    });

  // A colour picked with a right click in either picture window, or chosen for the larger frame,
  // is the colour of both panels.
  const auto takeColour = [dialog](const QColor& c) {
    dialog->setBackgroundColour(c);
    dialog->setTargetColour(c);
  };
  QObject::connect(w.imageWindow, &ImageWindow::colourPicked, dialog, takeColour);
  QObject::connect(w.resultWindow, &ResultWindow::colourPicked, dialog, takeColour);
  if (LargerFrameDialog* frame = w.largerFrameDialog) {
    QObject::connect(frame, &LargerFrameDialog::colourChosen, dialog, takeColour);
    // The frame starts in the background colour of the 3D views (showing it chooses nothing).
    QObject::connect(w.imageWindow->largerFramesAction, &QAction::triggered, frame, [frame, dialog] {
      const QSignalBlocker quiet(frame);
      frame->setFrameColour(dialog->backgroundColour());
    });
  }
}

void openDialog(ProgramContext& ctx, const ColourState& colours) {
  ProgramWindows& w = ctx.windows;
  Views3dDialog* dialog = w.views3dDialog;
  MainWindow* main = w.mainWindow;
  // The result window flipped to the depth map for the dialog: it stays in view.
  w.resultWindow->bringMainControlToFront();
  if (w.brushColourDialog && colours.colourWindowUsed) {
    const QColor current = w.brushColourDialog->selectedColour();
    dialog->setBackgroundColour(current);
    dialog->setTargetColour(current);
  }
  dialog->show();
  // Beside the main window's image list, at the height it was given.
  const int left = main->filesBox->mapToGlobal(QPoint(main->filesBox->width(), 0)).x() + 8;
  moveFrame(*dialog, QPoint(left, dialog->frameGeometry().top()));
  dialog->raise();
  dialog->activateWindow();
  main->closeOtherPanels(dialog);
}

}  // namespace

// --- the interactive 3D window

Viewer3dWindow& interactive3DWindow(ProgramContext& ctx) {
  ProgramWindows& w = ctx.windows;
  if (w.viewer3dWindow) return *w.viewer3dWindow;
  auto* window = new Viewer3dWindow;
  w.viewer3dWindow = window;
  Views3dDialog* dialog = w.views3dDialog;
  MainWindow* main = w.mainWindow;
  qx::Session& session = ctx.session;
  QtHost& host = ctx.host;
  window->decimalComma = session.locale.decimalComma;
  window->zAxisText = [dialog] { return dialog->zAxisEdit->text(); };
  window->writeZAxis = [dialog](int value) {
    const QString text = QString::number(value);
    if (dialog->zAxisEdit->text() != text) dialog->zAxisEdit->setText(text);
  };
  window->minContrastText = [main] { return main->expertPanel->minScoreEdit->text(); };
  window->stackBackground = [&session]() -> const qx::Picture* {
    const qx::Picture& background = session.stack.backgroundImage;
    return background.empty() ? nullptr : &background;
  };
  window->dialogUsesColour = [dialog] { return dialog->fields().background == qx::ProjectionBackground::Colour; };
  window->dialogColour = [dialog] { return dialog->backgroundColour(); };
  // The dialog normally floats above every window; while the 3D window is in use it steps back
  // (changing the flag hides a shown window, so it is shown again).
  window->pushDialogDown = [dialog] {
    if (!dialog->isVisible() || !(dialog->windowFlags() & Qt::WindowStaysOnTopHint)) return;
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    dialog->show();
    dialog->lower();
  };
  window->dialogOnTopAgain = [dialog] {
    const bool shown = dialog->isVisible();
    if (!(dialog->windowFlags() & Qt::WindowStaysOnTopHint)) dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (shown) {
      dialog->show();
      dialog->raise();
    }
  };
  window->inform = [&host](const QString& text) { host.information(text.toStdString()); };
  window->errorBox = [&host](const QString& text) { host.errorBox(text.toStdString()); };
  window->confirm = [&host](const QString& text) {
    return host.confirm(text.toStdString(), qx::Buttons::YesNo) == qx::Answer::Yes;
  };
  window->askSavePath = [&host, window](const QString& title, const QString& start, const QString& filter) {
    return host.saveFile(window, title, start, filter);
  };
  window->askOpenPath = [&host, window](const QString& title, const QString& start, const QString& filter) {
    const QStringList chosen = host.openFiles(window, title, start, filter);
    return chosen.isEmpty() ? QString() : chosen.first();
  };
  window->currentFolder = [&session] { return QString::fromStdString(session.currentFolder); };
  window->resultPrefix = [&session] { return QString::fromStdString(session.naming.resultPrefix); };
  window->programCloud = [&ctx] {
    programCloud(ctx);
    return ctx.holoCloud;
  };
  window->setLogo(loadLogo(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
  return *window;
}

// --- the generator's views in the windows

Views3dWindowsDisplay::Views3dWindowsDisplay(ProgramContext& ctx)
    : session_(ctx.session), result_(*ctx.windows.resultWindow), image_(*ctx.windows.imageWindow), ctx_(&ctx) {}

bool Views3dWindowsDisplay::openInteractive3D(const qx::Picture& result, const qx::Picture& depthRecord,
                                              int heightPercent) {
  if (!ctx_) return false;
  // The window has said why when it shows nothing; the generator must not add its own message.
  interactive3DWindow(*ctx_).showModel(result, depthRecord, heightPercent);
  return true;
}

bool Views3dWindowsDisplay::showCloud(const qx::HoloCloud& cloud) {
  if (!ctx_) return false;
  std::shared_ptr<const qx::HoloCloud> shared;
  if (ctx_->holoCloud && ctx_->holoCloud.get() == &cloud)
    shared = ctx_->holoCloud;
  else
    shared = std::make_shared<qx::HoloCloud>(cloud);
  interactive3DWindow(*ctx_).showCloud(std::move(shared));
  return true;
}

void Views3dWindowsDisplay::applyRule(qx::ResultZoomRule zoom, int pictureWidth, int viewWidth, int viewHeight) {
  const QRect frame = result_.frameGeometry();
  if (const std::optional<int> z =
          qx::resultViewZoom(zoom, frame.width(), frame.height(), pictureWidth, viewWidth, viewHeight))
    result_.setZoom(*z);
  result_.applyZoom();
}

void Views3dWindowsDisplay::showResultView(const qx::Picture& picture, const std::string& caption,
                                           qx::ResultZoomRule zoom, int viewWidth, int viewHeight) {
  result_.showPicture(picture, qs(caption));
  result_.setShownFiles({});
  // The view goes where the user looks: the picture control, not the spare one.
  result_.bringMainControlToFront();
  applyRule(zoom, picture.width(), viewWidth, viewHeight);
  if (!result_.isVisible()) result_.show();
}

void Views3dWindowsDisplay::showImageView(const qx::Picture& picture, const std::string& caption) {
  image_.showPicture(picture, qs(caption));
  image_.setShownFiles({});
  if (!caption.empty()) image_.setWindowTitle(qs(caption));
  image_.applyImageZoom();
  if (!image_.isVisible()) image_.show();
}

void Views3dWindowsDisplay::setImageCaption(const std::string& caption) { image_.setWindowTitle(qs(caption)); }

void Views3dWindowsDisplay::resultTakesImageZoom() {
  result_.setZoom(session_.view.imageZoom);
  result_.applyZoom();
  result_.show();
  result_.raise();
}

void Views3dWindowsDisplay::startInterlaced(const qx::Picture& first, const qx::Picture& second,
                                            const std::string& caption) {
  result_.bringMainControlToFront();
  result_.startStereoView(first, second);
  if (!caption.empty()) result_.setWindowTitle(qs(caption));
  applyRule(qx::ResultZoomRule::FitIfSmaller, first.width(), first.width(), first.height());
  if (!result_.isVisible()) result_.show();
}

void Views3dWindowsDisplay::bringResultToFront() {
  result_.bringMainControlToFront();
  result_.show();
  result_.raise();
}

void connectViews3d(ProgramContext& ctx) {
  ProgramWindows& w = ctx.windows;
  Views3dDialog* dialog = w.views3dDialog;
  MainWindow* main = w.mainWindow;
  ResultWindow* result = w.resultWindow;
  dialog->decimalComma = ctx.session.locale.decimalComma;
  dialog->helpLanguage = ctx.session.locale.helpLanguage;

  ExpertPanel* panel = main->expertPanel;
  dialog->stackTexts = [panel] { return panel->texts(); };
  dialog->writeStackText = [panel](qx::StackField field, const std::string& text) {
    QLineEdit* edit = field == qx::StackField::Prefer ? panel->preferEdit : panel->patchEdit;
    if (edit && edit->text().toStdString() != text) edit->setText(qs(text));
  };

  auto colours = std::make_shared<ColourState>();
  QObject::connect(result, &ResultWindow::make3DImagesRequested, dialog, [&ctx, colours] { openDialog(ctx, *colours); });
  result->updateMake3D();  // offered now that the dialog listens
  QObject::connect(dialog, &Views3dDialog::goRequested, dialog, [&ctx] { runGo(ctx); });
  QObject::connect(result, &ResultWindow::interactive3DRequested, result, [&ctx] {
    const qx::StackRecords& stack = ctx.session.stack;
    interactive3DWindow(ctx).showModel(stack.resultImage, stack.depthRecord, 25);
  });
  QObject::connect(dialog, &Views3dDialog::closed, main, [main] { main->show(); });
  QObject::connect(main, &MainWindow::jobRunningChanged, dialog, &Views3dDialog::setJobRunning);
  QObject::connect(dialog, &Views3dDialog::interlacedToggled, result, &ResultWindow::setInterlaced);
  QObject::connect(result, &ResultWindow::interlacedChanged, dialog, &Views3dDialog::showInterlaced);
  connectColours(ctx, colours);
}

}  // namespace qx::ui

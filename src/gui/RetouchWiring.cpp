// How the retouch and drawing tools meet the windows: the dialogs' fields and buttons, colours
// passed between dialogs and windows, the depth-map conversions and the larger frame.
#include "gui/RetouchWiring.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QScreen>

#include <QGroupBox>

#include "app/Session.h"
#include "gui/MainWindow.h"
#include "retouch/DepthConversions.h"
#include "retouch/SaveDrawing.h"
#include "retouch/ui/BrushColourDialog.h"
#include "retouch/ui/CleanBackgroundDialog.h"
#include "retouch/ui/LargerFrameDialog.h"
#include "retouch/ui/PasteDialog.h"
#include "retouch/ui/RetouchTools.h"
#include "retouch/ui/ScaleBarDialog.h"
#include "retouch/ui/TextDialog.h"
#include "windows/ui/ImageWindow.h"
#include "windows/ui/ResultWindow.h"

namespace qx::ui {

namespace {

// "Use as depth map (grey -> no detail)" and "Transform darkness -> depth map": the result window
// shows the new depth map in front, at the image zoom; "Draw image(s)  into a larger frame".
void connectPictureConversions(ProgramWindows& w, qx::Session& session, qx::Host& host) {
  ImageWindow* image = w.imageWindow;
  ResultWindow* result = w.resultWindow;
  // Shared by both conversions. The new depth map goes to the result window, which then takes the
  // zoom, comes up in front and calls updateMake3D.
  const auto showDepthMap = [image, result](qx::Picture depthMap) {
    result->showPicture(std::move(depthMap));
    result->applyZoom();
    result->show();
    result->raise();
    result->updateMake3D();
  };
  QObject::connect(image->copyToDepthMapAction, &QAction::triggered, image, [image, &session, showDepthMap] {
    // If the image window's picture has width 0, no conversion runs and the result window is not
    // touched.
    if (image->picture().width() == 0) return;
    showDepthMap(qx::useAsDepthMap(session, image->picture()));
  });
  QObject::connect(image->transformToDepthMapAction, &QAction::triggered, image, [image, &session, showDepthMap] {
    if (image->picture().width() == 0) return;
    showDepthMap(qx::darknessToDepthMap(session, image->picture()));
  });

  LargerFrameDialog* frame = w.largerFrameDialog;
  QObject::connect(image->largerFramesAction, &QAction::triggered, frame, [image, frame, &session] {
    // Each opening refreshes the dialog with the shown picture's size and the number of marked
    // list entries.
    frame->prepare(image->picture().width(), image->picture().height(), session.list.markedCount());
    frame->show();
    frame->raise();
  });
  QObject::connect(frame, &LargerFrameDialog::goRequested, frame, [image, frame, &session, &host] {
    int width = 0, height = 0;
    if (!frame->newSize(&width, &height)) return;
    // The shown picture is taken into a local before the long command runs. The lambda writes
    // `done` only if runLongCommand runs it; otherwise `done` stays false and nothing after it
    // happens.
    const qx::Picture shown = image->picture();
    qx::DrawingOutcome out;
    bool done = false;
    image->runLongCommand([&] {
      done = qx::drawMarkedIntoLargerFrame(session, host, shown, width, height, frame->frameColour(), &out);
    });
    if (!done) return;
    // After drawing, the list is announced as changed. If there is a first marked entry
    // (firstMarked ≥ 0), it is selected in the session and the image window's listEntrySelected
    // signal fires with it.
    host.listChanged();
    if (out.firstMarked >= 0) {
      session.list.select(out.firstMarked);
      Q_EMIT image->listEntrySelected(out.firstMarked);
    }
  });
}

}  // namespace

// The brush dialog's fields drive the brushes; colours picked with a right click in either window
// become the brush colour; a brush stroke makes "Save result" possible.
void connectRetouchTools(ProgramWindows& w, qx::Session& session, qx::Host& host) {
  // Every window used here is dereferenced without a check, so all of them must exist before this
  // runs. Connections made with a receiver as context end when that receiver is destroyed.
  BrushColourDialog* dialog = w.brushColourDialog;
  RetouchTools* tools = w.retouchTools;
  QObject::connect(tools, &RetouchTools::toolChosen, w.mainWindow, &MainWindow::backFromPanel);
  QObject::connect(dialog, &BrushColourDialog::colourChanged, tools, &RetouchTools::setBrushColour);
  QObject::connect(dialog, &BrushColourDialog::brushRadiusChanged, tools, &RetouchTools::setBrushRadius);
  QObject::connect(dialog, &BrushColourDialog::saveRequested, tools, &RetouchTools::save);
  QObject::connect(dialog, &BrushColourDialog::overwriteRequested, tools, &RetouchTools::overwrite);
  QObject::connect(dialog, &BrushColourDialog::backRequested, tools, &RetouchTools::back);
  QObject::connect(w.imageWindow, &ImageWindow::colourPicked, dialog, &BrushColourDialog::setColour);
  QObject::connect(w.resultWindow, &ResultWindow::colourPicked, dialog, &BrushColourDialog::setColour);
  QObject::connect(tools, &RetouchTools::pictureModified, w.imageWindow, &ImageWindow::saveResultAvailable);

  // The clean-background tool brings its own dialog, shown with the name of the file loaded last.
  CleanBackgroundDialog* clean = w.cleanBackgroundDialog;
  MainWindow* main = w.mainWindow;
  QObject::connect(tools, &RetouchTools::cleanBackgroundDialogWanted, clean, [clean, main, &session](bool shown) {
    if (!shown) {
      clean->hide();
      return;
    }
    clean->setNameLabel(QString::fromStdString(session.loaded.lastLoadedName));
    // Beside the main window's file list, near the top of the screen.
    const QRect area = clean->screen() ? clean->screen()->availableGeometry() : QRect();
    // The dialog is placed right of the file box, at x = area left + filesBox width + 12 and y =
    // area top + 38. With a 300-wide files box on a screen starting at 0, that is (312, 38).
    // Without a screen the area is an empty QRect, whose corner is 0,0.
    clean->move(area.x() + main->filesBox->width() + 12, area.y() + 38);
    clean->show();
    clean->raise();
  });
  // After a save, the dialog shows the name the tools report.
  QObject::connect(tools, &RetouchTools::editSaved, clean, &CleanBackgroundDialog::setNameLabel);
  QObject::connect(tools, &RetouchTools::cleanBackgroundColourPicked, clean, &CleanBackgroundDialog::setSelectedColour);
  QObject::connect(clean, &CleanBackgroundDialog::settingsChanged, tools, &RetouchTools::setCleanBackground);
  QObject::connect(clean, &CleanBackgroundDialog::brushRadiusChanged, tools, &RetouchTools::setCleanBackgroundRadius);
  QObject::connect(clean, &CleanBackgroundDialog::colourTakenOver, dialog, &BrushColourDialog::setColour);
  QObject::connect(clean, &CleanBackgroundDialog::saveRequested, tools, &RetouchTools::save);
  QObject::connect(clean, &CleanBackgroundDialog::overwriteRequested, tools, &RetouchTools::overwrite);
  QObject::connect(clean, &CleanBackgroundDialog::backRequested, tools, &RetouchTools::back);

  // The text and scale-bar dialogs stay on top, at the top of the screen and centred, with the
  // field the user types first focused.
  const auto showOnTop = [](QDialog* d, const char* field) {
    d->adjustSize();
    if (const QScreen* screen = d->screen()) {
      const QRect area = screen->availableGeometry();
      // The dialog is centred across the screen and placed 4 below the area top. With a 1920-wide
      // area and a 400-wide frame, x = (1920 − 400) / 2 = 760. adjustSize first fits the dialog to
      // its contents.
      d->move(area.x() + (area.width() - d->frameGeometry().width()) / 2, area.y() + 4);
    }
    d->show();
    d->raise();
    // Focus goes to the child QLineEdit with that object name, if one exists.
    if (auto* edit = d->findChild<QLineEdit*>(field)) edit->setFocus();
  };
  TextDialog* text = w.textDialog;
  ScaleBarDialog* bar = w.scaleBarDialog;
  // The tools start with the dialogs' current settings. Later edits reach them through
  // settingsChanged.
  tools->setTextSettings(text->settings());
  tools->setScaleBarSettings(bar->settings());
  QObject::connect(tools, &RetouchTools::textDialogWanted, text, [text, showOnTop](bool shown) {
    if (shown) showOnTop(text, "EdText");
    else text->hide();
  });
  QObject::connect(tools, &RetouchTools::scaleBarDialogWanted, bar, [bar, showOnTop](bool shown) {
    if (shown) showOnTop(bar, "EdScaleX");
    else bar->hide();
  });
  QObject::connect(text, &TextDialog::settingsChanged, tools, [text, tools] { tools->setTextSettings(text->settings()); });
  QObject::connect(bar, &ScaleBarDialog::settingsChanged, tools, [bar, tools] { tools->setScaleBarSettings(bar->settings()); });
  // Both dialogs share the tools' undo and save of drawings, but each has its own back handler.
  QObject::connect(text, &TextDialog::undoRequested, tools, &RetouchTools::undoDrawing);
  QObject::connect(text, &TextDialog::saveRequested, tools, &RetouchTools::saveDrawing);
  QObject::connect(text, &TextDialog::backRequested, tools, &RetouchTools::textBack);
  QObject::connect(text, &TextDialog::closedByWindow, tools, &RetouchTools::textClosed);
  QObject::connect(bar, &ScaleBarDialog::undoRequested, tools, &RetouchTools::undoDrawing);
  QObject::connect(bar, &ScaleBarDialog::saveRequested, tools, &RetouchTools::saveDrawing);
  QObject::connect(bar, &ScaleBarDialog::backRequested, tools, &RetouchTools::scaleBarBack);

  PasteDialog* paste = w.pasteDialog;
  QObject::connect(tools, &RetouchTools::pasteDialogWanted, paste, [paste, showOnTop](bool shown) {
    if (shown) showOnTop(paste, "");
    else paste->hide();
  });
  // The checkbox is looked up by its object name "CBAll", which the paste dialog must have for
  // this connection to exist.
  QObject::connect(paste->findChild<QCheckBox*>("CBAll"), &QCheckBox::toggled, tools, &RetouchTools::setPasteAllMarked);
  QObject::connect(paste, &PasteDialog::saveRequested, tools, &RetouchTools::savePaste);
  QObject::connect(paste, &PasteDialog::undoRequested, tools, &RetouchTools::undoPaste);
  QObject::connect(paste, &PasteDialog::backRequested, tools, &RetouchTools::pasteBack);

  // The picture conversions and the larger frame are wired last, from the same windows.
  connectPictureConversions(w, session, host);
}

}  // namespace qx::ui

// What every window of the desktop program reaches: the session, the Qt host and the windows
// created at start-up (in their creation order).
#pragma once
#include <functional>
#include <memory>

#include "stacking/StackParameters.h"

namespace qx {
struct Session;
class HoloCloud;
}

class QWidget;

namespace qx::ui {

class QtHost;
class MainWindow;
class ProgressWindow;
class RenameDialog;
class InfoBox;
class SimpleModeDialog;
class AlignConfirmDialog;
class ImageWindow;
class ResultWindow;
class GifDialog;
class MpoDialog;
class BrushColourDialog;
class RetouchTools;
class CleanBackgroundDialog;
class TextDialog;
class ScaleBarDialog;
class LargerFrameDialog;
class PasteDialog;
class Views3dDialog;
class Viewer3dWindow;

// The windows that exist for the whole run. Pointers are filled in creation order, so a window
// may only use the ones created before it while it is being built.
struct ProgramWindows {
  MainWindow* mainWindow = nullptr;              // main window
  ImageWindow* imageWindow = nullptr;              // image window
  ResultWindow* resultWindow = nullptr;              // result window
  RenameDialog* renameDialog = nullptr;              // rename dialog
  ProgressWindow* progressWindow = nullptr;              // progress window
  GifDialog* gifDialog = nullptr;            // animated GIF generator
  MpoDialog* mpoDialog = nullptr;            // MPO generator
  InfoBox* infoBox = nullptr;            // InfoBox
  SimpleModeDialog* simpleModeDialog = nullptr;
  AlignConfirmDialog* alignConfirmDialog = nullptr;
  BrushColourDialog* brushColourDialog = nullptr;  // "Define colour & brush"
  CleanBackgroundDialog* cleanBackgroundDialog = nullptr;
  TextDialog* textDialog = nullptr;                // "Insert text"
  ScaleBarDialog* scaleBarDialog = nullptr;        // "Scale bar"
  LargerFrameDialog* largerFrameDialog = nullptr;  // "Draw into larger frame"
  PasteDialog* pasteDialog = nullptr;              // "Paste clipboard"
  RetouchTools* retouchTools = nullptr;            // the image window's brushes
  Views3dDialog* views3dDialog = nullptr;          // "QUARNEX 3D display"
  // "QUARNEX - Interactive 3D": made on first use (interactive3DWindow()), kept to the end.
  Viewer3dWindow* viewer3dWindow = nullptr;
};

struct ProgramContext {
  qx::Session& session;
  QtHost& host;
  ProgramWindows windows;
  // The Options-menu and panel switches that a stack reads besides the panel's number fields
  // (alignment mode and corrections, skip count, background, export steps, save depth map).
  qx::StackParameters stackOptions;
  // Ends the program at once with the given exit code ("Exit QUARNEX" of the progress window).
  // Tests replace it.
  std::function<void(int)> exitProcess;
  // The point cloud of interactive hologram runs: made by the first such run, kept to the end.
  std::shared_ptr<qx::HoloCloud> holoCloud;
};

}  // namespace qx::ui

// What every window of the desktop program reaches: the session, the Qt host and the windows
// created at start-up (in their creation order).
#pragma once
#include <functional>

#include "stacking/StackParameters.h"

namespace qx {
struct Session;
}

class QWidget;

namespace qx::ui {

class QtHost;
class TForm1;
class TForm7;
class TForm8;
class TForm20;
class TFormStackIntro;
class TFormAlignConfirm;
class TForm3;
class TForm4;
class TForm14;
class TForm18;

// The windows that exist for the whole run. Pointers are filled in creation order, so a window
// may only use the ones created before it while it is being built.
struct ProgramWindows {
  TForm1* form1 = nullptr;              // main window
  TForm3* form3 = nullptr;              // image window
  TForm4* form4 = nullptr;              // result window
  TForm8* form8 = nullptr;              // rename dialog
  TForm7* form7 = nullptr;              // progress window
  TForm14* form14 = nullptr;            // animated GIF generator
  TForm18* form18 = nullptr;            // MPO generator
  TForm20* form20 = nullptr;            // InfoBox
  TFormStackIntro* stackIntro = nullptr;
  TFormAlignConfirm* alignConfirm = nullptr;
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
};

}  // namespace qx::ui

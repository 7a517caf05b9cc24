// What an engine command needs from a user interface. The desktop program implements it with Qt;
// quarnex-cli and the tests implement it without windows (tests script the answers and record
// every message).
#pragma once
#include <functional>
#include <string>

#include "imaging/Picture.h"

namespace qx {

enum class Buttons { Ok, OkCancel, YesNo, YesCancel, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class Host {
 public:
  virtual ~Host() = default;

  // Modal message boxes with the program's own texts.
  virtual void information(const std::string& text) = 0;     // one OK button
  virtual Answer confirm(const std::string& text, Buttons buttons) = 0;
  virtual void errorBox(const std::string& text) = 0;        // a command ended with an error

  // "Let window messages run": long jobs call this between images so the windows stay alive and
  // the stop button can be pressed.
  virtual void processEvents() = 0;
  // Queue a procedure to run later on the main thread (called from pool tasks).
  virtual void postToMainThread(std::function<void()> work) = 0;

  // Progress window: a job was started / finished (the job's label and total are in the
  // Session's JobControl), and a step of it is done (layers stacked, images aligned ...).
  virtual void jobStarted() {}
  virtual void jobStep(int done, int total) {}
  virtual void jobReady() {}

  // Pictures to show in the image window (left) and the result window (right), with the
  // window caption. Hosts without windows ignore them.
  virtual void showImage(const Picture& picture, const std::string& caption) {}
  virtual void showResult(const Picture& picture, const std::string& caption) {}
  // A picture for the image window with `label` written onto it at (5, 5), as the overlay after
  // a stack is shown; the window keeps its caption. By default simply shown.
  virtual void showLabelledImage(const Picture& picture, const std::string& label) { showImage(picture, {}); }
  // Play the GIF file at `path` in the image window (an animation just written, or a listed
  // ".gif"); the image window's mouse tools rest while it runs.
  virtual void showAnimatedGif(const std::string& path) {}
  // The image list or its caption changed.
  virtual void listChanged() {}
  // A line for the InfoBox window (alignment lines of stacking).
  virtual void infoBoxLine(const std::string& line) {}
  // The plain system beep (the watchdog sounds it before its message).
  virtual void beep() {}
};

}  // namespace qx

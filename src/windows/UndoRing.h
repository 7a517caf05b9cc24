// The image window's ten-step undo ring and the editing buffers the retouch tools share with it.
#pragma once
#include <array>
#include <optional>

#include "imaging/Picture.h"

namespace qx {

// One undo state. `resultWindow` tells whose state it is: false → the image window's picture
// (`first`); true → the result window's picture (`first`) together with the depth map (`second`).
struct UndoSlot {
  Picture first;
  Picture second;
  bool resultWindow = false;
};

// Pictures shared by the image window, the retouch tools and the enhancement dialog.
struct EditBuffers {
  Picture backupImage;        // one-step backup: the state before the last tool action
  Picture secondBackupImage;  // the depth map that went with a result-window backup
  Picture clipImage;          // receives copied selections and the image to be enhanced
};

// Ten slots written round; the eleventh push overwrites the oldest state. Pushing also stores the
// pushed picture(s) as the one-step backup.
class UndoRing {
 public:
  static constexpr int kSlots = 10;

  // Push the state before an action. `second` is kept only with `resultWindow` set.
  void push(EditBuffers& buffers, const Picture& first, const Picture* second, bool resultWindow);
  // Takes the newest state out of the ring (nothing when empty).
  std::optional<UndoSlot> pop();

  int count() const { return count_; }
  int writeIndex() const { return writeIndex_; }
  bool empty() const { return count_ == 0; }

 private:
  std::array<UndoSlot, kSlots> slots_;
  int writeIndex_ = 0;
  int count_ = 0;
};

// Where an undone state goes: the image window's picture and `CurrentImage`, or the result window's
// picture, `ResultImage` and `DepthMapImage`.
struct UndoTargets {
  Picture* imageWindowPicture = nullptr;
  Picture* currentImage = nullptr;
  Picture* resultWindowPicture = nullptr;
  Picture* resultImage = nullptr;
  Picture* depthMapImage = nullptr;
};

// One undo step: pops the newest state and copies it to its targets. Returns which window changed
// (nothing when the ring was empty).
enum class UndoneWindow { ImageWindow, ResultWindow };
std::optional<UndoneWindow> undoStep(UndoRing& ring, const UndoTargets& targets);

}  // namespace qx

// The image window's ten-step undo ring and the editing buffers the retouch tools share with it.
#include "windows/UndoRing.h"

#include <algorithm>

namespace qx {

void UndoRing::push(EditBuffers& buffers, const Picture& first, const Picture* second, bool resultWindow) {
  buffers.backupImage = first;
  UndoSlot& slot = slots_[static_cast<std::size_t>(writeIndex_)];
  slot.first = first;
  slot.resultWindow = resultWindow;
  if (resultWindow && second) {
    buffers.secondBackupImage = *second;
    slot.second = *second;
  } else {
    slot.second = Picture();
  }
  writeIndex_ = (writeIndex_ + 1) % kSlots;
  count_ = std::min(count_ + 1, kSlots);
}

std::optional<UndoSlot> UndoRing::pop() {
  if (count_ == 0) return std::nullopt;
  writeIndex_ = (writeIndex_ + kSlots - 1) % kSlots;
  --count_;
  // Moving out frees the slot's memory at once; an emptied slot is never read again before a push.
  return std::move(slots_[static_cast<std::size_t>(writeIndex_)]);
}

std::optional<UndoneWindow> undoStep(UndoRing& ring, const UndoTargets& t) {
  std::optional<UndoSlot> slot = ring.pop();
  if (!slot) return std::nullopt;
  if (slot->resultWindow) {
    if (t.resultImage) *t.resultImage = slot->first;
    if (t.depthMapImage && !slot->second.empty()) *t.depthMapImage = std::move(slot->second);
    if (t.resultWindowPicture) *t.resultWindowPicture = std::move(slot->first);
    return UndoneWindow::ResultWindow;
  }
  if (t.currentImage) *t.currentImage = slot->first;
  if (t.imageWindowPicture) *t.imageWindowPicture = std::move(slot->first);
  return UndoneWindow::ImageWindow;
}

}  // namespace qx

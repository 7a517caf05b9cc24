// The redraw lock shared by the image and result windows.
#include "windows/ui/RedrawLock.h"

namespace qx::ui {

void RedrawLock::setWindows(QWidget* imageWindow, QWidget* resultWindow) {
  windows_[0] = resultWindow;
  windows_[1] = imageWindow;
}

// Only the outermost call acts, and a window is noted only if it is visible with updates on, so
// unlock re-enables exactly what this lock switched off.
void RedrawLock::lock() {
  if (depth_++ > 0) return;
  for (int i = 0; i < 2; ++i) {
    noted_[i] = nullptr;
    QWidget* w = windows_[i];
    if (w && w->isVisible() && w->updatesEnabled()) {
      noted_[i] = w;
      w->setUpdatesEnabled(false);
    }
  }
}

void RedrawLock::unlock() {
  if (depth_ == 0) return;
  // Only the unlock that brings depth_ back to 0 re-enables and repaints.
  if (--depth_ > 0) return;
  for (auto& w : noted_) {
    if (w) {
      w->setUpdatesEnabled(true);
      w->update();
    }
    w = nullptr;
  }
}

}  // namespace qx::ui

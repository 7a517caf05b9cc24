// Where the image window (left half) and the result window (right half) stand below the main window.
#pragma once

namespace qx {

struct WindowRect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

enum class ScreenSide { Left, Right };

// At creation the width is half the screen; "[Full/half screen]" restores one pixel narrower.
// Top = main-window height + 1, height = screen height − main-window height − 30; the left window
// starts 2 pixels in, the right one at the middle of the screen.
WindowRect halfScreenRect(ScreenSide side, int screenW, int screenH, int mainWindowH, bool atCreation);

}  // namespace qx

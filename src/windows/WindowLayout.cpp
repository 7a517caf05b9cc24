// Where the image window (left half) and the result window (right half) stand below the main window.
#include "windows/WindowLayout.h"

namespace qx {

WindowRect halfScreenRect(ScreenSide side, int screenW, int screenH, int mainWindowH, bool atCreation) {
  WindowRect r;
  r.left = side == ScreenSide::Left ? 2 : screenW / 2;
  r.top = mainWindowH + 1;
  r.width = screenW / 2 - (atCreation ? 0 : 1);
  r.height = screenH - mainWindowH - 30;
  return r;
}

}  // namespace qx

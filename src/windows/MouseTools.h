// The image window's mouse tools: their codes and the interface a tool implements to receive the
// window's presses, moves, releases and right clicks in picture coordinates.
#pragma once
#include <cstdint>
#include <string>

namespace qx {

enum class MouseTool : std::uint8_t {
  Rectangle = 0,
  Paintbrush = 1,
  CloneToResult = 2,
  CloneWithinImage = 3,
  InsertText = 4,
  ScaleBar = 5,
  Blur = 6,
  Sharpen = 7,
  DrawClipboard = 8,
  CleanBackground = 9,
  MergePoint = 10,
};

// Tools that draw a brush outline under the cursor (1, 2, 3, 6, 7 and 9).
constexpr bool drawsBrushOutline(MouseTool t) {
  return t == MouseTool::Paintbrush || t == MouseTool::CloneToResult || t == MouseTool::CloneWithinImage ||
         t == MouseTool::Blur || t == MouseTool::Sharpen || t == MouseTool::CleanBackground;
}
// Tools whose right click picks the pixel colour (the rectangle and the paintbrush).
constexpr bool picksColourOnRightClick(MouseTool t) {
  return t == MouseTool::Rectangle || t == MouseTool::Paintbrush;
}

// A tool other than the built-in rectangle. The image window calls these with picture
// coordinates; the result window forwards its right clicks to the clone-to-result tool.
class MouseToolHandler {
 public:
  virtual ~MouseToolHandler() = default;
  // The tool was chosen in the "[Mouse =]" menu (the window has set its code already).
  virtual void chosen() {}
  virtual void leftPress(int x, int y) {}
  // Every move; `acting` when the left button or Ctrl is held (a stroke).
  virtual void move(int x, int y, bool acting) {}
  // A release that ended neither a pan nor a right click.
  virtual void release(int x, int y) {}
  // A right click (press and release within 3 pixels, or a press with Ctrl).
  virtual void rightClick(int x, int y) {}
  // Erase the brush outline if one is drawn.
  virtual void eraseOutline() {}
  // Right click in the result window and the release that ends it.
  virtual void resultRightClick(int x, int y) {}
  virtual void resultRightRelease(int x, int y) {}
};

}  // namespace qx

namespace qx {

// Captions a tool choice sets: the "[Mouse =]" menu title and the window caption (nullptr: left
// unchanged).
struct MouseToolCaptions {
  const char* menuTitle;
  const char* windowCaption;
};
MouseToolCaptions mouseToolCaptions(MouseTool tool);
// The tool's item in the "[Mouse =]" menu.
const char* mouseToolItemCaption(MouseTool tool);
// The image window's status line: the tool's name, and for the tools with a brush outline the
// brush width, e.g. "Paintbrush, brush 8 px".
std::string mouseToolStatus(MouseTool tool, int brushWidth);

}  // namespace qx

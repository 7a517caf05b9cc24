// The image window's mouse tools: captions of the tool menu.
#include "windows/MouseTools.h"

namespace qx {

// Each tool sets two captions when it is chosen, and nullptr leaves that caption as it is.
// DrawClipboard and MergePoint change neither caption. Only Paintbrush, CloneToResult, Blur,
// Sharpen and CleanBackground also set a window caption.
MouseToolCaptions mouseToolCaptions(MouseTool tool) {
  switch (tool) {
    case MouseTool::Rectangle: return {"[Mouse tool=] Rectangle", nullptr};
    case MouseTool::Paintbrush: return {"[Mouse=] Paintbrush", "QUARNEX: Image retouching"};
    case MouseTool::CloneToResult: return {"[Mouse tool=] Clone to result", "QUARNEX: Clone to result image"};
    case MouseTool::CloneWithinImage: return {"[Mouse tool=] Clone within image", nullptr};
    case MouseTool::InsertText: return {"[Mouse tool=] Insert text", nullptr};
    case MouseTool::ScaleBar: return {"[Mouse tool=] Draw scale bar", nullptr};
    case MouseTool::Blur: return {"[Mouse tool=] Blur", "QUARNEX: Image retouching"};
    case MouseTool::Sharpen: return {"[Mouse tool=] Sharpen", "QUARNEX: Image retouching"};
    case MouseTool::DrawClipboard: return {nullptr, nullptr};
    case MouseTool::CleanBackground: return {"[Mouse tool=] Clean background", "QUARNEX: Clean background"};
    case MouseTool::MergePoint: return {nullptr, nullptr};
  }
  // Reached only for a code outside the enumerators, for example one cast from a stored byte; both
  // captions are then left unchanged.
  return {nullptr, nullptr};
}

const char* mouseToolItemCaption(MouseTool tool) {
  switch (tool) {
    case MouseTool::Rectangle: return "Rectangle";
    case MouseTool::Paintbrush: return "Paintbrush";
    case MouseTool::CloneToResult: return "Clone to result image";
    case MouseTool::CloneWithinImage: return "Clone within image";
    case MouseTool::InsertText: return "Insert text";
    case MouseTool::ScaleBar: return "Draw scale bar";
    case MouseTool::Blur: return "Blur";
    case MouseTool::Sharpen: return "Sharpen";
    case MouseTool::DrawClipboard: return "Draw clipboard on image";
    case MouseTool::CleanBackground: return "Clean background";
    case MouseTool::MergePoint: return "Merge/stitch L && R image";
  }
  // An unknown code gets an empty caption; drawsBrushOutline is false for it, so mouseToolStatus
  // also returns "".
  return "";
}

std::string mouseToolStatus(MouseTool tool, int brushWidth) {
  // Example: "Merge/stitch L && R image" becomes "Merge/stitch L & R image". The search resumes at
  // at + 1, past the ampersand just kept, so "&&&&" becomes "&&" and not "&".
  std::string name = mouseToolItemCaption(tool);
  // A menu caption doubles its ampersands; the status line shows one.
  for (std::size_t at = name.find("&&"); at != std::string::npos; at = name.find("&&", at + 1)) name.erase(at, 1);
  // Example: Blur at width 8 gives "Blur, brush 8 px", while Rectangle gets no brush part.
  if (drawsBrushOutline(tool)) name += ", brush " + std::to_string(brushWidth) + " px";
  return name;
}

}  // namespace qx

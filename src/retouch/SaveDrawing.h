// "Save" of the text, scale-bar and clipboard tools (for the shown picture, or drawing the same
// thing on every marked image), and "Draw image(s) into a larger frame".
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/Session.h"
#include "retouch/Drawing.h"

namespace qx {

enum class DrawingTool { Text, ScaleBar, Clipboard };

// What happened, for the windows: the files written (in order), the image window's new caption,
// and the marked entries that could not be done.
struct DrawingOutcome {
  std::vector<std::string> saved;
  std::string imageCaption;
  std::vector<std::string> failed;
  int firstMarked = -1;  // the entry to select and show afterwards (all-marked forms)
};

// The shown picture with its drawing, saved as the next free "qnenh-0" name (text and scale bar:
// qnenh-01 … qnenh-09, qnenh-10 …; the clipboard: qnenh-01 … qnenh-08, qnenh-9 …), listed unmarked
// at the top when new; the caption becomes "QUARNEX Image: " + the name. The clipboard tool's save
// also makes CurrentImage the saved picture.
DrawingOutcome saveDrawnPicture(Session& session, Host& host, const Picture& imageWindow, DrawingTool tool);

// The same drawing on every marked image: each is loaded into CurrentImage (and shown), `draw`
// acts on it, and it is saved as "enh" + its name (the clipboard: "enh#" + its name; a name that
// has the marker already keeps it) in the save format; the entry becomes the saved name, still
// marked. Images that cannot be loaded or saved are skipped and named in one message afterwards.
using DrawStep = std::function<void(Picture&)>;
DrawingOutcome drawOnAllMarked(Session& session, Host& host, DrawingTool tool, const DrawStep& draw);

// "Draw image(s) into a larger frame", "Go": refused with a message, nothing written, when the new
// size is smaller than the shown picture. Otherwise a progress job; StackValid becomes false; every
// marked image goes at the offset computed from the shown picture into a frame of the new size
// and colour, is saved as "qn" + its name, and the entry becomes that name, still marked.
// Returns false when refused.
bool drawMarkedIntoLargerFrame(Session& session, Host& host, const Picture& shown, int newWidth, int newHeight,
                               Bgr colour, DrawingOutcome* outcome = nullptr);
// The refusal's text.
std::string frameTooSmallMessage(int newWidth, int newHeight, int width, int height);

// The message that names the marked images that could not be drawn on.
std::string drawingFailuresMessage(const std::vector<std::string>& failed);

}  // namespace qx

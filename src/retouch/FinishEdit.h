// Finishing an edit of the retouch tools: discard it, save the picture under a new name, or write
// it over the file shown; for clone-to-result, save the result and its depth map.
#pragma once
#include <cstdint>
#include <string>

#include "app/Host.h"
#include "app/Session.h"
#include "retouch/RetouchState.h"

namespace qx {

enum class FinishMode : std::uint8_t {
  Discard = 0,          // "Back", closing the dialog, choosing another tool
  SaveWithNewName = 1,  // "Save with new name"
  Overwrite = 2,        // "Overwrite current image"
};

// The pictures the two windows show.
struct EditedPictures {
  Picture* imageWindow = nullptr;   // the picture being retouched
  Picture* resultWindow = nullptr;  // the result window's picture (clone to result)
};

// What the windows must do afterwards.
struct FinishOutcome {
  bool cancelled = false;        // "Overwrite ...?" was answered Cancel: the picture stays modified
  std::string savedName;         // the last file written (empty when nothing was written)
  std::string imageCaption;      // new image-window caption, empty when unchanged
  std::string resultCaption;     // new result-window caption, empty when unchanged
  bool rectangleChosen = false;  // the tool fell back to the rectangle: hide "Undo", plain pen
  bool reopenOperationPanel = false;  // white balance, background setting or colour stacking was shown
};

// Steps of finishing, in order: nothing is saved for Discard or an unmodified picture. A new name is
// the first free ResultPrefix + "enh-0" + i (LastLoadedName becomes it). Overwriting writes
// LastLoadedName again (nothing when none was loaded), in the format its extension names (".jpg",
// ".png", ".gif", else ".bmp"), asking "Overwrite " + name + "?" first unless the program derived
// the file; writing over a marked entry invalidates the stack records. Clone to result saves the result window's picture
// as ResultImage, ResultPrefix + "sharpclone" + i, and with "Save depth map" ticked DepthMapImage
// as ResultPrefix + "mapclone" + i. New files are listed unmarked at the top. Then "modified" is
// cleared and the rectangle tool chosen. File errors propagate (ImageError) with the picture still
// modified.
FinishOutcome finishEdit(Session& session, Host& host, RetouchState& state, const EditedPictures& pictures,
                         FinishMode mode);

}  // namespace qx

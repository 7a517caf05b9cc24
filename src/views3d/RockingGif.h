// The 3D views generator's rocking GIF: the two eye views, already saved as files, become a
// two-frame animated GIF (the L picture first); the frames go again, and the list ends up with one
// new entry, the GIF, and the marks it had before.
#pragma once
#include <string>

#include "app/Host.h"
#include "app/Session.h"
#include "views3d/Views3dDisplay.h"

namespace qx {

struct RockingGifFrames {
  std::string rightFile;     // the R file as written (RightView)
  std::string leftFile;      // the L file as written (LeftView)
  std::string leftBuiltName; // the L file's name as built (with SaveAsExtension)
  bool rightWasListed = false;  // the frame's name was in the list before it was written
  bool leftWasListed = false;
};

// The GIF's name: the L file's name as built with its last three characters replaced by "gif".
std::string rockingGifName(const std::string& leftBuiltName);

// Steps 1-7 of the rocking GIF, after both frames are written. Brings the frames' entries to the
// top (L at 0, R at 1) and marks them, sets every other marked entry aside (unmarked), runs MakeGIF
// with `displayMs`, then moves the frame files that were not listed before to the trash and removes
// their entries (a frame that was listed before keeps its entry, unmarked), marks the set-aside
// entries again (also when MakeGIF throws), lists the GIF at the top when new and sets the image
// window's caption. Returns the GIF's name, or empty when MakeGIF refused or was stopped.
std::string writeRockingGif(Session& session, Host& host, Views3dDisplay& display, const RockingGifFrames& frames,
                            int displayMs);

}  // namespace qx

// The image window's crop commands: save the selection as a new "clip-NN" file, and cut the same
// rectangle out of every marked image.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/Session.h"
#include "windows/Selection.h"

namespace qx {

// The first free crop name: clip-01 … clip-09, clip-10, clip-11, …, with `extension` appended;
// `exists` is asked for folder + name.
std::string freeClipName(const std::string& folder, const std::string& extension,
                         const std::function<bool(const std::string&)>& exists);

// "Crop selection": copies the selection of `displayed` into `clipImage`, saves it under the first
// free clip name (savePicture), loads the saved file back into CurrentImage and inserts it unmarked at
// the top of the list when it is new. Returns false, writing nothing, when there is no selection or
// it lies wholly outside the picture. File errors propagate (ImageError).
bool cropSelection(Session& session, Host& host, const Picture& displayed, const Selection& selection,
                   Picture& clipImage);

// "Crop all marked images": progress job "Cropping"; each marked entry from the top is loaded,
// shown (`show`), cut to the selection (corners as drawn) and saved as "clip_" + its name, and the
// entry becomes the saved name, still marked. Entries whose file is missing or unreadable, or that the
// rectangle misses, are skipped and listed afterwards in one message. Returns the index of the first
// marked entry for the main window to show, or −1 when nothing was done (no marked entry or no
// selection: nothing is written and the list selection stays).
int cropAllMarked(Session& session, Host& host, const Selection& selection, Picture& clipImage,
                  const std::function<void()>& show);

// The message listing the entries that could not be cropped.
std::string cropFailuresMessage(const std::vector<std::string>& names);

}  // namespace qx

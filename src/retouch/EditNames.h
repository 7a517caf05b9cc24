// Names of edited pictures: the "enh" series, the clone results, the copies of drawn-on marked
// images, and the test for files the program derived itself.
#pragma once
#include <functional>
#include <string>

#include "app/Session.h"

namespace qx {

using FileExists = std::function<bool(const std::string& path)>;

// The extension a save would use for `name` now: SaveAsExtension, or while that is still "asis"
// the one savePicture would decide for the name.
std::string effectiveSaveExtension(const NamingState& naming, const std::string& name);

// A retouched picture saved with a new name: prefix + "enh-0" + i + extension for the first
// i = 1, 2, ... whose file is free in `folder`; from i = 9 on the base is prefix + "enh-"
// (qnenh-01 ... qnenh-08, qnenh-9, qnenh-10 ...). The clipboard tool's copies use it with "qn".
std::string freeRetouchName(const std::string& folder, const std::string& prefix, const std::string& extension,
                            const FileExists& exists);
// A picture with text or a scale bar: "qnenh-0" + j + extension, the base "qnenh-" from j = 10 on
// (qnenh-01 ... qnenh-09, qnenh-10 ...).
std::string freeDrawingName(const std::string& folder, const std::string& extension, const FileExists& exists);

// The first i for which neither prefix + "mapclone" + i nor prefix + "sharpclone" + i (+ extension)
// exists in `folder`.
int freeCloneNumber(const std::string& folder, const std::string& prefix, const std::string& extension,
                    const FileExists& exists);

// A file the program derived itself, which "Overwrite current image" may replace without asking:
// the name begins with "qn", the result prefix, "enh", "slice" or "clip".
bool isDerivedName(const std::string& name, const std::string& resultPrefix);

// The copy of a marked image that text or a scale bar was drawn on: "enh" + the name unless it
// begins with "enh" already, its extension replaced by `extension`. The clipboard tool's copies
// use "enh#" the same way.
std::string markedCopyName(const std::string& name, const std::string& marker, const std::string& extension);

}  // namespace qx

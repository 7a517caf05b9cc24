// Every picture enters through loadPicture and every result leaves through savePicture; declinesOverwrite asks
// before an explicit save overwrites a file.
#pragma once
#include <string>

#include "app/Host.h"
#include "app/Session.h"
#include "imaging/Picture.h"
#include "imaging/codecs/AtomicFile.h"
#include "imaging/codecs/ImageIO.h"

namespace qx {

// The picture types loadPicture accepts, judged on the lower-cased path: the first ".bmp", ".jpg",
// ".png", ".gif", ".dng", ".cr2", ".nef" or ".jpeg" must end exactly at the end, or the first
// ".tif" at the end or one character before it (".tif", ".tiff"). photo.jpg.bak is not accepted.
bool isLoadableName(const std::string& path);

// `loadPicture`: loads CurrentFolder + the file-name part of `currentfile` (a folder in it is
// ignored) into `bitmap`, and records the size, the GIF flag and LastLoadedName.
// Throws ImageError naming the file when it cannot be loaded: an unsupported file type
// ("cannot load"), a missing, empty, truncated or undecodable file, or a picture above the
// session's decode limits or 65535 pixels on a side. Then `bitmap` and the recorded state keep
// their previous contents, so no caller can work on a stale picture unknowingly.
void loadPicture(Session& session, const std::string& currentfile, Picture& bitmap);
// The same into CurrentImage.
inline void loadPicture(Session& session, const std::string& currentfile) {
  loadPicture(session, currentfile, session.loaded.currentImage);
}

// The extension savePicture would choose for `currentfile` while SaveAsExtension is "asis":
// ".bmp", ".png", ".gif" if the lower-cased name contains it (in that order), else ".jpg".
std::string saveExtensionFor(const std::string& currentfile);
// The extension finishLoading derives from the first entry's name under "Original": ".jpg" for
// ".jpg"/".mpo"/".jpeg", else ".bmp", ".gif", ".png"; empty when none applies (keep the old one).
std::string originalSaveExtension(const std::string& firstName);
ImageFormat formatForExtension(const std::string& saveAsExtension);
// Under "Original" with no format taken yet ("asis"): the format of the first marked picture
// (of the first entry when none is marked), as finishLoading takes it, else BMP. However the
// pictures came into the list (the dialog, the command line, a drop), results of a JPEG series
// are JPEGs.
void settleOriginalSaveFormat(Session& session);

// `savePicture`: writes `bitmap` as CurrentFolder + the name (its extension removed where it first
// occurs) +
// SaveAsExtension, deciding SaveAsExtension from the name first while it is "asis". Sets
// LastSavedName and returns the file name written (callers on pool threads use this, not the
// shared LastSavedName). Safe to call from two tasks at once: the shared naming state is read and
// written under the session's save lock; each call encodes on its own. The file is written to a
// temporary file beside it and renamed into place. Never asks; throws ImageError on failure.
struct SaveTarget {
  // Write into this set, which the caller commits together with the run's other files, instead of
  // at once.
  AtomicFileSet* files = nullptr;
  // Use the name as it stands but for its final extension (the stack's result names, which may
  // carry ".jpg" inside an original file name) instead of cutting at the extension's first
  // occurrence.
  bool exactName = false;
  // Write exactly this file name, extension and its case included, in the format the extension
  // says (overwriting the file shown: "IMG_7.JPG" must not become a second file "IMG_7.jpg").
  bool sameFile = false;
};
std::string savePicture(Session& session, const Picture& bitmap, const std::string& currentfile,
                        const SaveTarget& target = {});

// The "[Save as]" option: "asis" (Original) or ".bmp", ".jpg", ".gif", ".png". Taken under the save
// lock, since the align chains may be saving while the menu is used.
void setSaveAsOption(Session& session, const std::string& extension);

// `declinesOverwrite`: true means "do not write": the file exists and the answer to "Overwrite existing
// file?" (Yes / No) was not Yes.
bool declinesOverwrite(Host& host, const std::string& path);

// "Save result as" / "Save depth map as" after the dialog: `chosenPath` is the dialog's file
// (empty when cancelled). Asks with declinesOverwrite, saves `picture` with savePicture in the chosen folder
// (the save-as option decides the real extension), and remembers that folder as the last save
// folder. Returns the name written, or empty when nothing was written.
std::string saveResultAs(Session& session, Host& host, const Picture& picture, const std::string& chosenPath);

}  // namespace qx

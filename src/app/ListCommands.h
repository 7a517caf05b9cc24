// The commands of the image list: adding files, the finish after adding, selection and keys,
// marks, removing and deleting entries, renaming marked files and the close question.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/Session.h"

namespace qx {

// `listCaption`: the group-box caption for the current list and folder.
std::string listCaption(const Session& session);

// Called by finishLoading between loading the first image and selecting it, with that picture,
// so the image window can fit its zoom (ImageZoom) to it.
using FitToWindow = std::function<void(Session&, const Picture&)>;

// `addImages` / `AddimagesClick` after the open dialog: `paths` are the chosen files
// (full paths) in the dialog's order. Applies the same-folder rule (asking "Images must be located
// in the same folder." / "Do you want to leave the current list?" with Yes and Cancel when the
// folder differs), appends a marked entry for each file not yet listed (an ".mpo" file is split
// and its two "_mpo1.jpg"/"_mpo2.jpg" pictures are added instead; a file that cannot be split is
// reported and skipped), then runs finishLoading. Returns false when nothing was done (no files,
// or Cancel).
bool addFiles(Session& session, Host& host, const std::vector<std::string>& paths, const FitToWindow& fit = {});

// `finishLoading`: rewrites the settings file (when anything is marked), sorts (with more than one
// marked entry and sorting on), resets the operation and stack flags, derives SaveAsExtension
// under "Original", loads the first entry, calls `fit` (if given), selects entry 0 and shows it
// (chooseListEntry). A first entry that cannot be loaded is reported; the list stays as it is.
// The GUI disables "Save result as", "Print result window" and "Save depth map as" and closes the
// expert panel around this call.
void finishLoading(Session& session, Host& host, const FitToWindow& fit = {});

// `chooseListEntry`: shows the selected entry: remembers it as the slide-show position, loads it
// into CurrentImage and shows it with the caption "QUARNEX: I m a g e  " + name. An entry that
// cannot be loaded is reported through the host (nothing stale is shown). Returns whether the
// picture was loaded.
bool chooseListEntry(Session& session, Host& host);
// The selected entry's rank among the marked entries (marked entries from 0 to it, inclusive).
int selectedMarkedRank(const Session& session);
// `toggleListEntryMark`: flips the selected entry's mark.
void toggleListEntryMark(Session& session, Host& host);

enum class ListKey { Space, Enter, Insert, Delete, Backspace, Tab, Other };
// `listKeyReleased`: moves the selection or changes the mark, then chooseListEntry.
void listKeyReleased(Session& session, Host& host, ListKey key);

// The "Image list" menu.
void clearList(Session& session, Host& host);
void reverseList(Session& session, Host& host);
void markAll(Session& session, Host& host);
void toggleMarks(Session& session, Host& host);
void removeMarkedFromList(Session& session, Host& host);
// "Delete marked qn-files": recycles and removes each marked entry whose name begins with "qn".
void deleteMarkedResultFiles(Session& session, Host& host);
// "Delete all qn-files": recycles and removes each entry whose name begins with "qn".
void deleteAllResultFiles(Session& session, Host& host);
// "Delete all marked files (Caution!)": asks (OK / Cancel), then removes every marked entry and
// recycles its file when it exists.
void deleteMarkedFiles(Session& session, Host& host);

// `askKeepResultFiles`: the question about qn- and xy-files when the main window closes. Returns
// whether closing may go on.
bool askKeepResultFiles(Session& session, Host& host);

// The rename dialog's "Go": for each marked entry whose name contains `oldText` and whose file
// exists, the first occurrence is replaced by `newText`, the file renamed and the entry replaced.
// A rename that fails (or would overwrite another file) keeps the old entry and is reported.
// Returns the number of files renamed.
int renameMarkedFiles(Session& session, Host& host, const std::string& oldText, const std::string& newText);
// `allNewFilesBox` and changes of `newTextEdit` while it is ticked: ResultPrefix = newTextEdit's text (or "qn"
// when empty) while ticked, "qn" when unticked.
void allNewFilesClicked(Session& session, bool ticked, const std::string& edNewText);

}  // namespace qx

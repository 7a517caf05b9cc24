// The commands of the image list: adding files, the finish after adding, selection and keys,
// marks, removing and deleting entries, renaming marked files and the close question.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/Session.h"

namespace qx {

// `listcaption`: the group-box caption for the current list and folder.
std::string listcaption(const Session& session);

// Called by afterloading between loading the first image and selecting it, with that picture,
// so the image window can fit its zoom (ImageZoom) to it.
using FitToWindow = std::function<void(Session&, const Picture&)>;

// `SelectPictures1Click` / `AddimagesClick` after the open dialog: `paths` are the chosen files
// (full paths) in the dialog's order. Applies the same-folder rule (asking "Images must be located
// in the same folder." / "Do you want to leave the current list?" with Yes and Cancel when the
// folder differs), appends "[X] " + name for each file not yet listed (an ".mpo" file is split
// and its two "_mpo1.jpg"/"_mpo2.jpg" pictures are added instead; a file that cannot be split is
// reported and skipped), then runs afterloading. Returns false when nothing was done (no files,
// or Cancel).
bool addFiles(Session& session, Host& host, const std::vector<std::string>& paths, const FitToWindow& fit = {});

// `afterloading`: rewrites the settings file (when anything is marked), sorts (with more than one
// marked entry and sorting on), resets the operation and stack flags, derives SaveAsExtension
// under "Original", loads the first entry, calls `fit` (if given), selects entry 0 and shows it
// (ListBox1Click). A first entry that cannot be loaded is reported; the list stays as it is.
// The GUI disables "Save result as", "Print result window" and "Save depth map as" and closes the
// expert panel around this call.
void afterloading(Session& session, Host& host, const FitToWindow& fit = {});

// `ListBox1Click`: shows the selected entry: remembers it as the slide-show position, loads it
// into CurrentImage and shows it with the caption "QUARNEX: I m a g e  " + name. An entry that
// cannot be loaded is reported through the host (nothing stale is shown). Returns whether the
// picture was loaded.
bool ListBox1Click(Session& session, Host& host);
// The selected entry's rank among the marked entries (marked entries from 0 to it, inclusive).
int selectedMarkedRank(const Session& session);
// `ListBox1DblClick`: flips the selected entry's mark.
void ListBox1DblClick(Session& session, Host& host);

enum class ListKey { Space, Enter, Insert, Delete, Backspace, Tab, Other };
// `ListBox1KeyUp`: moves the selection or changes the mark, then ListBox1Click.
void ListBox1KeyUp(Session& session, Host& host, ListKey key);

// The "Image list" menu.
void Clearlist1Click(Session& session, Host& host);
void Reverselist1Click(Session& session, Host& host);
void Markall1Click(Session& session, Host& host);
void Togglemarks1Click(Session& session, Host& host);
void RemoveMARKEDfilesfromlist1Click(Session& session, Host& host);
// "Delete marked qn-files": recycles and removes each "[X] qn..." entry.
void Deleteallresfiles1Click(Session& session, Host& host);
// "Delete all qn-files": recycles and removes each entry whose name begins with "qn".
void Deleteallresfiles2Click(Session& session, Host& host);
// "Delete all marked files (Caution!)": asks (OK / Cancel), then removes every marked entry and
// recycles its file when it exists.
void Deletemarkedoriginals1Click(Session& session, Host& host);

// `pfilesloeschen`: the question about qn- and xy-files when the main window closes. Returns
// whether closing may go on.
bool pfilesloeschen(Session& session, Host& host);

// The rename dialog's "Go": for each marked entry whose name contains `oldText` and whose file
// exists, the first occurrence is replaced by `newText`, the file renamed and the entry replaced.
// A rename that fails (or would overwrite another file) keeps the old entry and is reported.
// Returns the number of files renamed.
int renameMarkedFiles(Session& session, Host& host, const std::string& oldText, const std::string& newText);
// `CBnewpname` and changes of `EdNew` while it is ticked: ResultPrefix = EdNew's text (or "qn"
// when empty) while ticked, "qn" when unticked.
void CBnewpnameClick(Session& session, bool ticked, const std::string& edNewText);

}  // namespace qx

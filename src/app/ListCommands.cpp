/*
 * Runs the image list's commands on a Session and reports back to the Host. addFiles picks or
 * checks the folder, appends marked entries and hands over to finishLoading, which sorts, loads
 * the first entry and calls chooseListEntry to show the selection. The key, mark and menu commands
 * change the ImageList and then call host.listChanged so the window redraws. The delete commands
 * walk the list from its end so that removals do not shift entries still to be visited, and they
 * recycle files through RecycleFile.
 */
#include "app/ListCommands.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/FileNames.h"
#include "app/ImageFiles.h"
#include "app/Recycle.h"
#include "app/Settings.h"
#include "imaging/codecs/Mpo.h"

namespace qx {

namespace {

// Both flags are cleared together so that neither the stacked result nor the background is taken
// as matching a list that has changed.
void invalidateStack(Session& s) {
  s.stack.stackValid = false;
  s.stack.backgroundValid = false;
}

// Case-insensitive suffix test. Only `text` is lowered, so `tail` must already be lower case;
// "A.MPO" matches ".mpo".
bool endsWithLower(const std::string& text, const std::string& tail) {
  const std::string lower = toLowerAscii(text);
  return lower.size() >= tail.size() && lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
}

// rfind from position 0 only tests the start, so this is a case-sensitive prefix check: "qn_a.jpg"
// matches "qn", "QN_a.jpg" does not.
bool nameStartsWith(const ListEntry& entry, const char* prefix) { return entry.fileName().rfind(prefix, 0) == 0; }

}  // namespace

std::string listCaption(const Session& session) { return session.list.caption(session.currentFolder); }

bool addFiles(Session& session, Host& host, const std::vector<std::string>& paths, const FitToWindow& fit) {
  if (paths.empty()) return false;
  // The folder comes from the first path only; every later name is joined to currentFolder, so all
  // chosen files are taken as lying in that one folder.
  const std::string newFolder = withTrailingSeparator(folderPart(paths.front()));
  ImageList& list = session.list;
  // An empty list simply adopts the new folder without asking.
  if (list.empty()) {
    list.clear();
    session.currentFolder = newFolder;
  } else if (newFolder != session.currentFolder) {
    const Answer a = host.confirm(
        "Images must be located in the same folder.\nDo you want to leave the current list?", Buttons::YesCancel);
    // Any answer but Yes leaves the list and the folder untouched and reports that nothing was
    // done.
    if (a != Answer::Yes) return false;
    list.clear();
    session.currentFolder = newFolder;
  }
  session.naming.lastSaveFolder = session.currentFolder;

  for (const std::string& path : paths) {
    const std::string name = fileNamePart(path);
    std::vector<std::string> names;
    // An ".mpo" file is split into pictures in currentFolder, and only their names are listed,
    // never the ".mpo" itself. A split that throws is reported and the loop goes on with the next
    // path.
    if (endsWithLower(name, ".mpo")) {
      try {
        for (const std::string& written : splitMpoFile(session.currentFolder + name))
          names.push_back(fileNamePart(written));
      } catch (const std::exception& e) {
        host.errorBox(e.what());
        continue;
      }
    } else {
      names.push_back(name);
    }
    // Overlong names are reported and left out, and isNewEntry keeps a name already listed from
    // appearing twice. New entries start marked.
    for (const std::string& n : names) {
      if (!ImageList::nameFits(n))
        host.information(ImageList::nameTooLongMessage(n));
      else if (list.isNewEntry(n))
        list.append({n, true});
    }
  }
  host.listChanged();
  finishLoading(session, host, fit);
  return true;
}

void finishLoading(Session& session, Host& host, const FitToWindow& fit) {
  ImageList& list = session.list;
  // The folder is saved to the settings only when at least one entry is marked.
  if (list.markedCount() > 0) writeSettingsFolder(session.paths.settingsFile, session.currentFolder);
  // Sorting needs at least two marked entries and happens only when the option is on.
  if (list.markedCount() > 1 && session.options.sortFiles) list.sortEntries();
  session.currentOperation = Operation::None;
  invalidateStack(session);
  bool firstLoaded = false;
  if (!list.empty()) {
    if (session.naming.saveAsOriginal) {
      // Under "Original" the save extension follows the first entry; an empty answer keeps the
      // previous extension.
      const std::string ext = originalSaveExtension(list.name(0));
      if (!ext.empty()) session.naming.saveAsExtension = ext;
    }
    // The fit callback runs only once the first picture has loaded and only when a callback was
    // given. A failed load is reported, and entry 0 is still selected.
    try {
      loadPicture(session, list.name(0));
      firstLoaded = true;
      if (fit) fit(session, session.loaded.currentImage);
    } catch (const std::exception& e) {
      host.errorBox(e.what());
    }
    list.select(0);
  }
  host.listChanged();
  // A first picture already reported above is not reported a second time.
  if (firstLoaded) chooseListEntry(session, host);
}

int selectedMarkedRank(const Session& session) { return session.list.markedUpTo(session.list.selected()); }

// The slide show restarts from the selection going forward, and the position is set even when the
// load then fails. Since showImage comes after the load, a failure shows nothing stale.
bool chooseListEntry(Session& session, Host& host) {
  ImageList& list = session.list;
  if (list.empty() || list.selected() < 0) return false;
  session.slideShowPosition = list.selected();
  session.slideShowDirection = 1;
  const std::string name = list.name(list.selected());
  try {
    loadPicture(session, name);
  } catch (const std::exception& e) {
    host.errorBox(e.what());
    return false;
  }
  host.showImage(session.loaded.currentImage, "QUARNEX: I m a g e  " + name);
  return true;
}

void toggleListEntryMark(Session& session, Host& host) {
  ImageList& list = session.list;
  if (list.empty() || list.selected() < 0) return;
  list.flipMark(list.selected());
  host.listChanged();
}

void listKeyReleased(Session& session, Host& host, ListKey key) {
  ImageList& list = session.list;
  const int sel = list.selected();
  const bool files = !list.empty() && sel >= 0;
  switch (key) {
    case ListKey::Space:
    case ListKey::Enter:
      // Space and Enter step to the next entry and wrap from the last to the first; with no
      // selection (-1) this selects entry 0.
      if (!list.empty()) list.select(sel + 1 >= list.count() ? 0 : sel + 1);
      break;
    case ListKey::Insert:
      // Insert only marks and Delete only unmarks, so listChanged runs only when a mark really
      // changed.
      if (files && !list.marked(sel)) {
        list.setMarked(sel, true);
        host.listChanged();
      }
      break;
    case ListKey::Delete:
      if (files && list.marked(sel)) {
        list.setMarked(sel, false);
        host.listChanged();
      }
      break;
    case ListKey::Backspace:
      if (!list.empty()) list.select(0);
      break;
    case ListKey::Tab:
      if (!list.empty()) list.select(list.count() - 1);
      break;
    case ListKey::Other:
      break;
  }
  // The selected entry is shown after every key, including Other; on an empty list or without a
  // selection this does nothing.
  chooseListEntry(session, host);
}

// The list itself drops the stack records when a command changes the marked entries (see
// Session::list), so the commands below do not repeat it.

void clearList(Session& session, Host& host) {
  session.list.clear();
  host.listChanged();
}

void reverseList(Session& session, Host& host) {
  // A list with one entry or none is left as it is, but the window is still told.
  if (session.list.count() > 1) session.list.reverse();
  host.listChanged();
}

void markAll(Session& session, Host& host) {
  session.list.markAll();
  host.listChanged();
}

void toggleMarks(Session& session, Host& host) {
  session.list.toggleMarks();
  host.listChanged();
}

void removeMarkedFromList(Session& session, Host& host) {
  session.list.removeMarked();
  host.listChanged();
}

void deleteMarkedResultFiles(Session& session, Host& host) {
  ImageList& list = session.list;
  // Walking backwards keeps the indices of entries not yet visited valid while entries are
  // removed. The "qn" test is fixed and does not follow resultPrefix.
  for (int i = list.count() - 1; i >= 0; --i) {
    if (!list.marked(i) || !nameStartsWith(list.entry(i), "qn")) continue;
    RecycleFile(host, session.pathOf(list.name(i)));
    list.remove(i);
  }
  invalidateStack(session);
  host.listChanged();
}

void deleteAllResultFiles(Session& session, Host& host) {
  ImageList& list = session.list;
  for (int i = list.count() - 1; i >= 0; --i) {
    if (!nameStartsWith(list.entry(i), "qn")) continue;
    RecycleFile(host, session.pathOf(list.name(i)));
    list.remove(i);
  }
  invalidateStack(session);
  // After the removals the selection goes back to the first entry, when any remain.
  if (!list.empty()) list.select(0);
  host.listChanged();
}

void deleteMarkedFiles(Session& session, Host& host) {
  ImageList& list = session.list;
  // With nothing marked, no question is asked.
  if (list.markedCount() <= 0) return;
  const std::string question =
      std::to_string(list.markedCount()) + " image(s) marked.\nThis might delete ORIGINAL images!";
  if (host.confirm(question, Buttons::OkCancel) != Answer::Ok) return;
  for (int i = list.count() - 1; i >= 0; --i) {
    if (!list.marked(i)) continue;
    const std::string path = session.pathOf(list.name(i));
    // A missing file is not recycled, but its entry is still removed from the list.
    if (fileExists(path)) RecycleFile(host, path);
    list.remove(i);
  }
  invalidateStack(session);
  host.listChanged();
}

bool askKeepResultFiles(Session& session, Host& host) {
  // The synopsis view is switched off before the question, whatever the answer.
  session.view.synopsis = false;
  ImageList& list = session.list;
  auto generated = [&](int i) {
    const ListEntry& e = list.entry(i);
    return nameStartsWith(e, "qn") || nameStartsWith(e, "xy");
  };
  int count = 0;
  for (int i = 0; i < list.count(); ++i)
    if (generated(i)) ++count;
  // Without generated files there is nothing to ask, and closing may go on.
  if (count == 0) return true;
  const Answer a = host.confirm(
      "There are " + std::to_string(count) + " qn- or xy-files generated\n\nby QUARNEX. Keep them saved?",
      Buttons::YesNoCancel);
  // Cancel stops closing. No recycles and removes every qn- and xy-entry. Yes keeps them, and
  // closing goes on.
  if (a == Answer::Cancel) return false;
  if (a == Answer::No) {
    for (int i = list.count() - 1; i >= 0; --i) {
      if (!generated(i)) continue;
      RecycleFile(host, session.pathOf(list.name(i)));
      list.remove(i);
    }
    host.listChanged();
  }
  return true;
}

int renameMarkedFiles(Session& session, Host& host, const std::string& oldText, const std::string& newText) {
  ImageList& list = session.list;
  // An empty oldText would match at position 0 of every name, so it renames nothing.
  if (list.empty() || oldText.empty()) return 0;
  int renamed = 0;
  for (int i = 0; i < list.count(); ++i) {
    if (!list.marked(i)) continue;
    const std::string name = list.name(i);
    const std::size_t at = name.find(oldText);
    if (at == std::string::npos) continue;
    const std::string from = session.pathOf(name);
    if (!fileExists(from)) continue;
    std::string newName = name;
    // Only the first occurrence is replaced: "IMG_0001.jpg" with "IMG_" -> "pic_" becomes
    // "pic_0001.jpg".
    newName.replace(at, oldText.size(), newText);
    const std::string to = session.pathOf(newName);
    // rename() would silently replace a file of the new name; that file is never ours to lose.
    bool ok = !newName.empty() && newName.find('/') == std::string::npos && newName != name;
    if (ok) {
      std::error_code ec;
      // symlink_status makes even a dangling link at the target count as an existing file, so no
      // rename is tried onto it.
      ok = !std::filesystem::exists(std::filesystem::symlink_status(to, ec)) &&
           std::rename(from.c_str(), to.c_str()) == 0;
    }
    if (!ok) {
      host.information("File " + name + " could not be renamed to " + newName + ".");
      continue;
    }
    // The renamed entry stays marked. listChanged runs once after the loop, even when nothing was
    // renamed.
    list.replace(i, {newName, true});
    ++renamed;
  }
  host.listChanged();
  return renamed;
}

void allNewFilesClicked(Session& session, bool ticked, const std::string& edNewText) {
  // Ticked with "pic" gives "pic"; ticked with empty text, or unticked, gives "qn".
  session.naming.resultPrefix = ticked && !edNewText.empty() ? edNewText : "qn";
}

}  // namespace qx

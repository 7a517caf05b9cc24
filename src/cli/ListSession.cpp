/*
 * Turns command-line paths into a session's image list and sets the session's save naming.
 * fillListWithFiles runs first: it fills the list and currentFolder, and takes a default save
 * extension from the first name, which applySaveAs may then replace. addedFiles compares the list
 * after a command with a copy of its entries taken beforehand, and turns the new names into paths
 * through the session.
 */
#include "cli/ListSession.h"

#include <algorithm>
#include <filesystem>

#include "app/FileNames.h"
#include "app/ImageFiles.h"

namespace qxcli {

std::string fillListWithFiles(qx::Session& session, const std::vector<std::string>& paths, std::size_t atLeast) {
  if (paths.size() < atLeast) return "give at least " + std::to_string(atLeast) + " files";
  std::string folder;
  for (const std::string& path : paths) {
    // absolute() plus lexically_normal() make "a/../b/x.jpg" and "b/x.jpg" yield the same folder
    // string, so the plain string comparison below sees them as one folder.
    const std::filesystem::path full = std::filesystem::absolute(path).lexically_normal();
    const std::string here = qx::withTrailingSeparator(full.parent_path().string());
    // The first path fixes the folder, and every later path must give the identical string.
    // Entries appended before a mismatch or a too-long name stay in the list when the error is
    // returned.
    if (folder.empty()) folder = here;
    if (here != folder) return "all files must lie in one folder (" + path + " does not)";
    if (!qx::ImageList::nameFits(full.filename().string()))
      return qx::ImageList::nameTooLongMessage(full.filename().string());
    session.list.append({full.filename().string(), true});
  }
  session.currentFolder = folder;
  if (!session.list.empty()) {
    const std::string ext = qx::originalSaveExtension(session.list.name(0));
    if (!ext.empty()) session.naming.saveAsExtension = ext;
  }
  return {};
}

std::string applySaveAs(qx::Session& session, const ArgParser& parser) {
  const auto format = parser.value("save-as");
  if (!format) return {};
  if (!isSaveAsFormat(*format)) return kSaveAsFormatError;
  session.naming.saveAsOriginal = false;
  session.naming.saveAsExtension = "." + *format;
  return {};
}

std::vector<std::string> addedFiles(const qx::Session& session, const std::vector<qx::ListEntry>& before) {
  std::vector<std::string> added;
  for (const qx::ListEntry& entry : session.list.entries()) {
    const std::string name = entry.fileName();
    const bool old = std::any_of(before.begin(), before.end(),
                                 [&](const qx::ListEntry& e) { return e.fileName() == name; });
    // Any entry whose file name also appears in the earlier copy counts as old, so duplicates by
    // name are never reported as added.
    if (!old) added.push_back(session.pathOf(name));
  }
  return added;
}

}  // namespace qxcli

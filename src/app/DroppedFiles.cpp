/*
 * Turns dropped paths into accepted picture paths and refused items with reasons. Each path is
 * made absolute and normalised. A folder expands to the picture files directly in it, sorted by
 * name. A file must exist and have a picture extension. The first accepted item fixes the list
 * folder through inListFolder, and every later item from another folder is refused.
 * refusedDropMessage joins the refusals into one message.
 */
#include "app/DroppedFiles.h"

#include <algorithm>
#include <filesystem>

#include "app/FileNames.h"
#include "app/ImageFiles.h"

namespace qx {

namespace {

namespace fs = std::filesystem;

// The types the open dialog offers: what loadPicture reads, and MPO files, which addFiles splits.
bool isPictureName(const std::string& path) {
  // Lower-cased so extensions match in any letter case. The length test makes a bare ".mpo" fail.
  const std::string name = toLowerAscii(fileNamePart(path));
  return isLoadableName(name) || (name.size() > 4 && name.compare(name.size() - 4, 4, ".mpo") == 0);
}

std::vector<std::string> picturesIn(const fs::path& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  // With the error_code form, an unreadable folder yields no entries. An entry whose type cannot
  // be read is skipped.
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    std::error_code typeError;
    if (e.is_regular_file(typeError) && isPictureName(e.path().string())) found.push_back(e.path().string());
  }
  // Case-insensitive order, with ties broken case-sensitively: "A.jpg" comes before "a.jpg", the
  // same way on every run.
  std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
    const std::string la = toLowerAscii(a), lb = toLowerAscii(b);
    return la != lb ? la < lb : a < b;
  });
  return found;
}

}  // namespace

DroppedFiles sortDroppedFiles(const std::vector<std::string>& paths) {
  DroppedFiles out;
  std::string listFolder;  // the folder of the first picture, once found
  // Only the first call sets listFolder, so it returns true. Items refused earlier for other
  // reasons never reach it and cannot fix the folder. Both kinds of item pass the folder with a
  // trailing separator, so a dropped folder and a file in it compare equal.
  const auto inListFolder = [&](const std::string& folder) {
    if (listFolder.empty()) listFolder = folder;
    return folder == listFolder;
  };
  const auto refuse = [&](const std::string& path, const char* reason) {
    out.refused.push_back(path + " (" + reason + ")");
  };
  for (const std::string& path : paths) {
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec).lexically_normal();
    if (fs::is_directory(p, ec)) {
      const std::vector<std::string> found = picturesIn(p);
      if (found.empty())
        refuse(path, "a folder without pictures");
      else if (!inListFolder(withTrailingSeparator(p.string())))
        refuse(path, "not in the folder of the first picture");
      else
        out.pictures.insert(out.pictures.end(), found.begin(), found.end());
    } else if (!fs::exists(p, ec)) {
      refuse(path, "file not found");
    } else if (!isPictureName(path)) {
      // The check uses the name as dropped; the normalised path has the same last part.
      refuse(path, "not a picture file");
    } else if (!inListFolder(withTrailingSeparator(p.parent_path().string()))) {
      refuse(path, "not in the folder of the first picture");
    } else {
      out.pictures.push_back(p.string());
    }
  }
  return out;
}

std::string refusedDropMessage(const std::vector<std::string>& refused) {
  // No refusals give an empty text, which callers can treat as nothing to show.
  if (refused.empty()) return {};
  std::string text = "These dropped files were not added:";
  for (const std::string& line : refused) text += "\n" + line;
  return text;
}

}  // namespace qx

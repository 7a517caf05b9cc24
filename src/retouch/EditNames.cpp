/*
 * Builds the file names that edited pictures are saved under and tests whether a name is one the
 * program derived itself. The numbered series go through firstFree, which tries candidate names 1,
 * 2, … against the caller's FileExists callback and stops at the first free one, so callers decide
 * how existence is checked. Clone numbers use their own loop because one number must be free for
 * two names at once.
 */
#include "retouch/EditNames.h"

#include "app/FileNames.h"
#include "app/ImageFiles.h"

namespace qx {

// "asis" defers to saveExtensionFor on this name, so the answer can differ from one name to the
// next; any other setting is returned unchanged.
std::string effectiveSaveExtension(const NamingState& naming, const std::string& name) {
  return naming.saveAsExtension == "asis" ? saveExtensionFor(name) : naming.saveAsExtension;
}

namespace {
// Loops without a limit and returns the name without the folder; the folder is joined by plain
// concatenation, so it is expected to end with a separator.
std::string firstFree(const std::string& folder, const std::string& extension, const FileExists& exists,
                      const std::function<std::string(int)>& nameOf) {
  for (int i = 1;; ++i) {
    const std::string name = nameOf(i) + extension;
    if (!exists(folder + name)) return name;
  }
}
}  // namespace

std::string freeRetouchName(const std::string& folder, const std::string& prefix, const std::string& extension,
                            const FileExists& exists) {
  return firstFree(folder, extension, exists, [&](int i) {
    // The zero is dropped from i = 9 on: i = 8 gives "enh-08", i = 9 gives "enh-9", and i = 10
    // gives "enh-10".
    return prefix + (i > 8 ? "enh-" : "enh-0") + std::to_string(i);
  });
}

std::string freeDrawingName(const std::string& folder, const std::string& extension, const FileExists& exists) {
  // The zero is kept up to j = 9: j = 9 gives "qnenh-09", and j = 10 gives "qnenh-10".
  return firstFree(folder, extension, exists, [](int j) { return std::string(j >= 10 ? "qnenh-" : "qnenh-0") + std::to_string(j); });
}

int freeCloneNumber(const std::string& folder, const std::string& prefix, const std::string& extension,
                    const FileExists& exists) {
  for (int i = 1;; ++i) {
    const std::string n = std::to_string(i);
    // A number is taken only when both names are free, so the depth map and the result always
    // share one i.
    if (!exists(folder + prefix + "mapclone" + n + extension) && !exists(folder + prefix + "sharpclone" + n + extension))
      return i;
  }
}

bool isDerivedName(const std::string& name, const std::string& resultPrefix) {
  // The empty-start guard matters because rfind("", 0) is 0, so an empty resultPrefix would
  // otherwise match every name.
  const auto begins = [&](const std::string& start) { return !start.empty() && name.rfind(start, 0) == 0; };
  return begins("qn") || begins(resultPrefix) || begins("enh") || begins("slice") || begins("clip");
}

std::string markedCopyName(const std::string& name, const std::string& marker, const std::string& extension) {
  // The marker is only added when it is missing: "a.png" with "enh" becomes "enha.png", while
  // "enh1.jpg" stays as it is before its extension is replaced.
  const std::string base = name.rfind(marker, 0) == 0 ? name : marker + name;
  // The extension is cut at its dot, so ".jpeg" and ".tiff" names lose all of it.
  return withoutExtension(base) + extension;
}

}  // namespace qx

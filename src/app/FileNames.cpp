/*
 * Text helpers for paths split at '/' only, plus two checks that ask the file system.
 */
#include "app/FileNames.h"

#include <sys/stat.h>

#include <filesystem>

namespace qx {

// Only A–Z change. Other bytes, UTF-8 included, stay as they are.
std::string toLowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string fileNamePart(const std::string& path) {
  // A path ending in '/' gives an empty name.
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // Keeps the slash: "a/b.jpg" gives "a/", and a bare name gives "".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withTrailingSeparator(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/' && folder[folder.size() - 2] == '/') folder.pop_back();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string withoutExtension(const std::string& name) {
  // The last dot decides: "a.tar.gz" gives "a.tar". Meant for a name, since a dot in a folder
  // would also match.
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool fileExists(const std::string& path) {
  struct stat st {};
  // stat follows links and counts only regular files, so folders give false.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool sameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // equivalent needs both paths to exist. The fallback compares the normalised absolute paths, so
  // two spellings of the same missing file also match.
  if (fs::equivalent(a, b, ec)) return true;
  const fs::path pa = fs::absolute(a, ec).lexically_normal();
  const fs::path pb = fs::absolute(b, ec).lexically_normal();
  return !ec && pa == pb;
}

}  // namespace qx

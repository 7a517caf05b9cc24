// Small string helpers for file names and paths as the image list and result naming use them.
#pragma once
#include <string>

namespace qx {

std::string toLowerAscii(std::string text);
// The part after the last '/' (the whole text when there is none).
std::string fileNamePart(const std::string& path);
// The part up to and including the last '/' (empty when there is none).
std::string folderPart(const std::string& path);
// A folder with exactly one trailing '/' (empty stays empty).
std::string withTrailingSeparator(std::string folder);
// The name without the text from its last '.' (unchanged when it has no '.').
std::string withoutExtension(const std::string& name);
bool fileExists(const std::string& path);  // a regular file (or a link to one)
// True when both paths lead to one file: the same path once made absolute and normal
// ("a/../b.jpg" is "b.jpg"), or one existing file reached through a link.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace qx

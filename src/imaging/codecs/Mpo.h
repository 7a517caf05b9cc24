// MPO stereo files: two JPEG images in one file tied together by Multi-Picture Format segments.
#pragma once
#include <string>
#include <vector>

namespace qx {

// Splits an MPO file into path-without-its-last-4-characters + "_mpo1.jpg" and, when a second image
// follows, + "_mpo2.jpg". Returns the paths written (one or two). A file that yields no first
// image, or is damaged, throws ImageError naming it; nothing is left half-written.
std::vector<std::string> splitMpoFile(const std::string& mpoPath);

// Writes an MPO from two JPEG files. Returns true when the file was written. A file that is no
// JPEG, or does not decode (cut or damaged), throws ImageError naming it; nothing is written.
bool writeMpoFile(const std::string& firstJpeg, const std::string& secondJpeg, const std::string& mpoPath);

}  // namespace qx

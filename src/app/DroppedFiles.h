// Files and folders dropped on the program's windows, turned into what "Add image(s)" would have
// been given in its open dialog, and the ones refused, each with its reason.
#pragma once
#include <string>
#include <vector>

namespace qx {

struct DroppedFiles {
  // Full paths for addFiles, all in one folder: the dropped picture files (the types of the open
  // dialog's "All" filter, MPO included) in drop order, a dropped folder's in name order.
  std::vector<std::string> pictures;
  // One line per refused item: its path as dropped and the reason in brackets.
  std::vector<std::string> refused;
};

// The list holds the pictures of one folder: the folder of the first picture found decides, and
// items from another folder are refused. A dropped folder gives the picture files directly in it
// (sub-folders and other files in it are passed over); a folder without any is refused, as are
// missing files and files of other types.
DroppedFiles sortDroppedFiles(const std::vector<std::string>& paths);

// The message naming the refused items (empty when there are none).
std::string refusedDropMessage(const std::vector<std::string>& refused);

}  // namespace qx

// Moving files to the user's trash (the freedesktop.org trash: Trash/files + Trash/info).
#pragma once
#include <string>

#include "app/Host.h"

namespace qx {

// Moves the file to the trash without asking: the home trash ($XDG_DATA_HOME/Trash, else
// ~/.local/share/Trash) when the file is on the same file system, else the file system's own
// $topdir/.Trash/$uid or $topdir/.Trash-$uid. A ".trashinfo" file records the original path
// and the deletion time so a file manager can restore it. Returns false (with the reason in
// `reason` when given) when the file could not be moved; the file is then left in place.
bool moveToTrash(const std::string& path, std::string* reason = nullptr);

// `RecycleFile`: moveToTrash; on failure the information box "File " + path + " could not be
// recycled." and the caller goes on. Returns whether the file went to the trash.
bool RecycleFile(Host& host, const std::string& path);

}  // namespace qx

// quarnex-cli: a session whose image list holds the files given on the command line.
#pragma once
#include <string>
#include <vector>

#include "app/Session.h"

namespace qxcli {

// CurrentFolder = the files' folder (absolute), the list = "[X] " + each file name in the given
// order, and the save format derived from the first name as "[Save as]= Original" does.
// Returns an error text (empty when fine): the list holds the files of one folder only.
std::string fillListWithFiles(qx::Session& session, const std::vector<std::string>& paths);

// The full paths of the entries a command added: every entry whose name is not among `before`'s,
// in list order.
std::vector<std::string> addedFiles(const qx::Session& session, const std::vector<std::string>& before);

}  // namespace qxcli

// quarnex-cli: a session whose image list holds the files given on the command line.
#pragma once
#include <string>
#include <vector>

#include "app/Session.h"
#include "cli/CliCommand.h"

namespace qxcli {

// CurrentFolder = the files' folder (absolute), the list = each file name, marked, in the given
// order, and the save format derived from the first name as "[Save as]= Original" does.
// Returns an error text (empty when fine): the list holds the files of one folder only.
// With `atLeast`, fewer paths are the error "give at least N files".
std::string fillListWithFiles(qx::Session& session, const std::vector<std::string>& paths, std::size_t atLeast = 0);

// Applies a given --save-as (bmp, jpg, png or gif) to the session's naming in place of the
// original's format. Returns an error text (empty when fine or not given).
std::string applySaveAs(qx::Session& session, const ArgParser& parser);

// The full paths of the entries a command added: every entry whose name is not among `before`'s,
// in list order.
std::vector<std::string> addedFiles(const qx::Session& session, const std::vector<qx::ListEntry>& before);

}  // namespace qxcli

// Option reading shared by quarnex-cli's drawing commands (scalebar, text, frame,
// darkness-to-depth): whole numbers in a range, colours, and keeping the inputs safe.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/Session.h"
#include "cli/CliCommand.h"
#include "retouch/BrushGeometry.h"

namespace qxcli {

// The option's whole number, `fallback` when it is not given. Sets `error` (and returns 0) when it
// is not a whole number in min..max.
int intOption(const ArgParser& parser, const std::string& name, int fallback, int min, int max, std::string& error);
// A decimal number above 0, or nothing when not given; sets `error` for anything else.
std::optional<double> positiveOption(const ArgParser& parser, const std::string& name, std::string& error);
// A colour: "R,G,B" with channels 0..255, or one colour value R + 256 G + 65536 B as the
// program's colour panels show it. `fallback` when not given.
qx::Bgr colourOption(const ArgParser& parser, const std::string& name, qx::Bgr fallback, std::string& error);

// Leaves unmarked (and names in the returned list) every entry whose copy, named by `copyName`,
// would be one of the given files: a batch command writes copies and never replaces its inputs.
template <class CopyName>
std::vector<std::string> keepInputsSafe(qx::Session& session, CopyName&& copyName) {
  std::vector<std::string> refused;
  for (int i = 0; i < session.list.count(); ++i) {
    const std::string copy = copyName(session.list.name(i));
    for (const qx::ListEntry& e : session.list.entries())
      if (e.fileName() == copy) {
        refused.push_back(session.pathOf(session.list.name(i)) + ": its copy " + copy +
                          " would replace an input; not written");
        session.list.setMarked(i, false);
        break;
      }
  }
  return refused;
}

// The files of a command that draws on copies ("enh" + name): lists them, applies --save-as and
// leaves out (with a message) any whose copy would replace an input.
struct EnhancedCopies {
  std::optional<int> usageExit;  // set when the files or options are unusable
  bool someLeftOut = false;      // a copy would have replaced an input (the run then fails)
};
EnhancedCopies listFilesForEnhancedCopies(const CommandInfo& command, const ArgParser& parser, qx::Session& session);

}  // namespace qxcli

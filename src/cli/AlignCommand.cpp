// quarnex-cli align [--size] [--rotation] FILE...: the align command (F6) on the given pictures:
// writes "xy" + name beside each, aligned outward from the middle image, and prints the paths.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "alignment/AlignCommand.h"
#include "app/FileNames.h"
#include "app/Session.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/ListSession.h"

namespace {

// Declared ahead of its definition, so runAlign can report through the registration that it looks
// up by name.
const qxcli::CommandInfo& self();

// The crash log lives with the user's data, as the desktop program keeps it.
std::string crashLogPath() {
  // XDG_DATA_HOME wins when set and non-empty; otherwise HOME is used. With neither set, the path
  // is empty.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quarnex/quarnex_crashlog.txt";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quarnex/quarnex_crashlog.txt";
  return {};
}

int runAlign(const std::vector<std::string>& args) {
  const qxcli::ArgParser parser(args, {"size", "rotation", "quiet", "timings"}, {"save-as"});
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  qx::Session session;
  // A list that cannot be filled is a usage error (exit 2), returned before anything is aligned.
  if (const std::string error = qxcli::fillListWithFiles(session, parser.positional(), 2); !error.empty())
    return qxcli::usageError(self(), error);
  session.paths.crashLogFile = crashLogPath();
  // A bad --save-as value also returns the usage exit code.
  if (const std::string error = qxcli::applySaveAs(session, parser); !error.empty())
    return qxcli::usageError(self(), error);
  qxcli::CliHost host({.quiet = parser.flag("quiet")}, &session.job);
  const qx::AlignOptions options{parser.flag("size"), parser.flag("rotation")};
  try {
    // This copy of the entries is taken before aligning; a file is printed only when its entry
    // changed, so the output follows list order.
    const std::vector<qx::ListEntry> before = session.list.entries();
    const qx::AlignCommandResult result = qx::doAlignmentClicked(session, host, options);
    // Must run before the comparison, or entries whose updates are still queued would look
    // unchanged and go unprinted.
    host.processEvents();  // the list updates still queued
    // An unfinished run exits with 1 and prints no paths.
    if (!result.completed) return qxcli::kExitFailed;
    for (int i = 0; i < session.list.count(); ++i)
      if (session.list.entry(i) != before[static_cast<std::size_t>(i)])
        std::printf("%s\n", session.pathOf(session.list.name(i)).c_str());
    if (parser.flag("timings")) {
      const qx::AlignDiagnostics& d = session.alignDiag;
      std::fprintf(stderr, "timings: images=%d load_ms=%lld align_ms=%lld save_ms=%lld\n", d.imagesFinished.load(),
                   static_cast<long long>(d.loadMs.load()), static_cast<long long>(d.alignMs.load()),
                   static_cast<long long>(d.saveMs.load()));
    }
    // A chain error still prints the files written so far, then exits with 1.
    return result.chainError.empty() ? qxcli::kExitOk : qxcli::kExitFailed;
  } catch (const std::exception& e) {
    // A thrown exception prints its message and exits with 1, not with the usage code.
    return qxcli::commandFailed(self(), e.what());
  }
}

const qxcli::RegisterCommand reg{
    "align", "align pictures to their middle one and write them as xy files",
    "usage: quarnex-cli align [--size] [--rotation] [--save-as bmp|jpg|png|gif] [--quiet] [--timings] FILE...\n"
    "Lists the files in the given order (all in one folder), takes the middle one as the\n"
    "reference and aligns the others outward from it in two parallel chains, each image to its\n"
    "already aligned neighbour, measuring at half size. Every picture, the reference included, is\n"
    "written beside the originals as \"xy\" + its name (with the save-as extension; by default that of\n"
    "the first file).\n"
    "  --size       also measure and correct size changes (focus breathing)\n"
    "  --rotation   also measure and correct rotation\n"
    "  --save-as    the format of the written files\n"
    "  --quiet      no progress or messages on stderr except errors\n"
    "  --timings    print the chains' summed load, align and save times to stderr at the end\n"
    "Prints the path of each file written, in list order. Errors inside a chain are also written to\n"
    "the crash log. Exit codes: 0 ok, 1 a picture failed, 2 bad usage.",
    &runAlign};

// Looked up at call time. The registration object is built during static initialisation, before
// any command runs, so the lookup finds it.
const qxcli::CommandInfo& self() { return *qxcli::findCommand("align"); }

}  // namespace

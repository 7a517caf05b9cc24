// quarnex-cli sbs mount|split FILE...: side-by-side stereo pictures.
#include <cstdio>
#include <exception>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/ListSession.h"
#include "formats/SideBySide.h"

namespace {

const qxcli::CommandInfo& self();

int runSbs(const std::vector<std::string>& args) {
  const qxcli::ArgParser parser(args, {"quiet"}, {"save-as"});
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  std::vector<std::string> files = parser.positional();
  // The first positional word is the subcommand, not a file; it is removed below before the list
  // is filled.
  if (files.empty() || (files[0] != "mount" && files[0] != "split"))
    return qxcli::usageError(self(), "say mount or split");
  const bool mount = files[0] == "mount";
  files.erase(files.begin());
  // The mount count is checked before the empty check. So "mount" alone reports "mount needs
  // exactly two files", while "split" alone reports "no files given".
  if (mount && files.size() != 2) return qxcli::usageError(self(), "mount needs exactly two files");
  if (files.empty()) return qxcli::usageError(self(), "no files given");

  qx::Session session;
  // No minimum count is given here. The one-folder rule still applies, and split accepts a single
  // file.
  if (const std::string error = qxcli::fillListWithFiles(session, files); !error.empty())
    return qxcli::usageError(self(), error);
  // Applied after the list is filled, so --save-as replaces the extension taken from the first
  // file name.
  if (const std::string error = qxcli::applySaveAs(session, parser); !error.empty())
    return qxcli::usageError(self(), error);
  qxcli::CliHost host({.quiet = parser.flag("quiet")}, &session.job);
  // A copy of the entries taken before the run, so that split can report exactly the files it
  // added.
  const std::vector<qx::ListEntry> before = session.list.entries();
  try {
    if (mount) {
      qx::mountMarkedSideBySide(session, host);
      // Mount prints only the name the session recorded as last saved.
      std::printf("%s\n", session.pathOf(session.lastSavedName()).c_str());
    } else {
      qx::splitMarkedSideBySide(session, host);
      // Split prints every added entry's full path in list order: the halves written for each
      // input.
      for (const std::string& path : qxcli::addedFiles(session, before)) std::printf("%s\n", path.c_str());
    }
  } catch (const std::exception& e) {
    return qxcli::commandFailed(self(), e.what());
  }
  return qxcli::kExitOk;
}

const qxcli::RegisterCommand reg{
    "sbs", "mount two pictures side by side, or split side-by-side pictures",
    "usage: quarnex-cli sbs mount [--save-as FORMAT] LEFT RIGHT\n"
    "       quarnex-cli sbs split [--save-as FORMAT] [--quiet] FILE...\n"
    "mount: writes LEFT and RIGHT side by side as SBS_<LEFT without extension>_<RIGHT> (the smaller\n"
    "       picture padded black) into their folder.\n"
    "split: writes the left and right half of each picture ((width + 1) / 2 wide) as NAME_L and\n"
    "       NAME_R beside it.\n"
    "The files must lie in one folder. The format follows the first file's (JPEG for .jpg, .jpeg\n"
    "and .mpo, else BMP, GIF or PNG, otherwise JPEG) unless --save-as bmp|jpg|png|gif is given.\n"
    "Prints the paths written. Exit codes: 0 ok, 1 a picture could not be read or written, 2 bad usage.",
    &runSbs};

const qxcli::CommandInfo& self() { return *qxcli::findCommand("sbs"); }

}  // namespace

// quarnex-cli gif [--delay MS] [--backwards] [--name NAME] FILE...: an endlessly looping animated
// GIF of the files, in the given order, written into their folder.
#include <cstdio>
#include <exception>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/ListSession.h"
#include "formats/AnimatedGif.h"
#include "formats/OutputName.h"

namespace {

// Declared ahead because runGif reports through the command entry, which is defined only after the
// registration below.
const qxcli::CommandInfo& self();

int runGif(const std::vector<std::string>& args) {
  const qxcli::ArgParser parser(args, {"backwards", "quiet"}, {"delay", "name"});
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  qx::GifGeneratorSettings settings;
  settings.goBackwards = parser.flag("backwards");
  if (auto name = parser.value("name")) settings.name = *name;
  // stoi throws for text that does not begin with a number or exceeds int; the used count catches
  // trailing text such as "100ms", and the thrown invalid_argument sends that and negative values
  // to the same usage message.
  if (auto delay = parser.value("delay")) {
    try {
      std::size_t used = 0;
      settings.displayMs = std::stoi(*delay, &used);
      if (used != delay->size() || settings.displayMs < 0) throw std::invalid_argument("delay");
    } catch (const std::exception&) {
      return qxcli::usageError(self(), "--delay needs a whole number of milliseconds (0 or more)");
    }
  }
  qx::Session session;
  if (const std::string error = qxcli::fillListWithFiles(session, parser.positional()); !error.empty())
    return qxcli::usageError(self(), error);
  std::vector<std::string> inputs;
  // Full paths of the inputs let outputNameProblem refuse a --name that would write over one of
  // the pictures.
  for (const qx::ListEntry& entry : session.list.entries()) inputs.push_back(session.pathOf(entry.fileName()));
  if (const std::string problem = qx::outputNameProblem("--name", settings.name, session.currentFolder, inputs);
      !problem.empty())
    return qxcli::usageError(self(), problem);

  qxcli::CliHost host({.quiet = parser.flag("quiet")}, &session.job);
  // Too few pictures counts as bad usage; nothing is printed here, so any message comes from
  // enoughImagesForGif through the host.
  if (!qx::enoughImagesForGif(session, host)) return qxcli::kExitUsage;
  try {
    // A false result from MakeGIF gives the failed status with no message here, while an exception
    // becomes a reported command failure.
    if (!qx::MakeGIF(session, host, settings)) return qxcli::kExitFailed;
  } catch (const std::exception& e) {
    return qxcli::commandFailed(self(), e.what());
  }
  // The printed path is settings.name in the session's folder, whether left as it was or set by
  // --name.
  std::printf("%s\n", session.pathOf(settings.name).c_str());
  return qxcli::kExitOk;
}

const qxcli::RegisterCommand reg{
    "gif", "write an animated GIF of pictures",
    "usage: quarnex-cli gif [--delay MS] [--backwards] [--name NAME] [--quiet] FILE...\n"
    "Writes an endlessly looping GIF animation of at least two pictures of one folder, in the\n"
    "given order, into that folder, and prints its path.\n"
    "  --delay MS     display time of each frame in milliseconds (default 100; the GIF stores MS / 10\n"
    "                 hundredths of a second)\n"
    "  --backwards    after the last picture run back to the second (A B C B ...) instead of jumping\n"
    "                 to the first\n"
    "  --name NAME    file name of the animation in the pictures' folder (default animated.gif); not\n"
    "                 one of the pictures, no \"/\" or \"..\"\n"
    "  --quiet        no progress on stderr\n"
    "Exit codes: 0 written, 1 a picture could not be read or the GIF not written, 2 bad usage.",
    &runGif};

const qxcli::CommandInfo& self() { return *qxcli::findCommand("gif"); }

}  // namespace

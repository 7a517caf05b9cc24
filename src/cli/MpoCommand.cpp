// quarnex-cli mpo [--name NAME] LEFT.jpg RIGHT.jpg: an MPO stereo file of two JPEG pictures.
#include <cstdio>
#include <exception>

#include "app/FileNames.h"
#include "cli/CliCommand.h"
#include "formats/MpoGenerator.h"
#include "formats/OutputName.h"
#include "imaging/codecs/Mpo.h"

namespace {

const qxcli::CommandInfo& self();

int runMpo(const std::vector<std::string>& args) {
  const qxcli::ArgParser parser(args, {}, {"name"});
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  if (parser.positional().size() != 2) return qxcli::usageError(self(), "give exactly two JPEG files");
  const std::string& left = parser.positional()[0];
  const std::string& right = parser.positional()[1];
  // The default name is built from the two file names; the help's example is IMG_1233.jpg and
  // IMG_1234.jpg giving IMG_1233_X__1234.mpo. A given --name replaces it entirely.
  std::string name = qx::defaultMpoName(qx::fileNamePart(left), qx::fileNamePart(right));
  if (auto given = parser.value("name")) name = *given;
  // The name is vetted against LEFT's folder and both inputs before anything is written, and a
  // problem ends as a usage error (exit 2).
  if (const std::string problem = qx::outputNameProblem("--name", name, qx::folderPart(left), {left, right});
      !problem.empty())
    return qxcli::usageError(self(), problem);
  // The target always lies in LEFT's folder, even when RIGHT lies in another.
  const std::string target = qx::folderPart(left) + name;
  try {
    // A false return and an exception both end in the same fixed failure text and exit code; the
    // exception also adds its own message on a second line.
    if (!qx::writeMpoFile(left, right, target)) {
      std::fprintf(stderr, "quarnex-cli mpo: %s\n", qx::kMpoFailedText);
      return qxcli::kExitFailed;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarnex-cli mpo: %s\n%s\n", qx::kMpoFailedText, e.what());
    return qxcli::kExitFailed;
  }
  // The path goes to stdout only after a successful write, so stdout holds nothing on failure.
  std::printf("%s\n", target.c_str());
  return qxcli::kExitOk;
}

const qxcli::RegisterCommand reg{
    "mpo", "write an MPO stereo file from two JPEG pictures",
    "usage: quarnex-cli mpo [--name NAME] LEFT.jpg RIGHT.jpg\n"
    "Writes the two JPEG pictures as one MPO stereo file (Multi-Picture Format) into LEFT's folder\n"
    "and prints its path. The default name is LEFT without its last 4 characters + \"_X_\" + the 5\n"
    "characters before RIGHT's last 4 + \".mpo\" (IMG_1233.jpg IMG_1234.jpg -> IMG_1233_X__1234.mpo).\n"
    "NAME is a file name in LEFT's folder (no \"/\" or \"..\"), not one of the two pictures; both\n"
    "pictures must decode as JPEG, or nothing is written.\n"
    "Exit codes: 0 written, 1 a file could not be read or written, 2 bad usage.",
    &runMpo};

const qxcli::CommandInfo& self() { return *qxcli::findCommand("mpo"); }

}  // namespace

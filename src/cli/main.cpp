// quarnex-cli: batch work, scripting and benchmarks over the same engine as the desktop program.
// The commands live in their own files and register themselves (see CliCommand.h).
#include "app/Settings.h"
#include "cli/CliCommand.h"

int main(int argc, char** argv) {
  // The user's max_picture_mb, as the desktop program reads it.
  qx::applyLocalSettings(qx::userAppPaths("").localSettingsFile);
  return qxcli::dispatch(std::vector<std::string>(argv, argv + argc));
}

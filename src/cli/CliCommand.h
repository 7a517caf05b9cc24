// quarnex-cli's command registry and argument helpers.
//
// Adding a command: put it in its own file src/cli/<Name>Command.cpp (it is picked up by the
// build automatically) with a function `int run(const std::vector<std::string>& args)` and one
// registration object at namespace scope:
//
//   namespace {
//   int runStack(const std::vector<std::string>& args) { ... return qxcli::kExitOk; }
//   const qxcli::RegisterCommand reg{"stack", "focus-stack the given files",
//                                    "usage: quarnex-cli stack [--radius N] FILE...", &runStack};
//   }
//
// `args` are the words after the command name. Return kExitOk (0) when everything worked,
// kExitFailed (1) when some file failed, kExitUsage (2) for bad usage (print the usage text to
// stderr). A command prints its own --help (see wantsHelp/printUsage). Use CliHost as the Host
// of engine commands, and ArgParser for options.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qxcli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

using CommandFunction = int (*)(const std::vector<std::string>& args);

struct CommandInfo {
  std::string name;
  std::string summary;  // one line for the command list
  std::string usage;    // the command's --help text
  CommandFunction run = nullptr;
};

// All registered commands, sorted by name.
std::vector<CommandInfo> registeredCommands();
const CommandInfo* findCommand(const std::string& name);

struct RegisterCommand {
  RegisterCommand(std::string name, std::string summary, std::string usage, CommandFunction run);
};

// The whole program: dispatches argv to a command. Returns the exit code.
int dispatch(const std::vector<std::string>& argv);

// Options in the forms "--name", "--name VALUE" and "--name=VALUE"; everything else, and all
// words after "--", are positional.
class ArgParser {
 public:
  // `flags`: options without a value; `valued`: options that take one.
  ArgParser(const std::vector<std::string>& args, std::set<std::string> flags, std::set<std::string> valued);
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }  // "unknown option --x", "--save-as needs a value"
  bool flag(const std::string& name) const { return flags_.count(name) > 0; }
  std::optional<std::string> value(const std::string& name) const;
  const std::vector<std::string>& positional() const { return positional_; }

 private:
  std::set<std::string> flags_;
  std::map<std::string, std::string> values_;
  std::vector<std::string> positional_;
  std::string error_;
};

// True when the words ask for help ("--help" or "-h").
bool wantsHelp(const std::vector<std::string>& args);
// Prints "quarnex-cli CMD: MESSAGE" and the usage to stderr; returns kExitUsage.
int usageError(const CommandInfo& command, const std::string& message);
// Prints "quarnex-cli CMD: MESSAGE" to stderr; returns kExitFailed.
int commandFailed(const CommandInfo& command, const std::string& message);

// Runs `each` on every file in turn. A file counts as failed when `each` returns false (having
// said why) or throws (the message is printed as commandFailed does). Returns kExitFailed when
// any file failed, else kExitOk.
int forEachFile(const CommandInfo& command, const std::vector<std::string>& files,
                const std::function<bool(const std::string&)>& each);

// The formats --save-as takes: true for bmp, jpg, png and gif.
bool isSaveAsFormat(const std::string& format);
inline constexpr const char* kSaveAsFormatError = "--save-as must be bmp, jpg, png or gif";

}  // namespace qxcli

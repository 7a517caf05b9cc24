/*
 * Keeps a process-wide list of commands, filled by RegisterCommand objects as they are
 * constructed, and routes argv to them. dispatch handles the program's own help and unknown
 * command names. It answers a command's --help itself, then hands the words after the command name
 * to the command's run function. ArgParser splits those words into flags, valued options and
 * positional words, stopping at the first bad option. The other helpers print errors in one format
 * and turn per-file results into exit codes.
 */
#include "cli/CliCommand.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace qxcli {

namespace {
// A function-local static is built on first use, so registrations made by static objects in other
// files find it ready whatever their initialisation order.
std::vector<CommandInfo>& registry() {
  static std::vector<CommandInfo> commands;
  return commands;
}
}  // namespace

RegisterCommand::RegisterCommand(std::string name, std::string summary, std::string usage, CommandFunction run) {
  registry().push_back({std::move(name), std::move(summary), std::move(usage), run});
}

std::vector<CommandInfo> registeredCommands() {
  // Returns a sorted copy; the registry keeps registration order, and findCommand searches it in
  // that order, so with a duplicate name the first registration wins.
  std::vector<CommandInfo> all = registry();
  std::sort(all.begin(), all.end(), [](const CommandInfo& a, const CommandInfo& b) { return a.name < b.name; });
  return all;
}

const CommandInfo* findCommand(const std::string& name) {
  for (const CommandInfo& c : registry())
    if (c.name == name) return &c;
  return nullptr;
}

namespace {
void printOverview(std::FILE* out) {
  std::fprintf(out, "usage: quarnex-cli COMMAND [options] FILE...\n\ncommands:\n");
  for (const CommandInfo& c : registeredCommands()) std::fprintf(out, "  %-10s %s\n", c.name.c_str(), c.summary.c_str());
  std::fprintf(out, "\n'quarnex-cli COMMAND --help' describes one command.\n"
                    "Exit codes: 0 ok, 1 some file failed, 2 bad usage.\n");
}
}  // namespace

int dispatch(const std::vector<std::string>& argv) {
  // With no command name, the overview goes to stderr and the exit code is 2.
  if (argv.size() < 2) {
    printOverview(stderr);
    return kExitUsage;
  }
  const std::string& name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    printOverview(stdout);
    return kExitOk;
  }
  const CommandInfo* command = findCommand(name);
  if (!command) {
    std::fprintf(stderr, "quarnex-cli: unknown command '%s'\n\n", name.c_str());
    printOverview(stderr);
    return kExitUsage;
  }
  const std::vector<std::string> args(argv.begin() + 2, argv.end());
  // A --help or -h anywhere before "--" wins over the command's own option parsing.
  if (wantsHelp(args)) {
    std::printf("%s\n", command->usage.c_str());
    return kExitOk;
  }
  return command->run(args);
}

ArgParser::ArgParser(const std::vector<std::string>& args, std::set<std::string> flags, std::set<std::string> valued) {
  bool onlyPositional = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Words shorter than 3 characters or not starting with "--" are positional, so "-h" and "-x"
    // land there. "--" itself only switches every later word to positional and is not kept.
    if (onlyPositional || a.size() < 3 || a.compare(0, 2, "--") != 0) {
      if (a == "--") onlyPositional = true;
      else positional_.push_back(a);
      continue;
    }
    const std::size_t eq = a.find('=');
    // For "--save-as=png" the name is "save-as" and the value "png"; for "--size=1" the name is
    // "size", and since size is a flag this gives "--size takes no value".
    const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    if (flags.count(name)) {
      if (eq != std::string::npos) {
        error_ = "--" + name + " takes no value";
        return;
      }
      flags_.insert(name);
    } else if (valued.count(name)) {
      if (eq != std::string::npos) {
        values_[name] = a.substr(eq + 1);
      } else if (i + 1 < args.size()) {
        // The next word is taken as the value even if it starts with "--".
        values_[name] = args[++i];
      } else {
        error_ = "--" + name + " needs a value";
        return;
      }
    } else {
      error_ = "unknown option --" + name;
      return;
    }
  }
}

std::optional<std::string> ArgParser::value(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// Stops at "--", so a "--help" after it stays a positional word.
bool wantsHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--") return false;
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

int usageError(const CommandInfo& command, const std::string& message) {
  std::fprintf(stderr, "quarnex-cli %s: %s\n%s\n", command.name.c_str(), message.c_str(), command.usage.c_str());
  return kExitUsage;
}

int commandFailed(const CommandInfo& command, const std::string& message) {
  std::fprintf(stderr, "quarnex-cli %s: %s\n", command.name.c_str(), message.c_str());
  return kExitFailed;
}

int forEachFile(const CommandInfo& command, const std::vector<std::string>& files,
                const std::function<bool(const std::string&)>& each) {
  // One failing file does not stop the loop; every file is tried, and a thrown exception counts as
  // a failure.
  int failed = 0;
  for (const std::string& path : files) {
    try {
      if (!each(path)) ++failed;
    } catch (const std::exception& e) {
      commandFailed(command, e.what());
      ++failed;
    }
  }
  return failed ? kExitFailed : kExitOk;
}

bool isSaveAsFormat(const std::string& format) {
  return format == "bmp" || format == "jpg" || format == "png" || format == "gif";
}

}  // namespace qxcli

/*
 * Runs installed programs through the shell for interop tests. quoted wraps every word in single
 * quotes, so toolAvailable and runTool pass names and arguments literally. runTool captures the
 * merged output and the exit code, and toolLineValue picks one value out of that output.
 */
#include "support/ExternalTools.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

namespace qxtest {

namespace {
// Single quotes for the shell; a quote inside becomes '\''.
std::string quoted(const std::string& s) {
  std::string q = "'";
  // For example, it's becomes 'it'\''s': the quote is closed, an escaped quote follows, and the
  // quote reopens.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}
}  // namespace

bool toolAvailable(const std::string& program) {
  return std::system(("command -v " + quoted(program) + " >/dev/null 2>&1").c_str()) == 0;
}

ToolRun runTool(const std::string& program, const std::initializer_list<std::string>& args) {
  std::string cmd = quoted(program);
  for (const std::string& a : args) {
    cmd += ' ';
    cmd += quoted(a);
  }
  cmd += " 2>&1";
  ToolRun run;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return run;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) run.output.append(buf, n);
  const int status = ::pclose(pipe);
  // -1 also covers a child ended by a signal, and stays -1 when popen fails.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string toolLineValue(const std::string& output, const std::string& key, const std::string& group) {
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    std::string rest = line;
    std::string lineGroup;
    if (!rest.empty() && rest[0] == '[') {
      const auto close = rest.find(']');
      if (close == std::string::npos) continue;
      lineGroup = rest.substr(1, close - 1);
      rest = rest.substr(close + 1);
    }
    // An empty group matches any line, bracketed or not.
    if (!group.empty() && lineGroup != group) continue;
    const auto colon = rest.find(':');
    if (colon == std::string::npos) continue;
    // The split is at the first colon, so "Key : a:b" yields "a:b"; both key and value are
    // trimmed.
    if (trim(rest.substr(0, colon)) == key) return trim(rest.substr(colon + 1));
  }
  return {};
}

}  // namespace qxtest

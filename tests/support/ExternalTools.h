// Running installed command-line programs (exiftool, identify, gifsicle ...) from interop tests.
#pragma once
#include <string>

namespace qxtest {

// Whether `program` is found on PATH.
bool toolAvailable(const std::string& program);

struct ToolRun {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// Runs `program` with the arguments (each passed as one word, no shell expansion of their
// contents) and collects what it prints.
ToolRun runTool(const std::string& program, const std::initializer_list<std::string>& args);

// "[group] key : value" lines as exiftool -G1 -s prints them (the group is optional): the value of
// the first line with this key (and this group, when one is given), or empty.
std::string toolLineValue(const std::string& output, const std::string& key, const std::string& group = {});

}  // namespace qxtest

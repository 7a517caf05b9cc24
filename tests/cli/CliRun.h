// Runs quarnex-cli's dispatcher in-process with its standard output and error captured.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliCommand.h"

namespace qxtest {

struct CliRun {
  int code;
  std::string out;
  std::string err;
};

// `words` are the arguments after the program name.
inline CliRun cli(std::vector<std::string> words) {
  words.insert(words.begin(), "quarnex-cli");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = qxcli::dispatch(words);
  std::string out = testing::internal::GetCapturedStdout();
  return CliRun{code, std::move(out), testing::internal::GetCapturedStderr()};
}

}  // namespace qxtest

// Where tests find the project's files and a scratch folder of their own.
#pragma once
#include <filesystem>
#include <string>

namespace qxtest {

// The source tree (samples/, tests/fixtures/).
std::filesystem::path sourceDir();
// The shared real focus series beside the checkout (../shared/data), or empty when absent.
std::filesystem::path sharedDataDir();
// A fresh, empty folder for one test process; emptied again by the next call with the same name.
std::filesystem::path scratchDir(const std::string& name);
// A file's bytes (empty when it cannot be read), to check that a file was left alone.
std::string fileContents(const std::filesystem::path& file);

}  // namespace qxtest

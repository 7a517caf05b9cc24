#include "support/TestPaths.h"

#include <fstream>
#include <iterator>

#include <unistd.h>

namespace qxtest {

std::filesystem::path sourceDir() { return QUARNEX_SOURCE_DIR; }

std::filesystem::path sharedDataDir() {
  auto p = std::filesystem::path(QUARNEX_SOURCE_DIR) / ".." / "shared" / "data";
  std::error_code ec;
  if (std::filesystem::is_directory(p, ec)) return std::filesystem::weakly_canonical(p);
  return {};
}

std::string fileContents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path scratchDir(const std::string& name) {
  // ctest runs the tests of one fixture in parallel processes; the process id keeps their
  // folders apart.
  auto p = std::filesystem::path(QUARNEX_BINARY_DIR) / "test-scratch" / (name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace qxtest

#include "support/TestPaths.h"

namespace qxtest {

std::filesystem::path sourceDir() { return QUARNEX_SOURCE_DIR; }

std::filesystem::path sharedDataDir() {
  auto p = std::filesystem::path(QUARNEX_SOURCE_DIR) / ".." / "shared" / "data";
  std::error_code ec;
  if (std::filesystem::is_directory(p, ec)) return std::filesystem::weakly_canonical(p);
  return {};
}

std::filesystem::path scratchDir(const std::string& name) {
  auto p = std::filesystem::path(QUARNEX_BINARY_DIR) / "test-scratch" / name;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace qxtest

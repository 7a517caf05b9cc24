// The error type of every picture file reader and writer.
#include <filesystem>

#include "imaging/codecs/ImageIO.h"

namespace qx {

namespace {
std::string message(const std::string& path, const std::string& reason) {
  const std::string name = std::filesystem::path(path).filename().string();
  return name.empty() ? reason : name + ": " + reason;
}
}  // namespace

ImageError::ImageError(const std::string& path, const std::string& reason)
    : std::runtime_error(message(path, reason)), path_(path), reason_(reason) {}

}  // namespace qx

// Writing a file so that it either appears complete or not at all: the bytes go to a temporary
// file in the target's folder, which is renamed over the target only once everything is written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qx {

// Usage:
//   AtomicFile out(path);            // creates "<path>.tmp-<pid>-<n>" beside the target
//   std::fwrite(..., out.stream());  // or out.write(bytes, n)
//   out.commit();                    // flushes, closes and renames into place
// If commit() is never reached (an exception, an early return) the destructor removes the
// temporary file and the target is untouched. A replaced target keeps its permission bits.
// Failures throw std::runtime_error with the OS reason (callers wrap it in their own error type).
class AtomicFile {
 public:
  explicit AtomicFile(std::string path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  std::FILE* stream() { return file_; }
  void write(const void* data, std::size_t size);
  void commit();

  const std::string& path() const { return path_; }
  const std::string& tempPath() const { return tempPath_; }

 private:
  std::string path_;
  std::string tempPath_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

// The whole buffer through an AtomicFile.
void writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size);
inline void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  writeFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace qx

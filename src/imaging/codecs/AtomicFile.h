// Writing a file so that it either appears complete or not at all: the bytes go to a temporary
// file in the target's folder, which is renamed over the target only once everything is written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace qx {

// Usage:
//   AtomicFile out(path);            // creates ".quarnex-<pid>-<n>.tmp" beside the target
//   std::fwrite(..., out.stream());  // or out.write(bytes, n)
//   out.commit();                    // flushes, closes and renames into place
// If commit() is never reached (an exception, an early return) the destructor removes the
// temporary file and the target is untouched. A replaced target keeps its permission bits (less
// set-user-ID, set-group-ID and sticky). The temporary files of a writer that was killed are
// removed the first time this process writes into their folder.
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
  // The two halves of commit(), for AtomicFileSet: finish() flushes and closes the temporary
  // file (where a full disk shows), publish() renames it into place.
  void finish();
  void publish();

  const std::string& path() const { return path_; }
  const std::string& tempPath() const { return tempPath_; }

 private:
  std::string path_;
  std::string tempPath_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

// Several files that appear together or not at all (a result and its depth map, the two halves
// of a stereo picture): each is written to its own temporary file, and commit() renames them
// into place only once every one of them is complete. If anything fails first, none appears.
class AtomicFileSet {
 public:
  AtomicFile& add(const std::string& path);
  void commit();
  bool empty() const { return files_.empty(); }

 private:
  std::vector<std::unique_ptr<AtomicFile>> files_;
};

// Removes the temporary files in `folder` whose writing process is gone; returns how many.
int removeStaleTemporaries(const std::string& folder);

// The whole buffer through an AtomicFile.
void writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size);
inline void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  writeFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace qx

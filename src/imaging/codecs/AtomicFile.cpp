#include "imaging/codecs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace qx {

namespace {

std::atomic<unsigned> tempCounter{0};

std::runtime_error osError(const std::string& what, int err) {
  return std::runtime_error(what + ": " + std::strerror(err));
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  // O_EXCL with a name unique to this process and call; the mode 0666 is reduced by the umask as
  // for any new file (mkstemp would give 0600).
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tempPath_ = path_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter.fetch_add(1));
    fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) throw osError("cannot create a file in the folder", errno);
  }
  if (fd < 0) throw std::runtime_error("cannot create a temporary file in the folder");
  struct stat old {};
  if (::stat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    const int err = errno;
    ::close(fd);
    ::unlink(tempPath_.c_str());
    throw osError("cannot open the file for writing", err);
  }
}

AtomicFile::~AtomicFile() {
  if (file_) std::fclose(file_);
  if (!committed_) ::unlink(tempPath_.c_str());
}

void AtomicFile::write(const void* data, std::size_t size) {
  if (size == 0) return;
  if (!file_ || std::fwrite(data, 1, size, file_) != size) throw osError("cannot write the file", errno);
}

void AtomicFile::commit() {
  if (!file_) throw std::runtime_error("the file was already closed");
  std::FILE* f = file_;
  file_ = nullptr;
  const bool flushed = std::fflush(f) == 0;
  const int flushErr = errno;
  const bool closed = std::fclose(f) == 0;
  if (!flushed || !closed) throw osError("cannot write the file", flushed ? errno : flushErr);
  if (::rename(tempPath_.c_str(), path_.c_str()) != 0) throw osError("cannot replace the file", errno);
  committed_ = true;
}

void writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size) {
  AtomicFile out(path);
  out.write(data, size);
  out.commit();
}

}  // namespace qx

#include "imaging/codecs/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>

namespace qx {

namespace {

std::atomic<unsigned> tempCounter{0};

std::runtime_error osError(const std::string& what, int err) {
  return std::runtime_error(what + ": " + std::strerror(err));
}

constexpr const char* kTempPrefix = ".quarnex-";
constexpr const char* kTempSuffix = ".tmp";

// The folder part of a path, with its trailing separator ("" for a bare name).
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void removeStaleTemporariesOnce(const std::string& folder) {
  static std::mutex lock;
  static std::set<std::string> done;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (!done.insert(folder).second) return;
  }
  removeStaleTemporaries(folder.empty() ? "." : folder);
}

}  // namespace

int removeStaleTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  const std::string prefix = kTempPrefix, suffix = kTempSuffix;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // .quarnex-<pid>-<n>.tmp
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || middle.find_first_not_of("0123456789-") != std::string::npos)
      continue;
    const long pid = std::strtol(middle.substr(0, dash).c_str(), nullptr, 10);
    // Only a writer that is gone: a running one (ours, or another program's) keeps its file, and
    // a process of another user (EPERM) is alive too.
    if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    if (::unlink((path + name).c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  const std::string folder = folderOf(path_);
  removeStaleTemporariesOnce(folder);
  // O_EXCL with a name unique to this process and call; the mode 0666 is reduced by the umask as
  // for any new file (mkstemp would give 0600). The name does not grow with the target's, so a
  // target name near the file system's limit still gets a temporary file.
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tempPath_ = folder + kTempPrefix + std::to_string(::getpid()) + "-" + std::to_string(tempCounter.fetch_add(1)) +
                kTempSuffix;
    fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) throw osError("cannot create a file in the folder", errno);
  }
  if (fd < 0) throw std::runtime_error("cannot create a temporary file in the folder");
  // A replaced file keeps its permission bits, but never set-user-ID, set-group-ID or sticky: a
  // picture is not a program, and a result must not inherit rights from what it replaces.
  struct stat old {};
  if (::stat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 0777);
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

void AtomicFile::finish() {
  if (!file_) throw std::runtime_error("the file was already closed");
  std::FILE* f = file_;
  file_ = nullptr;
  const bool flushed = std::fflush(f) == 0;
  const int flushErr = errno;
  const bool closed = std::fclose(f) == 0;
  if (!flushed || !closed) throw osError("cannot write the file", flushed ? errno : flushErr);
}

void AtomicFile::publish() {
  if (file_) throw std::runtime_error("the file is still open");
  if (::rename(tempPath_.c_str(), path_.c_str()) != 0) throw osError("cannot replace the file", errno);
  committed_ = true;
}

void AtomicFile::commit() {
  finish();
  publish();
}

AtomicFile& AtomicFileSet::add(const std::string& path) {
  files_.push_back(std::make_unique<AtomicFile>(path));
  return *files_.back();
}

void AtomicFileSet::commit() {
  for (auto& f : files_) f->finish();
  // What rename() could still refuse is checked before the first file appears.
  for (auto& f : files_) {
    struct stat st {};
    if (::stat(f->path().c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      throw std::runtime_error("cannot replace the file: a folder has its name");
  }
  for (auto& f : files_) f->publish();
  files_.clear();
}

void writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size) {
  AtomicFile out(path);
  out.write(data, size);
  out.commit();
}

}  // namespace qx

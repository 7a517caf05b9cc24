// The file side of MPO splitting and writing: whole-file reads with a size limit and outputs that
// appear complete or not at all.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "imaging/codecs/ImageIO.h"
#include "imaging/codecs/Mpo.h"
#include "imaging/codecs/MpoBytes.h"

namespace qx {

namespace {

using mpo::Bytes;

constexpr std::uintmax_t kMaxFileBytes = 1ull << 30;  // far above any camera's stereo pair

Bytes readWholeFile(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) throw ImageError(path, "the file cannot be read (" + ec.message() + ")");
  if (size > kMaxFileBytes) throw ImageError(path, "the file is too large (over 1 GB)");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ImageError(path, "the file cannot be opened");
  Bytes data(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (in.gcount() != static_cast<std::streamsize>(data.size()))
    throw ImageError(path, "the file could not be read completely");
  return data;
}

// A temporary file beside `path`, created exclusively with the usual permissions (0666 less
// the umask), written completely; the caller renames it into place.
std::string writeTemporary(const std::string& path, const Bytes& bytes) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      throw ImageError(path, std::string("the file cannot be created (") + std::strerror(errno) + ")");
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        throw ImageError(path, std::string("the file cannot be written (") + std::strerror(err) + ")");
      }
      done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
      const int err = errno;
      ::unlink(tmp.c_str());
      throw ImageError(path, std::string("the file cannot be written (") + std::strerror(err) + ")");
    }
    return tmp;
  }
  throw ImageError(path, "no temporary file could be created beside it");
}

void renameInto(const std::string& tmp, const std::string& path) {
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    throw ImageError(path, std::string("the file cannot be written (") + std::strerror(err) + ")");
  }
}

std::string outputBase(const std::string& mpoPath) {
  return mpoPath.size() > 4 ? mpoPath.substr(0, mpoPath.size() - 4) : mpoPath;
}

}  // namespace

std::vector<std::string> splitMpoFile(const std::string& mpoPath) {
  const Bytes data = readWholeFile(mpoPath);
  mpo::SplitImages images = mpo::splitMpo(data.data(), data.size(), mpoPath);
  const std::string base = outputBase(mpoPath);
  std::vector<std::string> paths = {base + "_mpo1.jpg"};
  if (!images.second.empty()) paths.push_back(base + "_mpo2.jpg");
  // Both temporaries are written before either is renamed, so a full disk leaves no pair half done.
  const std::string tmp1 = writeTemporary(paths[0], images.first);
  std::string tmp2;
  if (paths.size() > 1) {
    try {
      tmp2 = writeTemporary(paths[1], images.second);
    } catch (...) {
      ::unlink(tmp1.c_str());
      throw;
    }
  }
  try {
    renameInto(tmp1, paths[0]);
  } catch (...) {
    if (!tmp2.empty()) ::unlink(tmp2.c_str());
    throw;
  }
  if (!tmp2.empty()) renameInto(tmp2, paths[1]);
  return paths;
}

bool writeMpoFile(const std::string& firstJpeg, const std::string& secondJpeg, const std::string& mpoPath) {
  const Bytes first = readWholeFile(firstJpeg);
  const Bytes second = readWholeFile(secondJpeg);
  const Bytes mpoData = mpo::buildMpo(first, second, firstJpeg, secondJpeg);
  renameInto(writeTemporary(mpoPath, mpoData), mpoPath);
  return !mpoData.empty();
}

}  // namespace qx

// The file side of MPO splitting and writing: whole-file reads with a size limit and outputs that
// appear complete or not at all.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "imaging/codecs/AtomicFile.h"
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

// Writes into temporaries beside the targets; commit() renames one into place.
std::unique_ptr<AtomicFile> prepare(const std::string& path, const Bytes& bytes) {
  try {
    auto file = std::make_unique<AtomicFile>(path);
    file->write(bytes.data(), bytes.size());
    return file;
  } catch (const std::runtime_error& e) {
    throw ImageError(path, e.what());
  }
}

void commit(AtomicFile& file) {
  try {
    file.commit();
  } catch (const std::runtime_error& e) {
    throw ImageError(file.path(), e.what());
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
  std::vector<std::unique_ptr<AtomicFile>> files;
  files.push_back(prepare(paths[0], images.first));
  if (paths.size() > 1) files.push_back(prepare(paths[1], images.second));
  for (auto& file : files) commit(*file);
  return paths;
}

bool writeMpoFile(const std::string& firstJpeg, const std::string& secondJpeg, const std::string& mpoPath) {
  const Bytes first = readWholeFile(firstJpeg);
  const Bytes second = readWholeFile(secondJpeg);
  const Bytes mpoData = mpo::buildMpo(first, second, firstJpeg, secondJpeg);
  // The MPO takes the JPEG bodies as they are, so a cut or damaged picture would make a broken
  // file; both must decode first (the decoder treats every warning as an error).
  decodeImage(first.data(), first.size(), firstJpeg);
  decodeImage(second.data(), second.size(), secondJpeg);
  commit(*prepare(mpoPath, mpoData));
  return !mpoData.empty();
}

}  // namespace qx

/*
 * Reads picture files and hands them to the codec decoders by content, encodes pictures and writes
 * them through writeFileAtomically, and holds the shared decode limit and the size checks the
 * codecs call. A read passes through readWholeFile, which refuses non-regular files and absurd
 * sizes, then through decodeImage, which picks the decoder by signature and uses the extension
 * only to route raw camera files. readImage turns decoder failures into ImageError. A save
 * encodes, runs GIF output through the block cleaner in memory, then writes the whole file.
 */
#include "imaging/codecs/ImageIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "imaging/codecs/AtomicFile.h"
#include "imaging/codecs/CodecSupport.h"
#include "imaging/codecs/GifEncoder.h"

namespace qx {

namespace {

// Only '/' separates folders; a path without one is its own file name.
std::string fileNamePart(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The extension keeps its dot and is lowered: "shots/IMG.JPG" gives ".jpg", and a dot only in a
// folder name gives none.
std::string lowerExtension(const std::string& path) {
  const std::string name = fileNamePart(path);
  const auto dot = name.find_last_of('.');
  if (dot == std::string::npos) return {};
  std::string ext = name.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

std::vector<std::uint8_t> readWholeFile(const std::string& path, const DecodeLimits& limits) {
  // Opened without blocking and checked before reading: opening a named pipe for reading would
  // wait for a writer for ever, and a device could be read without end.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw ImageError(path, std::string("cannot open the file (") + std::strerror(errno) + ")");
  // Once fdopen succeeds the FILE owns fd and fclose closes it. On failure the descriptor is
  // closed by hand.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(::fdopen(fd, "rb"), &std::fclose);
  if (!f) {
    ::close(fd);
    throw ImageError(path, std::string("cannot open the file (") + std::strerror(errno) + ")");
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw ImageError(path, "cannot read the file");
  if (S_ISDIR(st.st_mode)) throw ImageError(path, "this is a folder, not a picture file");
  if (!S_ISREG(st.st_mode)) throw ImageError(path, "this is not a regular file (a pipe, socket or device)");
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Only regular files reach this point, so the position at the end is the file's real length.
  if (std::fseek(f.get(), 0, SEEK_END) != 0) throw ImageError(path, "cannot read the file");
  const long size = std::ftell(f.get());
  if (size < 0) throw ImageError(path, "cannot read the file (it is not a regular file)");
  // A compressed file is never larger than several times its picture; this only stops absurd reads.
  if (static_cast<std::uint64_t>(size) > limits.maxPictureBytes * 4 + (64u << 20))
    throw ImageError(path, "the file is too large");
  std::rewind(f.get());
  // Files past maxPictureBytes * 4 + 64 MiB were refused above (2112 MiB under a 512 MiB limit).
  // An empty file gives an empty vector without reading, and decodeImage refuses it.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
    throw ImageError(path, "cannot read the whole file");
  return bytes;
}

}  // namespace

ImageFormat formatFromExtension(const std::string& path) {
  const std::string ext = lowerExtension(path);
  if (ext == ".jpg" || ext == ".jpeg" || ext == ".jps") return ImageFormat::Jpeg;
  if (ext == ".bmp") return ImageFormat::Bmp;
  if (ext == ".png") return ImageFormat::Png;
  if (ext == ".gif") return ImageFormat::Gif;
  if (ext == ".tif" || ext == ".tiff") return ImageFormat::Tiff;
  if (ext == ".dng" || ext == ".cr2" || ext == ".nef") return ImageFormat::Raw;
  return ImageFormat::Unknown;
}

// Checks the leading bytes, each test only when n holds enough of them. TIFF accepts II or MM with
// version 42 or 43 in the matching byte order.
ImageFormat formatFromSignature(const std::uint8_t* d, std::size_t n) {
  if (n >= 2 && d[0] == 'B' && d[1] == 'M') return ImageFormat::Bmp;
  if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return ImageFormat::Jpeg;
  if (n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) return ImageFormat::Png;
  if (n >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0)) return ImageFormat::Gif;
  if (n >= 4 && ((d[0] == 'I' && d[1] == 'I' && (d[2] == 42 || d[2] == 43) && d[3] == 0) ||
                 (d[0] == 'M' && d[1] == 'M' && d[2] == 0 && (d[3] == 42 || d[3] == 43))))
    return ImageFormat::Tiff;
  return ImageFormat::Unknown;
}

Picture decodeImage(const std::uint8_t* data, std::size_t size, const std::string& name, const DecodeLimits& limits) {
  if (size == 0) throw ImageError(name, "the file is empty");
  // The content decides the format; the name matters only for raw camera extensions.
  const ImageFormat bySignature = formatFromSignature(data, size);
  const bool rawName = formatFromExtension(name) == ImageFormat::Raw;
  switch (bySignature) {
    case ImageFormat::Bmp: return codec::decodeBmp(data, size, name, limits);
    case ImageFormat::Jpeg: return codec::decodeJpeg(data, size, name, limits);
    case ImageFormat::Png: return codec::decodePng(data, size, name, limits);
    case ImageFormat::Gif: return codec::decodeGif(data, size, name, limits);
    case ImageFormat::Tiff:
      // DNG, CR2 and NEF names send TIFF-signed data to the raw decoder instead of the TIFF one.
      return rawName ? codec::decodeRaw(data, size, name, limits) : codec::decodeTiff(data, size, name, limits);
    default: break;
  }
  // A raw name without a known signature still goes to the raw decoder.
  if (rawName) return codec::decodeRaw(data, size, name, limits);
  throw ImageError(name, "the file is not a picture in a readable format (BMP, JPEG, PNG, GIF, TIFF, DNG, CR2, NEF)");
}

Picture readImage(const std::string& path, const DecodeLimits& limits) {
  // Reading errors are already ImageErrors and leave outside the try.
  const std::vector<std::uint8_t> bytes = readWholeFile(path, limits);
  try {
    return decodeImage(bytes.data(), bytes.size(), path, limits);
  } catch (const ImageError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw ImageError(path, "not enough memory to decode the picture");
  } catch (const std::exception& e) {
    throw ImageError(path, e.what());
  }
}

std::vector<std::uint8_t> encodeImage(const Picture& picture, ImageFormat format, const std::string& name,
                                      const EncodeOptions& options) {
  if (picture.empty()) throw ImageError(name, "the picture to save is empty");
  // Only BMP, JPEG, PNG and GIF can be written; TIFF, raw and Unknown are refused.
  switch (format) {
    case ImageFormat::Bmp: return codec::encodeBmp(picture, name);
    case ImageFormat::Jpeg: return codec::encodeJpeg(picture, name, options.jpegQuality);
    case ImageFormat::Png: return codec::encodePng(picture, name, options.pngCompression);
    case ImageFormat::Gif: return codec::encodeGifSingle(picture, name);
    default: throw ImageError(name, "pictures cannot be saved in this format");
  }
}

namespace {
// The bytes of the file: encoded, and for a GIF passed through the block cleaner.
std::vector<std::uint8_t> fileBytes(const Picture& picture, const std::string& path, ImageFormat format,
                                    const EncodeOptions& options) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = encodeImage(picture, format, path, options);
  } catch (const ImageError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw ImageError(path, "not enough memory to encode the picture");
  }
  if (format == ImageFormat::Gif) {
    std::vector<std::uint8_t> cleaned;
    // When the cleaner returns false, because there was nothing to remove or the structure was not
    // recognised, the encoded bytes are kept.
    if (cleanGifData(bytes.data(), bytes.size(), cleaned)) bytes.swap(cleaned);
  }
  return bytes;
}
}  // namespace

void writeImage(const Picture& picture, const std::string& path, ImageFormat format, const EncodeOptions& options) {
  const std::vector<std::uint8_t> bytes = fileBytes(picture, path, format, options);
  try {
    writeFileAtomically(path, bytes);
  } catch (const std::exception& e) {
    throw ImageError(path, e.what());
  }
}

void writeBmpWithAlpha(const Picture& picture, std::uint8_t alpha, const std::string& path) {
  if (picture.empty()) throw ImageError(path, "the picture to save is empty");
  const std::vector<std::uint8_t> bytes = codec::encodeBmpWithAlpha(picture, alpha, path);
  try {
    writeFileAtomically(path, bytes);
  } catch (const std::exception& e) {
    throw ImageError(path, e.what());
  }
}

// Builds the same bytes as the other writeImage but gives them to the set's entry for path instead
// of writing the file at once.
void writeImage(const Picture& picture, const std::string& path, ImageFormat format, const EncodeOptions& options,
                AtomicFileSet& files) {
  const std::vector<std::uint8_t> bytes = fileBytes(picture, path, format, options);
  try {
    files.add(path).write(bytes.data(), bytes.size());
  } catch (const std::exception& e) {
    throw ImageError(path, e.what());
  }
}

namespace {
// Zero means not set, so defaultMaxPictureBytes falls back to the machine share. Setting 0
// restores that.
std::uint64_t configuredMaxPictureBytes = 0;
}  // namespace

std::uint64_t defaultMaxPictureBytes() {
  if (configuredMaxPictureBytes) return configuredMaxPictureBytes;
  // Computed once per process: an eighth of physical memory, at least 512 MiB. 16 GiB gives 2 GiB,
  // and 2 GiB gives 256 MiB, raised to 512 MiB. An unknown memory size also gives 512 MiB.
  static const std::uint64_t machineShare = [] {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    const std::uint64_t memory = pages > 0 && pageSize > 0 ? std::uint64_t(pages) * std::uint64_t(pageSize) : 0;
    return std::max<std::uint64_t>(memory / 8, 512ull << 20);
  }();
  return machineShare;
}

void setDefaultMaxPictureBytes(std::uint64_t bytes) { configuredMaxPictureBytes = bytes; }

namespace codec {

// Every codec failure is thrown as an ImageError carrying the name.
void fail(const std::string& name, const std::string& reason) { throw ImageError(name, reason); }

void checkPictureSize(const std::string& name, long long width, long long height, const DecodeLimits& limits) {
  if (width <= 0 || height <= 0) fail(name, "the picture has no pixels (width or height is 0)");
  // Refusing a side above 0x7FFFFFFF / 4 makes the cast to int below keep the width unchanged.
  if (width > 0x7FFFFFFF / 4 || height > 0x7FFFFFFF / 4)
    fail(name, "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels)");
  // The limit applies to Picture's own row stride times height. bytes >> 20 reports whole MiB,
  // rounded down.
  const std::uint64_t bytes = Picture::strideFor(static_cast<int>(width)) * static_cast<std::uint64_t>(height);
  if (bytes > limits.maxPictureBytes)
    fail(name, "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels would need " + std::to_string(bytes >> 20) + " MiB)");
}

void checkBufferSize(const std::string& name, long long width, long long height, std::uint64_t bytesPerPixel,
                     const DecodeLimits& limits) {
  // The picture checks come first, so a zero, negative or oversized side fails with the same
  // message here.
  checkPictureSize(name, width, height, limits);
  // 10000 × 10000 pixels at 6 bytes each is 600,000,000 bytes, reported as 572 MiB and refused
  // under a 512 MiB limit.
  const std::uint64_t bytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * bytesPerPixel;
  if (bytes > limits.maxPictureBytes)
    fail(name, "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels would need " + std::to_string(bytes >> 20) + " MiB to decode)");
}

}  // namespace codec

}  // namespace qx

// Shared pieces of the picture codecs: failing with a readable message, the size guard, and
// each format's decoder and encoder entry point (used only by ImageIO.cpp, tests and fuzzers).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "imaging/Picture.h"
#include "imaging/codecs/ImageIO.h"

namespace qx::codec {

[[noreturn]] void fail(const std::string& name, const std::string& reason);

// Refuses a zero or negative size, one beyond the Picture's int range, and one whose 24-bit
// buffer would exceed the limit — before anything of that size is allocated.
void checkPictureSize(const std::string& name, long long width, long long height, const DecodeLimits& limits);
// Refuses a decoder's working buffer (a 16-bit image, a TIFF raster, CMYK samples) of `bytes`
// that would exceed the same limit, before it is allocated.
void checkBufferSize(const std::string& name, long long width, long long height, std::uint64_t bytesPerPixel,
                     const DecodeLimits& limits);
// A working buffer of n elements left unwritten: the decoder fills it, and a file that turns out
// to be cut short costs only the part really written.
template <class T>
std::unique_ptr<T[]> workingBuffer(std::size_t n) {
  return std::make_unique_for_overwrite<T[]>(n);
}

Picture decodeBmp(const std::uint8_t* data, std::size_t size, const std::string& name, const DecodeLimits& limits);
Picture decodeJpeg(const std::uint8_t* data, std::size_t size, const std::string& name, const DecodeLimits& limits);
Picture decodePng(const std::uint8_t* data, std::size_t size, const std::string& name, const DecodeLimits& limits);
Picture decodeGif(const std::uint8_t* data, std::size_t size, const std::string& name, const DecodeLimits& limits);
Picture decodeTiff(const std::uint8_t* data, std::size_t size, const std::string& name, const DecodeLimits& limits);
Picture decodeRaw(const std::uint8_t* data, std::size_t size, const std::string& name, const DecodeLimits& limits);

std::vector<std::uint8_t> encodeBmp(const Picture& picture, const std::string& name);
// A 32-bit BMP (BI_RGB, bottom-up) whose fourth byte is `alpha` at every pixel.
std::vector<std::uint8_t> encodeBmpWithAlpha(const Picture& picture, std::uint8_t alpha, const std::string& name);
std::vector<std::uint8_t> encodeJpeg(const Picture& picture, const std::string& name, int quality);
std::vector<std::uint8_t> encodePng(const Picture& picture, const std::string& name, int compressionLevel);
std::vector<std::uint8_t> encodeGifSingle(const Picture& picture, const std::string& name);

// An encoded file in memory, handed out in pieces to a library that pulls its input through a
// callback (giflib, libpng).
struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;

  std::size_t remaining() const { return size - pos; }
  // The next n bytes (at most remaining()) into `out`.
  void take(void* out, std::size_t n) {
    std::memcpy(out, data + pos, n);
    pos += n;
  }
};

// 16-bit sample to 8 bits, rounded to nearest: round(v * 255 / 65535) (never a tie).
inline std::uint8_t scale16To8(unsigned v) { return static_cast<std::uint8_t>((v * 255u + 32767u) / 65535u); }

// Little-endian readers for header parsing; the caller has checked the bounds.
inline unsigned readU16(const std::uint8_t* p) { return p[0] | (unsigned(p[1]) << 8); }
inline std::uint32_t readU32(const std::uint8_t* p) {
  return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

}  // namespace qx::codec

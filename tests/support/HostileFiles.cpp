/*
 * Builds small picture files by hand whose headers declare huge sizes. PNG chunks get big-endian
 * lengths and CRCs, the TIFF a little-endian directory, and the GIF is written field by field. The
 * JPEGs come from compressing a real 16 x 16 picture with TurboJPEG and patching its frame header.
 * Each function rebuilds its bytes on every call, and allHostileFiles returns the five in a fixed
 * order.
 */
#include "support/HostileFiles.h"

#include <turbojpeg.h>
#include <zlib.h>

#include <stdexcept>

namespace qxtest {

namespace {

using Bytes = std::vector<std::uint8_t>;

void put16le(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void put32le(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
void put32be(Bytes& b, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) b.push_back((v >> (8 * i)) & 0xFF);
}

void pngChunk(Bytes& out, const char* type, const Bytes& data) {
  put32be(out, static_cast<std::uint32_t>(data.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  // The CRC covers the type and the data but not the length, which is why the type is prepended
  // into typed first.
  put32be(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A small real JPEG (grey ramp) from TurboJPEG, in RGB or CMYK.
Bytes smallJpeg(bool cmyk) {
  const int w = 16, h = 16, channels = cmyk ? 4 : 3;
  Bytes pixels(std::size_t(w) * h * channels);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
  tjhandle tj = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // A pitch of 0 makes TurboJPEG take the rows as tightly packed, w * channels bytes each.
  const int rc = tjCompress2(tj, pixels.data(), w, 0, h, cmyk ? TJPF_CMYK : TJPF_RGB, &jpeg, &size,
                             cmyk ? TJSAMP_444 : TJSAMP_420, 90, 0);
  Bytes out;
  if (rc == 0) out.assign(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(tj);
  if (out.empty()) throw std::runtime_error("TurboJPEG could not write the test JPEG");
  return out;
}

// Rewrites the size in the first frame header (SOF0..SOF2).
Bytes patchFrameSize(Bytes jpeg, unsigned width, unsigned height) {
  // Scanning starts after the two-byte start marker, and p + 9 < size keeps the reads up to p + 8
  // in range.
  for (std::size_t p = 2; p + 9 < jpeg.size();) {
    if (jpeg[p] != 0xFF) break;
    const std::uint8_t marker = jpeg[p + 1];
    const std::size_t length = (std::size_t(jpeg[p + 2]) << 8) | jpeg[p + 3];
    if (marker >= 0xC0 && marker <= 0xC2) {
      // After the marker, the two-byte length and one precision byte come the height and then the
      // width, each big-endian.
      jpeg[p + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[p + 6] = static_cast<std::uint8_t>(height & 0xFF);
      jpeg[p + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[p + 8] = static_cast<std::uint8_t>(width & 0xFF);
      return jpeg;
    }
    // The segment length counts its own two bytes but not the marker, hence the step of 2 +
    // length.
    p += 2 + length;
  }
  throw std::runtime_error("no frame header in the test JPEG");
}

}  // namespace

HostileFile hugePng16() {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  put32be(ihdr, 26700);
  put32be(ihdr, 26700);
  ihdr.insert(ihdr.end(), {16, 2, 0, 0, 0});  // 16 bits, RGB, deflate, no filter, not interlaced
  pngChunk(out, "IHDR", ihdr);
  // Decoded, the declared image would be 26700 rows of 26700 * 6 + 1 = 160201 bytes, about 4.28
  // GB, while only 64 zero bytes are supplied.
  const Bytes raw(64, 0);  // the start of the first row
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
  packed.resize(packedSize);
  pngChunk(out, "IDAT", packed);
  pngChunk(out, "IEND", {});
  return {"bomb16_26700.png", out};
}

HostileFile hugePlanarTiff() {
  const std::uint32_t side = 26000, plane = side * side;
  Bytes out = {'I', 'I', 42, 0};
  put32le(out, 8);  // the directory follows the header
  struct Entry {
    unsigned tag, type;
    std::uint32_t count, value;
  };
  const unsigned kShort = 3, kLong = 4;
  const std::uint32_t entries = 10;
  // The header (8), entry count (2), ten 12-byte entries and the 4-byte next pointer make 134. So
  // the three shorts sit at 134, the three offsets at 140 and the three counts at 152, and the
  // file ends at 164.
  const std::uint32_t extra = 8 + 2 + entries * 12 + 4;  // where the arrays start
  const std::uint32_t bits = extra, offsets = extra + 6, counts = extra + 18;
  const Entry dir[] = {{256, kLong, 1, side},  {257, kLong, 1, side},   {258, kShort, 3, bits},
                       {259, kShort, 1, 1},    {262, kShort, 1, 2},     {273, kLong, 3, offsets},
                       {277, kShort, 1, 3},    {278, kLong, 1, side},   {279, kLong, 3, counts},
                       {284, kShort, 1, 2}};
  put16le(out, entries);
  for (const Entry& e : dir) {
    put16le(out, e.tag);
    put16le(out, e.type);
    put32le(out, e.count);
    // A single short fits in the 4-byte value field, padded with two zero bytes; arrays longer
    // than that are stored as offsets.
    if (e.type == kShort && e.count == 1) {
      put16le(out, e.value);
      put16le(out, 0);
    } else {
      put32le(out, e.value);
    }
  }
  put32le(out, 0);  // no further directory
  for (int i = 0; i < 3; ++i) put16le(out, 8);
  // Plane i is said to start at 164 + i * 676000000, the first exactly at the end of the file.
  // Each count claims a full plane, and the largest offset still fits in 32 bits.
  for (std::uint32_t i = 0; i < 3; ++i) put32le(out, counts + 12 + i * plane);  // far past the end
  for (int i = 0; i < 3; ++i) put32le(out, plane);
  return {"planar_26000.tif", out};
}

HostileFile hugeGif() {
  Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
  put16le(out, 26000);
  put16le(out, 26000);
  out.insert(out.end(), {0x80, 0, 0});             // a global table of two colours, background 0
  out.insert(out.end(), {0, 0, 0, 255, 255, 255});  // black, white
  out.push_back(',');
  put16le(out, 0);
  put16le(out, 0);
  put16le(out, 26000);
  put16le(out, 26000);
  out.push_back(0);                                // no local table, not interlaced
  out.insert(out.end(), {2, 2, 0x44, 0x01, 0});    // LZW code size 2, one block of two bytes
  out.push_back(';');
  return {"screen_26000.gif", out};
}

HostileFile hugeJpeg() { return {"frame_26000.jpg", patchFrameSize(smallJpeg(false), 26000, 26000)}; }

// At four bytes a pixel, the patched size asks for 2704000000 bytes, against 2028000000 for the
// RGB file.
HostileFile hugeCmykJpeg() { return {"cmyk_26000.jpg", patchFrameSize(smallJpeg(true), 26000, 26000)}; }

std::vector<HostileFile> allHostileFiles() {
  return {hugePng16(), hugePlanarTiff(), hugeGif(), hugeJpeg(), hugeCmykJpeg()};
}

}  // namespace qxtest

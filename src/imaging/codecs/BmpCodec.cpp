// Windows bitmap files: our own small reader (1/4/8-bit palette, 16/24/32-bit, BI_RGB and
// BI_BITFIELDS, bottom-up and top-down), the 24-bit writer and a 32-bit writer with one alpha value.
#include <array>
#include <cstring>

#include "imaging/codecs/CodecSupport.h"

namespace qx::codec {

namespace {

constexpr unsigned kBiRgb = 0;
constexpr unsigned kBiBitfields = 3;
constexpr unsigned kBiAlphaBitfields = 6;

// One colour channel given by a bit mask, scaled to 0..255.
struct MaskChannel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;  // the mask's value range after shifting

  explicit MaskChannel(std::uint32_t m = 0) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    max = m >> shift;
  }
  std::uint8_t operator()(std::uint32_t v) const {
    if (!max) return 0;
    const std::uint64_t x = (v & mask) >> shift;
    return static_cast<std::uint8_t>((x * 255 + max / 2) / max);
  }
};

// What the file and info headers say, checked against what this reader supports.
struct BmpHeader {
  std::uint32_t pixelOffset = 0;
  std::uint32_t headerSize = 0;
  long long width = 0, height = 0;
  bool topDown = false;
  unsigned bitCount = 0, compression = kBiRgb, paletteEntrySize = 4;
  std::uint32_t coloursUsed = 0;
  std::uint32_t masks[3] = {0, 0, 0};  // red, green, blue
};

BmpHeader readHeader(const std::uint8_t* d, std::size_t n, const std::string& name) {
  if (n < 14 + 12) fail(name, "the BMP data is truncated (no complete header)");
  BmpHeader h;
  h.pixelOffset = readU32(d + 10);
  h.headerSize = readU32(d + 14);
  if (h.headerSize == 12) {  // OS/2 BITMAPCOREHEADER
    h.width = readU16(d + 18);
    h.height = readU16(d + 20);
    h.bitCount = readU16(d + 24);
    h.paletteEntrySize = 3;
  } else if (h.headerSize >= 40 && h.headerSize <= 124) {
    if (n < 14 + std::size_t(h.headerSize)) fail(name, "the BMP data is truncated (incomplete header)");
    h.width = static_cast<std::int32_t>(readU32(d + 18));
    h.height = static_cast<std::int32_t>(readU32(d + 22));
    h.bitCount = readU16(d + 28);
    h.compression = readU32(d + 30);
    h.coloursUsed = readU32(d + 46);
    if (h.compression == kBiBitfields || h.compression == kBiAlphaBitfields) {
      // Masks sit in the larger headers, or right after the 40-byte one.
      const std::size_t at = 14 + 40;
      if (n < at + 12) fail(name, "the BMP data is truncated (colour masks missing)");
      for (int i = 0; i < 3; ++i) h.masks[i] = readU32(d + at + 4 * i);
    }
  } else {
    fail(name, "the BMP header is of an unknown kind");
  }
  h.topDown = h.height < 0;
  if (h.topDown) h.height = -h.height;
  if (h.compression != kBiRgb && h.compression != kBiBitfields && h.compression != kBiAlphaBitfields)
    fail(name, "this BMP compression is not supported (only uncompressed bitmaps)");
  const unsigned bits = h.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    fail(name, "the BMP colour depth " + std::to_string(bits) + " bits is not supported");
  if (h.compression != kBiRgb && bits != 16 && bits != 32)
    fail(name, "BMP colour masks are only valid with 16 or 32 bits per pixel");
  // Uncompressed 16 and 32 bits have fixed masks: 5-5-5 and 8-8-8.
  if (bits == 16 && h.compression == kBiRgb) {
    h.masks[0] = 0x7C00;
    h.masks[1] = 0x03E0;
    h.masks[2] = 0x001F;
  }
  if (bits == 32 && h.compression == kBiRgb) {
    h.masks[0] = 0x00FF0000;
    h.masks[1] = 0x0000FF00;
    h.masks[2] = 0x000000FF;
  }
  return h;
}

// The colour table of a picture of up to 8 bits, right after the header, as B, G, R triples. A
// table cut short by the end of the file keeps the entries it has.
std::array<std::uint8_t, 256 * 3> readPalette(const std::uint8_t* d, std::size_t n, const BmpHeader& h,
                                               const std::string& name) {
  std::array<std::uint8_t, 256 * 3> palette{};
  if (h.bitCount > 8) return palette;
  const std::uint32_t maxEntries = 1u << h.bitCount;
  std::uint32_t entries = (h.coloursUsed == 0 || h.coloursUsed > maxEntries) ? maxEntries : h.coloursUsed;
  const std::size_t at = 14 + std::size_t(h.headerSize);
  const std::size_t available = n > at ? (n - at) / h.paletteEntrySize : 0;
  if (available < entries) {
    if (available == 0) fail(name, "the BMP data is truncated (colour table missing)");
    entries = static_cast<std::uint32_t>(available);
  }
  for (std::uint32_t i = 0; i < entries; ++i)
    std::memcpy(&palette[3 * i], d + at + std::size_t(i) * h.paletteEntrySize, 3);
  return palette;
}

// One file row of `w` pixels into one picture row.
struct RowDecoder {
  const BmpHeader& header;
  const std::array<std::uint8_t, 256 * 3>& palette;
  MaskChannel red, green, blue;

  RowDecoder(const BmpHeader& h, const std::array<std::uint8_t, 256 * 3>& p)
      : header(h), palette(p), red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]) {}

  void operator()(const std::uint8_t* src, std::uint8_t* dst, int w) const {
    switch (header.bitCount) {
      case 24: std::memcpy(dst, src, std::size_t(w) * 3); break;
      case 32:
        if (header.compression == kBiRgb) {
          for (int x = 0; x < w; ++x, src += 4, dst += 3) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
          }
          break;
        }
        for (int x = 0; x < w; ++x, src += 4, dst += 3) {
          const std::uint32_t v = readU32(src);
          dst[0] = blue(v);
          dst[1] = green(v);
          dst[2] = red(v);
        }
        break;
      case 16:
        for (int x = 0; x < w; ++x, src += 2, dst += 3) {
          const std::uint32_t v = readU16(src);
          dst[0] = blue(v);
          dst[1] = green(v);
          dst[2] = red(v);
        }
        break;
      default: {  // 1, 4, 8 bits: palette indices, most significant bits first
        const unsigned bits = header.bitCount;
        const unsigned perByte = 8 / bits;
        const unsigned mask = (1u << bits) - 1;
        for (int x = 0; x < w; ++x, dst += 3) {
          const unsigned shift = (perByte - 1 - (x % perByte)) * bits;
          const unsigned index = (src[x / perByte] >> shift) & mask;
          std::memcpy(dst, &palette[3 * index], 3);
        }
      }
    }
  }
};

}  // namespace

Picture decodeBmp(const std::uint8_t* d, std::size_t n, const std::string& name, const DecodeLimits& limits) {
  const BmpHeader h = readHeader(d, n, name);
  checkPictureSize(name, h.width, h.height, limits);
  const std::array<std::uint8_t, 256 * 3> palette = readPalette(d, n, h, name);

  const std::uint64_t rowBytes = ((std::uint64_t(h.width) * h.bitCount + 31) / 32) * 4;
  if (h.pixelOffset > n) fail(name, "the BMP data is truncated (no pixel data)");
  const std::uint64_t available = n - h.pixelOffset;
  // The last row need not carry its padding.
  const std::uint64_t lastRowBytes = (std::uint64_t(h.width) * h.bitCount + 7) / 8;
  if (available < rowBytes * std::uint64_t(h.height - 1) + lastRowBytes) fail(name, "the BMP data is truncated");

  Picture picture(static_cast<int>(h.width), static_cast<int>(h.height));
  const RowDecoder decodeRow(h, palette);
  for (int y = 0; y < picture.height(); ++y) {
    const int fileRow = h.topDown ? y : picture.height() - 1 - y;
    decodeRow(d + h.pixelOffset + rowBytes * std::uint64_t(fileRow), picture.row(y), picture.width());
  }
  return picture;
}

namespace {

// A BMP file of `imageBytes` pixel bytes (zero) behind its 54-byte header: an uncompressed
// BITMAPINFOHEADER picture with rows from the bottom.
std::vector<std::uint8_t> bmpWithHeader(const Picture& picture, unsigned bitsPerPixel, std::uint64_t imageBytes,
                                        const std::string& name) {
  if (imageBytes + 54 > 0xFFFFFFFFull) fail(name, "the picture is too large for a BMP file");
  std::vector<std::uint8_t> out(54 + imageBytes, 0);
  auto put16 = [&](std::size_t at, unsigned v) {
    out[at] = v & 0xFF;
    out[at + 1] = (v >> 8) & 0xFF;
  };
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = (v >> (8 * i)) & 0xFF;
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, static_cast<std::uint32_t>(out.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(picture.width()));
  put32(22, static_cast<std::uint32_t>(picture.height()));  // positive: rows from the bottom
  put16(26, 1);
  put16(28, bitsPerPixel);
  put32(34, static_cast<std::uint32_t>(imageBytes));
  return out;
}

}  // namespace

std::vector<std::uint8_t> encodeBmp(const Picture& picture, const std::string& name) {
  const std::uint64_t imageBytes = picture.stride() * std::uint64_t(picture.height());
  std::vector<std::uint8_t> out = bmpWithHeader(picture, 24, imageBytes, name);
  // Picture rows are already BMP rows (BGR, padded to 4 bytes); the padding bytes are zero.
  for (int y = 0; y < picture.height(); ++y) {
    std::uint8_t* dst = out.data() + 54 + picture.stride() * std::size_t(picture.height() - 1 - y);
    std::memcpy(dst, picture.row(y), std::size_t(picture.width()) * 3);
  }
  return out;
}

std::vector<std::uint8_t> encodeBmpWithAlpha(const Picture& picture, std::uint8_t alpha, const std::string& name) {
  const std::uint64_t rowBytes = std::uint64_t(picture.width()) * 4;
  const std::uint64_t imageBytes = rowBytes * std::uint64_t(picture.height());
  std::vector<std::uint8_t> out = bmpWithHeader(picture, 32, imageBytes, name);
  for (int y = 0; y < picture.height(); ++y) {
    std::uint8_t* dst = out.data() + 54 + rowBytes * std::size_t(picture.height() - 1 - y);
    const std::uint8_t* src = picture.row(y);
    for (int x = 0; x < picture.width(); ++x, src += 3, dst += 4) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
      dst[3] = alpha;
    }
  }
  return out;
}

}  // namespace qx::codec

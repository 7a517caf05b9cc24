// The 3047-byte first-image header of our MPO files: SOI + one APP1 Exif segment.
//
// Stereo viewers look at the camera named in the Exif data to decide that an MPO is a stereo pair,
// so the header names a stereo camera. Its length is fixed because the MP offsets written after it
// count from a fixed position; the Exif structure is therefore padded with zeros to the length.
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#include "imaging/codecs/LittleEndian.h"
#include "imaging/codecs/MpoBytes.h"

namespace qx::mpo {

namespace {

constexpr std::uint16_t kApp1Length = 0x0BE3;  // counts itself and the data: 3043
constexpr const char* kMaker = "FUJIFILM";
constexpr const char* kModel = "FinePix REAL 3D W1";
constexpr const char* kDate = "2024:01:01 12:00:00";  // fixed, so the header is the same in every file

enum TiffType : std::uint16_t { kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kUndefined = 7 };

struct Entry {
  std::uint16_t tag;
  std::uint16_t type;
  std::uint32_t count;
  Bytes value;  // little-endian value bytes (count x type size)
};

Entry ascii(std::uint16_t tag, const std::string& s) {
  Bytes v(s.begin(), s.end());
  v.push_back(0);
  return {tag, kAscii, static_cast<std::uint32_t>(v.size()), v};
}
Entry shortValue(std::uint16_t tag, std::uint16_t x) {
  Bytes v;
  le::put16(v, x);
  return {tag, kShort, 1, v};
}
Entry longValue(std::uint16_t tag, std::uint32_t x) {
  Bytes v;
  le::put32(v, x);
  return {tag, kLong, 1, v};
}
Entry rational(std::uint16_t tag, std::uint32_t num, std::uint32_t den) {
  Bytes v;
  le::put32(v, num);
  le::put32(v, den);
  return {tag, kRational, 1, v};
}
Entry undefined(std::uint16_t tag, const Bytes& v) { return {tag, kUndefined, static_cast<std::uint32_t>(v.size()), v}; }

struct Placed {
  std::vector<std::size_t> valueField;  // offset (in the TIFF data) of each entry's 4-byte value field
  std::size_t nextIfdField = 0;
};

// Appends one directory and, right behind it, the values that do not fit into 4 bytes (each
// starting on an even offset, as TIFF readers expect). Offsets count from the start of `tiff`.
Placed appendIfd(Bytes& tiff, const std::vector<Entry>& entries) {
  Placed placed;
  std::size_t dataPos = tiff.size() + 2 + 12 * entries.size() + 4;
  le::put16(tiff, static_cast<std::uint16_t>(entries.size()));
  for (const Entry& e : entries) {
    le::put16(tiff, e.tag);
    le::put16(tiff, e.type);
    le::put32(tiff, e.count);
    placed.valueField.push_back(tiff.size());
    if (e.value.size() <= 4) {
      Bytes inl = e.value;
      inl.resize(4, 0);
      tiff.insert(tiff.end(), inl.begin(), inl.end());
    } else {
      le::put32(tiff, static_cast<std::uint32_t>(dataPos));
      dataPos += (e.value.size() + 1) & ~std::size_t(1);
    }
  }
  placed.nextIfdField = tiff.size();
  le::put32(tiff, 0);
  for (const Entry& e : entries) {
    if (e.value.size() <= 4) continue;
    tiff.insert(tiff.end(), e.value.begin(), e.value.end());
    if (e.value.size() % 2) tiff.push_back(0);
  }
  return placed;
}

// A valid baseline JPEG of 160 x 120 grey pixels (the usual Exif thumbnail size): one component,
// all quantisers 1, and Huffman tables with a single one-bit code each, so that every 8 x 8 block is
// "DC difference 0, end of block" = two zero bits. 300 blocks give exactly 75 zero bytes of scan data.
Bytes greyThumbnail() {
  Bytes j = {0xFF, 0xD8};
  // DQT: table 0, 8-bit precision, 64 ones.
  j.insert(j.end(), {0xFF, 0xDB, 0x00, 0x43, 0x00});
  j.insert(j.end(), 64, 0x01);
  // SOF0: 8 bits, height 120, width 160, one component (id 1, sampling 1x1, table 0).
  j.insert(j.end(), {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 120, 0x00, 160, 0x01, 0x01, 0x11, 0x00});
  // DHT: DC table 0 and AC table 0, each one code of length 1 for symbol 0.
  for (std::uint8_t classAndId : {std::uint8_t(0x00), std::uint8_t(0x10)}) {
    j.insert(j.end(), {0xFF, 0xC4, 0x00, 0x14, classAndId, 0x01});
    j.insert(j.end(), 15, 0x00);
    j.push_back(0x00);
  }
  // SOS: one component, tables 0/0, spectral 0..63, no approximation.
  j.insert(j.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
  j.insert(j.end(), (160 / 8) * (120 / 8) * 2 / 8, 0x00);
  j.insert(j.end(), {0xFF, 0xD9});
  return j;
}

Bytes buildFirstImageHeader() {
  Bytes tiff = {'I', 'I', 42, 0};
  le::put32(tiff, 8);

  std::vector<Entry> ifd0 = {
      ascii(0x010F, kMaker),           // Make
      ascii(0x0110, kModel),           // Model
      shortValue(0x0112, 1),           // Orientation: top-left
      rational(0x011A, 72, 1),         // XResolution
      rational(0x011B, 72, 1),         // YResolution
      shortValue(0x0128, 2),           // ResolutionUnit: inches
      ascii(0x0132, kDate),            // DateTime
      shortValue(0x0213, 2),           // YCbCrPositioning: co-sited
      longValue(0x8769, 0),            // ExifIFD pointer, patched below
  };
  Placed p0 = appendIfd(tiff, ifd0);

  le::set32(tiff, p0.valueField.back(), static_cast<std::uint32_t>(tiff.size()));
  std::vector<Entry> exif = {
      undefined(0x9000, {'0', '2', '2', '0'}),  // ExifVersion
      ascii(0x9003, kDate),                     // DateTimeOriginal
      ascii(0x9004, kDate),                     // DateTimeDigitized
      undefined(0x9101, {1, 2, 3, 0}),          // ComponentsConfiguration: Y Cb Cr
      undefined(0xA000, {'0', '1', '0', '0'}),  // FlashpixVersion
      shortValue(0xA001, 1),                    // ColorSpace: sRGB
  };
  appendIfd(tiff, exif);

  le::set32(tiff, p0.nextIfdField, static_cast<std::uint32_t>(tiff.size()));
  const Bytes thumb = greyThumbnail();
  std::vector<Entry> ifd1 = {
      shortValue(0x0103, 6),                                         // Compression: JPEG
      rational(0x011A, 72, 1),
      rational(0x011B, 72, 1),
      shortValue(0x0128, 2),
      longValue(0x0201, 0),                                          // JPEGInterchangeFormat, patched
      longValue(0x0202, static_cast<std::uint32_t>(thumb.size())),  // JPEGInterchangeFormatLength
  };
  Placed p1 = appendIfd(tiff, ifd1);
  le::set32(tiff, p1.valueField[4], static_cast<std::uint32_t>(tiff.size()));
  tiff.insert(tiff.end(), thumb.begin(), thumb.end());

  Bytes h = {0xFF, 0xD8, 0xFF, 0xE1, kApp1Length >> 8, kApp1Length & 0xFF, 'E', 'x', 'i', 'f', 0, 0};
  if (h.size() + tiff.size() > kFirstHeaderSize) throw std::logic_error("MPO Exif header does not fit");
  h.reserve(kFirstHeaderSize);
  h.insert(h.end(), tiff.begin(), tiff.end());
  h.resize(kFirstHeaderSize, 0);
  return h;
}

}  // namespace

const Bytes& firstImageHeader() {
  static const Bytes header = buildFirstImageHeader();
  return header;
}

}  // namespace qx::mpo

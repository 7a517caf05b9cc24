// The Multi-Picture Format APP2 segments of our MPO files and the JFIF APP0 segment of split images.
//
// Both MP segments are one byte shorter than their length fields say: the writer puts one more
// byte (zero) behind each, in front of the copied JPEG body, which completes the segment.
#include "imaging/codecs/LittleEndian.h"
#include "imaging/codecs/MpoBytes.h"

namespace qx::mpo {

namespace {

enum TiffType : std::uint16_t { kLong = 4, kRational = 5, kUndefined = 7, kSRational = 10 };

void entry(Bytes& b, std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
  le::put16(b, tag);
  le::put16(b, type);
  le::put32(b, count);
  le::put32(b, value);
}

void versionEntry(Bytes& b) {  // MP format version "0100", four undefined bytes held in the entry
  le::put16(b, 0xB000);
  le::put16(b, kUndefined);
  le::put32(b, 4);
  le::putText(b, "0100");
}

// APP2 marker, length field, "MPF\0", then "II", 42, first directory at 8.
Bytes mpSegmentStart(std::uint16_t lengthField) {
  Bytes b;
  b.reserve(kFirstMpSegmentSize);
  b.push_back(0xFF);
  b.push_back(0xE2);
  b.push_back(static_cast<std::uint8_t>(lengthField >> 8));
  b.push_back(static_cast<std::uint8_t>(lengthField));
  le::putText(b, std::string_view("MPF\0", 4));
  le::putText(b, "II");
  le::put16(b, 42);
  le::put32(b, 8);
  return b;
}

constexpr std::size_t kTiffStart = 8;  // position of "II" inside an MP segment

Bytes buildSecondMpSegment() {
  Bytes b = mpSegmentStart(0x007F);
  le::put16(b, 5);
  versionEntry(b);
  entry(b, 0xB101, kLong, 1, 2);           // individual image number
  entry(b, 0xB204, kLong, 1, 1);           // base viewpoint number
  entry(b, 0xB205, kSRational, 1, 74);     // convergence angle
  entry(b, 0xB206, kRational, 1, 82);      // baseline length
  le::put32(b, 0);                         // no further directory
  le::put32(b, 22);                        // at 74: 22/10 degrees
  le::put32(b, 10);
  le::put32(b, 77);                        // at 82: 77/1000 metres
  le::put32(b, 1000);
  b.resize(kSecondMpSegmentSize, 0);
  return b;
}

Bytes buildJfifSegment() {
  return {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0,
          1, 1,                   // version 1.01
          1,                      // density unit: dots per inch
          0x04, 0xB0, 0x04, 0xB0, // 1200 x 1200 (big-endian, as JFIF is)
          0, 0};                  // no thumbnail
}

}  // namespace

Bytes firstMpSegment(std::uint32_t firstImageSize, std::uint32_t secondImageSize, std::uint32_t secondImageOffset) {
  Bytes b = mpSegmentStart(0x00BE);
  // MP index directory.
  le::put16(b, 3);
  versionEntry(b);
  entry(b, 0xB001, kLong, 1, 2);            // number of images
  entry(b, 0xB002, kUndefined, 32, 50);     // MP entries at 50
  le::put32(b, 82);                         // MP attribute directory at 82
  // MP entries at 50: attribute, size, offset, two dependent-image entry numbers.
  le::put32(b, 0x20020002);                 // representative image, disparity image
  le::put32(b, firstImageSize);
  le::put32(b, 0);                          // the first image's offset is always 0
  le::put32(b, 0);
  le::put32(b, 0x00020002);                 // disparity image
  le::put32(b, secondImageSize);
  le::put32(b, secondImageOffset);
  le::put32(b, 0);
  // MP attribute directory at 82.
  le::put16(b, 4);
  entry(b, 0xB101, kLong, 1, 1);            // individual image number
  entry(b, 0xB204, kLong, 1, 1);            // base viewpoint number
  entry(b, 0xB205, kSRational, 1, 136);     // convergence angle
  entry(b, 0xB206, kRational, 1, 144);      // baseline length
  le::put32(b, 0);
  le::put32(b, 0);                          // at 136: 0/1 degrees
  le::put32(b, 1);
  le::put32(b, 77);                         // at 144: 77/1000 metres
  le::put32(b, 1000);
  b.resize(kFirstMpSegmentSize, 0);
  static_assert(kTiffStart + 152 <= kFirstMpSegmentSize);
  return b;
}

const Bytes& secondMpSegment() {
  static const Bytes segment = buildSecondMpSegment();
  return segment;
}

const Bytes& jfifSegment() {
  static const Bytes segment = buildJfifSegment();
  return segment;
}

}  // namespace qx::mpo

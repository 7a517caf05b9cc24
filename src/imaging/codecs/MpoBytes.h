// MPO building blocks on bytes in memory: the fixed segments, the writer and the splitter
// (the file functions of Mpo.h wrap these; tests and the fuzz target call them directly).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qx::mpo {

using Bytes = std::vector<std::uint8_t>;

// Sizes and positions that readers of our MPO files rely on.
inline constexpr std::size_t kFirstHeaderSize = 3047;    // SOI + APP1 Exif (length field 0x0BE3)
inline constexpr std::size_t kFirstMpSegmentSize = 191;  // APP2 "MPF", length field 0x00BE
inline constexpr std::size_t kSecondMpSegmentSize = 128; // APP2 "MPF", length field 0x007F
inline constexpr std::size_t kJfifSegmentSize = 18;
// The byte-order mark "II" of the first image's MP segment: every MP offset counts from here.
inline constexpr std::size_t kMpOffsetBase = kFirstHeaderSize + 8;  // 3055

// SOI followed by one APP1 Exif segment of a stereo camera (maker, model, dates, a small grey
// JPEG thumbnail), 3047 bytes. Starts both images of every MPO we write.
const Bytes& firstImageHeader();

// The first image's MP segment (MP index and attribute directories) with the sizes of both
// images and the offset of the second filled in.
Bytes firstMpSegment(std::uint32_t firstImageSize, std::uint32_t secondImageSize,
                     std::uint32_t secondImageOffset);
// The second image's MP segment (attribute directory only).
const Bytes& secondMpSegment();
// JFIF APP0: version 1.01, 1200 x 1200 dots per inch, no thumbnail.
const Bytes& jfifSegment();

// One MPO from two JPEG streams. `firstName`/`secondName` only label error messages.
// Throws ImageError when a stream is not a JPEG or is too large for 32-bit MP offsets.
Bytes buildMpo(const Bytes& first, const Bytes& second, const std::string& firstName,
               const std::string& secondName);

struct SplitImages {
  Bytes first;
  Bytes second;  // empty when the file holds one image only
};

// Cuts an MPO (or any JPEG) into stand-alone JPEG streams: each starts with SOI + a JFIF APP0,
// keeps the Exif and other application segments, and drops the MP segments. Never reads past
// `size`; a damaged file throws ImageError labelled with `name`.
SplitImages splitMpo(const std::uint8_t* data, std::size_t size, const std::string& name);

}  // namespace qx::mpo

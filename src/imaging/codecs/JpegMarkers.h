// Bounds-checked walking over JPEG markers and segments in a byte buffer.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qx::jpeg {

inline constexpr std::size_t npos = static_cast<std::size_t>(-1);

inline constexpr std::uint8_t kSOI = 0xD8;
inline constexpr std::uint8_t kEOI = 0xD9;
inline constexpr std::uint8_t kSOS = 0xDA;

// The position of the next marker (0xFF followed by a code other than 0x00 and 0xFF) at or after
// `from`; fill bytes 0xFF in front of the code are passed over, so the position is that of the last
// 0xFF. npos when no complete marker lies in [from, size).
inline std::size_t findMarker(const std::uint8_t* d, std::size_t size, std::size_t from) {
  for (std::size_t p = from; p + 1 < size; ++p) {
    if (d[p] == 0xFF && d[p + 1] != 0x00 && d[p + 1] != 0xFF) return p;
  }
  return npos;
}

// Markers without a length field: TEM, RST0-7, SOI, EOI.
inline bool isStandalone(std::uint8_t code) { return code == 0x01 || (code >= 0xD0 && code <= 0xD9); }

inline bool isAppOrComment(std::uint8_t code) { return (code >= 0xE0 && code <= 0xEF) || code == 0xFE; }

// End (one past the last byte) of the segment whose marker is at `m`: marker, 16-bit big-endian
// length L (counting itself), L - 2 data bytes. npos when the length field is invalid or the
// segment runs past `size`.
inline std::size_t segmentEnd(const std::uint8_t* d, std::size_t size, std::size_t m) {
  if (m > size || size - m < 4) return npos;
  const std::size_t length = (static_cast<std::size_t>(d[m + 2]) << 8) | d[m + 3];
  if (length < 2 || length > size - m - 2) return npos;
  return m + 2 + length;
}

}  // namespace qx::jpeg

// Appending and patching little-endian integers in a byte vector (TIFF-style "II" structures).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qx::le {

// Low byte first: 0x1234 appends 0x34, then 0x12.
inline void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Overwrites four bytes already present at `at`, such as a placeholder offset written earlier;
// vector::at throws std::out_of_range when they are not there.
inline void set32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

// Copies the characters only; no terminating zero is appended.
inline void putText(std::vector<std::uint8_t>& b, std::string_view s) {
  for (char c : s) b.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace qx::le

// The alignment state record that carries start guesses from one image of a series to the next.
#pragma once
#include <cstdint>

namespace qx {

// Bits of AlignState::flags.
constexpr std::uint8_t kAlignSize = 1;      // measure and correct the size
constexpr std::uint8_t kAlignRotation = 2;  // measure and correct the rotation

// The fields in their record order. On entry to AlignToReference the four values are the
// start guesses; on return they are the guesses for the next image of the same series. dx and dy
// are in pixels of the working level (half size for large images and for the align command).
// The record is kept at natural alignment rather than packed to 25 bytes: it is never written to
// a file, and packed fields cannot safely bind to references (test macros, std::min ...).
struct AlignState {
  std::uint8_t flags = 0;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  double scale = 0.0;  // the image is corrected by enlarging it by 1 + scale
  double rot = 0.0;    // degrees
};

// A fresh state for the start of a series: flags from the two alignment options, all values 0.
inline AlignState FreshAlignState(bool correctSize, bool correctRotation) {
  AlignState s;
  s.flags = static_cast<std::uint8_t>((correctSize ? kAlignSize : 0) | (correctRotation ? kAlignRotation : 0));
  return s;
}

}  // namespace qx

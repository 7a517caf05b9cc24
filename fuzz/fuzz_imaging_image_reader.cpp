// Fuzz target: the picture readers (BMP, JPEG, PNG, GIF, TIFF) on arbitrary bytes in memory.
// Any outcome but a picture within the limit or an ImageError is a fault. Camera raw files are
// left out: only raw extensions reach libraw, and fuzzing libraw itself is not our concern.
#include <cstdint>
#include <cstdlib>

#include "imaging/codecs/ImageIO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qx::DecodeLimits limits;
  limits.maxPictureBytes = 16u << 20;  // keeps each run small; the size checks themselves are fuzzed
  try {
    const qx::Picture p = qx::decodeImage(data, size, "fuzz.img", limits);
    if (p.empty() || p.byteSize() > limits.maxPictureBytes) std::abort();
  } catch (const qx::ImageError&) {
  }
  return 0;
}

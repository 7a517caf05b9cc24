// Fuzz target: the picture readers (BMP, JPEG, PNG, GIF, TIFF) on arbitrary bytes in memory.
// Any outcome but a picture within the limit or an ImageError is a fault. Camera raw files are
// left out: only raw extensions reach libraw, and fuzzing libraw itself is not our concern.
#include "FuzzBodies.h"
#include "imaging/codecs/ImageIO.h"

const char* qxfuzz::decodePictureBytes(const std::uint8_t* data, std::size_t size) {
  qx::DecodeLimits limits;
  limits.maxPictureBytes = 16u << 20;  // keeps each run small; the size checks themselves are fuzzed
  try {
    const qx::Picture p = qx::decodeImage(data, size, "fuzz.img", limits);
    if (p.empty()) return "an empty picture instead of an error";
    if (p.byteSize() > limits.maxPictureBytes) return "a picture beyond the size limit";
  } catch (const qx::ImageError&) {
  }
  return nullptr;
}

QX_FUZZ_ENTRY(qxfuzz::decodePictureBytes)

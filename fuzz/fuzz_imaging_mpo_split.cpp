// Fuzz target: the MPO splitter on arbitrary bytes, and the writer on what the splitter accepts.
//
// Beyond "no crash, no read past the buffer" it checks that accepted input gives well-formed
// streams: each part starts with SOI + APP0 and ends with EOI, and a file written from the parts
// splits again into parts that survive the same cycle unchanged.
#include "FuzzBodies.h"
#include "imaging/codecs/ImageIO.h"
#include "imaging/codecs/MpoBytes.h"

namespace {

bool wellFormed(const qx::mpo::Bytes& b) {
  return b.size() >= 6 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF && b[3] == 0xE0 &&
         b[b.size() - 2] == 0xFF && b[b.size() - 1] == 0xD9;
}

}  // namespace

const char* qxfuzz::splitMpoBytes(const std::uint8_t* data, std::size_t size) {
  qx::mpo::SplitImages parts;
  try {
    parts = qx::mpo::splitMpo(data, size, "fuzz.mpo");
  } catch (const qx::ImageError&) {
    return nullptr;
  }
  if (!wellFormed(parts.first)) return "the first part is not a whole JPEG stream";
  if (!parts.second.empty() && !wellFormed(parts.second)) return "the second part is not a whole JPEG stream";
  const qx::mpo::Bytes& second = parts.second.empty() ? parts.first : parts.second;

  // What the splitter gives, the writer must take; and one write/split cycle reaches a fixed point.
  // An ImageError from here on is a fault too: it leaves the function.
  const qx::mpo::Bytes once = qx::mpo::buildMpo(parts.first, second, "a.jpg", "b.jpg");
  const qx::mpo::SplitImages cycled = qx::mpo::splitMpo(once.data(), once.size(), "once.mpo");
  if (cycled.second.empty()) return "a written MPO splits into one picture";
  const qx::mpo::Bytes twice = qx::mpo::buildMpo(cycled.first, cycled.second, "a.jpg", "b.jpg");
  const qx::mpo::SplitImages again = qx::mpo::splitMpo(twice.data(), twice.size(), "twice.mpo");
  if (!(again.first == cycled.first && again.second == cycled.second)) return "a write/split cycle changed the parts";
  return nullptr;
}

QX_FUZZ_ENTRY(qxfuzz::splitMpoBytes)

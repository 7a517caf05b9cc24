// Fuzz target: the MPO splitter on arbitrary bytes, and the writer on what the splitter accepts.
//
// Beyond "no crash, no read past the buffer" it checks that accepted input gives well-formed
// streams: each part starts with SOI + APP0 and ends with EOI, and a file written from the parts
// splits again into parts that survive the same cycle unchanged.
#include <cstdint>
#include <cstdlib>

#include "imaging/codecs/ImageIO.h"
#include "imaging/codecs/MpoBytes.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

void checkPart(const qx::mpo::Bytes& b) {
  require(b.size() >= 6);
  require(b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF && b[3] == 0xE0);
  require(b[b.size() - 2] == 0xFF && b[b.size() - 1] == 0xD9);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qx::mpo::SplitImages parts;
  try {
    parts = qx::mpo::splitMpo(data, size, "fuzz.mpo");
  } catch (const qx::ImageError&) {
    return 0;
  }
  checkPart(parts.first);
  if (!parts.second.empty()) checkPart(parts.second);
  const qx::mpo::Bytes& second = parts.second.empty() ? parts.first : parts.second;

  // What the splitter gives, the writer must take; and one write/split cycle reaches a fixed point.
  const qx::mpo::Bytes once = qx::mpo::buildMpo(parts.first, second, "a.jpg", "b.jpg");
  const qx::mpo::SplitImages cycled = qx::mpo::splitMpo(once.data(), once.size(), "once.mpo");
  require(!cycled.second.empty());
  const qx::mpo::Bytes twice = qx::mpo::buildMpo(cycled.first, cycled.second, "a.jpg", "b.jpg");
  const qx::mpo::SplitImages again = qx::mpo::splitMpo(twice.data(), twice.size(), "twice.mpo");
  require(again.first == cycled.first && again.second == cycled.second);
  return 0;
}

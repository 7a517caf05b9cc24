// Fuzz target: the GIF block cleaner on arbitrary bytes. Besides not crashing, a rewrite must be
// the input minus some zero bytes, and cleaning the result again must find nothing to do.
#include <vector>

#include "FuzzBodies.h"
#include "imaging/codecs/GifEncoder.h"

const char* qxfuzz::cleanGifBytes(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> out;
  if (!qx::cleanGifData(data, size, out)) return nullptr;
  if (out.size() >= size) return "a rewrite that is not shorter";
  std::size_t j = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (j < out.size() && out[j] == data[i]) {
      ++j;
    } else if (data[i] != 0) {
      return "something other than a zero byte was dropped or changed";
    }
  }
  if (j != out.size()) return "the rewrite has bytes the input lacks";
  std::vector<std::uint8_t> again;
  if (qx::cleanGifData(out.data(), out.size(), again)) return "cleaning a cleaned file changed it again";
  return nullptr;
}

QX_FUZZ_ENTRY(qxfuzz::cleanGifBytes)

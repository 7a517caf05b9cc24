// Fuzz target: the GIF block cleaner on arbitrary bytes. Besides not crashing, a rewrite must be
// the input minus some zero bytes, and cleaning the result again must find nothing to do.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/codecs/GifEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> out;
  if (!qx::cleanGifData(data, size, out)) return 0;
  if (out.size() >= size) std::abort();
  std::size_t j = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (j < out.size() && out[j] == data[i]) {
      ++j;
    } else if (data[i] != 0) {
      std::abort();  // something other than a zero byte was dropped or changed
    }
  }
  if (j != out.size()) std::abort();
  std::vector<std::uint8_t> again;
  if (qx::cleanGifData(out.data(), out.size(), again)) std::abort();
  return 0;
}

// The GIF block cleaner: walks the block structure of a GIF file and drops zero bytes that stand
// between blocks, which some encoders leave and some viewers choke on.
#include <cstdio>
#include <memory>

#include "imaging/codecs/AtomicFile.h"
#include "imaging/codecs/GifEncoder.h"

namespace qx {

namespace {

// From q (the first length byte), skips data sub-blocks up to and including the zero-length
// terminator. Returns the position after it, or 0 when the data ends first.
std::size_t skipSubBlocks(const std::uint8_t* data, std::size_t size, std::size_t q) {
  for (;;) {
    if (q >= size) return 0;
    const std::size_t length = data[q];
    if (length == 0) return q + 1;
    q += 1 + length;  // cannot overflow: q < size and length <= 255
    if (q > size) return 0;
  }
}

inline std::size_t colourTableBytes(std::uint8_t packed) { return 3u << ((packed & 7) + 1); }

}  // namespace

bool cleanGifData(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
  if (size <= 13 || data[0] != 'G' || data[1] != 'I' || data[2] != 'F') return false;
  std::size_t p = 13;
  if (data[10] & 0x80) p = 13 + colourTableBytes(data[10]);
  if (size < p) return false;
  out.assign(data, data + p);
  bool strayZero = false;
  while (p < size) {
    std::size_t end = 0;
    switch (data[p]) {
      case 0x00:
        strayZero = true;
        ++p;
        continue;
      case 0x21:  // extension: introducer, label, sub-blocks
        end = skipSubBlocks(data, size, p + 2);
        break;
      case 0x2C: {  // image descriptor (10 bytes), local table, LZW code size, sub-blocks
        if (size - p < 10) return false;
        std::size_t q = p + 10;
        if (data[p + 9] & 0x80) q += colourTableBytes(data[p + 9]);
        end = skipSubBlocks(data, size, q + 1);
        break;
      }
      case 0x3B:  // trailer: everything to the end of the file
        end = size;
        break;
      default: return false;
    }
    if (end == 0) return false;
    out.insert(out.end(), data + p, data + end);
    p = end;
  }
  return strayZero;
}

bool cleanGifBlocks(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) return false;
    std::uint8_t buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    if (std::ferror(f.get())) return false;
  }
  std::vector<std::uint8_t> cleaned;
  if (!cleanGifData(bytes.data(), bytes.size(), cleaned)) return false;
  try {
    writeFileAtomically(path, cleaned);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace qx
